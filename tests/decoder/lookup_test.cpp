// Station look-ups in MeteoStations and ShipCountry, and the display form of a station.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DBUtility.h"
#include "core/LogList.h"
#include "core/StationImport.h"
#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/ResultRows.h"
#include "decoder/StationLookup.h"
#include "support/LogText.h"
#include "support/ProgramFolder.h"

namespace {

using testsupport::ProgramFolder;

// Fixture giving each test a station lookup over a connected station database; gtest builds a new
// fixture object for every TEST_F, so these members are rebuilt for each test.
class LookupTest : public ::testing::Test {
protected:
    // Members are built in their declared order (folder, log, db, lookup), so lookup receives a db
    // and a log that already exist. The body then connects db to the folder's database, and every
    // test below relies on that connection before its first look-up.
    LookupTest() : lookup(db, log) { db.ConnectDatabase(folder.Database()); }

    ProgramFolder folder;
    LogList log;
    DBUtility db;
    StationLookup lookup;
};

// The first look-up starts from an empty record and fills every field. The second uses another key
// on the same record, which already holds those values.
TEST_F(LookupTest, FillStationDataCompletesOnlyWhatIsEmpty)
{
    StationRecord station;
    // The key column is named by text. The value is bare here and quoted with single quotes in the
    // second look-up, and both forms find their row.
    lookup.FillStationData("WMOIndex", "16242", station);
    EXPECT_EQ(station.Station, "ROMA/URBE");  // trimmed
    EXPECT_EQ(station.WMOIndex, 16242);
    EXPECT_EQ(station.Country, "Italy");
    EXPECT_EQ(station.IcaoName, "LIRU");
    // Positions are held in tenths of a degree. 419.5 is 41.95 degrees, which the composed text
    // shows as degrees and minutes: 0.95 × 60 = 57, so "41.57N".
    EXPECT_DOUBLE_EQ(station.LatPosition.Number(), 419.5);
    EXPECT_DOUBLE_EQ(station.LongPosition.Number(), 125);
    // Heights come back as texts of at least four digits with leading zeros, so a height of 24
    // reads "0024".
    EXPECT_EQ(station.StationHT.Text(), "0024");
    EXPECT_EQ(station.SensorHT.Text(), "0095");
    // In these tests quadrant 1 goes with the Italian stations, 3 with Sydney, 5 with Punta Arenas
    // and 7 with New York. That pairs the numbers with north-east, south-east, south-west and
    // north-west positions.
    EXPECT_EQ(station.Quadrant.Number(), 1);

    // A second look-up (another row, same index) changes the name only.
    StationRecord before = station;
    lookup.FillStationData("IcaoName", "'LIRF'", station);
    EXPECT_EQ(station.Station, "ROMA/FIUMICINO");
    // Putting the first name back and comparing whole records checks every other field at once.
    // Any field the second look-up had overwritten would make the records differ.
    station.Station = before.Station;
    EXPECT_EQ(station, before);
}

TEST_F(LookupTest, FillStationDataFromAnEmptyRecord)
{
    // One look-up per case: the key column, the value as written, and what the record must then
    // hold.
    struct Case {
        const char* field;
        const char* value;
        const char* station;
        const char* stationHT;  // "" when the column is Null
        double quadrant;        // 0 when nothing was found
    };
    const Case cases[] = {
        {"IcaoName", "'KJFK'", "NEW YORK/JFK", "0004", 7},
        {"IcaoName", "kjfk", "NEW YORK/JFK", "0004", 7},
        {"IcaoName", "XXNH", "NO HEIGHT", "", 7},
        {"WMOIndex", "94767", "SYDNEY", "0006", 3},
        {"WMOIndex", "85934", "PUNTA ARENAS", "0037", 5},
        {"WMOIndex", "99999", "", "", 0},
        {"WMOIndex", "1624/", "", "", 0},
        {"IcaoName", "'LI'RF'", "", "", 0},  // a quote is only a character of the value
        {"IcaoName", "", "", "", 0},
    };
    // Each case starts from a new StationRecord, so nothing found by one case can carry into the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        StationRecord station;
        lookup.FillStationData(c.field, c.value, station);
        EXPECT_EQ(station.Station, c.station);
        EXPECT_EQ(station.StationHT.Text(), c.stationHT);
        EXPECT_EQ(station.Quadrant.Number(), c.quadrant);
        // When no row matches, WMOIndex stays -1; the cases that find a row do not check it.
        if (c.quadrant == 0) {
            EXPECT_EQ(station.WMOIndex, -1);
        }
    }
    // The tables are still there.
    StationRecord station;
    // This look-up runs after the case whose value holds a stray quote. Finding the row still
    // shows that the quote was compared as part of the value and left the tables as they were.
    lookup.FillStationData("IcaoName", "LIRF", station);
    EXPECT_EQ(station.Station, "ROMA/FIUMICINO");
}

