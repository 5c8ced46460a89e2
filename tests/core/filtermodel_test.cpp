// The message filters without a window: masks from and into the settings, the country test,
// the country list from the station table and the OK/Reset paths.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/AppPaths.h"
#include "core/DBUtility.h"
#include "core/GenericUtility.h"
#include "core/LogList.h"
#include "core/MessageFilterModel.h"
#include "core/Settings.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
#include "support/TestFiles.h"
#include "support/LogText.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a fresh program folder holding a copy of the shipped definition file and an
// ensured settings file, with language 1 set and the diagnostic list empty, so LastText reads
// lines of the test. TearDown removes the folder.
class FilterModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = testfiles::FreshTestFolder("nimbrix-filtermodel");
        // Set first: MakeStationTable writes ICAOData.db in this folder and then connects through
        // DefaultDatabasePath.
        paths::SetAppFolder(folder.string());
        fs::copy_file(fs::path(NIMBRIX_SOURCE_DIR) / "data" / "nimbrix.def", folder / "nimbrix.def");
        ASSERT_TRUE(GenericUtility::EnsureSettingsFile());
        TextUtility::Instance().SetLanguage(1);
        DiagnosticList().Clear();
    }
    void TearDown() override { fs::remove_all(folder); }

    // Each call starts from an empty file, runs the schema script and adds one row per country,
    // every one with Station 'x'. The countries go in as bound values, so blanks and spaces stay
    // as given.
    void MakeStationTable(const std::vector<std::string>& countries)
    {
        std::ofstream(folder / "ICAOData.db", std::ios::binary).flush();
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase(DBUtility::DefaultDatabasePath()));
        std::ifstream sql(fs::path(NIMBRIX_SOURCE_DIR) / "data" / "ICAOData.sql");
        std::stringstream text;
        text << sql.rdbuf();
        // One transaction: the schema script's rows would be slow to store one by one.
        ASSERT_EQ(db.Query("begin;\n" + text.str() + "\ncommit;"), 0);
        for (const std::string& country : countries)
            ASSERT_EQ(db.Query("insert into MeteoStations (Station, Country) values ('x', ?)", {country}), 0);
    }

    fs::path folder;
    GenericUtility settings;
};

// "300" is above 255, "abc" is no number and the long value overflows, so each falls back to 15
// for quadrants and 7 for station kinds, while "0" is kept. Setting a mask stores its decimal
// text, and a new model reads it back.
TEST_F(FilterModelTest, MasksComeFromTheSettingsAndAreStoredOnChange)
{
    // A value that is no 8-bit number is out of range: the shipped default (15, 7), never 0.
    const std::tuple<const char*, uint8_t, uint8_t> stored[] = {
        {"5", 5, 5}, {"0", 0, 0}, {"15", 15, 15}, {"300", 15, 7}, {"abc", 15, 7}, {"99999999999999999999999", 15, 7}};
    for (const auto& [text, quadrants, kinds] : stored) {
        SCOPED_TRACE(text);
        Settings::Store(SettingKey::QuadrantFilter, text);
        Settings::Store(SettingKey::StationType, text);
        // A new model per case, because a model reads the masks when it is made.
        MessageFilterModel model;
        EXPECT_EQ(model.GetQudrantFilter(), quadrants);
        EXPECT_EQ(model.GetStationType(), kinds);
    }
    MessageFilterModel model;
    model.SetQuadrantFilter(4);
    model.SetStationType(6);
    EXPECT_EQ(Settings::Text(SettingKey::QuadrantFilter), "4");
    EXPECT_EQ(Settings::Text(SettingKey::StationType), "6");
    EXPECT_EQ(MessageFilterModel().GetQudrantFilter(), 4);
    EXPECT_EQ(MessageFilterModel().GetStationType(), 6);
}

