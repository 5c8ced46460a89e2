// The grids from the keyboard: Enter opens the sheet of the row with the focus frame, whether
// or not that row is selected; Tab leaves the list for the other controls, every control has
// its own access key, and Escape closes the grid.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/Hooks.h"
#include "core/TextUtility.h"
#include "decoder/ResultRows.h"
#include "decoder/records/ResultTables.h"
#include "support/grid_fixture.h"
#include "support/qt/WindowTest.h"
#include "views/grids/GlobalView.h"
#include "views/grids/GridTableModel.h"

namespace {

using results::TableKind;

constexpr int32_t kMetarFlag = 0x20;

class GridKeysTest : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        TextUtility::Instance().SetLanguage(1);
        gridtest::ResetGridState(GridState::Of(TableKind::Metar));
        hooks::SetSheets(&sheets);
        // The first press of Ctrl+Space on the station column sorts it descending: Turin first.
        ResetMetarTable(100);
        for (const char* name : {"Rome", "Milan", "Bari", "Turin"}) {
            MetarRecord& row = MetarTableRow(MetarCount++);
            row.Station.Station = name;
            row.Station.Type = "METAR";
            row.Flags = kMetarFlag;
        }
        results::NotifyChanged(TableKind::Metar);
    }

    void TearDown() override
    {
        if (GlobalView* open = GlobalView::OpenWindow(TableKind::Metar))
            delete open;
        results::EmptyTable(TableKind::Metar);
        hooks::SetSheets(nullptr);
    }

    // The grid opened and active, its list with the focus.
    GlobalView* OpenGrid()
    {
        GlobalView* grid = GlobalView::Open(TableKind::Metar);
        grid->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(grid));
        grid->lstGlobal->setFocus();
        return grid;
    }

    testsupport::RecordingSheets sheets;
};

// Enter on the row with the focus frame, selected or not: right after the opening, after
// Ctrl+Space has sorted, and on a selected row.
TEST_F(GridKeysTest, EnterOpensTheSheetOfTheCurrentRow)
{
    struct Case {
        const char* name;
        void (*before)(GlobalView&);
        const char* station;
    };
    const Case cases[] = {
        {"just opened", [](GlobalView&) {}, "Rome"},
        {"sorted by Ctrl+Space",
         [](GlobalView& grid) { QTest::keyClick(grid.lstGlobal, Qt::Key_Space, Qt::ControlModifier); }, "Turin"},
        {"selected", [](GlobalView& grid) { grid.lstGlobal->selectRow(2); }, "Bari"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalView* grid = OpenGrid();
        c.before(*grid);
        sheets.metar.clear();
        QTest::keyClick(grid->lstGlobal, Qt::Key_Return);
        EXPECT_EQ(sheets.metar.size(), 1u);
        if (!sheets.metar.empty()) {
            EXPECT_EQ(results::MetarRow(sheets.metar.front()).Station.Station, c.station);
        }
        delete grid;
    }
}

// Both grids over the fixture bulletins, opened active with the focus on a cell of the list.
class GridFocusTest : public gridtest::GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        Decode(gridtest::kMetarFixtures);
        Decode(gridtest::kSynopFixtures);
    }

    static GlobalView* OpenGrid(TableKind kind)
    {
        GlobalView* grid = GlobalView::Open(kind);
        grid->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(grid));
        grid->lstGlobal->setFocus();
        grid->lstGlobal->setCurrentIndex(grid->Model().index(0, 1));
        return grid;
    }

    // The control with the focus, an editable combo for its text box.
    static QWidget* Focused()
    {
        QWidget* focus = QApplication::focusWidget();
        if (focus && qobject_cast<QComboBox*>(focus->parentWidget()))
            return focus->parentWidget();
        return focus;
    }

    static void Press(QKeyCombination key)
    {
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    }

    // Every control but the list, left to right.
    static std::vector<QWidget*> Controls(const GlobalView& grid)
    {
        std::vector<QWidget*> controls = {grid.cmbCountry};
        controls.insert(controls.end(), grid.chkFilter.begin(), grid.chkFilter.end());
        controls.insert(controls.end(), {grid.chkUnits, grid.cmdExport, grid.cmdClose});
        return controls;
    }

    static const char* Name(TableKind kind) { return kind == TableKind::Synop ? "synop" : "metar"; }
};