// A station row whose position or height cannot be read is logged; the station is found but
// has no position (nor quadrant), or no height.
TEST_F(LookupTest, UnreadablePositionsAndHeightsAreLoggedAndNotTaken)
{
    struct Case {
        std::string change;
        bool placed;
        const char* stationHT;
        const char* log;  // nullptr: nothing logged
    };
    // Each case changes one column of the LIRF row. In the log, stored texts appear between single
    // quotes, and both Null and an empty text show as an empty pair. A latitude ending in E has
    // the wrong hemisphere letter for its column and counts as unreadable. A long text is
    // shortened in the log and ends with "...". Heights of -400 and 29000 are taken, while -2000
    // and 1e300 are not.
    const Case cases[] = {
        {"StationLat = '99999999999999999999999.99N'", false, "0003",
         "Station LIRF: unreadable position, none taken: '99999999999999999999999.99N' '012.14E'"},
        {"StationLong = ''", false, "0003",
         "Station LIRF: unreadable position, none taken: '41.48N' ''"},
        {"StationLat = null", false, "0003",
         "Station LIRF: unreadable position, none taken: '' '012.14E'"},
        {"StationLat = '41.48E'", false, "0003", "unreadable position"},
        {"StationLong = '" + std::string(100, '9') + "E'", false, "0003",
         "'9999999999999999999999999999999999999999...'"},
        {"StationHT = 1e300", true, "",
         "Station LIRF: height out of range, none taken: '1.0e+300'"},
        {"StationHT = -2000", true, "", "height out of range"},
        {"StationHT = 29000", true, "29000", nullptr},
        {"StationHT = -400", true, "-0400", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // The query runs two statements. The first has no where clause and puts sound values into
        // every row, so each case starts from the same LIRF row (height 3, shown "0003") whatever
        // the case before changed. The second applies the case's change to LIRF alone. ASSERT
        // stops the case if the update fails.
        ASSERT_EQ(
            db.Query(std::string(
                         "update MeteoStations set StationLat = '41.48N', StationLong = '012.14E', "
                         "StationHT = 3; update MeteoStations set ") +
                     c.change + " where IcaoName = 'LIRF'"),
            0);
        // Clearing the diagnostics before the look-up makes the count below hold only the lines
        // this look-up logged.
        DiagnosticList().Clear();
        StationRecord station;
        lookup.FillStationData("IcaoName", "LIRF", station);
        EXPECT_EQ(station.Station, "ROMA/FIUMICINO");
        EXPECT_EQ(station.LatPosition.IsNumber(), c.placed);
        EXPECT_EQ(station.LongPosition.IsNumber(), c.placed);
        // A station found without a usable position gets kNoQuadrant rather than a quadrant, and
        // neither coordinate is kept. Both coordinates are taken together or not at all.
        EXPECT_EQ(station.Quadrant.Number(), c.placed ? 1 : StationLookup::kNoQuadrant);
        // A non-empty quadrant is what tells a found station from one not found, which gives 0 in
        // the test above.
        EXPECT_FALSE(station.Quadrant.IsEmpty());  // found
        EXPECT_EQ(station.StationHT.Text(), c.stationHT);
        // Exactly one line per case: an unreadable position is logged once for both coordinates,
        // and a height out of range is logged once.
        EXPECT_EQ(testlog::Texts().size(), c.log != nullptr ? 1u : 0u) << testlog::Whole();
        if (c.log != nullptr) {
            EXPECT_TRUE(testlog::LoggedWith(c.log)) << testlog::Whole();
        }
        // A row of a station without a position holds neither position nor quadrant.
        StationLookup::ComposeStationTexts(station);
        EXPECT_EQ(station.LatPosition.Text().empty(), !c.placed);
        EXPECT_EQ(station.Quadrant.IsEmpty(), !c.placed);
    }
}

// A height that is not a number (a text the table holds in its number column, as a list gave
// it) is logged and not taken, like one out of range; it never reads as 0000.
TEST_F(LookupTest, HeightsThatAreNotNumbersAreLoggedAndNotTaken)
{
    struct Case {
        const char* value;
        const char* height;
        const char* log;  // nullptr: nothing logged
    };
    // Values go into the update as SQL: quoted ones are stored as text, bare ones as numbers.
    // Digits with blanks around them (' 95 ') and digits held as a blob are still read as heights.
    // A text of blanks alone, or one with letters, is not.
    const Case cases[] = {
        {"'abc'", "", "Station LIRF: height not a number, none taken: 'abc'"},
        {"'nan'", "", "Station LIRF: height not a number, none taken: 'nan'"},
        {"'inf'", "", "height not a number, none taken: 'inf'"},
        {"'-Infinity'", "", "height not a number"},
        {"'12m'", "", "height not a number, none taken: '12m'"},
        {"''", "", "height not a number, none taken: ''"},
        {"'  '", "", "height not a number"},
        {"'1e999'", "", "height out of range"},  // the column makes it a number: infinity
        {"1e300", "", "height out of range"},
        {"cast('120' as blob)", "0120", nullptr},  // a number as text is read
        {"' 95 '", "0095", nullptr},
        {"95", "0095", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Both height columns take the same value, so each rejected value gives two log lines, one
        // per column.
        ASSERT_EQ(db.Query(std::string("update MeteoStations set StationHT = ") + c.value +
                           ", SensorHT = " + c.value + " where IcaoName = 'LIRF'"),
                  0);
        DiagnosticList().Clear();
        StationRecord station;
        lookup.FillStationData("IcaoName", "LIRF", station);
        EXPECT_EQ(station.Station, "ROMA/FIUMICINO");
        EXPECT_EQ(station.StationHT.Text(), c.height);
        EXPECT_EQ(station.SensorHT.Text(), c.height);
        EXPECT_EQ(testlog::Texts().size(), c.log != nullptr ? 2u : 0u) << testlog::Whole();
        if (c.log != nullptr) {
            EXPECT_TRUE(testlog::LoggedWith(c.log)) << testlog::Whole();
        }
    }
}

// Heights of a station list that are not numbers reach the table as they are and are logged
// when the station is looked up.
TEST_F(LookupTest, ListHeightsThatAreNotNumbersAreLoggedWhenLookedUp)
{
    // Fields of a list line are separated by semicolons. The two lines differ only in the code,
    // the name and the two height fields: "abc"/"nan" against "12"/"0".
    const std::string list =
        folder.Write("list.txt", "ZZZA;--;---;Junk Heights;;Land;6;41-48N;012-14E;;;abc;nan;\r\n"
                                 "ZZZB;--;---;Good Heights;;Land;6;41-48N;012-14E;;;12;0;\r\n");
    // The import reports two stations, so both rows reach the table with their heights as written;
    // the heights are judged only at the look-ups below.
    ASSERT_EQ(ImportStationList(db, list), 2);
    // Clearing here drops anything the import logged, so the checks that follow see only the
    // look-ups' lines.
    DiagnosticList().Clear();
    StationRecord junk;
    lookup.FillStationData("IcaoName", "ZZZA", junk);
    EXPECT_EQ(junk.Station, "Junk Heights");
    EXPECT_EQ(junk.StationHT.Text(), "");
    EXPECT_EQ(junk.SensorHT.Text(), "");
    EXPECT_TRUE(testlog::LoggedWith("Station ZZZA: height not a number, none taken: 'abc'"))
        << testlog::Whole();
    EXPECT_TRUE(testlog::LoggedWith("Station ZZZA: height not a number, none taken: 'nan'"))
        << testlog::Whole();
    StationRecord good;
    lookup.FillStationData("IcaoName", "ZZZB", good);
    EXPECT_EQ(good.StationHT.Text(), "0012");
    // A sensor height of 0 is a real height and gives "0000", unlike the unreadable values above,
    // which give an empty text.
    EXPECT_EQ(good.SensorHT.Text(), "0000");
    // Both lines are ZZZA's; the ZZZB look-up logged nothing.
    EXPECT_EQ(testlog::Texts().size(), 2u) << testlog::Whole();
}

// Fields already set in the record come from the report and are kept over the table; only the
// empty Station is filled. -100 and -200 are values no table row holds, so a taken table value
// would show.
TEST_F(LookupTest, PositionsAndQuadrantFromTheReportAreKept)
{
    StationRecord station;
    station.LatPosition.SetNumber(-100);
    station.LongPosition.SetNumber(-200);
    station.Quadrant.SetNumber(5);
    station.Country = "Own";
    lookup.FillStationData("IcaoName", "LIML", station);
    EXPECT_EQ(station.LatPosition.Number(), -100);
    EXPECT_EQ(station.Quadrant.Number(), 5);
    EXPECT_EQ(station.Country, "Own");
    EXPECT_EQ(station.Station, "MILANO/LINATE");
}

TEST_F(LookupTest, ShipCountryByCallSignRange)
{
    struct Case {
        const char* callSign;
        const char* country;
    };
    const Case cases[] = {
        {"DBBH", "Country DB"},  // the range with the greatest start not above the key
        {"DAAA", "Country D"},   {"D", ""},        {"AB", ""},  // too short for a key
        {"SHIP", ""},            {"SHIPX", ""},    {"0123", ""}, {"ZZZZ", "Country DB"},
    };
    // ZZZZ falls in the range that holds DBBH. SHIP and SHIPX, which sort between those two keys,
    // find no country, and 0123, which sorts below the letters, finds none either.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callSign);
        EXPECT_EQ(lookup.GetShipCountry(c.callSign), c.country);
    }
}

TEST_F(LookupTest, PublicLookUps)
{
    EXPECT_EQ(lookup.GetStationByIcaoName("LIML"), "MILANO/LINATE");
    // An empty or unknown indicator gives an empty name.
    EXPECT_EQ(lookup.GetStationByIcaoName(""), "");
    EXPECT_EQ(lookup.GetStationByIcaoName("ZZZZ"), "");
    EXPECT_EQ(lookup.GetCountryByStation("SYDNEY"), "Australia");
    // GetCountryByStation also takes a station's display form: a name followed by a bracketed
    // position. A call sign in that form finds its country through the ship ranges, while a number
    // such as 62001 finds none.
    EXPECT_EQ(lookup.GetCountryByStation("DBBH [45.30N 009.20W]"), "Country DB");
    EXPECT_EQ(lookup.GetCountryByStation("62001 [45.30N 009.20W]"), "");
    EXPECT_EQ(lookup.GetIcaoNameByStation("NEW YORK/JFK"), "KJFK");
    EXPECT_EQ(lookup.GetICAOIdByStation("DENVER"), 72565);
    // A numeric look-up that finds nothing answers 0.
    EXPECT_EQ(lookup.GetICAOIdByStation("NOWHERE"), 0);
    EXPECT_EQ(lookup.GetCountryByWMOIndex(16080), "Italy");

    StationValue lat, lon, quadrant;
    EXPECT_EQ(lookup.GetStationByWMOIndex(85934, lat, lon, quadrant), "PUNTA ARENAS");
    // -530 tenths is 53.0 degrees south, and the quadrant given with it is 5.
    EXPECT_EQ(lat.Number(), -530);
    EXPECT_EQ(quadrant.Number(), 5);

    // The list starts with a stale entry, which shows that GetWMOList replaces the contents rather
    // than adding to them.
    std::vector<std::string> list{"old"};
    lookup.GetWMOList("Italy", list);
    EXPECT_EQ(list, (std::vector<std::string>{"ROMA/URBE", "ROMA/FIUMICINO", "MILANO/LINATE"}));
    lookup.GetWMOList("Atlantis", list);
    // For a country with no station the result is one empty string, not an empty vector.
    EXPECT_EQ(list, std::vector<std::string>{""});
}

// The sender's city is kept for a run: it follows a change of sender, and a new run reads
// the table again.
TEST_F(LookupTest, SenderCityFollowsTheSenderAndANewRun)
{
    // The repeated call, and the return to LIML after other senders, give the same name.
    EXPECT_EQ(lookup.SenderCity("LIML"), "MILANO/LINATE");
    EXPECT_EQ(lookup.SenderCity("LIML"), "MILANO/LINATE");
    EXPECT_EQ(lookup.SenderCity("LIRF"), "ROMA/FIUMICINO");
    // Unknown and empty senders both give an empty city.
    EXPECT_EQ(lookup.SenderCity("ZZZZ"), "");
    EXPECT_EQ(lookup.SenderCity(""), "");
    EXPECT_EQ(lookup.SenderCity("LIML"), "MILANO/LINATE");

    // The reads are ended before the table is written, and the kept texts are dropped before the
    // next look-up. After both, the changed name shows instead of the city kept earlier in the
    // run.
    lookup.EndReads();
    ASSERT_EQ(db.Query("update MeteoStations set Station = 'LINATE' where IcaoName = 'LIML'"), 0);
    lookup.ClearComposedTexts();
    EXPECT_EQ(lookup.SenderCity("LIML"), "LINATE");
}

// ComposeStationTexts is static, so this test needs no lookup object and no database.
TEST(LookupTexts, ComposeStationTexts)
{
    // Language 1 gives the English texts that the expected strings are written in.
    TextUtility::Instance().SetLanguage(1);
    struct Case {
        const char* type;
        const char* station;
        const char* country;
        const char* state;
        double lat;  // tenths; 9999 for none
        double quadrant;
        const char* countryText;
        const char* latText;
        int32_t kind;
    };
    const Case cases[] = {
        {"METAR", "NEW YORK/JFK", "United States", "NY", 406, 7, "United States [NY]", "40.36N", 1},
        {"METAR", "DENVER", "United States", "", 398, 7, "United States", "39.48N", 1},
        {"BBXX", "DBBH", "Country DB", "", -455, 5, "Country DB", "45.30S", 2},
        {"BBXX", "6DBH", "Unknow", "", 0, 1, "Unknow", "00.00N", 2},
        {"BBXX", "62001", "Unknow", "", 9999, 0, "Unknow", "", 3},
        {"AAXX", "ROMA/URBE", "Italy", "", 419.5, 1, "Italy", "41.57N", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.station);
        StationRecord station;
        station.Type = c.type;
        station.Station = c.station;
        station.Country = c.country;
        station.State = c.state;
        // 9999 marks a case with no latitude, so the position and its text stay empty.
        if (c.lat != 9999)
            station.LatPosition.SetNumber(c.lat);
        if (c.quadrant != 0)
            station.Quadrant.SetNumber(c.quadrant);
        // Latitude texts go from tenths to degrees and minutes. 406 is 40.6 degrees, and 0.6 × 60
        // = 36 gives "40.36N". -455 gives "45.30S". 0 gives "00.00N", so zero counts as north.
        StationLookup::ComposeStationTexts(station);
        EXPECT_EQ(station.Country, c.countryText);
        EXPECT_EQ(station.LatPosition.Text(), c.latText);
        // Kind follows the type and the name. METAR and AAXX stations give 1. A BBXX name holding
        // letters gives 2, even one that starts with a digit such as 6DBH. An all-digit BBXX name
        // gives 3.
        EXPECT_EQ(station.StationKind, c.kind);
        EXPECT_EQ(station.Quadrant.Text(),
                  c.quadrant != 0 ? TextUtility::Instance().Quadrant(static_cast<int>(c.quadrant)) : "");
        // After composing, a quadrant is either empty or holds its text; it never still holds the
        // number.
        EXPECT_TRUE(station.Quadrant.IsEmpty() || station.Quadrant.IsText());
    }
}

// Position texts kept from an earlier report of the same position are the texts composed
// anew: for every kind of record, at the first and at a repeated position, and after the
// kept texts were dropped.
TEST(LookupTexts, StationTextsComposedOnceAreTheSame)
{
    // The db here is never connected; composing texts needs no table.
    TextUtility::Instance().SetLanguage(1);
    LogList log;
    DBUtility db;
    StationLookup lookup(db, log);
    struct Case {
        const char* type;
        const char* station;
        const char* state;
        double lat;   // tenths; 9999 for none
        double lon;   // tenths; 9999 for none
        double quadrant;
    };
    // The cases repeat a position exactly (the two NEW YORK/JFK lines) and move one by a hundredth
    // of a degree (406.1). They also give the same numbers to different names, leave out one
    // coordinate, and set -0.0 against 0.0. Each is a place where a text kept from an earlier
    // record could be reused wrongly.
    const Case cases[] = {
        {"METAR", "NEW YORK/JFK", "NY", 406, -738, 7},
        {"METAR", "NEW YORK/JFK", "NY", 406, -738, 7},
        {"METAR", "NEAR JFK", "", 406.1, -738, 7},
        {"BBXX", "DBBH", "", -455, 123.4, 3},
        {"BBXX", "62001", "", 9999, 123.4, 0},
        {"BBXX", "62002", "", -455, 9999, 0},
        {"AAXX", "ROMA/URBE", "", 419.5, 125.5, 1},
        {"AAXX", "ROMA/URBE", "", -0.0, 0.0, 1},
        {"AAXX", "ZERO", "", 0.0, 0.0, 1},
    };
    // The second pass runs the same cases after ClearComposedTexts, so texts are composed again
    // from nothing kept.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.station) + " pass " + std::to_string(pass));
            StationRecord station;
            station.Type = c.type;
            station.Station = c.station;
            station.Country = "United States";
            station.State = c.state;
            if (c.lat != 9999)
                station.LatPosition.SetNumber(c.lat);
            if (c.lon != 9999)
                station.LongPosition.SetNumber(c.lon);
            if (c.quadrant != 0)
                station.Quadrant.SetNumber(c.quadrant);
            // The copy composed by the static ComposeStationTexts is the reference. The record
            // passed to ComposeStationTextsOnce must end equal to it, field by field.
            StationRecord composed = station;
            StationLookup::ComposeStationTexts(composed);
            lookup.ComposeStationTextsOnce(station);
            EXPECT_EQ(station, composed);
        }
        lookup.ClearComposedTexts();
    }
}

