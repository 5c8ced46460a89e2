/*
 * Checks the read-only view over the SYNOP and METAR result tables: rows can be read only below
 * the stored count, and table listeners hear each change until they unsubscribe. It also checks
 * that a reference to a row keeps its texts while many other rows are read and while both tables
 * are reset and filled again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "decoder/ResultRows.h"
#include "decoder/records/ResultTables.h"

// Readers see only rows 0 to count - 1, and listeners hear each change until they leave.
TEST(ResultRows, ReadsOnlyStoredRowsAndNotifiesListeners)
{
    // Row 0 is filled and the count is set to 1. Row 1 is opened but left outside the count, so
    // reading it must throw.
    ResetSynopTable(10);
    SynopTableRow(0).PresentWeather = "Cloud development not observed";
    SynopCount = 1;
    SynopTableRow(1);  // opened, not stored

    EXPECT_EQ(results::SynopRowCount(), 1);
    EXPECT_TRUE(results::HasPresentWeather(results::SynopRow(0)));
    EXPECT_THROW(results::SynopRow(1), std::out_of_range);
    EXPECT_THROW(results::SynopRow(-1), std::out_of_range);
    EXPECT_THROW(results::MetarRow(0), std::out_of_range);

    std::vector<results::TableKind> heard;
    // The returned id is what Unsubscribe takes. The lambda captures `heard` by reference, so it
    // must be unsubscribed before `heard` goes out of scope.
    const auto id = results::Subscribe([&](results::TableKind kind) { heard.push_back(kind); });
    // Emptying the table both sets its count to zero and notifies Synop, which is the first entry
    // heard.
    results::EmptyTable(results::TableKind::Synop);
    EXPECT_EQ(results::SynopRowCount(), 0);
    results::NotifyChanged(results::TableKind::Metar);
    results::Unsubscribe(id);
    // Sent after Unsubscribe, so this one is not heard.
    results::NotifyChanged(results::TableKind::Synop);
    EXPECT_EQ(heard, (std::vector{results::TableKind::Synop, results::TableKind::Metar}));
}

namespace {

std::string Long(const char* what, int row)
{
    // Each text names its row and is padded with 40 dots, so a row mix-up shows in the compared
    // string.
    return std::string(what) + " of row " + std::to_string(row) + std::string(40, '.');
}

}  // namespace

// A row a reader holds keeps its texts, a change group's included, while the reader goes
// through many other rows and while the table is emptied and filled anew.
TEST(ResultRows, HeldRowKeepsItsTextsWhileOtherRowsAreRead)
{
    constexpr int kRows = 260;
    ResetSynopTable(kRows);
    ResetMetarTable(kRows);
    for (int row = 0; row < kRows; ++row) {
        SynopRecord& synop = SynopTableRow(static_cast<int16_t>(row));
        synop.PresentWeather = Long("weather", row);
        synop.Station.Station = Long("station", row);
        SynopCount = static_cast<int16_t>(row + 1);
        MetarRecord& metar = MetarTableRow(static_cast<int16_t>(row));
        metar.MessageText = Long("message", row);
        metar.Trend[2].WindSpeed = Long("gust part", row);
        MetarCount = static_cast<int16_t>(row + 1);
    }
    ReleaseUnusedRows();

    // References to row 7 are held across the reads below and across the reset.
    const SynopRecord& synop = results::SynopRow(7);
    const MetarRecord& metar = results::MetarRow(7);
    const TrendRecord& part = metar.Trend[2];
    for (int row = 20; row < 220; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(results::SynopRow(row).PresentWeather, Long("weather", row));
        EXPECT_EQ(results::MetarRow(row).Trend[2].WindSpeed, Long("gust part", row));
    }
    EXPECT_EQ(synop.PresentWeather, Long("weather", 7));
    EXPECT_EQ(synop.Station.Station, Long("station", 7));
    EXPECT_EQ(metar.MessageText, Long("message", 7));
    EXPECT_EQ(part.WindSpeed, Long("gust part", 7));

    // Both tables are reset and one new METAR row is stored. The held row-7 references must still
    // show their old texts.
    ResetSynopTable(kRows);
    ResetMetarTable(kRows);
    MetarTableRow(0).MessageText = "another run";
    MetarCount = 1;
    ReleaseUnusedRows();
    EXPECT_EQ(results::MetarRow(0).MessageText, "another run");
    EXPECT_EQ(synop.PresentWeather, Long("weather", 7));
    EXPECT_EQ(part.WindSpeed, Long("gust part", 7));
}
