#include "platform/TextListModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include "core/ListUtility.h"
#include "core/LogList.h"
#include "core/TextList.h"

namespace {

QStringList Rows(const QAbstractItemModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.data(model.index(row, 0)).toString();
    return rows;
}

TEST(TextListModel, FollowsEveryChangeOfItsList)
{
    TextList list;
    list.Add("before the model");
    QListView view;
    auto* model = new TextListModel(list, &view);
    view.setModel(model);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy selections(model, &TextListModel::selectionChanged);
    QSignalSpy refreshes(model, &TextListModel::refreshRequested);
    QSignalSpy insertions(model, &QAbstractItemModel::rowsInserted);

    for (const char* country : {"Italy", "France", "Spain"}) {
        std::string line = country;
        bool present = false;
        ListUtility::AddLineOnList(list, line, present);
    }
    // Added lines wait for the tick, and come as one batch.
    EXPECT_EQ(Rows(*model), QStringList{"before the model"});
    model->Flush();
    EXPECT_EQ(Rows(*model), (QStringList{"before the model", "Italy", "France", "Spain"}));
    EXPECT_EQ(insertions.count(), 1);
    EXPECT_EQ(selections.count(), 3);
    EXPECT_EQ(view.currentIndex().row(), 3);  // the added line is selected

    list.RemoveAt(1);
    EXPECT_EQ(Rows(*model), (QStringList{"before the model", "France", "Spain"}));
    list.RemoveAt(0);  // the first line goes at the tick
    model->Flush();
    EXPECT_EQ(Rows(*model), (QStringList{"France", "Spain"}));
    list.Select(0);
    // The tick applies it by itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.currentIndex().row() == 0; }, 30000));
    list.Select(-1);
    list.Refresh();  // a refresh applies the selection at once
    EXPECT_FALSE(view.currentIndex().isValid());
    EXPECT_EQ(refreshes.count(), 1);
    list.Select(1);
    list.Clear();  // a selection still pending must not point past the rows
    model->Flush();
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_FALSE(view.currentIndex().isValid());
    list.Add("\u00B0C after clearing");
    list.Add("pending when the first line goes");
    list.RemoveAt(0);  // not yet announced: nothing to remove from the views
    model->Flush();
    EXPECT_EQ(Rows(*model), QStringList{"pending when the first line goes"});
    list.Add("\u00B0C after clearing");
    model->Flush();
    EXPECT_EQ(Rows(*model).last(), QString::fromUtf8("\u00B0C after clearing"));
}

TEST(TextListModel, ShowsTheLogAtItsCap)
{
    DiagnosticList().Clear();
    QListView view;
    auto* model = new TextListModel(DiagnosticList(), &view);
    view.setModel(model);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    LogList log;
    for (int i = 1; i <= LogList::MaxEntries + 5; ++i)
        log.Log("line " + std::to_string(i));
    model->Flush();
    ASSERT_EQ(model->rowCount(), LogList::MaxEntries);
    EXPECT_TRUE(model->data(model->index(0)).toString().endsWith(" - line 6"));
    // The newest line is the current one, also after the oldest went.
    EXPECT_TRUE(view.currentIndex().data().toString().endsWith(" - line 1005"));
    // At the cap each line drops the oldest: both wait for the tick, a removal elsewhere does not.
    QSignalSpy removals(model, &QAbstractItemModel::rowsRemoved);
    for (int i = 1006; i <= 1010; ++i)
        log.Log("line " + std::to_string(i));
    EXPECT_TRUE(model->data(model->index(0)).toString().endsWith(" - line 6"));
    DiagnosticList().RemoveAt(1);  // "line 12"
    ASSERT_EQ(model->rowCount(), LogList::MaxEntries - 6);
    EXPECT_TRUE(model->data(model->index(0)).toString().endsWith(" - line 11"));
    EXPECT_TRUE(model->data(model->index(1)).toString().endsWith(" - line 13"));
    log.Log("line 1011");
    model->Flush();
    ASSERT_EQ(model->rowCount(), LogList::MaxEntries);
    EXPECT_TRUE(model->data(model->index(0)).toString().endsWith(" - line 11"));
    EXPECT_TRUE(view.currentIndex().data().toString().endsWith(" - line 1011"));
    EXPECT_EQ(removals.count(), 2);  // the five oldest as one, then "line 12"
    DiagnosticList().Clear();
}

// A view made after the log wrapped around many times shows its lines in order, and follows it
// as it wraps on.
TEST(TextListModel, AViewMadeAfterTheLogWrappedShowsItsLinesInOrder)
{
    DiagnosticList().Clear();
    LogList log;
    for (int i = 1; i <= 2500; ++i)
        log.Log("line " + std::to_string(i));
    QListView view;
    auto* model = new TextListModel(DiagnosticList(), &view);
    view.setModel(model);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto expectLinesFrom = [&](int first) {
        ASSERT_EQ(model->rowCount(), LogList::MaxEntries);
        for (int row = 0; row < LogList::MaxEntries; ++row)
            ASSERT_TRUE(model->data(model->index(row))
                            .toString()
                            .endsWith(QString(" - line %1").arg(first + row)))
                << row;
    };
    expectLinesFrom(1501);
    for (int i = 2501; i <= 4000; ++i) {
        log.Log("line " + std::to_string(i));
        if (i % 300 == 0)
            model->Flush();
    }
    model->Flush();
    expectLinesFrom(3001);
    EXPECT_TRUE(view.currentIndex().data().toString().endsWith(" - line 4000"));
    DiagnosticList().Clear();
}

// A model flushed by its owner takes added lines and the selection at Flush() only, however
// long the owner waits; a refresh still shows them at once.
TEST(TextListModel, FlushedByItsOwnerWaitsForTheOwner)
{
    TextList list;
    QListView view;
    auto* model = new TextListModel(list, &view);
    view.setModel(model);
    model->SetFlushedByOwner(true);
    std::string line = "Italy";
    bool present = false;
    ListUtility::AddLineOnList(list, line, present);
    QTest::qWait(4 * TextListModel::kTickMs);
    EXPECT_EQ(model->rowCount(), 0);
    model->Flush();
    EXPECT_EQ(Rows(*model), QStringList{"Italy"});
    EXPECT_EQ(view.currentIndex().row(), 0);
    list.Add("France");
    list.Refresh();
    EXPECT_EQ(Rows(*model), (QStringList{"Italy", "France"}));
}

TEST(TextListModel, ModelGoneLeavesTheListUsable)
{
    TextList list;
    {
        TextListModel model(list);
        list.Add("seen");
    }
    list.Add("after");
    EXPECT_EQ(list.Count(), 2);
}

}  // namespace
