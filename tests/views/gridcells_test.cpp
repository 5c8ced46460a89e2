// Cell texts of both grids for rows decoded from the fixture bulletins: which field each column shows,
// joined fields, the record index, empty cells and the units box.

#include <gtest/gtest.h>

#include <string>

#include "support/grid_fixture.h"
#include "views/grids/GridCells.h"
#include "views/grids/GridTableModel.h"
#include "views/grids/frmMetarGlobalView.h"
#include "views/grids/frmSynopGlobalView.h"

namespace {

using results::TableKind;

class GridCellsTest : public gridtest::GridFixture {
protected:
    // A model of every column of `kind`, listing every row in table order.
    std::unique_ptr<GridTableModel> EveryColumn(TableKind kind, int showUnits)
    {
        GridState& state = GridState::Of(kind);
        state.ApplyFieldsMask(state.Design().defaultMask);
        auto model = std::make_unique<GridTableModel>(kind);
        model->SetColumns(state, state.VisibleEntries());
        model->Refill(0x1FF, "*", showUnits);
        return model;
    }
};

struct CellCase {
    const char* station;  // ICAO indicator (METAR) or station name (SYNOP)
    const char* fragment;  // a part of the report that picks one of the station's rows
    int entry;
    const char* withUnits;
    const char* withoutUnits;
};

TEST_F(GridCellsTest, MetarCells)
{
    Decode(gridtest::kMetarFixtures);
    const CellCase cases[] = {
        // KFFO 121155Z 30008KT 4SM -SN FEW014 OVC030 M01/M03 A2996 RMK AO2 SLP159 T10111028
        {"KFFO", "", 0, "Dayton / Wright-Patterson Air Force Base", "Dayton / Wright-Patterson Air Force Base"},
        {"KFFO", "", 1, "0251", "0251"},
        {"KFFO", "", 3, "United States [OH]", "United States [OH]"},
        {"KFFO", "", 5, "12/11:55Z", "12/11:55Z"},
        {"KFFO", "", 6, "SAUS70", "SAUS70"},
        {"KFFO", "", 7, "KWBC", "KWBC"},
        {"KFFO", "", 8, "METAR", "METAR"},
        {"KFFO", "", 9, "39.50N", "39.50N"},
        {"KFFO", "", 10, "084.03W", "084.03W"},
        {"KFFO", "", 11, "14.8 kmh   300 deg", "14.8   300"},
        {"KFFO", "", 12, " ", " "},
        {"KFFO", "", 14, "-01.1 °C", "-01.1"},  // the tenths of the T remark on the next line
        {"KFFO", "", 15, "-02.8 °C", "-02.8"},
        {"KFFO", "", 16, "Snow (Light)", "Snow (Light)"},
        {"KFFO", "", 17, " ", " "},
        {"KFFO", "", 19, " ", " "},
        {"KFFO", "", 20, "   ", "   "},  // two empty fields joined: shown as they are
        {"KFFO", "", 21, "1014.6 hpa", "1014.6"},
        {"KFFO", "", 22, "1015.9 hpa", "1015.9"},  // from the SLP remark
        {"KFFO", "", 24, "06.4 km   ", "06.4   "},
        {"KFFO", "", 25, "1/8", "1/8"},
        {"KFFO", "", 27, "00427 m", "00427"},
        {"KFFO", "", 28, "8/8", "8/8"},
        {"KFFO", "", 30, "00914 m", "00914"},
        {"KFFO", "", 31, " ", " "},
        {"KFFO", "", 37, " ", " "},
        {"KFFO", "", 39, "001", "001"},
        {"KJFK", "G22KT", 13, "40.7 kmh", "40.7"},
        {"KORD", "", 12, "240-300 deg", "240-300"},
        {"KBOS", "", 8, "SPECI", "SPECI"},
        {"KBOS", "", 23, "00152 m", "00152"},  // VV005
        {"EGLL", "", 34, "27R", "27R"},  // of the last RVR group
        {"EGLL", "", 35, "> 01500 m", "> 01500"},
        {"KBTV", "WS020", 8, "TAF", "TAF"},
        // CYUL FEW008 SCT015 BKN040 FEW060TCU: of four layers the ceiling and the towering cumulus stay
        {"CYUL", "", 28, "6/8", "6/8"},
        {"CYUL", "", 30, "01219 m", "01219"},
        {"CYUL", "", 32, "Cumulus (Cu)", "Cumulus (Cu)"},
        {"CYUL", "", 33, "01829 m", "01829"},
        {"KBTV", "WS020", 19, "00610 m", "00610"},
        {"KBTV", "WS020", 20, "64.8 kmh   150 deg", "64.8   150"},  // the base forecast's WS020/15035KT
        // TAF BGTL ... QNH2977INS BECMG ... QNH2965INS TX05/1219Z TNM04/1308Z
        {"BGTL", "", 22, "1008.1 hpa", "1008.1"},  // the main part's own
        {"BGTL", "", 37, "05.0 °C (19:00Z)", "05.0 (19:00Z)"},
        {"BGTL", "", 38, "-04.0 °C (08:00Z)", "-04.0 (08:00Z)"},
    };
    const auto withUnits = EveryColumn(TableKind::Metar, 1);
    const auto withoutUnits = EveryColumn(TableKind::Metar, 0);
    ASSERT_EQ(withUnits->columnCount(), 40);
    for (const CellCase& c : cases) {
        SCOPED_TRACE(std::string(c.station) + " entry " + std::to_string(c.entry));
        const int row = MetarRowOf(c.station, c.fragment);
        ASSERT_GE(row, 0);
        EXPECT_EQ(withUnits->CellText(row, c.entry), c.withUnits);
        EXPECT_EQ(withoutUnits->CellText(row, c.entry), c.withoutUnits);
    }
}

TEST_F(GridCellsTest, SynopCells)
{
    Decode(gridtest::kSynopFixtures);
    const CellCase cases[] = {
        // 15108 11/02 91414 11028 21040 38485 48315 50012 60021 77172 333 47014 91122
        {"Ceahlau Toaca", "", 1, "1897", "1897"},
        {"Ceahlau Toaca", "", 2, "1898", "1898"},
        {"Ceahlau Toaca", "", 3, "Romania", "Romania"},
        {"Ceahlau Toaca", "", 4, "12/12:00Z", "12/12:00Z"},
        {"Ceahlau Toaca", "", 6, "SMRO01", "SMRO01"},
        {"Ceahlau Toaca", "", 7, "YRBK", "YRBK"},
        {"Ceahlau Toaca", "", 8, "AAXX", "AAXX"},
        {"Ceahlau Toaca", "", 10, "025.55E", "025.55E"},
        {"Ceahlau Toaca", "", 11, " ", " "},  // h not given
        {"Ceahlau Toaca", "", 12, "00.2 km", "00.2"},
        {"Ceahlau Toaca", "", 13, "Obscured", "Obscured"},
        {"Ceahlau Toaca", "", 14, "140 deg", "140"},
        {"Ceahlau Toaca", "", 15, "50.4 kmh (Anem.)", "50.4"},
        {"Ceahlau Toaca", "", 17, "-04.0 °C", "-04.0"},
        {"Ceahlau Toaca", "", 18, "-02.8 °C", "-02.8"},
        {"Ceahlau Toaca", "", 19, "0848.5 hpa", "0848.5"},
        {"Ceahlau Toaca", "", 21, "01315 m", "01315"},
        {"Ceahlau Toaca", "", 22, "0850.0 hpa", "0850.0"},
        {"Ceahlau Toaca", "", 24, "+1.2 hpa", "+1.2"},
        {"Ceahlau Toaca", "", 25, "002 mm", "002"},
        {"Ceahlau Toaca", "", 27, "Continuous light snow", "Continuous light snow"},
        {"Ceahlau Toaca", "", 37, "14 cm", "14 cm"},
        {"Ceahlau Toaca", "", 54, "North-Est", "North-Est"},
        {"Ceahlau Toaca", "", 55, " ", " "},  // no "222" section
        {"Ceahlau Toaca", "", 76, " ", " "},
        {"Ceahlau Toaca", "", 77, "001", "001"},
        // 78310 41458 70510 ... 849// 333 10298 20231 82815 84920 86362 555 10054
        {"Cabo San Antonio, Pinar Del Rio", "", 11, "300÷600", "300÷600"},
        {"Cabo San Antonio, Pinar Del Rio", "", 13, "7/8", "7/8"},
        {"Cabo San Antonio, Pinar Del Rio", "", 34, "29.8 °C", "29.8"},
        {"Cabo San Antonio, Pinar Del Rio", "", 35, "23.1 °C", "23.1"},
        {"Cabo San Antonio, Pinar Del Rio", "", 41, "2/8", "2/8"},
        {"Cabo San Antonio, Pinar Del Rio", "", 42, "Cumulus (Cu)", "Cumulus (Cu)"},
        {"Cabo San Antonio, Pinar Del Rio", "", 43, "450 m", "450"},
        {"Cabo San Antonio, Pinar Del Rio", "", 44, "4/8", "4/8"},
        {"Cabo San Antonio, Pinar Del Rio", "", 45, "Cumulonimbus (Cb)", "Cumulonimbus (Cb)"},
        {"Cabo San Antonio, Pinar Del Rio", "", 46, "600 m", "600"},
        {"Cabo San Antonio, Pinar Del Rio", "", 47, "6/8", "6/8"},
        {"Cabo San Antonio, Pinar Del Rio", "", 48, "Altocumulus (Ac)", "Altocumulus (Ac)"},
        {"Cabo San Antonio, Pinar Del Rio", "", 49, "3600 m", "3600"},
        {"Cabo San Antonio, Pinar Del Rio", "", 50, " ", " "},
        {"Cabo San Antonio, Pinar Del Rio", "", 51, " ", " "},
        // DBBH 14124 99545 70065 41598 82712 10081 ... 222 ...: a ship
        {"DBBH", "", 8, "BBXX", "BBXX"},
        {"DBBH", "", 9, "54.30N", "54.30N"},  // tenths of a degree as minutes
        {"DBBH", "", 10, "006.30W", "006.30W"},
        {"DBBH", "", 54, "North-West", "North-West"},
    };
    const auto withUnits = EveryColumn(TableKind::Synop, 1);
    const auto withoutUnits = EveryColumn(TableKind::Synop, 0);
    ASSERT_EQ(withUnits->columnCount(), 78);
    // The peak gust column shows the row's gust text as the decoder wrote it.
    const int gustRow = SynopRowOf("Ceahlau Toaca");
    ASSERT_GE(gustRow, 0);
    ASSERT_FALSE(results::SynopRow(gustRow).SupplInfo.empty());
    EXPECT_EQ(withUnits->CellText(gustRow, 53), results::SynopRow(gustRow).SupplInfo);
    for (const CellCase& c : cases) {
        SCOPED_TRACE(std::string(c.station) + " entry " + std::to_string(c.entry));
        const int row = SynopRowOf(c.station);
        ASSERT_GE(row, 0);
        EXPECT_EQ(withUnits->CellText(row, c.entry), c.withUnits);
        EXPECT_EQ(withoutUnits->CellText(row, c.entry), c.withoutUnits);
    }
}

// The record index grows past three digits; the fill operations leave cell 0 and the cells
// after the record index alone.
TEST_F(GridCellsTest, RecordIndexAndFillOperations)
{
    Decode(gridtest::kMetarFixtures, 40);
    ASSERT_EQ(results::MetarRowCount(), 40 * 27);
    struct Case {
        int row;
        const char* index;
    };
    for (const Case& c : {Case{0, "001"}, Case{8, "009"}, Case{98, "099"}, Case{999, "1000"}}) {
        SCOPED_TRACE(c.row);
        gridcells::CellArray cells;
        cells.fill("kept");
        frmMetarGlobalView::FillMetarDataString(c.row, cells);
        EXPECT_EQ(cells[39], c.index);
        EXPECT_EQ(cells[0], "kept");
        EXPECT_EQ(cells[40], "kept");
        EXPECT_EQ(cells[3], results::MetarRow(c.row).Station.Country);
    }
    results::EmptyTable(TableKind::Metar);
    Decode(gridtest::kSynopFixtures, 60);
    ASSERT_EQ(results::SynopRowCount(), 60 * 19);
    gridcells::CellArray cells;
    cells.fill("kept");
    frmSynopGlobalView::FillSynopDataString(999, cells);
    EXPECT_EQ(cells[77], "1000");
    EXPECT_EQ(cells[0], "kept");
    EXPECT_EQ(cells[78], "kept");
}

}  // namespace
