#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "decoder/ResultRows.h"
#include "decoder/records/ResultTables.h"

// Readers see only rows 0 to count - 1, and listeners hear each change until they leave.
TEST(ResultRows, ReadsOnlyStoredRowsAndNotifiesListeners)
{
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
    const auto id = results::Subscribe([&](results::TableKind kind) { heard.push_back(kind); });
    results::EmptyTable(results::TableKind::Synop);
    EXPECT_EQ(results::SynopRowCount(), 0);
    results::NotifyChanged(results::TableKind::Metar);
    results::Unsubscribe(id);
    results::NotifyChanged(results::TableKind::Synop);
    EXPECT_EQ(heard, (std::vector{results::TableKind::Synop, results::TableKind::Metar}));
}
