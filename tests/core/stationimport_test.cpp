// Station list lines into MeteoStations: both head forms, the position widths, missing and
// surplus fields, line ends, the one-transaction build and the refusal of list names.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <sstream>

#include "core/AppPaths.h"
#include "core/DBUtility.h"
#include "core/GenericUtility.h"
#include "core/LatLongUtility.h"
#include "core/LogList.h"
#include "core/StationImport.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
#include "support/Corpus.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// Writes the bytes in binary mode so CR, LF and every other byte reach the file exactly as given.
// The stream is a temporary, so it is flushed and closed at the end of the statement, before any
// reader opens the file.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A program folder of its own with the shipped defaults and an empty station database.
class StationImportTest : public ::testing::Test {
protected:
    // Each test gets a fresh folder, and the order of steps matters. The program folder is set
    // before the defaults are copied and before EnsureSettingsFile looks for the settings and
    // defaults files in it. The database file exists before ConnectDatabase opens it and the
    // schema script builds the tables.
    void SetUp() override
    {
        folder = testfiles::FreshTestFolder("nimbrix-stationimport");
        paths::SetAppFolder(folder.string());
        // The shipped defaults file is copied in, so EnsureSettingsFile makes the settings file
        // from it rather than from the built-in defaults.
        fs::copy_file(fs::path(NIMBRIX_SOURCE_DIR) / "data" / "nimbrix.def", folder / "nimbrix.def");
        ASSERT_TRUE(GenericUtility::EnsureSettingsFile());
        WriteFile(folder / "ICAOData.db", "");
        ASSERT_TRUE(db.ConnectDatabase(DBUtility::DefaultDatabasePath()));
        // One transaction: the schema script's rows would be slow to store one by one.
        ASSERT_EQ(db.Query("begin;\n" + testfiles::ReadWholeFile(fs::path(NIMBRIX_SOURCE_DIR) / "data" / "ICAOData.sql") + "\ncommit;"), 0);
    }
    // Removes the whole folder: the lists, settings files and database file that the test wrote.
    void TearDown() override
    {
        fs::remove_all(folder);
    }

    // Counts the rows of MeteoStations. It gives -1 when the query yields no row, so a failing
    // count is told apart from an empty table's 0.
    int64_t RowCount()
    {
        Statement count = db.Prepare("select count(*) from MeteoStations");
        return count.Step() ? count.Integer(0) : -1;
    }

    // The test's own program folder; every list, settings file and database file is written under
    // it.
    fs::path folder;
    // The connection every fixture test imports through; ASecondBuildAtOnceAddsNothing opens a
    // second one on the same database.
    DBUtility db;
};

// One list line and the row it must give. Heights are DbValue: nullptr for no height, a double for
// a number, and the text itself for a field that is no number. reports is how many report lines
// the parse adds.
struct RowCase {
    const char* line;
    int32_t wmoIndex;
    const char* icao;
    const char* station;
    const char* state;
    const char* country;
    const char* region;
    const char* stationLat;
    const char* stationLong;
    const char* sensorLat;
    const char* sensorLong;
    DbValue stationHT;
    DbValue sensorHT;
    int reports;
};

