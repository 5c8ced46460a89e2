/*
 * Checks the ship call-sign lookup against the station database installed in the program folder,
 * and checks that a Python tool finds the SQL script in step with its series table. The fixture
 * connects a DBUtility to ICAOData.db and builds a StationLookup over it and a LogList. Each
 * TEST_F runs after that setup, or is skipped when the file is absent.
 */
#include "core/DBUtility.h"
#include "core/LogList.h"
#include "decoder/StationLookup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class ShipCountryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string path = std::string(NIMBRIX_PROGRAM_DIR) + "/ICAOData.db";
        // Without the file the fixture skips rather than fails. GTEST_SKIP in SetUp also skips the
        // test body, so the body never calls through a null lookup.
        if (!std::filesystem::exists(path)) {
            GTEST_SKIP() << "no laid-out station database at " << path;
        }
        ASSERT_TRUE(db.ConnectDatabase(path));
        // The lookup is built only after the connection succeeds. db and log are declared before
        // lookup, so lookup is destroyed before them.
        lookup = std::make_unique<StationLookup>(db, log);
    }

    DBUtility db;
    LogList log;
    std::unique_ptr<StationLookup> lookup;
};

TEST_F(ShipCountryTest, CallSignsFindTheCountryOfTheirSeries)
{
    const struct {
        const char* callSign;
        const char* country;
    } cases[] = {
        {"9HA2345", "Malta"},
        {"9HZZ", "Malta"},
        {"9H1234", "Malta"},
        {"2ABC", "United Kingdom"},
        {"GBTT", "United Kingdom"},
        {"MABC5", "United Kingdom"},
        {"IBCD", "Italy"},
        {"WDC6789", "United States"},
        {"KS049", "United States"},
        {"ALZZ", "United States"},
        {"AMAA", "Spain"},
        {"9V1234", "Singapore"},
        {"9VAB2", "Singapore"},
        {"3AAB", "Monaco"},
        {"3DMA", "Swaziland"},
        {"3DNA", "Fiji"},
        {"SSMZ", "Egypt"},
        {"SSNA", "Sudan"},
        {"A8AB2", "Liberia"},
        {"V7AB9", "Marshall Islands"},
        {"C6AB2", "The Bahamas"},
        {"3FAB7", "Panama"},
        {"TUAA", "Cote d'Ivoire"},
        {"UBCD", "Russia"},
        {"ZZZZ", "Brazil"},
        // unallocated series are not given to the series before them
        {"62442", "Unknow"},
        {"A0AB", "Unknow"},
        {"QAAA", "Unknow"},
        {"S4AB", "Unknow"},
        {"1ABC", "Unknow"},
    };
    // Each call sign is matched by its leading characters. A sign that no series covers expects
    // the literal "Unknow", exactly as GetShipCountry returns it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.callSign);
        EXPECT_EQ(lookup->GetShipCountry(c.callSign), c.country);
    }
}

TEST(ShipCountryRows, SqlScriptMatchesTheSeriesTable)
{
    // The shell's output is discarded, so only the exit status decides whether python3 can be run.
    if (std::system("python3 --version > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "python3 is not installed";
    }
    const std::string command =
        "python3 '" + std::string(NIMBRIX_SOURCE_DIR) + "/tools/ship-country/make_rows.py' --check";
    // The script is run in its --check mode and must exit with zero. The failure message assumes
    // the SQL file is the one out of step.
    EXPECT_EQ(std::system(command.c_str()), 0) << "data/ICAOData.sql is older than itu_series.txt";
}

}  // namespace
