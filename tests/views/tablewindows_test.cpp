// The grids, maps and sheets together as a user meets them: a pick in a grid or on a map
// brings the sheet to the front, the Input menu stays off while any of them is open, an open
// grid follows its table, and a sheet logs its loading once per opening.

#include <QAction>
#include <QApplication>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/frmMain.h"
#include "maps/frmMetarMap.h"
#include "maps/frmSynopMap.h"
#include "support/LogText.h"
#include "support/SheetHarness.h"
#include "support/grid_fixture.h"
#include "platform/OldComboBox.h"
#include "decoder/records/ResultTables.h"
#include "views/grids/GridTableModel.h"
#include "views/sheets/SheetWindows.h"
#include "views/sheets/frmMetarMeteoData.h"
#include "views/sheets/frmSynopMeteoData.h"

namespace {

using results::TableKind;

class TableWindowsTest : public gridtest::GridFixture {
protected:
    void TearDown() override
    {
        frmSynopMeteoData::Instance().cmdCancel_Click();
        frmMetarMeteoData::Instance().cmdCancel_Click();
        frmSynopMap::Instance().Unload();
        frmMetarMap::Instance().Unload();
        GridFixture::TearDown();
    }

    static void Settle() { QApplication::processEvents(); }
};

TEST_F(TableWindowsTest, APickInAGridOrOnAMapBringsTheSheetToTheFront)
{
    Decode(gridtest::kMetarFixtures);
    Decode(gridtest::kSynopFixtures);
    hooks::SetSheets(&SheetWindows::Instance());
    SheetFrame& synopSheet = frmSynopMeteoData::Instance();
    SheetFrame& metarSheet = frmMetarMeteoData::Instance();
    struct Case {
        const char* caller;
        SheetFrame& sheet;
        // Opens the caller, brings it to the front and picks table row 1 in it.
        std::function<void()> pick;
    };
    const auto gridPick = [](TableKind kind) {
        return [kind] {
            GlobalView* grid = GlobalView::Open(kind);
            grid->activateWindow();
            Settle();
            int line = 0;
            while (grid->Model().TableRow(line) != 1)
                ++line;
            grid->lstGlobal->selectRow(line);
            grid->lstGlobal_DblClick();
        };
    };
    const auto mapPick = [](frmMapBase& map) {
        return [&map] {
            if (!map.IsLoaded())
                map.Form_Load(2);
            map.show();
            map.activateWindow();
            Settle();
            map.lblField_MouseDown(1, Qt::LeftButton);
        };
    };
    const Case cases[] = {
        {"synop grid", synopSheet, gridPick(TableKind::Synop)},
        {"metar grid", metarSheet, gridPick(TableKind::Metar)},
        {"synop map", synopSheet, mapPick(frmSynopMap::Instance())},
        {"metar map", metarSheet, mapPick(frmMetarMap::Instance())},
    };
    for (const Case& c : cases) {
        // The sheet closed, then open behind the caller with another row.
        for (const bool sheetOpen : {false, true}) {
            SCOPED_TRACE(std::string(c.caller) + (sheetOpen ? ", sheet open" : ", sheet closed"));
            c.sheet.cmdCancel_Click();
            if (sheetOpen) {
                c.sheet.show();
                c.sheet.cmbWmoId_Click();
            }
            c.pick();
            Settle();
            EXPECT_TRUE(c.sheet.isVisible());
            EXPECT_EQ(c.sheet.CurrentRecord, 1);
            EXPECT_EQ(QApplication::activeWindow(), &c.sheet);
        }
    }
}

TEST_F(TableWindowsTest, TheInputMenuStaysOffUntilTheLastGridOrMapCloses)
{
    Decode(gridtest::kMetarFixtures);
    Decode(gridtest::kSynopFixtures);
    frmMain& main = frmMain::Instance();
    QAction* input = main.MenuItem("mnuInput");
    ASSERT_NE(input, nullptr);
    frmSynopMap& map = frmSynopMap::Instance();
    struct Case {
        const char* order;
        bool gridFirst;  // the grid closes first
    };
    const Case cases[] = {{"grid, then map", true}, {"map, then grid", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        map.Form_Load(1);
        GlobalView* grid = GlobalView::Open(TableKind::Metar);
        EXPECT_FALSE(input->isEnabled());
        // Another window that switches Input on at its end does not end the hold.
        main.EnableMenu("mnuInput", true);
        EXPECT_FALSE(input->isEnabled());
        if (c.gridFirst)
            grid->close();
        else
            map.Unload();
        Settle();
        EXPECT_FALSE(input->isEnabled());
        if (c.gridFirst)
            map.Unload();
        else
            grid->close();
        Settle();
        EXPECT_TRUE(input->isEnabled());
    }
}

TEST_F(TableWindowsTest, AnOpenGridRefillsWhenItsTableChanges)
{
    Decode(gridtest::kMetarFixtures);
    GlobalView* grid = GlobalView::Open(TableKind::Metar);
    const int before = results::MetarRowCount();
    ASSERT_EQ(grid->Model().rowCount(), before);
    // A new run under the open grid: a smaller table.
    Decode({"taf_bulletins.txt"});
    const int after = results::MetarRowCount();
    ASSERT_EQ(before, 27);
    ASSERT_EQ(after, 6);
    EXPECT_EQ(grid->Model().rowCount(), after);
    for (int line = 0; line < grid->Model().rowCount(); ++line)
        ASSERT_LT(grid->Model().TableRow(line), after) << line;
    const std::string count = std::to_string(after) + "/" + std::to_string(after);
    EXPECT_NE(grid->windowTitle().toStdString().find(count), std::string::npos)
        << grid->windowTitle().toStdString();
    // An emptied table leaves an empty grid.
    results::EmptyTable(TableKind::Metar);
    EXPECT_EQ(grid->Model().rowCount(), 0);
}

TEST_F(TableWindowsTest, ASheetLogsItsLoadingOncePerOpening)
{
    const auto store = [](int count) {
        std::vector<MetarRecord> rows(static_cast<size_t>(count));
        for (MetarRecord& row : rows) {
            row.Station.Station = "Station";
            row.Station.Type = "METAR";
            row.TrendCount = 1;
        }
        sheettest::SheetHarness::StoreRows(rows);
    };
    const auto loading = [] { return testlog::LinesWith("Loading data").size(); };
    SheetFrame& sheet = frmMetarMeteoData::Instance();
    store(3);
    const size_t start = loading();
    frmMetarMeteoData::Instance().ShowMetarDataRecord(0);
    EXPECT_EQ(loading(), start + 2);
    // Runs under the open sheet refill its list without a log line.
    store(5);
    store(2);
    EXPECT_EQ(sheet.cmbWmoId->count(), 2);
    EXPECT_EQ(loading(), start + 2);
    sheet.cmdCancel_Click();
    frmMetarMeteoData::Instance().ShowMetarDataRecord(0);
    EXPECT_EQ(loading(), start + 4);
    // Emptied under the open sheet: no line; opened on the empty table: its pair.
    store(0);
    EXPECT_EQ(loading(), start + 4);
    sheet.cmdCancel_Click();
    frmMetarMeteoData::Instance().ShowMetarDataRecord(0);
    EXPECT_EQ(loading(), start + 6);
}

}  // namespace
