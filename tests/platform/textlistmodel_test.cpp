#include "platform/TextListModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QListView>
#include <QSignalSpy>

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

    for (const char* country : {"Italy", "France", "Spain"}) {
        std::string line = country;
        bool present = false;
        ListUtility::AddLineOnList(list, line, present);
    }
    EXPECT_EQ(Rows(*model), (QStringList{"before the model", "Italy", "France", "Spain"}));
    EXPECT_EQ(view.currentIndex().row(), 3);  // the added line is selected
    EXPECT_EQ(selections.count(), 3);

    list.RemoveAt(1);
    list.RemoveAt(0);
    EXPECT_EQ(Rows(*model), (QStringList{"France", "Spain"}));
    list.Select(0);
    EXPECT_EQ(view.currentIndex().row(), 0);
    list.Select(-1);
    EXPECT_FALSE(view.currentIndex().isValid());
    list.Refresh();
    EXPECT_EQ(refreshes.count(), 1);
    list.Clear();
    EXPECT_EQ(model->rowCount(), 0);
    list.Add("\u00B0C after clearing");
    EXPECT_EQ(Rows(*model), QStringList{QString::fromUtf8("\u00B0C after clearing")});
}

TEST(TextListModel, ShowsTheLogAtItsCap)
{
    DiagnosticList().Clear();
    TextListModel model(DiagnosticList());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    LogList log;
    for (int i = 1; i <= LogList::MaxEntries + 5; ++i)
        log.Log("line " + std::to_string(i));
    ASSERT_EQ(model.rowCount(), LogList::MaxEntries);
    EXPECT_TRUE(model.data(model.index(0)).toString().endsWith(" - line 6"));
    DiagnosticList().Clear();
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