// Covers both head forms, block;station;ICAO and ICAO;block;station. The block and station digits
// join into WMOIndex, so "12;345" gives 12345 and "--;---" gives -1; an ICAO of "----" is stored
// empty. Positions turn "45-28N" into "45.28N", and a state of "LONG" is cut to "LO".
TEST(StationLineTest, HeadsFieldsAndHeights)
{
    const RowCase cases[] = {
        {"12;345;ABCD;Hilltop;;Some Land;6;45-28N;009-11E;45-28N;009-11E;120;118;X", 12345, "ABCD",
         "Hilltop", "", "Some Land", "6", "45.28N", "009.11E", "45.28N", "009.11E", 120.0, 118.0,
         0},
        {"12;345;----;Flat;;Land;6;;;;;;;", 12345, "", "Flat", "", "Land", "6", "", "", "", "",
         nullptr, nullptr, 0},
        {"ABCD;12;345;Field;NY;United States;4;;;;;abc;32767;", 12345, "ABCD", "Field", "NY",
         "United States", "4", "", "", "", "", "abc", nullptr, 0},
        {"ABCD;--;---;Nowhere;;Land;;;;;;;;", -1, "ABCD", "Nowhere", "", "Land", "", "", "", "", "",
         nullptr, nullptr, 0},
        {"K3A1;--;---;Odd;;Land;;;;;;;;", -1, "K3A1", "Odd", "", "Land", "", "", "", "", "",
         nullptr, nullptr, 0},
        // No ";" after the name: every later field is missing and reported.
        {"12;345;ABCD;Hilltop", 12345, "ABCD", "", "", "", "", "", "", "", "", nullptr, nullptr,
         10},
        {"12;345;ABCD;", 12345, "ABCD", "", "", "", "", "", "", "", "", nullptr, nullptr, 10},
        {"01;001;ENJA;Jan Mayen;;Norway;6;70-56N;008-40W;;;10;;", 1001, "ENJA", "Jan Mayen", "",
         "Norway", "6", "70.56N", "008.40W", "", "", 10.0, nullptr, 0},
        // One degree digit, as the list gives Diego Garcia.
        {"61;967;FJDG;NSF DIEGO GARCIA;IO;British Indian Ocean "
         "Territory;1;7-18S;72-24E;07-18S;072-24E;3;3;",
         61967, "FJDG", "NSF DIEGO GARCIA", "IO", "British Indian Ocean Territory", "1", "07.18S",
         "72.24E", "07.18S", "072.24E", 3.0, 3.0, 0},
        // A ";" after the tenth field: reported, stored all the same.
        {"12;345;ABCD;A;;B;1;;;;;5;6;extra;more", 12345, "ABCD", "A", "", "B", "1", "", "", "", "",
         5.0, 6.0, 1},
        {"12;345;ABCD;A;LONG;B;1;;;;;-3.5;;", 12345, "ABCD", "A", "LO", "B", "1", "", "", "", "",
         -3.5, nullptr, 0},
    };
    // ASSERT_EQ inside the loop ends the whole test at the first line not read as a station, so
    // the cases after it go unchecked until it passes.
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.line);
        StationListRow row;
        std::vector<std::string> reports;
        // The line number 7 only goes into report texts; these cases check how many reports there
        // are, not their wording.
        ASSERT_EQ(ParseStationLine(c.line, 7, row, reports), StationLine::Station);
        EXPECT_EQ(row.WMOIndex, c.wmoIndex);
        EXPECT_EQ(row.IcaoName, c.icao);
        EXPECT_EQ(row.Station, c.station);
        EXPECT_EQ(row.State, c.state);
        EXPECT_EQ(row.Country, c.country);
        EXPECT_EQ(row.WMORegion, c.region);
        EXPECT_EQ(row.StationLat, c.stationLat);
        EXPECT_EQ(row.StationLong, c.stationLong);
        EXPECT_EQ(row.SensorLat, c.sensorLat);
        EXPECT_EQ(row.SensorLong, c.sensorLong);
        EXPECT_EQ(row.StationHT, c.stationHT);
        EXPECT_EQ(row.SensorHT, c.sensorHT);
        // A line with no ";" after the name misses all ten fields and so gives ten reports; a ";"
        // past the tenth field gives one.
        EXPECT_EQ(static_cast<int>(reports.size()), c.reports);
    }
}

// A line is a station when its head is one of the two forms, by the widths and kinds of its
// parts; anything else in a list (another file's text, random bytes) is no station.
TEST(StationLineTest, OnlyALineWithAStationsHeadIsAStation)
{
    // Each head part is checked by width and kind: two digits, three digits, and four letters or
    // digits (or "----"), in either order, each followed by ";". "--" and "---" are taken only as
    // a pair: "ABCD;12;---" and "ABCD;--;345" are refused. A comma, a colon, a blank, a fifth ICAO
    // character or a missing ";" after the head makes the line no station.
    const std::pair<std::string, StationLine> cases[] = {
        {"12;345;ABCD;", StationLine::Station},
        {"12;345;----;Flat", StationLine::Station},
        {"00;000;PABL;Buckland", StationLine::Station},
        {"12;345;AB1D;", StationLine::Station},
        {"ABCD;12;345;Field", StationLine::Station},
        {"ABCD;--;---;Nowhere", StationLine::Station},
        {"K3A1;--;---;", StationLine::Station},
        {"abcd;--;---;", StationLine::Station},
        {"AB", StationLine::NotStation},
        {"12;345;ABCD", StationLine::NotStation},
        {"12;345;ABC;;", StationLine::NotStation},
        {"12;345;ABCDE;", StationLine::NotStation},
        {"1;345;ABCD;x", StationLine::NotStation},
        {" 2;345;ABCD;x", StationLine::NotStation},
        {"12;34;ABCD;x", StationLine::NotStation},
        {"12;3a5;ABCD;", StationLine::NotStation},
        {"XX;345;ABCD;Hilltop;;Some Land;6;45-28N;009-11E;;;;;", StationLine::NotStation},
        {"12;345;AB?D;", StationLine::NotStation},
        {"12;345;--- ;", StationLine::NotStation},
        {"12;345;ABCD:", StationLine::NotStation},
        {"EG??;--;---;Odd", StationLine::NotStation},
        {"AB D;--;---;", StationLine::NotStation},
        {"ABCD;12;---;", StationLine::NotStation},
        {"ABCD;--;345;", StationLine::NotStation},
        {"ABCD;1a;345;", StationLine::NotStation},
        {"ABCD,12,345,", StationLine::NotStation},
        {"ABCD;12;345", StationLine::NotStation},
        {"\x8f\x12;\xc3\xa9\x01\x7f;;;;;;;;;;;;", StationLine::NotStation},
        {"\t ", StationLine::Blank},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        StationListRow row;
        // A value set before the parse shows that a blank line, or one that is no station, leaves
        // the row as it was and adds no report.
        row.Station = "before";
        std::vector<std::string> reports;
        EXPECT_EQ(ParseStationLine(line, 3, row, reports), expected);
        if (expected != StationLine::Station) {
            EXPECT_EQ(row.Station, "before");
            EXPECT_TRUE(reports.empty());
        }
    }
}

