// The grids from the keyboard: Enter opens the sheet of the row with the focus frame, whether
// or not that row is selected.

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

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

}  // namespace
