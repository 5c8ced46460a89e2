// Real SYNOP bulletins of Cuba and Romania, decoded as file runs against the shipped station
// list. Skipped where the corpus is not present.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/records/SynopRecord.h"
#include "support/Corpus.h"
#include "support/SynopHarness.h"
#include "support/ReasonCounts.h"

namespace fs = std::filesystem;

namespace {

// All corpus tests take their bulletin paths from this folder under the corpus root.
const fs::path kSynopCorpus = corpus::Folder() / "synop";

TEST(SynopCorpus, EveryReportIsStoredRejectedOrFiltered)
{
    // When the synop corpus is absent, the test skips before any harness or database is built.
    SKIP_WITHOUT_CORPUS("synop");
    int files = 0;
    for (const fs::path& file : corpus::Files("synop")) {
        SCOPED_TRACE(file.filename().string());
        // A fresh harness per file imports the shipped station list, so each file's stats, rows
        // and reject file start from nothing.
        SynopHarness h(true);
        h.DecodeFile(file.string());
        const DecodeStats& stats = h.Decoder().Stats();
        EXPECT_GT(stats.Stored, 0);
        EXPECT_EQ(stats.Failed, 0);
        EXPECT_EQ(stats.Skipped, 0);
        // Failed and Skipped are both zero, so every message read must end as exactly one of
        // stored, rejected or filtered.
        EXPECT_EQ(stats.Stored + stats.Rejected + stats.Filtered, stats.MessagesRead);
        EXPECT_EQ(h.Count(), stats.Stored);
        // No field is lost; a repeated station index is dropped without loss.
        WrongItemCounts wrong = WrongItemReasons(stats);
        // A repeated index is the one allowed wrong item, so it is erased before the remaining
        // counts must be empty.
        wrong.erase(WrongItemReason::RepeatedIndex);
        EXPECT_EQ(wrong, WrongItemCounts{});
        ++files;
    }
    // This keeps an existing but empty corpus folder from passing without decoding anything.
    EXPECT_GT(files, 0);
}

TEST(SynopCorpus, CubanBulletins)
{
    SKIP_WITHOUT_CORPUS("synop/synop2bufr_WX.00");
    const fs::path file = kSynopCorpus / "synop2bufr_WX.00";
    SynopHarness h(true);
    h.DecodeFile(file.string());
    const DecodeStats& stats = h.Decoder().Stats();
    // Two "nil" reports are rejected; six stations are not in the station list (no quadrant).
    EXPECT_EQ(stats.MessagesRead, 68);
    EXPECT_EQ(stats.Stored, 60);
    EXPECT_EQ(stats.Rejected, 2);
    EXPECT_EQ(stats.Filtered, 6);
    // The six filtered reports appear here under StationNotFound. They show up among the reject
    // reasons even though the stats count them as Filtered, not Rejected.
    EXPECT_EQ(RejectReasons(stats), (RejectCounts{{RejectReason::NoInformation, 2}, {RejectReason::StationNotFound, 6}}));
    const std::string rejects = h.RejectText();
    EXPECT_NE(rejects.find("AAXX 31001 78328 NIL="), std::string::npos) << rejects;

    std::map<std::string, const SynopRecord*> rows;
    // The key is the five characters starting 11 past "AAXX". That skips "AAXX", a space, the
    // five-digit YYGGiw and another space: in "AAXX 31001 78310 01470" the key is "78310".
    for (int i = 0; i < h.Count(); ++i)
        rows[h.Row(i).MessageText.substr(h.Row(i).MessageText.find("AAXX") + 11, 5)] = &h.Row(i);

    // 78310 01470 70303 10250 20214 30094 40104 56004 60111 70398 8597/
    // 333 10320 20240 31/// 54416 56999 57982 59015 60117 70114 82818 87359 849// 90425 ...
    ASSERT_TRUE(rows.count("78310"));
    // The expected values follow the report quoted above. For example, group 10250 reads as 25.0
    // °C, 20214 as a dew point of 21.4 °C and 40104 as 1010.4 hpa.
    const SynopRecord& first = *rows["78310"];
    EXPECT_EQ(first.Station.Country, "Cuba");
    EXPECT_EQ(first.IssueTime, "31/00:00Z");
    EXPECT_EQ(first.WindDirection, "030 deg");
    EXPECT_EQ(first.WindSpeed, "03.0 mps (Anem.)");
    EXPECT_EQ(first.Temperature, "25.0 °C");
    EXPECT_EQ(first.DewPoint, "21.4 °C");
    EXPECT_EQ(first.StatPressure, "1009.4 hpa");
    EXPECT_EQ(first.SeaLevPressure, "1010.4 hpa");
    EXPECT_EQ(first.PressTendencyVal, "-0.4 hpa");
    EXPECT_EQ(first.PresentWeatherCode, 3);
    EXPECT_EQ(first.MaxTemperature, "32.0 °C");
    EXPECT_EQ(first.MinTemperature, "24.0 °C");
    EXPECT_EQ(first.RegionalData2, "");
    EXPECT_EQ(first.HeighOfCloud[2], "");
    // 91118 is the gust; 91536 is its direction and 92013 the state of the sea.
    EXPECT_EQ(first.SupplInfo, "18.0 mps");
    EXPECT_EQ(first.PastPrecipitAmount, "11.4 mm");

    // "78370 78370 11540 70000 ...": the repeated index is dropped, counted as a wrong item.
    ASSERT_TRUE(rows.count("78370"));
    // The dropped repeat does not shift the groups after it. The codes come from 11540 and 70000,
    // which follow the second 78370.
    const SynopRecord& repeated = *rows["78370"];
    EXPECT_EQ(repeated.Station.WMOIndex, 78370);
    EXPECT_EQ(repeated.LowestCloudCode, 5);
    EXPECT_EQ(repeated.VisibilityCode, 40);
    EXPECT_EQ(repeated.CloudCoverCode, 7);
    EXPECT_EQ(repeated.WindDirection, "Calm");
    // The whole file has one wrong item, and it is this repeated index.
    EXPECT_EQ(WrongItemReasons(stats), (WrongItemCounts{{WrongItemReason::RepeatedIndex, 1}}));
}

TEST(SynopCorpus, RomanianBulletinWithSectionLinesSplitByBlankLines)
{
    SKIP_WITHOUT_CORPUS("synop/synop2bufr_A_SMRO01YRBK171200_C_EDZW_20230117120502_51362175.txt");
    const fs::path file = kSynopCorpus / "synop2bufr_A_SMRO01YRBK171200_C_EDZW_20230117120502_51362175.txt";
    SynopHarness h(true);
    h.DecodeFile(file.string());
    // All 23 reports are stored even though blank lines split their section lines.
    ASSERT_EQ(h.Count(), 23);
    // 15015 01597 71702 10057 20036 39390 42628 50004 60021 78082 87300 333 4/000 55304
    // 0//// 20643 3//// 69977 91003 91108
    const SynopRecord& row = h.Row(0);
    EXPECT_EQ(row.Station.WMOIndex, 15015);
    EXPECT_EQ(row.Station.Country, "Romania");
    // GeopotPressure and GeopotHeight both come from the single group 42628.
    EXPECT_EQ(row.GeopotPressure, "0925.0 hpa");
    EXPECT_EQ(row.GeopotHeight, "00628 m");
    EXPECT_EQ(row.PresentWeatherCode, 80);
    EXPECT_EQ(row.SnowDepth, "00 cm");
    EXPECT_EQ(row.SnowState, "");
    // The section-3 group 55304 is kept as OtherInfo without its leading 5.
    EXPECT_EQ(row.OtherInfo, "5304");
    // 20643 is global solar radiation of the sunshine group, not a minimum of 64.3 °C.
    EXPECT_EQ(row.MinTemperature, "");
    // The expected text is built by TextUtility from code 997 of group 69977. The test therefore
    // follows the current language's wording rather than a fixed string.
    EXPECT_EQ(row.PrecipitAmount2, TextUtility::Instance().PrecipitAmount(997));
}

}  // namespace
