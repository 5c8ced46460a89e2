// Real METAR, SPECI and TAF bulletins of weather services decoded as file runs: one row per
// report, rejected reports only where the bulletin itself has none, sound rows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/DBUtility.h"
#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/records/ResultTables.h"
#include "support/Corpus.h"
#include "support/IndicatorStations.h"
#include "support/SynopHarness.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// Name of a bulletin file in a corpus folder, and the number of rows a run of it must leave.
struct CorpusFile {
    const char* name;
    int rows;
};

// Checks that hold for every row, whatever the report: a station name, a time, and blank parts
// past TrendCount.
void CheckRow(const MetarRecord& row)
{
    EXPECT_FALSE(row.Station.Station.empty());
    // METAR and SPECI rows carry an observation time and TAF rows a validity time, so at least one
    // of the two must be set.
    EXPECT_TRUE(!row.TimeOfObservation.empty() || !row.ValidityTime.empty());
    // ASSERT returns from the function early, so a count below 1 never reaches the size_t cast of
    // the loop below.
    ASSERT_GE(row.TrendCount, 1);
    ASSERT_LE(row.TrendCount, 15);
    // Part 0 is the report's own part and is always of kind 0.
    EXPECT_EQ(row.Trend[0].Kind, 0);
    // Parts past the count must stay blank; a table reused between files without being emptied
    // would show left-over parts here.
    for (size_t i = static_cast<size_t>(row.TrendCount); i < 15; ++i) {
        EXPECT_EQ(row.Trend[i].Kind, 0);
        EXPECT_TRUE(row.Trend[i].SectionIndication.empty());
        EXPECT_EQ(row.Trend[i].WeatherCount, 0);
    }
    // Each of these fields holds -1 when set and 0 when not.
    for (int16_t flag : {row.AO1, row.AO2, row.COR, row.AMD, row.Manual})
        EXPECT_TRUE(flag == -1 || flag == 0);
    // "M00" and "00" alike give "00.0 °C".
    EXPECT_NE(row.Temperature.rfind("-00.0", 0), 0u) << row.Temperature;
    EXPECT_NE(row.Dewpoint.rfind("-00.0", 0), 0u) << row.Dewpoint;
}

class MetarCorpusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test is skipped when the corpus folders are not present.
        SKIP_WITHOUT_CORPUS("metar", "taf");
        corpus = corpus::Folder();
        TextUtility::Instance().SetLanguage(1);
        // Empty unit texts give the default units, the same ones the other decoder tests expect.
        for (UnitKind unit : kUnitKinds)
            TextUtility::Instance().SetUnit(unit, "");
        std::vector<fs::path> files;
        for (const char* folder : {"metar", "taf"})
            for (const fs::path& file : corpus::Files(folder))
                files.push_back(file);
        // Adds the stations named in the corpus files to the harness's station database; the call
        // must answer with an empty text.
        ASSERT_EQ(testsupport::AddIndicatorStations(files, harness.Folder() + "ICAOData.db"), "");
        // Capacity of 1000 rows, more than any file here gives; ResetMetarTable below is given the
        // same number.
        harness.Decoder().SetMaxMessages(1000);
    }

    void CheckFiles(const char* folder, const std::vector<CorpusFile>& files)
    {
        for (const CorpusFile& file : files) {
            SCOPED_TRACE(file.name);
            const fs::path path = corpus / folder / file.name;
            ASSERT_TRUE(fs::exists(path));
            // The table is emptied before each file, so MetarCount counts that file's rows alone.
            ResetMetarTable(harness.Decoder().MaxMessages());
            harness.DecodeFile(path.string());
            EXPECT_EQ(MetarCount, file.rows);
            for (int i = 0; i < MetarCount; ++i)
                CheckRow(MetarTable[static_cast<size_t>(i)]);
        }
    }

    fs::path corpus;
    SynopHarness harness;
};

