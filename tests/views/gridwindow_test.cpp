// The grid windows over rows decoded from the fixture bulletins: caption, country combo, filter and units boxes,
// sorting, tooltip, double click to the sheet, the model's consistency, the choosers and a
// language change with the windows open.

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frmLanguage.h"
#include "support/TestFiles.h"
#include "support/grid_fixture.h"
#include "views/grids/GridTableModel.h"
#include "views/grids/frmMetarDataFields.h"
#include "views/grids/frmSynopDataFields.h"

namespace {

using results::TableKind;

// The helpers read the open grid's country combo and caption as std::string, so the tests can
// compare them with plain literals; Decode, SetLanguage, Dir, messages and sheets come from the
// fixture.
class GridWindowTest : public gridtest::GridFixture {
protected:
    // Collects every combo entry in combo order. Comparing two calls shows whether the list
    // changed between them.
    static std::vector<std::string> ComboItems(const GlobalView& grid)
    {
        std::vector<std::string> items;
        for (int i = 0; i < grid.cmbCountry->count(); ++i)
            items.push_back(grid.cmbCountry->itemText(i).toStdString());
        return items;
    }
    static std::string Title(const GlobalView& grid) { return grid.windowTitle().toStdString(); }
    // Exact, case-sensitive lookup of a combo entry; returns -1 when no entry has that text.
    static int ComboIndex(const GlobalView& grid, const char* text)
    {
        return grid.cmbCountry->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    }
};

// The caption counts listed and total stations, and the label and object name depend on the
// language and table kind.
TEST_F(GridWindowTest, CaptionInBothLanguages)
{
    Decode(gridtest::kMetarFixtures);
    Decode(gridtest::kSynopFixtures);
    // These counts anchor the "27/27" and "19/19" captions below. If the fixture bulletins change,
    // these asserts fail first instead of the caption comparisons.
    ASSERT_EQ(results::MetarRowCount(), 27);
    ASSERT_EQ(results::SynopRowCount(), 19);
    struct Case {
        uint8_t language;
        TableKind kind;
        std::string caption;
        // The expected label keeps its ampersand, because text() returns the raw text with the
        // shortcut marker.
        const char* countryLabel;
    };
    const Case cases[] = {
        {1, TableKind::Metar, "Metar/TAF Meteo Data: 27/27 Station(s)", "C&ountry"},
        {0, TableKind::Metar, "Dati Meteo Metar/TAF: 27/27 Stazioni", "Nazi&one"},
        {1, TableKind::Synop, "Synop Meteo Data: 19/19 Station(s)", "C&ountry"},
        {0, TableKind::Synop, "Dati Meteo Synop: 19/19 Stazioni", "Nazi&one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The language is set before Open, so the window is built with that language's texts.
        SetLanguage(c.language);
        GlobalView* grid = GlobalView::Open(c.kind);
        EXPECT_EQ(Title(*grid), c.caption);
        EXPECT_EQ(grid->lblCountry->text().toStdString(), c.countryLabel);
        EXPECT_EQ(grid->objectName().toStdString(), c.kind == TableKind::Synop ? "frmSynopGlobalView" : "frmMetarGlobalView");
        // Events are processed after close, so the close is handled before the next case opens a
        // grid of the same kind.
        grid->close();
        QApplication::processEvents();
    }
    // No case may raise a message box.
    EXPECT_TRUE(messages.messages.empty());
}

// Every shown column is as wide as its caption in the header's font, with the header's margins
// and the sort indicator its click shows, in both grids and languages.
TEST_F(GridWindowTest, ColumnsAreAsWideAsTheirCaptions)
{
    Decode(gridtest::kMetarFixtures);
    Decode(gridtest::kSynopFixtures);
    // Each of the four combinations of language and table kind builds a fresh grid.
    for (uint8_t language : {uint8_t{1}, uint8_t{0}}) {
        for (TableKind kind : {TableKind::Synop, TableKind::Metar}) {
            SCOPED_TRACE(testing::Message() << (kind == TableKind::Synop ? "synop" : "metar")
                                            << (language == 0 ? " italian" : " english"));
            SetLanguage(language);
            GlobalView* grid = GlobalView::Open(kind);
            QHeaderView* header = grid->lstGlobal->horizontalHeader();
            // Captions are drawn in the header's font, so their width is measured with it.
            const QFontMetrics metrics(header->font());
            // The style puts a header margin on each side of a caption, hence twice the metric.
            const int margins =
                2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            // Requiring more than 30 sections keeps the loop from passing trivially on a
            // near-empty header.
            ASSERT_GT(header->count(), 30);
            int shown = 0;
            for (int column = 0; column < header->count(); ++column) {
                // Hidden sections are skipped but the shown ones are counted; the check after the
                // loop then proves each model column is a visible section.
                if (header->isSectionHidden(column))
                    continue;
                ++shown;
                const QString caption = grid->Model().headerData(column, Qt::Horizontal).toString();
                SCOPED_TRACE(caption.toStdString());
                // The click makes the header show its sort indicator, which counts in
                // sectionSizeHint. The width must not fall below that hint once the indicator is
                // shown.
                grid->lstGlobal_ColumnClick(column);
                ASSERT_TRUE(header->isSortIndicatorShown());
                EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
                EXPECT_GE(header->sectionSize(column),
                          metrics.horizontalAdvance(caption) + margins);
            }
            EXPECT_EQ(shown, grid->Model().columnCount());
            grid->close();
            QApplication::processEvents();
        }
    }
}

// Both grids fit an 800x600 screen in both languages: the table scrolls, and resized to
// that screen every control lies inside the window.
TEST_F(GridWindowTest, TheWindowFitsASmallScreen)
{
    Decode(gridtest::kMetarFixtures);
    Decode(gridtest::kSynopFixtures);
    // An 800x600 screen is the smallest target; every combination must fit in it.
    const QSize screen(800, 600);
    for (uint8_t language : {uint8_t{1}, uint8_t{0}}) {
        for (TableKind kind : {TableKind::Synop, TableKind::Metar}) {
            SCOPED_TRACE(testing::Message() << (kind == TableKind::Synop ? "synop" : "metar")
                                            << (language == 0 ? " italian" : " english"));
            SetLanguage(language);
            GlobalView* grid = GlobalView::Open(kind);
            // It opens within the screen's area (an offscreen screen is 800x600 too).
            const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
            EXPECT_LE(grid->width(), area.width());
            EXPECT_LE(grid->height(), area.height());
            // The window cannot shrink below either its minimumSizeHint or its minimumSize, so the
            // larger of the two must fit the screen.
            const QSize least = grid->minimumSizeHint().expandedTo(grid->minimumSize());
            EXPECT_LE(least.width(), screen.width()) << "at least " << least.width() << " px wide";
            EXPECT_LE(least.height(), screen.height()) << "at least " << least.height() << " px high";
            // Resize first, then process events so the layout settles before any control position
            // is read.
            grid->resize(screen);
            QApplication::processEvents();
            // Getting exactly the screen size shows that no minimum clamped the resize.
            EXPECT_EQ(grid->size(), screen);
            const QRect inside(QPoint(0, 0), screen);
            std::vector<QWidget*> controls = {grid->lstGlobal, grid->cmbCountry, grid->chkUnits,
                                              grid->cmdExport, grid->cmdClose};
            // Every filter box is checked as well, whatever their number.
            controls.insert(controls.end(), grid->chkFilter.begin(), grid->chkFilter.end());
            for (QWidget* control : controls) {
                SCOPED_TRACE(control->objectName().toStdString());
                EXPECT_TRUE(control->isVisible());
                // Maps the control's origin into window coordinates; the whole rectangle, not just
                // its corner, must lie inside the screen-sized window.
                const QRect place(control->mapTo(grid, QPoint(0, 0)), control->size());
                EXPECT_TRUE(inside.contains(place)) << place.x() << "," << place.y() << " "
                                                    << place.width() << "x" << place.height();
            }
            // The table's columns are wider than the window: they scroll.
            EXPECT_GT(grid->lstGlobal->horizontalHeader()->length(), grid->lstGlobal->viewport()->width());
            // A positive maximum means the horizontal scroll bar can actually move.
            EXPECT_GT(grid->lstGlobal->horizontalScrollBar()->maximum(), 0);
            grid->close();
            QApplication::processEvents();
        }
    }
}

TEST_F(GridWindowTest, CountryComboAndFilters)
{
    Decode(gridtest::kMetarFixtures);
    const int total = results::MetarRowCount();
    GlobalView* grid = GlobalView::Open(TableKind::Metar);
    // With Fatal mode, the tester checks the model's invariants and signals on each change for the
    // rest of the test, and aborts on the first violation.
    QAbstractItemModelTester tester(&grid->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    // "*" first, then each country once in order of first appearance, all states as one.
    const std::vector<std::string> items = ComboItems(*grid);
    // "United States" appears once although the rows name several states, because state-qualified
    // countries are grouped under one entry.
    EXPECT_EQ(items, (std::vector<std::string>{"*", "United States", "Canada", "Italy", "United Kingdom", "Australia",
                                               "Argentina", "Brazil", "South Africa", "Greenland"}));
    EXPECT_EQ(grid->Model().rowCount(), total);

    // Eight METAR and SPECI reports of six states and the TAF of Vermont.
    const int unitedStates = 9;
    // The slot is called directly with the combo index instead of through the combo's signal.
    grid->cmbCountry_Click(ComboIndex(*grid, "United States"));
    EXPECT_EQ(grid->Model().rowCount(), unitedStates);
    // The caption is listed/total: 9 of the 27 decoded rows.
    EXPECT_EQ(Title(*grid), "Metar/TAF Meteo Data: " + std::to_string(unitedStates) + "/" + std::to_string(total) + " Station(s)");
    EXPECT_EQ(ComboItems(*grid), items);  // items stay while the window is open

    // Clearing every report-type box lists nothing.
    for (int box = 4; box <= 6; ++box)
        grid->chkFilter[static_cast<size_t>(box)]->setChecked(false);
    EXPECT_EQ(grid->Model().rowCount(), 0);
    EXPECT_EQ(Title(*grid), "Metar/TAF Meteo Data: 0/" + std::to_string(total) + " Station(s)");
    // Ticking box 4 back lists only SPECI reports within the chosen country.
    grid->chkFilter[4]->setChecked(true);  // SPECI only
    for (int row = 0; row < grid->Model().rowCount(); ++row)
        EXPECT_EQ(results::MetarRow(grid->Model().TableRow(row)).Station.Type, "SPECI");
    EXPECT_EQ(grid->Model().rowCount(), 2);  // KBOS and KJFK; the Italian SPECI is not of the country

    // Reopening keeps the country and ticks every filter again.
    grid->close();
    QApplication::processEvents();
    // The country is kept in the grid state across windows. The filter mask returns to all seven
    // bits, 0x7F: four quadrants and three report types.
    grid = GlobalView::Open(TableKind::Metar);
    EXPECT_EQ(grid->cmbCountry->currentText().toStdString(), "United States");
    EXPECT_EQ(grid->Model().rowCount(), unitedStates);
    for (QCheckBox* box : grid->chkFilter)
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(GridState::Of(TableKind::Metar).RowFilterMask, 0x7F);
}

// A typed report of a station no table knows has no quadrant and no country: it is listed.
TEST_F(GridWindowTest, TypedReportWithoutQuadrantIsListed)
{
    MeteoDecode decoder((Dir() / "ICAOData.db").string());
    // ZZZZ is a station that no table knows, so the decoder gives the row neither quadrant nor
    // country.
    decoder.DecodeLine("ZZZZ 051650Z 27005KT 9999 FEW030 12/05 Q1015=");
    ASSERT_EQ(results::MetarRowCount(), 1);
    // The low four bits are the quadrant flags; zero here means the row has no quadrant.
    ASSERT_EQ(results::MetarRow(0).Flags & 0xF, 0);
    GlobalView* grid = GlobalView::Open(TableKind::Metar);
    EXPECT_EQ(Title(*grid), "Metar/TAF Meteo Data: 1/1 Station(s)");
    // Column 0 is the station, so the row's cell shows the typed identifier.
    EXPECT_EQ(grid->Model().CellText(0, 0), "ZZZZ");
}

// A ship whose report gives no position (Qc 9) is stored while every quadrant is kept; the grid
// lists it only while every quadrant box is ticked, as a decoding run would keep it.
TEST_F(GridWindowTest, AShipWithoutPositionFollowsTheQuadrantBoxes)
{
    const std::filesystem::path file = Dir() / "unplaced.txt";
    // The bulletin is written with CRLF line ends and decoded from a file, the way a decoding run
    // would read it.
    testfiles::WriteWholeFile(file, "SMVD01 KWBC 141200\r\nBBXX\r\n"
                                    "DBBH 14124 99545 90065 41598 82712 10081 20052 40123 52010 70222=\r\n");
    MeteoDecode decoder((Dir() / "ICAOData.db").string());
    decoder.DecodeFile(file.string());
    ASSERT_EQ(results::SynopRowCount(), 1);
    // Zero quadrant bits confirm that the report gave no position.
    ASSERT_EQ(results::SynopRow(0).Flags & 0xF, 0);
    GlobalView* grid = GlobalView::Open(TableKind::Synop);
    EXPECT_EQ(Title(*grid), "Synop Meteo Data: 1/1 Station(s)");
    struct Step {
        int box;
        bool ticked;
        int rows;
    };
    // Any cleared quadrant box hides the ship. Ticking boxes 0 to 2 back keeps it hidden while box
    // 3 is still clear; only the last step, with all four ticked, lists it again.
    const Step steps[] = {
        {0, false, 0},
        {1, false, 0},
        {2, false, 0},
        {3, false, 0},
        {0, true, 0},
        {1, true, 0},
        {2, true, 0},
        {3, true, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.box) + (step.ticked ? " ticked" : " unticked"));
        grid->chkFilter[static_cast<size_t>(step.box)]->setChecked(step.ticked);
        // The total stays 1 in every step, because the caption counts the whole table.
        EXPECT_EQ(Title(*grid), "Synop Meteo Data: " + std::to_string(step.rows) + "/1 Station(s)");
        EXPECT_EQ(grid->Model().rowCount(), step.rows);
    }
}

TEST_F(GridWindowTest, UnitsBoxWritesTheSettingAndStripsTheCells)
{
    Decode(gridtest::kSynopFixtures);
    GlobalView* grid = GlobalView::Open(TableKind::Synop);
    // The box starts ticked, so cells carry their unit suffix.
    EXPECT_TRUE(grid->chkUnits->isChecked());
    const int column = grid->Model().ColumnOfCaption("Temperature");
    // ColumnOfCaption gives a negative column when no caption matches, and the cell checks would
    // then be meaningless.
    ASSERT_GE(column, 0);
    EXPECT_EQ(grid->Model().CellText(0, column), "-02.8 °C");
    // The click stores "0" under the units setting and strips the suffix from cells already
    // listed, without a reopen.
    grid->chkUnits->click();
    EXPECT_EQ(testsupport::StoredSetting(SettingKey::UnitsOnGlobalView), "0");
    EXPECT_EQ(grid->Model().CellText(0, column), "-02.8");
    grid->close();
    QApplication::processEvents();
    // The other grid takes the choice at its opening.
    Decode(gridtest::kMetarFixtures);
    GlobalView* metar = GlobalView::Open(TableKind::Metar);
    EXPECT_FALSE(metar->chkUnits->isChecked());
    EXPECT_EQ(GridState::Of(TableKind::Metar).ShowUnits, 0);
}

TEST_F(GridWindowTest, SortToggleAndFirstClick)
{
    Decode(gridtest::kMetarFixtures);
    GlobalView* grid = GlobalView::Open(TableKind::Metar);
    QAbstractItemModelTester tester(&grid->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    GridTableModel& model = grid->Model();
    // Lowercases each pair of adjacent cells and fails on the first pair out of order; equal pairs
    // pass. The comparison is bytewise on text, so "10" sorts before "9".
    auto ordered = [&model](int column, bool ascending) {
        for (int row = 1; row < model.rowCount(); ++row) {
            std::string a = model.CellText(row - 1, column);
            std::string b = model.CellText(row, column);
            for (std::string* text : {&a, &b})
                for (char& ch : *text)
                    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (ascending ? b < a : a < b)
                return false;
        }
        return true;
    };
    const int country = model.ColumnOfCaption("Country");
    struct Click {
        int column;
        bool ascending;
    };
    // The remembered column starts at the station: its first click sorts descending.
    const Click clicks[] = {{0, false}, {0, true}, {0, false}, {country, true}, {country, false}, {0, true}};
    for (const Click& click : clicks) {
        SCOPED_TRACE(std::to_string(click.column) + (click.ascending ? " ascending" : " descending"));
        // Emitting the header's signal runs the view's connected slot exactly as a mouse click
        // would.
        grid->lstGlobal->horizontalHeader()->sectionClicked(click.column);
        EXPECT_TRUE(ordered(click.column, click.ascending));
        EXPECT_EQ(grid->lstGlobal->horizontalHeader()->sortIndicatorOrder(),
                  click.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
    // The last click was on column 0, so that is the remembered column.
    EXPECT_EQ(GridState::Of(TableKind::Metar).LastSortColumn, 0);
    // A refill brings back table order.
    grid->chkFilter[0]->click();
    grid->chkFilter[0]->click();
    for (int row = 1; row < model.rowCount(); ++row)
        ASSERT_LT(model.TableRow(row - 1), model.TableRow(row));
}

TEST_F(GridWindowTest, DoubleClickOpensTheRowsSheetAndClickShowsTheStation)
{
    Decode(gridtest::kMetarFixtures);
    Decode(gridtest::kSynopFixtures);
    for (TableKind kind : {TableKind::Metar, TableKind::Synop}) {
        SCOPED_TRACE(kind == TableKind::Metar ? "metar" : "synop");
        GlobalView* grid = GlobalView::Open(kind);
        // Sorting by latitude makes view order differ from table order, so the TableRow mapping
        // below is really tested.
        grid->lstGlobal->horizontalHeader()->sectionClicked(grid->Model().ColumnOfCaption("Lat"));
        // The fixture records which table rows were opened as sheets, one list per table kind.
        std::vector<int16_t>& opened = kind == TableKind::Metar ? sheets.metar : sheets.synop;
        for (int row : {0, 5, grid->Model().rowCount() - 1}) {
            SCOPED_TRACE(row);
            grid->lstGlobal->selectRow(row);
            // The sheet opened must be the table row behind the selected view row, not the view
            // row number.
            grid->lstGlobal_DblClick();
            ASSERT_FALSE(opened.empty());
            EXPECT_EQ(opened.back(), grid->Model().TableRow(row));
            // A single click puts the row's station (column 0) in the tooltip and starts the timer
            // that clears it.
            grid->lstGlobal_Click();
            EXPECT_EQ(grid->lstGlobal->toolTip().toStdString(), grid->Model().CellText(row, 0));
            EXPECT_TRUE(grid->TimerToolTips->isActive());
        }
        // Calling the timer's slot directly clears the tooltip and stops the timer.
        grid->TimerToolTips_Timer();
        EXPECT_TRUE(grid->lstGlobal->toolTip().isEmpty());
        EXPECT_FALSE(grid->TimerToolTips->isActive());
        // No row selected: nothing opens.
        const size_t before = opened.size();
        grid->lstGlobal->clearSelection();
        grid->lstGlobal_DblClick();
        EXPECT_EQ(opened.size(), before);
    }
}

TEST_F(GridWindowTest, ChoosersStoreTheirMasks)
{
    struct Case {
        TableKind kind;
        bool tickAll;
        const char* mask;
    };
    // Unticking every item stores the same mask as ticking only items 0 and 77, or items 0 and 39
    // for METAR. So those two entries stay in any stored mask.
    const Case cases[] = {
        {TableKind::Synop, true, "FFFFFFFFFFFFFFFFFFF3"},
        {TableKind::Synop, false, "10000000000000000002"},
        {TableKind::Metar, true, "FFFFFFFFFF0000000000"},
        {TableKind::Metar, false, "10000000080000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        const SettingKey key = c.kind == TableKind::Synop ? SettingKey::SynopDataFields
                                                          : SettingKey::MetarDataFields;
        // Both chooser types are handled through the base class, so one code path covers them.
        std::unique_ptr<DataFieldsChooser> chooser;
        if (c.kind == TableKind::Synop)
            chooser = std::make_unique<frmSynopDataFields>();
        else
            chooser = std::make_unique<frmMetarDataFields>();
        EXPECT_EQ(chooser->lstDataFields->count(), c.kind == TableKind::Synop ? 78 : 40);
        EXPECT_EQ(chooser->windowTitle().toStdString(),
                  c.kind == TableKind::Synop ? "Synop Meteo Data Fields" : "Metar/TAF Data Fields");
        for (int i = 0; i < chooser->lstDataFields->count(); ++i)
            chooser->lstDataFields->item(i)->setCheckState(c.tickAll ? Qt::Checked : Qt::Unchecked);
        // Close stores nothing.
        const std::string before = testsupport::StoredSetting(key);
        chooser->cmdClose->click();
        EXPECT_EQ(testsupport::StoredSetting(key), before);
        chooser->cmdOK->click();
        EXPECT_EQ(testsupport::StoredSetting(key), c.mask);
    }
    // A chooser opened again shows the stored ticks; OK unchanged stores the same mask.
    frmMetarDataFields again;
    EXPECT_EQ(again.lstDataFields->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(again.lstDataFields->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(again.lstDataFields->item(39)->checkState(), Qt::Checked);
    again.cmdOK->click();
    EXPECT_EQ(testsupport::StoredSetting(SettingKey::MetarDataFields), "10000000080000000000");
}

TEST_F(GridWindowTest, ChooserOkRebuildsTheOpenGrid)
{
    Decode(gridtest::kMetarFixtures);
    GlobalView* grid = GlobalView::Open(TableKind::Metar);
    // All 40 METAR columns are shown before the chooser runs.
    EXPECT_EQ(grid->Model().columnCount(), 40);
    frmMetarDataFields chooser;
    for (int i = 0; i < chooser.lstDataFields->count(); ++i)
        chooser.lstDataFields->item(i)->setCheckState(i == 3 ? Qt::Checked : Qt::Unchecked);
    // OK rebuilds the grid that is already open; no reopen is needed.
    chooser.cmdOK->click();
    ASSERT_EQ(grid->Model().columnCount(), 3);
    const std::vector<std::string> headers = {"StationId", "Country", "Record Index"};
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(grid->Model().headerData(column, Qt::Horizontal).toString().toStdString(), headers[static_cast<size_t>(column)]);
    EXPECT_EQ(grid->Model().CellText(0, 1), results::MetarRow(0).Station.Country);
    // The first row's record index shows as "001".
    EXPECT_EQ(grid->Model().CellText(0, 2), "001");
    EXPECT_EQ(grid->Model().rowCount(), results::MetarRowCount());
}

// The language dialog passes over the grids and choosers, which set their own captions; the
// column captions keep the language the table was built in.
TEST_F(GridWindowTest, LanguageChangeWithGridAndChooserOpen)
{
    Decode(gridtest::kMetarFixtures);
    GlobalView* grid = GlobalView::Open(TableKind::Metar);
    frmSynopDataFields chooser;
    chooser.show();
    frmLanguage dialog;
    // Option 0 is Italian, matching language 0 in the caption test.
    dialog.Option[0]->setChecked(true);
    dialog.cmdOK->click();
    const int rows = results::MetarRowCount();
    EXPECT_EQ(Title(*grid), "Dati Meteo Metar/TAF: " + std::to_string(rows) + "/" + std::to_string(rows) + " Stazioni");
    EXPECT_EQ(grid->lblCountry->text().toStdString(), "Nazi&one");
    EXPECT_EQ(chooser.windowTitle().toStdString(), "Campi Dati Meteo Synop");
    // The column table was built in English and is not rebuilt on a language change, so the
    // caption stays English.
    EXPECT_EQ(grid->Model().HeaderText(0), "StationId");
    EXPECT_TRUE(messages.messages.empty());
}

// A table emptied under an open grid leaves its rows blank until the next refill, never a
// read past the table.
TEST_F(GridWindowTest, TableEmptiedUnderAnOpenGrid)
{
    Decode(gridtest::kMetarFixtures);
    GlobalView* grid = GlobalView::Open(TableKind::Metar);
    // The row count is taken before emptying. The model keeps that count until the next refill.
    const int listed = grid->Model().rowCount();
    results::EmptyTable(TableKind::Metar);
    // A listed row past the emptied table reads as a single blank.
    EXPECT_EQ(grid->Model().CellText(listed - 1, 0), " ");
    // Sorting and repainting over the emptied table must still not read past it.
    grid->lstGlobal_ColumnClick(3);
    grid->lstGlobal->repaint();
    // The refill lists the empty table: no rows.
    grid->RefreshGrid();
    EXPECT_EQ(grid->Model().rowCount(), 0);
}

}  // namespace

// From the keyboard: Ctrl+Space sorts by the current cell's column as a header click does (a
// second press turns the order), Enter on a row opens its sheet as a double click does; the
// grid opens inside the screen.
TEST_F(GridWindowTest, TheGridWorksFromTheKeyboard)
{
    Decode(gridtest::kMetarFixtures);
    GlobalView* grid = GlobalView::Open(TableKind::Metar);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The window's frame corner must lie within the screen's available area.
    EXPECT_TRUE(area.contains(grid->frameGeometry().topLeft()));
    GridTableModel& model = grid->Model();
    const int country = model.ColumnOfCaption("Country");
    // The remembered column outlives the window: a click elsewhere first.
    grid->lstGlobal_ColumnClick(0);
    grid->lstGlobal->setFocus();
    // Ctrl+Space acts on the current cell's column, here country in row 0.
    grid->lstGlobal->setCurrentIndex(model.index(0, country));
    struct Press {
        Qt::SortOrder order;
    };
    // Country is not the remembered column, so the first press sorts ascending and the second
    // turns the order to descending.
    for (const Press& press : {Press{Qt::AscendingOrder}, Press{Qt::DescendingOrder}}) {
        SCOPED_TRACE(press.order);
        // keyClick sends both the press and the release to the view.
        QTest::keyClick(grid->lstGlobal, Qt::Key_Space, Qt::ControlModifier);
        EXPECT_TRUE(grid->lstGlobal->horizontalHeader()->isSortIndicatorShown());
        EXPECT_EQ(grid->lstGlobal->horizontalHeader()->sortIndicatorSection(), country);
        EXPECT_EQ(grid->lstGlobal->horizontalHeader()->sortIndicatorOrder(), press.order);
    }
    for (int row : {3, 0}) {
        SCOPED_TRACE(row);
        grid->lstGlobal->setCurrentIndex(model.index(row, 0));
        // Enter opens the selected row, so the test sets both the current index and the selection.
        grid->lstGlobal->selectRow(row);
        QTest::keyClick(grid->lstGlobal, Qt::Key_Return);
        ASSERT_FALSE(sheets.metar.empty());
        // As with a double click, the sheet opened is the table row behind the view row.
        EXPECT_EQ(sheets.metar.back(), model.TableRow(row));
    }
}