// The row is reused, so the heights and region checked below come from the second line. The first
// line has a field ended by ";" past the tenth and gives "Wrong Line". The second stops after the
// ";" of the ninth field, so the tenth is missing and gives "Parameter not Found".
TEST(StationLineTest, ReportsNameTheLine)
{
    StationListRow row;
    std::vector<std::string> reports;
    ParseStationLine("12;345;ABCD;A;B;C;D;E;F;G;H;I;J;K;", 42, row, reports);
    ParseStationLine("12;345;ABCD;A;B;C;D;E;F;G;H;I;", 43, row, reports);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], "Wrong Line: 42");
    EXPECT_EQ(reports[1], "Parameter not Found in Line: 43");
    EXPECT_EQ(row.StationHT, DbValue("I"));  // not a number: kept as text for the look-ups to log
    EXPECT_EQ(row.SensorHT, DbValue());      // field 10 missing
    EXPECT_EQ(row.WMORegion, "D");
}

// The station name has 80 characters: 74 n, a two-byte é and five x. It is cut to 75 characters,
// which keeps the é whole at 76 bytes. The country of 60 characters is cut to 50.
TEST(StationLineTest, BlankLinesAreSkippedAndTextsCutByCharacters)
{
    StationListRow row;
    std::vector<std::string> reports;
    for (const char* blank : {"", "   ", "\t "}) {
        SCOPED_TRACE(std::string("[") + blank + "]");
        EXPECT_EQ(ParseStationLine(blank, 1, row, reports), StationLine::Blank);
    }
    const std::string country60(60, 'c');
    const std::string name80 = std::string(74, 'n') + "\xC3\xA9" + "xxxxx";  // 75th character is two bytes
    ASSERT_EQ(ParseStationLine("12;345;ABCD;" + name80 + ";;" + country60 + ";;;;;;;;", 1, row, reports),
              StationLine::Station);
    EXPECT_EQ(row.Country, std::string(50, 'c'));
    EXPECT_EQ(row.Station, std::string(74, 'n') + "\xC3\xA9");
}

