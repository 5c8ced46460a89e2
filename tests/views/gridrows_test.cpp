// The grids' row test and column masks, without windows: which rows a choice of filter boxes
// and country lists, and which columns a stored mask shows; and, in an open grid, a column
// wide enough for its longest text.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <string>
#include <vector>

#include "support/qt/WindowTest.h"
#include "core/GenericUtility.h"
#include "core/LogList.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/ResultRows.h"
#include "views/grids/DataFieldsChooser.h"
#include "views/grids/GlobalView.h"
#include "views/grids/GridState.h"
#include "views/grids/GridTableModel.h"

namespace {

using results::TableKind;

// SYNOP flag bits: quadrant 0-3, land 4, buoy 5, ship 6, AAXX 7, BBXX 8.
constexpr int32_t kLandAaxxNE = 1 << 1 | 1 << 4 | 1 << 7;
constexpr int32_t kBuoyBbxxSW = 1 << 2 | 1 << 5 | 1 << 8;
constexpr int32_t kShipUnplaced = 1 << 6 | 1 << 8;  // no quadrant: its report gives no position
// METAR flag bits: quadrant 0-3, SPECI 4, METAR 5, TAF 6.
constexpr int32_t kMetarNW = 1 << 0 | 1 << 5;
constexpr int32_t kSpeciNE = 1 << 1 | 1 << 4;
constexpr int32_t kTypedMetar = 1 << 5;  // no quadrant: a typed report of an unknown station

TEST(GridRowTest, FiltersCountryAndChosenCountry)
{
    struct Case {
        TableKind kind;
        int32_t filterMask;
        const char* chosen;
        int32_t flags;
        const char* country;
        bool shown;
    };
    const Case cases[] = {
        {TableKind::Synop, 0x1FF, "*", kLandAaxxNE, "Italy", true},
        {TableKind::Synop, 0x1FF, "", kLandAaxxNE, "Italy", true},
        {TableKind::Synop, 0x1FF, "Italy", kLandAaxxNE, "Italy", true},
        {TableKind::Synop, 0x1FF, "France", kLandAaxxNE, "Italy", false},
        {TableKind::Synop, 0x1FF & ~(1 << 1), "*", kLandAaxxNE, "Italy", false},   // NE cleared
        {TableKind::Synop, 0x1FF & ~(1 << 4), "*", kLandAaxxNE, "Italy", false},   // Land cleared
        {TableKind::Synop, 0x1FF & ~(1 << 7), "*", kLandAaxxNE, "Italy", false},   // AAXX cleared
        {TableKind::Synop, 0x1FF & ~(1 << 7), "*", kBuoyBbxxSW, "Unknow", true},
        {TableKind::Synop, 0x1FF, "*", kBuoyBbxxSW, "Unknow", true},
        {TableKind::Synop, 0x1FF, "Italy", kBuoyBbxxSW, "Unknow", false},
        {TableKind::Synop, 0x1FF, "United States", kLandAaxxNE, "United States [NY]", true},
        {TableKind::Synop, 0x1FF, "United States", kLandAaxxNE, "United States [AK]", true},
        // A state typed into the combo's text matches no row: rows count as "United States".
        {TableKind::Synop, 0x1FF, "United States [NY]", kLandAaxxNE, "United States [NY]", false},
        {TableKind::Synop, 0, "*", kLandAaxxNE, "Italy", false},
        // A ship without a position is kept by the decoder only while no quadrant is left out.
        {TableKind::Synop, 0x1FF, "*", kShipUnplaced, "Unknow", true},
        {TableKind::Synop, 0x1FF & ~0xF, "*", kShipUnplaced, "Unknow", false},
        {TableKind::Synop, 0x1FF & ~(1 << 2), "*", kShipUnplaced, "Unknow", false},
        {TableKind::Synop, 0x1FF & ~(1 << 6), "*", kShipUnplaced, "Unknow", false},
        {TableKind::Metar, 0x7F, "*", kMetarNW, "Canada", true},
        {TableKind::Metar, 0x7F & ~(1 << 5), "*", kMetarNW, "Canada", false},       // Metar cleared
        {TableKind::Metar, 0x7F & ~(1 << 5), "*", kSpeciNE, "Canada", true},        // SPECI still on
        {TableKind::Metar, 0x7F & ~0xF, "*", kMetarNW, "Canada", false},            // no quadrant
        {TableKind::Metar, 0x7F, "*", kTypedMetar, "", true},
        {TableKind::Metar, 0x7F & ~0xF, "*", kTypedMetar, "", true},
        {TableKind::Metar, 0x7F & ~0x70, "*", kTypedMetar, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind == TableKind::Synop ? "synop " : "metar ") + std::to_string(c.filterMask) +
                     " chosen '" + c.chosen + "' flags " + std::to_string(c.flags) + " " + c.country);
        EXPECT_EQ(GridState::RowPasses(GridDesign::Of(c.kind), c.filterMask, c.chosen, c.flags, c.country),
                  c.shown);
    }
}