// Tab from the list goes through every control and back to the list, Shift+Tab the other way;
// Ctrl+Tab and Ctrl+Shift+Tab leave the list as well.
TEST_F(GridFocusTest, TabLeavesTheListForTheOtherControls)
{
    for (TableKind kind : {TableKind::Synop, TableKind::Metar}) {
        SCOPED_TRACE(Name(kind));
        GlobalView* grid = OpenGrid(kind);
        std::vector<QWidget*> chain = Controls(*grid);
        chain.push_back(grid->lstGlobal);
        for (QWidget* expected : chain) {
            Press(Qt::Key_Tab);
            EXPECT_EQ(Focused(), expected) << expected->objectName().toStdString();
        }
        for (auto control = chain.rbegin() + 1; control != chain.rend(); ++control) {
            Press(QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab));
            EXPECT_EQ(Focused(), *control) << (*control)->objectName().toStdString();
        }
        Press(QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab));
        EXPECT_EQ(Focused(), grid->lstGlobal);

        struct Move {
            QKeyCombination key;
            QWidget* to;
        };
        const Move moves[] = {
            {QKeyCombination(Qt::ControlModifier, Qt::Key_Tab), grid->cmbCountry},
            {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Backtab),
             grid->cmdClose}};
        for (const Move& move : moves) {
            SCOPED_TRACE(QKeySequence(move.key).toString().toStdString());
            grid->lstGlobal->setFocus();
            Press(move.key);
            EXPECT_EQ(Focused(), move.to);
        }
        grid->close();
        QApplication::processEvents();
    }
}

// In each grid and language every control but the list has an access key of its own (the
// country combo by its label), and the key reaches the control: a filter or the units box
// toggles, Export asks for a file, Close closes.
TEST_F(GridFocusTest, EveryControlHasItsOwnAccessKey)
{
    for (uint8_t language : {uint8_t{1}, uint8_t{0}}) {
        for (TableKind kind : {TableKind::Synop, TableKind::Metar}) {
            SCOPED_TRACE(testing::Message()
                         << Name(kind) << (language == 0 ? " italian" : " english"));
            SetLanguage(language);
            QPointer<GlobalView> grid = OpenGrid(kind);
            int exportAsked = 0;
            grid->ChooseExportFile = [&exportAsked] {
                ++exportAsked;
                return QString();
            };
            std::map<int, std::string> owners;
            for (QWidget* control : Controls(*grid)) {
                const QString caption = control == grid->cmbCountry
                                            ? grid->lblCountry->text()
                                            : qobject_cast<QAbstractButton*>(control)->text();
                SCOPED_TRACE(caption.toStdString());
                if (control == grid->cmbCountry) {
                    EXPECT_EQ(grid->lblCountry->buddy(), grid->cmbCountry);
                }
                const QKeySequence key = QKeySequence::mnemonic(caption);
                ASSERT_FALSE(key.isEmpty());
                const auto [owner, added] =
                    owners.emplace(key[0].toCombined(), caption.toStdString());
                EXPECT_TRUE(added) << "clashes with " << owner->second;

                auto* box = qobject_cast<QCheckBox*>(control);
                const bool ticked = box && box->isChecked();
                QTest::keyClick(QApplication::focusWidget(), key[0].key(),
                                key[0].keyboardModifiers());
                if (control == grid->cmdClose) {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.isNull(); }, 30000));
                } else if (control == grid->cmdExport) {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return exportAsked == 1; }, 30000));
                } else {
                    EXPECT_EQ(Focused(), control);
                    if (box) {
                        EXPECT_TRUE(
                            QTest::qWaitFor([&] { return box->isChecked() != ticked; }, 30000));
                    }
                }
            }
            if (grid) {
                grid->close();
                QApplication::processEvents();
            }
        }
    }
}

// Escape closes the grid from the list and from the country combo's text; with the country
// list dropped down the first Escape closes the list alone.
TEST_F(GridFocusTest, EscapeClosesTheGrid)
{
    for (TableKind kind : {TableKind::Synop, TableKind::Metar}) {
        SCOPED_TRACE(Name(kind));
        for (const char* from : {"list", "combo", "dropped-down list"}) {
            SCOPED_TRACE(from);
            QPointer<GlobalView> grid = OpenGrid(kind);
            if (std::string(from) != "list") {
                grid->cmbCountry->setFocus();
                if (std::string(from) == "dropped-down list") {
                    Press(QKeyCombination(Qt::AltModifier, Qt::Key_Down));
                    ASSERT_TRUE(grid->cmbCountry->view()->isVisible());
                    Press(Qt::Key_Escape);
                    EXPECT_FALSE(grid->cmbCountry->view()->isVisible());
                    EXPECT_TRUE(grid->isVisible());
                }
            }
            Press(Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return grid.isNull(); }, 30000));
            EXPECT_EQ(GlobalView::OpenWindow(kind), nullptr);
        }
    }
}

}  // namespace