// Seconds round to the nearest minute, with 30 going down: 45-28-31 gives 45.29 and 45-28-30 gives
// 45.28. 45-59-45 carries into 46.00, and 179-59-31 into 180.00. A latitude takes one or two
// degree digits and is padded to two. A longitude keeps two or three digits as given, and a single
// digit is padded to two. Anything after the hemisphere letter, a missing letter, or a part of the
// wrong width gives "".
TEST(StationLineTest, PositionFormsOfEachField)
{
    struct Case {
        const char* field;
        StationPositionField kind;
        const char* expected;
    };
    using F = StationPositionField;
    const Case cases[] = {
        {"45-28-31N", F::StationLat, "45.29N"},
        {"45-28-30N", F::StationLat, "45.28N"},
        {"45-28N", F::StationLat, "45.28N"},
        {"45-59-45N", F::StationLat, "46.00N"},
        {"045-28N", F::StationLat, ""},
        {"45-28-31-N", F::StationLat, ""},
        // Fewer degree or second digits, blanks around
        {"7-18S", F::StationLat, "07.18S"},
        {" 7-18S", F::StationLat, "07.18S"},
        {"7-18-31S", F::StationLat, "07.19S"},
        {"0-05N", F::StationLat, "00.05N"},
        {"45-28-3N", F::StationLat, "45.28N"},
        {"45-28N ", F::StationLat, "45.28N"},
        {"008-40-12W", F::StationLong, "008.40W"},
        {"008-40W", F::StationLong, "008.40W"},
        {"08-40-45E", F::StationLong, "08.41E"},
        {"08-40E", F::StationLong, "08.40E"},
        {"8-40E", F::StationLong, "08.40E"},
        {"8-40-45E", F::StationLong, "08.41E"},
        {"179-59-31E", F::StationLong, "180.00E"},
        {"0008-40E", F::StationLong, ""},
        {"45-28-31N", F::SensorLat, "45.29N"},
        {"45-28N", F::SensorLat, "45.28N"},
        {"7-18S", F::SensorLat, "07.18S"},
        {"045-28N", F::SensorLat, ""},
        {"008-40-12W", F::SensorLong, "008.40W"},
        {"008-40W", F::SensorLong, "008.40W"},
        {"084-14-3W", F::SensorLong, "084.14W"},
        {"08-40E", F::SensorLong, "08.40E"},
        {"8-40-12E", F::SensorLong, "08.40E"},
        // Not a position
        {"", F::StationLong, ""},
        {"   ", F::StationLat, ""},
        {"7-1S", F::StationLat, ""},
        {"7-18", F::StationLat, ""},
        {"7-18-31", F::StationLat, ""},
        {"-7-18S", F::StationLat, ""},
        {"45-2xN", F::StationLat, ""},
        {"45-28-3xN", F::StationLat, ""},
        {"45-28-312N", F::StationLat, ""},
        {"45-28N5", F::StationLat, ""},
    };
    for (const Case& c : cases) {
        // The field kind is traced as its underlying number.
        SCOPED_TRACE(std::string(c.field) + " kind " + std::to_string(static_cast<int>(c.kind)));
        EXPECT_EQ(StationListPosition(c.field, c.kind), c.expected);
    }
}

// A height field that is not a number is kept as its text, which the look-ups log and take no
// height from; it never reads as 0 or as the number it begins with.
TEST(StationLineTest, HeightsThatAreNotNumbers)
{
    // Only a field that reads whole as a finite number becomes a double. A leading "+" is taken,
    // but "+-5", "nan", "inf", "1e999" (past the double range), "0x10", "12m" and "1 2" stay text.
    // Blank fields give no height, and so does "32767", while "30001" and "1e300" are numbers.
    const std::pair<const char*, DbValue> cases[] = {
        {"120", 120.0},     {" 120 ", 120.0},
        {"-3.5", -3.5},     {"1e3", 1000.0},
        {"30001", 30001.0}, {"1e300", 1e300},
        {"", nullptr},      {"   ", nullptr},
        {"32767", nullptr}, {"abc", "abc"},
        {"nan", "nan"},     {"NaN", "NaN"},
        {"inf", "inf"},     {"-infinity", "-infinity"},
        {"12m", "12m"},     {"+5", 5.0},
        {"1 2", "1 2"},     {"1e999", "1e999"},
        {"0x10", "0x10"},   {"+-5", "+-5"},
    };
    for (const auto& [field, height] : cases) {
        SCOPED_TRACE(std::string("[") + field + "]");
        StationListRow row;
        std::vector<std::string> reports;
        // The same field fills both height fields, each ended by ";", so the line is complete and
        // any report could only come from the height.
        ASSERT_EQ(ParseStationLine(std::string("12;345;ABCD;A;;B;1;;;;;") + field + ";" + field + ";", 1, row,
                                   reports),
                  StationLine::Station);
        EXPECT_EQ(row.StationHT, height);
        EXPECT_EQ(row.SensorHT, height);
        EXPECT_TRUE(reports.empty());
    }
}

// A name is taken only as a bare file name: no "/" or "\", no drive prefix such as "C:", not
// empty, and not "." or "..".
TEST(StationListNameTest, OnlyPlainNamesInTheProgramFolder)
{
    const std::pair<const char*, bool> cases[] = {
        {"WMOStations.txt", true}, {"my list.txt", true},  {"", false},
        {"../WMOStations.txt", false}, {"/etc/passwd", false}, {"lists/WMO.txt", false},
        {"lists\\WMO.txt", false}, {"C:WMO.txt", false},   {"..", false}, {".", false},
    };
    for (const auto& [name, plain] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(IsPlainStationListName(name), plain);
    }
}