TEST(GridMaskTest, ValidMasks)
{
    struct Case {
        const char* mask;
        bool valid;
    };
    const Case cases[] = {
        {"FFFFFFFFFFFFFFFFFFF3", true},
        {"FFFFFFFFFFFFFFFFFF F3", false},
        {"ffffffffffffffffffF3", true},
        {"10000000000000000002", true},
        {"", false},
        {"FFF", false},
        {"FFFFFFFFFFFFFFFFFFF30", false},  // 21 digits
        {"EFFFFFFFFFFFFFFFFFF3", false},   // the station column hidden
        {"FFFFFFFFFFFFFFFFFFG3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(GridState::IsValidMask(c.mask), c.valid);
    }
}

TEST(GridMaskTest, AppliedMaskShowsItsEntries)
{
    struct Case {
        TableKind kind;
        const char* mask;
        std::vector<int> visible;
    };
    std::vector<int> synopAll;
    for (int entry = 0; entry <= 77; ++entry)
        synopAll.push_back(entry);
    std::vector<int> metarAll;
    for (int entry = 0; entry <= 39; ++entry)
        metarAll.push_back(entry);
    const Case cases[] = {
        {TableKind::Synop, "FFFFFFFFFFFFFFFFFFF3", synopAll},
        {TableKind::Synop, "10000000000000000002", {0, 77}},
        {TableKind::Synop, "9100000000000000000A", {0, 3, 4, 77}},  // bit 79: an unused slot
        {TableKind::Metar, "FFFFFFFFFF0000000000", metarAll},
        {TableKind::Metar, "10000000080000000000", {0, 39}},
        {TableKind::Metar, "3000000008FFFFFFFFFF", {0, 1, 39, 40}},  // 40 exists; later slots are unused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        GridState state(GridDesign::Of(c.kind));
        state.ApplyFieldsMask(c.mask);
        EXPECT_EQ(state.VisibleEntries(), c.visible);
    }
}

TEST(GridMaskTest, ChooserMaskText)
{
    struct Case {
        size_t items;
        std::vector<size_t> ticked;  // empty: every item
        bool all;
        const char* mask;
    };
    const Case cases[] = {
        {78, {}, true, "FFFFFFFFFFFFFFFFFFF3"},
        {40, {}, true, "FFFFFFFFFF0000000000"},
        {78, {0, 77}, false, "10000000000000000002"},
        {40, {0, 39}, false, "10000000080000000000"},
        {78, {0, 1, 2, 3, 4, 77}, false, "F1000000000000000002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        std::vector<bool> shown(c.items, c.all);
        for (size_t item : c.ticked)
            shown[item] = true;
        EXPECT_EQ(DataFieldsChooser::MaskText(shown), c.mask);
    }
}

class GridStoredMaskTest : public testsupport::WindowTest {};

// A hand-edited mask falls back to every column with one log line and no message box.
TEST_F(GridStoredMaskTest, UnfitMaskGivesTheDefaultMask)
{
    TextUtility::Instance().SetLanguage(1);
    struct Case {
        const char* stored;  // nullptr: the key is missing
        std::vector<int> visible;
        bool logged;
    };
    std::vector<int> metarAll;
    for (int entry = 0; entry <= 39; ++entry)
        metarAll.push_back(entry);
    const Case cases[] = {
        {"30000000080000000000", {0, 1, 39}, false},
        {nullptr, metarAll, true},
        {"", metarAll, true},
        {"3000000008", metarAll, true},
        {"300000000800000000000", metarAll, true},
        {"20000000080000000000", metarAll, true},
        {"3000000008000000000X", metarAll, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "<missing>");
        if (c.stored) {
            testsupport::StoreSetting(SettingKey::MetarDataFields, c.stored);
        } else {
            const std::string all = testfiles::ReadWholeFile(paths::AppFolder() + "nimbrix.ini");
            std::string kept;
            size_t start = 0;
            while (start < all.size()) {
                const size_t end = all.find("\r\n", start);
                const std::string line = all.substr(start, end - start);
                if (!line.starts_with("MetarDataFields"))
                    kept += line + "\r\n";
                start = end == std::string::npos ? all.size() : end + 2;
            }
            testfiles::WriteWholeFile(paths::AppFolder() + "nimbrix.ini", kept);
        }
        const int logLines = DiagnosticList().Count();
        GridState state(GridDesign::Of(TableKind::Metar));
        LogList log;
        state.ApplyStoredMask(log);
        EXPECT_EQ(state.VisibleEntries(), c.visible);
        EXPECT_EQ(DiagnosticList().Count() > logLines, c.logged);
        EXPECT_TRUE(messages.messages.empty());
    }
}

class GridColumnWidthTest : public testsupport::WindowTest {
protected:
    void TearDown() override
    {
        results::EmptyTable(TableKind::Synop);
        TextUtility::Instance().SetLanguage(1);
        GridState::Of(TableKind::Synop).BuildColumnTable();
        WindowTest::TearDown();
    }
};

// The SYNOP grid's observation time column holds a ship's day, hour and minute and its
// caption whole, in both languages, in the grid's own font.
TEST_F(GridColumnWidthTest, ObservationTimeFitsAShipsTime)
{
    constexpr int kTimeOfObservation = 5;
    MeteoDecode decoder((Dir() / "ICAOData.db").string());
    for (const uint8_t language : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(language == 0 ? "Italian" : "English");
        TextUtility::Instance().SetLanguage(language);
        // The captions of a grid are those of the language its column table was made in.
        GridState::Of(TableKind::Synop).BuildColumnTable();
        ASSERT_FALSE(decoder.DecodeLine(
            "SNXX01 EGRR 140000 BBXX DBBH 14004 99453 70123 41598 72512 10081 92340="));
        const QString cell = QString::fromStdString(results::SynopRow(0).TimeOfObservation);
        ASSERT_EQ(cell, "13/23:40Z");
        GlobalView* grid = GlobalView::Open(TableKind::Synop);
        const std::vector<int>& entries = grid->Model().Entries();
        const auto found = std::find(entries.begin(), entries.end(), kTimeOfObservation);
        ASSERT_NE(found, entries.end());
        const int column = static_cast<int>(found - entries.begin());
        const QTableView* view = grid->lstGlobal;
        const QHeaderView* header = view->horizontalHeader();
        const QString caption =
            grid->Model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // The margins the style puts around an item's text and a section's caption.
        const int cellMargins =
            2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const int captionMargins =
            2 * view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int width = header->sectionSize(column);
        EXPECT_GE(width, view->fontMetrics().horizontalAdvance(cell) + cellMargins)
            << cell.toStdString();
        EXPECT_GE(width, header->fontMetrics().horizontalAdvance(caption) + captionMargins)
            << caption.toStdString();
        delete grid;
    }
}

}  // namespace