TEST_F(MetarCorpusTest, MetarBulletins)
{
    // Collectives give one row per report; the junk reports "QQQQ ..." of the first
    // collective have no time or station, the Canadian "SA" reports are no METAR, and the
    // SPECI cut by a NUL byte keeps the groups before the cut.
    CheckFiles("metar", {
                            {"pyiem_METAR_collective.txt", 11},
                            {"pyiem_METAR_collective2.txt", 35},
                            {"pyiem_METAR_first.txt", 2},
                            {"pyiem_METAR_rtd_bbb.txt", 1},
                            {"pyiem_METAR_badchars.txt", 3},
                            {"pyiem_METAR_kawn.txt", 3},
                            {"pyiem_METAR_kmwn.txt", 1},
                            {"pyiem_METAR_nullbyte.txt", 1},
                            {"pyiem_METAR_sa.txt", 0},
                        });
}

TEST_F(MetarCorpusTest, TafBulletins)
{
    CheckFiles("taf", {
                          {"pyiem_TAFAGS.txt", 1},       {"pyiem_TAFAGS_2.txt", 1}, {"pyiem_TAFDSM.txt", 1},
                          {"pyiem_TAFDSM_2.txt", 1},     {"pyiem_TAFGRI.txt", 1},   {"pyiem_TAFGRR.txt", 1},
                          {"pyiem_TAFHKY.txt", 1},       {"pyiem_TAFHPN.txt", 1},   {"pyiem_TAFJFK.txt", 1},
                          {"pyiem_TAFJXN.txt", 1},       {"pyiem_TAFLAN.txt", 1},   {"pyiem_TAFLBF.txt", 1},
                          {"pyiem_TAFOLF.txt", 1},       {"pyiem_TAFPAM.txt", 1},   {"pyiem_TAFTPP.txt", 2},
                          {"pyiem_TAF_EGRR.txt", 8},     {"pyiem_TAF_amd.txt", 1},  {"pyiem_TAF_collective.txt", 2},
                      });
}

// The collections of one report per line: every report but the NIL ones gives a row.
TEST_F(MetarCorpusTest, ReportsOnePerLine)
{
    for (const auto& [folder, name] : {std::pair<const char*, const char*>{"metar", "metaf_real_metar_speci_half.txt"},
                                       {"taf", "metaf_real_taf_half.txt"}}) {
        SCOPED_TRACE(name);
        std::istringstream lines(testfiles::ReadWholeFile(corpus / folder / name));
        std::string line;
        int reports = 0;
        // Each line holding "=" ends a report. A NIL report gives no row, so it is left out of the
        // count.
        while (std::getline(lines, line))
            if (line.find('=') != std::string::npos && line.find(" NIL=") == std::string::npos)
                ++reports;
        harness.DecodeFile((corpus / folder / name).string());
        EXPECT_EQ(MetarCount, reports);
        for (int i = 0; i < MetarCount; ++i)
            CheckRow(MetarTable[static_cast<size_t>(i)]);
    }
}

// Details of real reports that the rows must keep.
TEST_F(MetarCorpusTest, TafDetails)
{
    // TAF_amd holds one amended TAF whose heading gives the identifier and sender checked below.
    harness.DecodeFile((corpus / "taf" / "pyiem_TAF_amd.txt").string());
    ASSERT_EQ(MetarCount, 1);
    const MetarRecord& row = MetarTable[0];
    EXPECT_EQ(row.Station.MsgId, "FTAK32");
    EXPECT_EQ(row.Station.Sender, "KWBC");
    EXPECT_EQ(row.AMD, -1);
    EXPECT_EQ(row.Trend[0].WindDirection, "Variable");
    EXPECT_EQ(row.Trend[0].OrizVisibility, "00400 m");
    EXPECT_EQ(row.ForecastTemperature[0], "-05.0 °C");
    EXPECT_EQ(row.ForecastTime[1], "05:00Z");
    EXPECT_EQ(row.Trend[1].ValidityStartHour, "04:00Z");
    EXPECT_EQ(row.Trend[1].ValidityEndHour, "05:00Z");
}

}  // namespace