// Progress is called once per line, blank lines included. Hilltop, two blank lines, Second, Third
// and Last make six calls, and the last value equals the byte count passed to started. A bare CR
// ends a line just as CR LF and LF do.
TEST_F(StationImportTest, LineEndsBlankLinesAndTheLastLine)
{
    // CR LF, a bare LF, a bare CR, blank lines and a last line without a line end.
    WriteFile(folder / "list.txt",
              "12;345;ABCD;Hilltop;;Some Land;6;45-28N;009-11E;45-28N;009-11E;120;118;X\r\n"
              "\r\n   \r\n"
              "12;346;----;Second;;Some Land;6;45-28-31N;;;;;;\n"
              "ABCD;--;---;Third;;Other Land;;;;;;;;\r"
              "EFGH;12;347;Last;;Other Land;;;;;;7;;");
    std::vector<int64_t> progress;
    int64_t length = 0;
    StationImportEvents events;
    events.started = [&length](int64_t bytes) { length = bytes; };
    events.progress = [&progress](int64_t bytes) { progress.push_back(bytes); };
    // ImportStationList returns the rows it stored: 4 of the 6 lines.
    EXPECT_EQ(ImportStationList(db, (folder / "list.txt").string(), events), 4);
    ASSERT_EQ(RowCount(), 4);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), length);
    EXPECT_EQ(progress.size(), 6u);  // blank lines count too

    Statement rows = db.Prepare(
        "select WMOIndex, IcaoName, Station, State, Country, StationLat, StationLong, StationHT, SensorHT "
        "from MeteoStations order by rowid");
    struct Expected {
        int64_t wmo;
        const char* icao;
        const char* station;
        const char* lat;
        bool stationHT;
        bool sensorHT;
    };
    // Second's "45-28-31N" is stored rounded as "45.29N", and Third's "--;---" gives -1. Last has
    // only a station height, 7, so its SensorHT stays null.
    const Expected expected[] = {{12345, "ABCD", "Hilltop", "45.28N", true, true},
                                 {12346, "", "Second", "45.29N", false, false},
                                 {-1, "ABCD", "Third", "", false, false},
                                 {12347, "EFGH", "Last", "", true, false}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.station);
        ASSERT_TRUE(rows.Step());
        EXPECT_EQ(rows.Integer(0), e.wmo);
        EXPECT_EQ(rows.Text(1), e.icao);
        EXPECT_EQ(rows.Text(2), e.station);
        EXPECT_EQ(rows.Text(3), "");
        EXPECT_EQ(rows.Text(5), e.lat);
        EXPECT_EQ(!rows.IsNull(7), e.stationHT);
        EXPECT_EQ(!rows.IsNull(8), e.sensorHT);
    }
}

// A list that is refused or can't be read is left out, with one log line that names it, and
// the table is built from the other; with neither, nothing is kept.
TEST_F(StationImportTest, AListThatCannotBeReadIsLeftOut)
{
    // The one station that every build below can store from this list.
    const std::string wmoLine = "12;345;ABCD;Hilltop;;Some Land;6;45-28N;009-11E;;;120;;\r\n";
    WriteFile(folder / "WMOStations.txt", wmoLine);
    // Past the size cap: a sparse file, nothing of it is written to the disk or read.
    const fs::path big = folder / "ICAOStations.txt";
    WriteFile(big, "ABCD;--;---;Nowhere;;Land;;;;;;;;\r\n");
    // One byte past kMostListBytes; the log text below gives this size as 67108865 against a cap
    // of 67108864.
    fs::resize_file(big, StationImport::kMostListBytes + 1);
    struct Case {
        std::vector<std::string> lists;
        int64_t stored;
        std::vector<std::string> logged;
    };
    // The folder with its trailing "/", as BuildStationTable takes it; the "File not found" texts
    // begin with it.
    const std::string folderText = folder.string() + "/";
    const std::string bigText = "Station list too large, not read: " + big.string() + " (67108865 bytes, at most 67108864)";
    // Each case gives two names in order. stored is -1 when neither list gave a station, and the
    // table then stays empty. A refused name is logged as given, even an empty one. The list past
    // its cap is refused in either place.
    const Case cases[] = {
        {{"WMOStations.txt", "ICAOStations.txt"}, 1, {bigText}},
        {{"ICAOStations.txt", "WMOStations.txt"}, 1, {bigText}},
        {{"WMOStations.txt", "Missing.txt"}, 1, {"File not found: " + folderText + "Missing.txt (No such file or directory)"}},
        {{"../WMOStations.txt", "WMOStations.txt"}, 1, {"Station list name refused: ../WMOStations.txt"}},
        {{"Missing.txt", "ICAOStations.txt"}, -1,
         {"File not found: " + folderText + "Missing.txt (No such file or directory)", bigText}},
        {{"", "/etc/hostname"}, -1, {"Station list name refused: ", "Station list name refused: /etc/hostname"}},
    };
    // The language belongs to TextUtility::Instance(). It is set to 1 here for the English texts
    // and put back afterwards for the tests that follow.
    const uint8_t before = TextUtility::Instance().Language();
    TextUtility::Instance().SetLanguage(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lists[0] + " + " + c.lists[1]);
        // The rows of the previous case are cleared first, because a build over a table that
        // already has rows adds nothing.
        ASSERT_EQ(db.Query("delete from MeteoStations"), 0);
        std::vector<std::string> logged;
        int started = 0;
        StationImportEvents events;
        events.log = [&logged](const std::string& text) { logged.push_back(text); };
        events.started = [&started](int64_t) { ++started; };
        EXPECT_EQ(BuildStationTable(db, folderText, c.lists, events), c.stored);
        EXPECT_EQ(RowCount(), std::max<int64_t>(c.stored, 0));
        EXPECT_EQ(started, c.stored > 0 ? 1 : 0);  // the list past its cap is never opened
        // The log must hold exactly these lines, in order: one for each list that is refused or
        // can't be opened.
        EXPECT_EQ(logged, c.logged);
    }

    // The Italian refusal of a list past its cap.
    TextUtility::Instance().SetLanguage(0);
    ASSERT_EQ(db.Query("delete from MeteoStations"), 0);
    std::vector<std::string> logged;
    StationImportEvents events;
    events.log = [&logged](const std::string& text) { logged.push_back(text); };
    EXPECT_EQ(BuildStationTable(db, folderText, {"WMOStations.txt", "ICAOStations.txt"}, events), 1);
    EXPECT_EQ(logged, std::vector<std::string>{"Lista stazioni troppo grande, non letta: " + big.string() +
                                               " (67108865 byte, al massimo 67108864)"});
    TextUtility::Instance().SetLanguage(before);

    // An import cut short without Commit leaves nothing.
    ASSERT_EQ(db.Query("delete from MeteoStations"), 0);
    {
        // This import has no Commit, so its row is gone once the object goes out of scope:
        // ImportFile reports 1, yet the table counts 0.
        StationImport import(db);
        EXPECT_EQ(import.ImportFile((folder / "WMOStations.txt").string()), 1);
    }
    EXPECT_EQ(RowCount(), 0);
    EXPECT_FALSE(StationTableHasRows(db));

    // The table is empty again here, so this build runs; it reads the same list twice.
    EXPECT_EQ(BuildStationTable(db, folderText, {"WMOStations.txt", "WMOStations.txt"}, events), 2);
    EXPECT_EQ(RowCount(), 2);  // a station in both lists has two rows
    EXPECT_TRUE(StationTableHasRows(db));
}