// Spaces are trimmed from filter entries and from the country, but case is not ignored. An empty
// country fails, while one of only spaces passes even the two-entry filter.
TEST_F(FilterModelTest, CountryTest)
{
    struct Case {
        std::vector<std::string> filter;
        const char* country;
        bool passes;
    };
    const std::vector<std::string> none{""};
    const std::vector<std::string> two{"France", "Italy"};
    const Case cases[] = {
        {none, "Italy", true},   {none, "   ", true},    {none, "", false},
        {two, "Italy", true},    {two, "  Italy ", true}, {two, "italy", false},
        {two, "Spain", false},   {two, "", false},        {two, "   ", true},
        {{"France", "  "}, "Spain", true},  // a blank entry lets every country through
        {{" Italy "}, "Italy", true},
    };
    // One model serves every case, because SetCountryList replaces the previous list.
    MessageFilterModel model;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.country + "] against " + std::to_string(c.filter.size()) + " entries");
        model.SetCountryList(c.filter);
        EXPECT_EQ(model.CheckCountryList(c.country), c.passes);
    }
}

// UpdateCountryList stores the names joined by ", " and logs a line in the current language. An
// empty choice, like ResetCountryList, stores "" and lets every country through.
TEST_F(FilterModelTest, OkStoresTheChosenCountriesAndNoneMeansAll)
{
    MessageFilterModel model;
    model.UpdateCountryList({"France", "Italy"});
    EXPECT_EQ(Settings::Text(SettingKey::CountryFilter), "France, Italy");
    EXPECT_EQ(testlog::LastText(), "Country Filter: France, Italy");
    EXPECT_FALSE(model.CheckCountryList("Spain"));

    // Nothing chosen: the stored filter and the one in force both become "all countries".
    model.UpdateCountryList({});
    EXPECT_EQ(Settings::Text(SettingKey::CountryFilter), "");
    EXPECT_EQ(testlog::LastText(), "Country Filter: All Country Selected");
    EXPECT_TRUE(model.CheckCountryList("Spain"));
    MessageFilterModel next;
    next.LoadStoredCountryFilter();
    EXPECT_TRUE(next.CheckCountryList("Spain"));

    TextUtility::Instance().SetLanguage(0);
    model.UpdateCountryList({"Italy"});
    EXPECT_EQ(testlog::LastText(), "Filtro Nazioni: Italy");
    model.ResetCountryList();
    EXPECT_EQ(testlog::LastText(), "Filtro Nazioni: Tutte Selezionate");
    EXPECT_EQ(Settings::Text(SettingKey::CountryFilter), "");
    EXPECT_TRUE(model.CheckCountryList("Spain"));
}

// Stored names are not checked against the station table: "Narnia" is kept after the stored text
// is split at ", ".
TEST_F(FilterModelTest, StoredFilterNamesAreKeptEvenWhenNotListed)
{
    Settings::Store(SettingKey::CountryFilter, "France, Narnia");
    MessageFilterModel model;
    EXPECT_TRUE(model.CheckCountryList("Spain"));  // nothing applied yet
    model.LoadStoredCountryFilter();
    EXPECT_EQ(model.CountryList(), (std::vector<std::string>{"France", "Narnia"}));
    EXPECT_TRUE(model.CheckCountryList("Narnia"));
    EXPECT_FALSE(model.CheckCountryList("Spain"));
}

// GetAllCountryList replaces the whole vector, dropping "stale". It gives each country once,
// trimmed, sorted and without blanks, and an empty table gives a single empty entry.
TEST_F(FilterModelTest, EveryCountryOfTheStationTable)
{
    struct Case {
        std::vector<std::string> rows;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{}, {""}},
        {{"Italy"}, {"Italy"}},
        {{"Italy", " France ", "Italy", "", "   ", "Norway"}, {"France", "Italy", "Norway"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows.size()) + " rows");
        MakeStationTable(c.rows);
        MessageFilterModel model;
        std::vector<std::string> countries{"stale"};
        model.GetAllCountryList(countries);
        EXPECT_EQ(countries, c.expected);
        // Removed so the next case starts from no station file at all.
        fs::remove(folder / "ICAOData.db");
    }
}

}  // namespace