TEST(LookupTexts, ValueJson)
{
    StationRecord station;
    station.Station = "A \"B\"\n";
    station.LatPosition.SetNumber(-455);
    station.StationHT.SetText("0095");
    std::string out;
    // AppendJson appends to out, which starts empty here.
    AppendJson(out, station);
    // The quote and the newline in the name come out escaped as \" and \n.
    EXPECT_NE(out.find("\"Station\":\"A \\\"B\\\"\\n\""), std::string::npos) << out;
    // A number is written bare and followed by a comma, a text value is quoted, and a value never
    // set is written as null.
    EXPECT_NE(out.find("\"LatPosition\":-455,"), std::string::npos) << out;
    EXPECT_NE(out.find("\"StationHT\":\"0095\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"Quadrant\":null"), std::string::npos) << out;
}

// A station whose position cannot be read passes the quadrant filter as an unknown quadrant
// does; a typed message passes every filter and its row holds no position.
TEST(LookupDecoder, AStationWithoutAPositionIsFilteredAsAnUnknownQuadrant)
{
    ProgramFolder folder;
    {
        // The update runs through a db of its own inside a block, so that db is destroyed before
        // the decoder opens the same database file.
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase(folder.Database()));
        ASSERT_EQ(db.Query("update MeteoStations set StationLat = '99999999999999999999999.99N' "
                           "where IcaoName = 'LIRF'"),
                  0);
    }
    const std::string report = "METAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015=";
    MeteoDecode decoder(folder.Database());
    // A file run stores nothing here: the station is found but has no position, so the report
    // counts one NoQuadrant rejection, and the unreadable position is logged.
    ASSERT_TRUE(decoder.DecodeFile(folder.Write("lirf.txt", report + "\r\n")));
    EXPECT_EQ(decoder.Stats().Stored, 0);
    EXPECT_EQ(decoder.Stats().Count(RejectReason::NoQuadrant), 1);
    EXPECT_TRUE(testlog::LoggedWith("Station LIRF: unreadable position")) << testlog::Whole();

    // DecodeLine answers false when the typed message is not rejected, so a row is written for it.
    EXPECT_FALSE(decoder.DecodeLine(report));
    ASSERT_EQ(results::MetarRowCount(), 1);
    const StationRecord station = results::MetarRow(0).Station;
    EXPECT_EQ(station.Station, "ROMA/FIUMICINO");
    EXPECT_TRUE(station.LatPosition.IsEmpty());
    EXPECT_TRUE(station.LongPosition.IsEmpty());
    EXPECT_TRUE(station.Quadrant.IsEmpty());
}

TEST(LookupDecoder, LookUpsWithoutADatabaseFindNothing)
{
    ProgramFolder folder;
    // The database file named here does not exist.
    MeteoDecode decoder((folder.Folder() / "absent.db").string());
    EXPECT_EQ(decoder.GetStationByIcaoName("LIRF"), "");
    // folder.messages collects the messages shown to the user, and the failed connection left at
    // least one there.
    EXPECT_FALSE(folder.messages.messages.empty());  // the failed connection was shown
    // Decoding goes on without stations.
    decoder.DecodeLine("METAR LIRF 121150Z 24010KT 9999 Q1015=");
    // The line is still read and counted even though no station can be found for it.
    EXPECT_EQ(decoder.Stats().MessagesRead, 1);
}

}  // namespace