// The lines of a list that are no station are left out and logged as a count with the first
// few line numbers, and a list that gave no station is named.
TEST_F(StationImportTest, LinesThatAreNoStationAreLoggedAndLeftOut)
{
    // Random bytes without line ends or blanks, cut into lines of 100.
    std::mt19937 random(51);
    // The fixed seed gives the same bytes on every run. CR, LF, blank and tab become 'x', so each
    // of the 2000 lines is 100 bytes plus CR LF (102 in all), none of them blank, and none taken
    // as a station by the expected counts.
    std::string junk;
    for (int line = 0; line < 2000; ++line) {
        for (int byte = 0; byte < 100; ++byte) {
            char c = static_cast<char>(random() & 0xFF);
            junk += c == '\r' || c == '\n' || c == ' ' || c == '\t' ? 'x' : c;
        }
        junk += "\r\n";
    }
    const std::string station = "12;345;ABCD;Hilltop;;Some Land;6;45-28N;009-11E;;;120;;\r\n";
    const std::string path = (folder / "list.txt").string();
    const std::string leftOut = "Station list lines that are no station, left out: " + path;
    const std::string without = "Station list without stations: " + path;
    struct Case {
        const char* name;
        uint8_t language;
        std::string text;
        int64_t stored;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"mixed", 1, "AB\r\n" + station + "\r\nnot a station\r\n" + station + "x;y;z\r\n", 2,
         {leftOut + " (3 lines: 1, 4, 6)"}},
        {"one", 1, station + "AB", 1, {leftOut + " (1 line: 2)"}},
        {"random bytes", 1, junk, 0, {leftOut + " (2000 lines: 1, 2, 3, 4, 5 ...)", without}},
        {"random bytes around stations", 1, junk.substr(0, 20400) + station + junk.substr(20400) + station, 2,
         {leftOut + " (2000 lines: 1, 2, 3, 4, 5 ...)"}},
        {"empty", 1, "", 0, {without}},
        {"blank lines", 1, "\r\n   \r\n\r\n", 0, {without}},
        {"stations only", 1, station + station, 2, {}},
        {"Italian", 0, "AB\r\ncd\r\n", 0,
         {"Righe della lista stazioni che non sono stazioni, escluse: " + path + " (2 righe: 1, 2)",
          "Lista stazioni senza stazioni: " + path}},
        {"Italian, one", 0, "AB\r\n" + station, 1,
         {"Righe della lista stazioni che non sono stazioni, escluse: " + path + " (1 riga: 1)"}},
    };
    const uint8_t before = TextUtility::Instance().Language();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextUtility::Instance().SetLanguage(c.language);
        // Cleared so that RowCount gives this case's rows only.
        ASSERT_EQ(db.Query("delete from MeteoStations"), 0);
        WriteFile(folder / "list.txt", c.text);
        std::vector<std::string> logged;
        StationImportEvents events;
        events.log = [&logged](const std::string& text) { logged.push_back(text); };
        // ImportStationList returns the rows it stored, 0 for a list without stations.
        EXPECT_EQ(ImportStationList(db, path, events), c.stored);
        EXPECT_EQ(RowCount(), c.stored);
        EXPECT_EQ(logged, c.logged);
    }

    // A list without stations leaves the table to the other.
    TextUtility::Instance().SetLanguage(1);
    // The junk WMO list stores nothing and logs its two lines. The ICAO list's single station is
    // the build's only row, so the result is 1.
    ASSERT_EQ(db.Query("delete from MeteoStations"), 0);
    WriteFile(folder / "WMOStations.txt", junk);
    WriteFile(folder / "ICAOStations.txt", "ABCD;--;---;Nowhere;;Land;;;;;;;;\r\n");
    std::vector<std::string> logged;
    StationImportEvents events;
    events.log = [&logged](const std::string& text) { logged.push_back(text); };
    EXPECT_EQ(BuildStationTable(db, folder.string() + "/", {"WMOStations.txt", "ICAOStations.txt"}, events), 1);
    const std::string wmoPath = (folder / "WMOStations.txt").string();
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "Station list lines that are no station, left out: " + wmoPath +
                              " (2000 lines: 1, 2, 3, 4, 5 ...)",
                          "Station list without stations: " + wmoPath}));
    Statement countries = db.Prepare("select count(distinct Country) from MeteoStations");
    ASSERT_TRUE(countries.Step());
    EXPECT_EQ(countries.Integer(0), 1);
    TextUtility::Instance().SetLanguage(before);
}

TEST_F(StationImportTest, ARowTheTableRefusesIsLeftOut)
{
    // The trigger aborts the insert of any row whose Station is "Bad". The import leaves that row
    // out and still stores the other two, so one refused insert does not undo the whole list.
    ASSERT_EQ(db.Query("create trigger Refuse before insert on MeteoStations when new.Station = 'Bad' "
                       "begin select raise(abort, 'refused'); end"),
              0);
    WriteFile(folder / "list.txt",
              "12;345;ABCD;Good;;Land;;;;;;;;\r\n12;346;ABCE;Bad;;Land;;;;;;;;\r\n12;347;ABCF;Good;;Land;;;;;;;;\r\n");
    // Called without events, so no log or progress is taken.
    EXPECT_EQ(ImportStationList(db, (folder / "list.txt").string()), 2);
    EXPECT_EQ(RowCount(), 2);
}

TEST_F(StationImportTest, ShippedListsBuildWithEveryStationPlaced)
{
    const fs::path data = fs::path(NIMBRIX_SOURCE_DIR) / "data";
    int64_t lines = 0;
    // Counts each line of the shipped lists that holds anything but blanks and CR. Each such line
    // must become one row, and nothing may be logged.
    for (const char* name : {"WMOStations.txt", "ICAOStations.txt"}) {
        fs::copy_file(data / name, folder / name);
        std::istringstream text(testfiles::ReadWholeFile(data / name));
        for (std::string line; std::getline(text, line);)
            lines += line.find_first_not_of(" \r") != std::string::npos;
    }
    std::vector<std::string> logged;
    StationImportEvents events;
    events.log = [&logged](const std::string& text) { logged.push_back(text); };
    // The build time is recorded and printed but not checked.
    const auto start = std::chrono::steady_clock::now();
    const int64_t stored =
        BuildStationTable(db, folder.string() + "/", {"WMOStations.txt", "ICAOStations.txt"}, events);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("build_seconds", std::to_string(seconds));
    std::cout << "station table build: " << stored << " rows in " << seconds << " s\n";
    EXPECT_EQ(stored, lines);
    EXPECT_EQ(RowCount(), lines);
    EXPECT_EQ(logged, std::vector<std::string>());  // every line a station
    // No stored country name holds the country filter's separator.
    Statement commas = db.Prepare("select count(*) from MeteoStations where Country like '%,%'");
    ASSERT_TRUE(commas.Step());
    EXPECT_EQ(commas.Integer(0), 0);
    // Every station has a position the look-ups read: none is left off the maps and filters.
    Statement positions =
        db.Prepare("select WMOIndex, IcaoName, StationLat, StationLong from MeteoStations");
    std::vector<std::string> unplaced;
    while (positions.Step()) {
        // The latitude column is read with true and the longitude with false. A row whose position
        // either read fails is listed with its index, ICAO and texts, so the failure names it.
        if (!LatLongUtility::ReadStationPosition(positions.Text(2), true) ||
            !LatLongUtility::ReadStationPosition(positions.Text(3), false))
            unplaced.push_back(
                std::to_string(positions.Integer(0)) + " " + std::string(positions.Text(1)) + " '" +
                std::string(positions.Text(2)) + "' '" + std::string(positions.Text(3)) + "'");
    }
    EXPECT_EQ(unplaced, std::vector<std::string>());
}

// Country names are split at commas, the parts trimmed and joined with blanks in reverse order,
// with empty parts dropped. "A, B, C" gives "C B A", "Gambia," gives "Gambia", and ", The" gives
// "The". Only the country field is changed.
TEST(StationLineTest, CountryNamesLoseTheirComma)
{
    struct Case {
        const char* listed;
        const char* stored;
    };
    const Case cases[] = {
        {"Italy", "Italy"},
        {"Bahamas, The", "The Bahamas"},
        {"Korea, South", "South Korea"},
        {"Congo, Democratic Republic of the", "Democratic Republic of the Congo"},
        {"A, B, C", "C B A"},
        {"Gambia,", "Gambia"},
        {", The", "The"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        EXPECT_EQ(CountryWithoutComma(c.listed), c.stored);
        StationListRow row;
        std::vector<std::string> reports;
        const std::string line = std::string("78;061;MYGW;West End, Grand Bahama;;") + c.listed + ";4;26-42N;078-58W;;;2;4;";
        ASSERT_EQ(ParseStationLine(line, 1, row, reports), StationLine::Station);
        EXPECT_EQ(row.Country, c.stored);
        EXPECT_EQ(row.Station, "West End, Grand Bahama");  // other fields keep their commas
    }
}

// Skipped when the corpus file is absent. The list ends its lines with a bare LF. Every stored
// ICAO must have four characters, and every non-empty latitude six, as in "45.28N".
TEST_F(StationImportTest, RealIcaoKeyedListWithBareLineFeeds)
{
    SKIP_WITHOUT_CORPUS("stations/nsd_cccc_2015.txt");
    const fs::path list = corpus::Folder() / "stations" / "nsd_cccc_2015.txt";
    const int64_t stored = ImportStationList(db, list.string());
    // More than 6000 rows, and RowCount must match what the import reports.
    EXPECT_GT(stored, 6000);
    EXPECT_EQ(RowCount(), stored);
    Statement bad = db.Prepare(
        "select count(*) from MeteoStations where length(IcaoName) <> 4 or "
        "(StationLat <> '' and length(StationLat) <> 6)");
    ASSERT_TRUE(bad.Step());
    EXPECT_EQ(bad.Integer(0), 0);
}

}  // namespace

// The emptiness check and the build are one write transaction: a second build that starts
// while the first runs waits for its commit, then finds the table filled and adds nothing.
TEST_F(StationImportTest, ASecondBuildAtOnceAddsNothing)
{
    WriteFile(folder / "WMOStations.txt", "12;345;ABCD;Hilltop;;Some Land;6;45-28N;009-11E;;;120;;\r\n");
    // The first import claims the empty table and keeps its transaction open after storing one
    // row.
    StationImport first(db);
    ASSERT_EQ(first.BeginIfEmpty(), StationImport::Claim::Empty);
    ASSERT_EQ(first.ImportFile((folder / "WMOStations.txt").string()), 1);

    // The second build runs on its own connection in another thread. -2 marks a failed connection,
    // apart from the build's own results of -1, 0 or a row count.
    auto second = std::async(std::launch::async, [this] {
        DBUtility other;
        if (!other.ConnectDatabase(DBUtility::DefaultDatabasePath()))
            return int64_t{-2};
        return BuildStationTable(other, folder.string() + "/", {"WMOStations.txt", "WMOStations.txt"});
    });
    // The second build waits on the first one's transaction.
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    // Commit releases the second build, which then finds the table filled and stores 0, leaving
    // the single row.
    ASSERT_TRUE(first.Commit());
    EXPECT_EQ(second.get(), 0);
    EXPECT_EQ(RowCount(), 1);

    // A fresh claim on the filled table reports HasRows, not Empty.
    StationImport again(db);
    EXPECT_EQ(again.BeginIfEmpty(), StationImport::Claim::HasRows);
}
