// The SYNOP decoder through typed messages and file runs: section 0, station kinds, filters,
// rejects, failure logging, sections and the stored rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/DBUtility.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/SynopDecoder.h"
#include "decoder/records/SynopRecord.h"
#include "support/SynopHarness.h"
#include "support/ReasonCounts.h"

namespace {

// A land report of one typed line: heading, AAXX with iw 1 (m/s, anemometer), the report.
std::string Land(const std::string& report, char iw = '1')
{
    // For example, Land("15108 41598") builds "SMRO01 YRBK 171200 AAXX 17121 15108 41598=", where
    // iw is the last character of the YYGGiw group.
    return "SMRO01 YRBK 171200 AAXX 1712" + std::string(1, iw) + " " + report + "=";
}

// A ship or buoy report: heading, BBXX, then call sign, YYGGiw, position and the groups.
std::string Sea(const std::string& report)
{
    // Sea adds no YYGGiw group of its own, because a BBXX report carries that group right after
    // its call sign.
    return "SNXX01 EGRR 141200 BBXX " + report + "=";
}

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool Bit(const SynopRecord& row, int bit)
{
    // Flags is read as a bit set counted from bit 0. For example, Flags 10 (binary 1010) gives Bit
    // 1 and Bit 3 true.
    return (row.Flags >> bit & 1) != 0;
}

TEST(SynopDecoder, StationKindFromIdentifier)
{
    struct Case {
        const char* station;
        const char* type;
        int kind;
    };
    // Land indexes give kind 1, and call signs, including the literal SHIP and 9VAB, give 2.
    // Five-character identifiers starting with four digits give 3, even with a trailing letter as
    // in 1234a.
    const std::vector<Case> cases = {{"15108", "AAXX", 1}, {"DBBH", "BBXX", 2},
                                     {"9VAB", "BBXX", 2},  {"62001", "BBXX", 3},
                                     {"SHIP", "BBXX", 2},  {"1234a", "BBXX", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.station) + " " + c.type);
        EXPECT_EQ(SynopDecoder::GetSynopStationType(c.station, c.type), c.kind);
    }
}

TEST(SynopDecoder, LandStationTakesItsIdentityFromTheStationTable)
{
    SynopHarness h;
    // DecodeLine returns false for a stored report and true for one rejected or dropped, as the
    // tests below confirm through Count.
    ASSERT_FALSE(h.DecodeLine("SMRO01 YRBK 171200 CCA AAXX 17121 15108 01/92 92514 11028 "
                              "21028 37901 48315 50001 69941 77174 90600="));
    const SynopRecord& row = h.LastRow();
    EXPECT_EQ(row.Station.Station, "Ceahlau Toaca");
    EXPECT_EQ(row.Station.Country, "Romania");
    EXPECT_EQ(row.Station.WMOIndex, 15108);
    EXPECT_EQ(row.Station.LatPosition.Text(), "46.59N");
    EXPECT_EQ(row.Station.LongPosition.Text(), "025.57E");
    // A station at north and east coordinates gets quadrant 1, which matches flag bit 1 checked
    // below.
    EXPECT_EQ(row.Station.Quadrant.Text(), TextUtility::Instance().Quadrant(1));
    EXPECT_EQ(row.Station.MsgId, "SMRO01");
    EXPECT_EQ(row.Station.Sender, "YRBK");
    EXPECT_EQ(row.Station.AddedInfo, "CCA");
    EXPECT_EQ(row.Station.Type, "AAXX");
    EXPECT_EQ(row.Station.StationKind, 1);
    EXPECT_EQ(row.IssueTime, "17/12:00Z");
    EXPECT_EQ(row.TimeOfObservation, "06:00Z");
    // Across these tests, bits 0 to 3 mark the quadrant and bits 4 to 6 the land, buoy or ship
    // kind. Bit 7 goes with land stations and 8 with ships and buoys, and bits 9 to 12 mark
    // sections 1, 2, 3 and 5. This report sets north-east, land and section 1.
    for (int bit : {1, 4, 7, 9})
        EXPECT_TRUE(Bit(row, bit)) << bit;
    for (int bit : {0, 2, 3, 5, 6, 8, 10, 11, 12, 13})
        EXPECT_FALSE(Bit(row, bit)) << bit;
}

// Each run reads the station table afresh; within a run a repeated station gets the same data.
TEST(SynopDecoder, StationTableIsReadAgainByEveryRun)
{
    SynopHarness h;
    // The same station twice in one file: both rows get the station data read at the start of the
    // run.
    const std::string bulletin = "SMRO01 YRBK 171200\r\nAAXX 17121\r\n"
                                 "15108 01/92 92514 11028=\r\n"
                                 "15108 01/92 92514 11028=\r\n";
    h.DecodeText("first.txt", bulletin);
    ASSERT_EQ(h.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h.Row(i).Station.Station, "Ceahlau Toaca");
        EXPECT_EQ(h.Row(i).Station.Country, "Romania");
        EXPECT_EQ(h.Row(i).Station.StationHT.Text(), "1897");
        EXPECT_EQ(h.Row(i).Station.LatPosition.Text(), "46.59N");
    }
    {
        // A separate connection edits the station between runs; the harness's decoder is not told
        // about the change.
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase(h.Folder() + "ICAOData.db"));
        ASSERT_EQ(db.Query("UPDATE MeteoStations SET Station = 'Toaca', StationLat = '46.58S' "
                           "WHERE WMOIndex = 15108"),
                  0);
    }
    h.DecodeText("second.txt", bulletin);
    // Count is 2 again, not 4, because each file run's table holds only that run's rows.
    ASSERT_EQ(h.Count(), 2);
    // The second run sees the new name and the southern latitude. With the longitude still east,
    // the quadrant becomes south-east, flag bit 3.
    EXPECT_EQ(h.Row(1).Station.Station, "Toaca");
    EXPECT_EQ(h.Row(1).Station.LatPosition.Text(), "46.58S");
    EXPECT_EQ(h.Row(1).Flags >> 3 & 1, 1);
    // A typed line after the runs also gets the edited station.
    EXPECT_FALSE(h.DecodeLine(Land("15108 41598 82712 10081")));
    EXPECT_EQ(h.LastRow().Station.Station, "Toaca");
}

TEST(SynopDecoder, QuadrantOfLandStationsAndShips)
{
    struct Case {
        std::string message;
        int flagBit;
        const char* lat;
        const char* lon;
    };
    // Land stations take their quadrant from the table's coordinates. Ships take it from the first
    // digit of the group after 99LaLaLa: 7 north-west, 1 north-east, 3 south-east, 5 south-west.
    // For example, 99545 gives 54.5 degrees, shown as 54.30N, and 0065 gives 006.30.
    const std::vector<Case> cases = {
        {Land("15108 41598 82712 10081"), 1, "46.59N", "025.57E"},
        {Land("94767 41598 82712 10081"), 3, "33.57S", "151.11E"},
        {Land("87576 41598 82712 10081"), 2, "34.49S", "058.32W"},
        {Land("78310 41598 82712 10081"), 0, "21.52N", "084.57W"},
        {Sea("DBBH 14124 99545 70065 41598 82712 10081"), 0, "54.30N", "006.30W"},
        {Sea("DBBH 14124 99545 10065 41598 82712 10081"), 1, "54.30N", "006.30E"},
        {Sea("DBBH 14124 99545 30065 41598 82712 10081"), 3, "54.30S", "006.30E"},
        {Sea("DBBH 14124 99545 50065 41598 82712 10081"), 2, "54.30S", "006.30W"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case gets a new harness, so LastRow is that case's own row.
        SynopHarness h;
        ASSERT_FALSE(h.DecodeLine(c.message));
        const SynopRecord& row = h.LastRow();
        for (int bit = 0; bit < 4; ++bit)
            EXPECT_EQ(Bit(row, bit), bit == c.flagBit) << bit;
        EXPECT_EQ(row.Station.LatPosition.Text(), c.lat);
        EXPECT_EQ(row.Station.LongPosition.Text(), c.lon);
    }
}

TEST(SynopDecoder, ShipsAndBuoys)
{
    struct Case {
        std::string message;
        const char* station;
        const char* country;
        int kind;
        int kindBit;
        const char* lat;
    };
    // A ship's country comes from the ShipCountry rows the harness writes, so DBBH falls under
    // Germany's DAA start and ELWX under Spain's EAA. Buoy numbers give "Unknow".
    const std::vector<Case> cases = {
        {Sea("DBBH 14124 99545 70065 41598 82712 10081"), "DBBH", "Germany", 2, 6, "54.30N"},
        {Sea("ELWX 14124 99545 70065 41598 82712 10081"), "ELWX", "Spain", 2, 6, "54.30N"},
        // No call-sign range places these: the country is unknown, the report is kept.
        {Sea("A8KQ 14123 99402 51752 42/97 81614 10160"), "A8KQ", "Unknow", 2, 6, "40.12S"},
        {Sea("SHIP 14123 99123 10456 41/96 /2815 10250"), "SHIP", "Unknow", 2, 6, "12.18N"},
        {Sea("62001 14121 99453 10123 46/// /2008 10120"), "62001", "Unknow", 3, 5, "45.18N"},
        // A position of slashes keeps empty position texts; the quadrant still counts.
        {Sea("62001 14121 99/// 1//// 46/// /2008 10120"), "62001", "Unknow", 3, 5, ""},
        // Half a position is no position: "4//" is not 0.4 degrees.
        {Sea("62001 14121 994// 1012/ 46/// /2008 10120"), "62001", "Unknow", 3, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SynopHarness h;
        ASSERT_FALSE(h.DecodeLine(c.message));
        const SynopRecord& row = h.LastRow();
        EXPECT_EQ(row.Station.Station, c.station);
        EXPECT_EQ(row.Station.Country, c.country);
        EXPECT_EQ(row.Station.StationKind, c.kind);
        // Ships and buoys have no station-table entry, so WMOIndex keeps -1.
        EXPECT_EQ(row.Station.WMOIndex, -1);
        EXPECT_TRUE(Bit(row, c.kindBit));
        EXPECT_TRUE(Bit(row, 8));
        EXPECT_FALSE(Bit(row, 7));
        EXPECT_EQ(row.Station.LatPosition.Text(), c.lat);
        // A non-empty temperature shows that the groups after the position were still decoded,
        // including in the cases with slashed positions.
        EXPECT_EQ(row.Temperature.empty(), false);
    }
}

// The reasons, and the log lines that are the user's account of them in either language.
TEST(SynopDecoder, RejectedReportsTheirReasonsAndLogLines)
{
    struct Case {
        std::string message;
        RejectReason reason;
        std::string log;
        std::string italian;
    };
    // Each case pairs one reject reason with its English log text and the Italian text given under
    // language 0. The NIL-station text is the same in both languages.
    const std::vector<Case> cases = {
        {"SMRO01 YRBK 171200 AAXX 17121 15108 01/92=", RejectReason::NoInformation,
         "Message without informations. Line: 1", "Messaggio senza informazioni. Line: 1"},
        {Sea("NIL 14124 99545 70065 41598"), RejectReason::NilStation, "Station = NIL; Line: 1 - Item: 14124",
         "Station = NIL; Line: 1 - Item: 14124"},
        {Sea("DBBH NIL 99545 70065 41598 82712"), RejectReason::NilReport,
         "Message without informations. Line: 1", "Messaggio senza informazioni. Line: 1"},
        {"SMRO01 YRBK 171200 12345 AAXX 17121 15108 01/92 92514 11028=", RejectReason::IllegalCharacter,
         "Wrong Char on Field; Line: 1 - Item: 12345", "Carattere Illecito; Line: 1 - Item: 12345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The language is set after the harness is built, because the harness constructor sets
        // language 1.
        for (uint8_t language : {uint8_t{1}, uint8_t{0}}) {
            SynopHarness h;
            TextUtility::Instance().SetLanguage(language);
            EXPECT_TRUE(h.DecodeLine(c.message));
            EXPECT_EQ(h.Count(), 0);
            EXPECT_EQ(RejectReasons(h.Decoder().Stats()), (RejectCounts{{c.reason, 1}}));
            EXPECT_TRUE(Contains(h.Log(), language == 0 ? c.italian : c.log))
                << testing::PrintToString(h.Log());
        }
    }
}

TEST(SynopDecoder, NineItemsAreEnough)
{
    SynopHarness h;
    // The first line has nine space-separated items: three of heading, AAXX, YYGGiw and four
    // groups. The second line has eight and is not stored.
    EXPECT_FALSE(h.DecodeLine(Land("15108 41598 82712 10081")));
    EXPECT_TRUE(h.DecodeLine(Land("15108 41598 82712")));
}

// Rejects go to the run's .Wrong file, filtered reports go nowhere; a station without a
// quadrant is never stored.
TEST(SynopDecoder, FileRunRejectsAndDrops)
{
    SynopHarness h;
    // Of the four reports under one section line, 99999 is not in the station table and is
    // filtered, "15090 NIL" is rejected, and the other two are stored.
    h.DecodeText("bulletin.txt",
                 "SMRO01 YRBK 171200\r\nAAXX 17121\r\n"
                 "15108 01/92 92514 11028 21028=\r\n"
                 "99999 01/92 92514 11028 21028=\r\n"
                 "15090 NIL=\r\n"
                 "15090 01597 71702 10057=\r\n");
    ASSERT_EQ(h.Count(), 2);
    EXPECT_EQ(h.Row(0).Station.WMOIndex, 15108);
    EXPECT_EQ(h.Row(1).Station.WMOIndex, 15090);
    // Only the rejected report reaches the file, rebuilt as one line with its heading and section
    // line in front and CRLF at the end.
    EXPECT_EQ(h.RejectText(), "SMRO01 YRBK 171200 AAXX 17121 15090 NIL=\r\n");
    const DecodeStats& stats = h.Decoder().Stats();
    EXPECT_EQ(stats.Stored, 2);
    EXPECT_EQ(stats.Rejected, 1);
    EXPECT_EQ(stats.Filtered, 1);
    // "15090 NIL=" is too short to be a report.
    EXPECT_EQ(RejectReasons(stats), (RejectCounts{{RejectReason::NoInformation, 1}, {RejectReason::StationNotFound, 1}}));
}

// Bulletins that give their section line once, and bulletins that give it again before each
// report: every report reads as under a single section line, an AAXX line's YYGGiw holding for
// the reports after it.
TEST(SynopDecoder, SectionLinesGivenOnceOrBeforeEachReport)
{
    const std::string ships = "SNXX01 EGRR 141200";
    const std::string land = "SMRO01 YRBK 171200";
    const std::string dbbh = "DBBH 14124 99545 70065 41598 82712 10081=";
    const std::string elwx = "ELWX 14121 99361 10160 41/98 71812 10201 20150 40154 57012=";
    const std::string toaca = "15108 41598 82712 10081=";
    const std::string cuba = "78310 41598 82712 10211=";
    struct Row {
        std::string text;
        const char* wind;
    };
    // A stored message text is the heading, section line and report joined by single spaces,
    // whatever the bulletin's line layout. iw 1 gives mps and iw 4 gives KTS, and a BBXX report
    // carries its own iw, so DBBH (14124) reads knots and ELWX (14121) mps.
    const Row dbbhRow{ships + " BBXX " + dbbh, "12.0 KTS (Anem.)"};
    const Row elwxRow{ships + " BBXX " + elwx, "12.0 mps (Anem.)"};
    const Row toacaRow{land + " AAXX 17121 " + toaca, "12.0 mps (Anem.)"};
    const Row cubaRow{land + " AAXX 17121 " + cuba, "12.0 mps (Anem.)"};
    const Row cubaKnotsRow{land + " AAXX 17124 " + cuba, "12.0 KTS (Anem.)"};
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<Row> rows;
        // Messages the decoder counts as read. Section lines and frame lines are not counted.
        int64_t read;
    };
    // In the framed case, ZCZC and NNNN lines are not taken as reports, and the second frame
    // starts again from its own heading and section lines.
    const std::vector<Case> cases = {
        {"BBXX once", {ships, "BBXX", dbbh, elwx}, {dbbhRow, elwxRow}, 2},
        {"BBXX before each", {ships, "BBXX", dbbh, "BBXX", elwx}, {dbbhRow, elwxRow}, 2},
        {"BBXX with trailing blanks",
         {ships, "BBXX  \t", dbbh, "BBXX   ", elwx},
         {dbbhRow, elwxRow},
         2},
        {"BBXX twice after the heading",
         {ships, "BBXX", "BBXX", dbbh, "BBXX", elwx, "BBXX"},
         {dbbhRow, elwxRow},
         2},
        {"BBXX on the report's line",
         {ships, "BBXX " + dbbh, "BBXX " + elwx},
         {dbbhRow, elwxRow},
         2},
        {"a report over two lines",
         {ships, "BBXX", "DBBH 14124 99545 70065", "41598 82712 10081=", "BBXX", elwx},
         {{ships + " BBXX DBBH 14124 99545 70065 41598 82712 10081=", "12.0 KTS (Anem.)"}, elwxRow},
         2},
        // A report without its "=" ends at the next section line, as at the end of its bulletin.
        {"a report without its =",
         {ships, "BBXX", dbbh.substr(0, dbbh.size() - 1), "BBXX", elwx},
         {{ships + " BBXX " + dbbh.substr(0, dbbh.size() - 1) + " =", "12.0 KTS (Anem.)"}, elwxRow},
         2},
        {"AAXX once", {land, "AAXX 17121", toaca, cuba}, {toacaRow, cubaRow}, 2},
        {"AAXX before each",
         {land, "AAXX 17121", toaca, "AAXX 17121", cuba},
         {toacaRow, cubaRow},
         2},
        {"AAXX with another iw",
         {land, "AAXX 17121", toaca, "AAXX 17124", cuba},
         {toacaRow, cubaKnotsRow},
         2},
        {"AAXX on the report's line",
         {land, "AAXX 17121 " + toaca, "AAXX  17124 " + cuba},
         {toacaRow, {land + " AAXX 17124 " + cuba, "12.0 KTS (Anem.)"}},
         2},
        {"AAXX, then BBXX",
         {land, "AAXX 17121", toaca, "BBXX", dbbh},
         {toacaRow, {land + " BBXX " + dbbh, "12.0 KTS (Anem.)"}},
         2},
        {"BBXX, then AAXX",
         {ships, "BBXX", dbbh, "AAXX 17124", cuba},
         {dbbhRow, {ships + " AAXX 17124 " + cuba, "12.0 KTS (Anem.)"}},
         2},
        {"framed bulletins",
         {"ZCZC 001", ships, "BBXX", dbbh, "BBXX", elwx, "NNNN", "ZCZC 002", land, "AAXX 17121",
          toaca, "AAXX 17124", cuba, "NNNN"},
         {dbbhRow, elwxRow, toacaRow, cubaKnotsRow},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SynopHarness h;
        std::string text;
        // Lines end in CRLF, as the corpus bulletins do.
        for (const std::string& line : c.lines)
            text += line + "\r\n";
        h.DecodeText("bulletin.txt", text);
        const DecodeStats& stats = h.Decoder().Stats();
        EXPECT_EQ(stats.MessagesRead, c.read);
        EXPECT_EQ(stats.Stored, static_cast<int64_t>(c.rows.size()));
        EXPECT_EQ(stats.Rejected, 0);
        EXPECT_EQ(stats.Filtered, 0);
        EXPECT_EQ(h.Count(), static_cast<int>(c.rows.size()));
        for (int i = 0; i < std::min(h.Count(), static_cast<int>(c.rows.size())); ++i) {
            const auto& expected = c.rows[static_cast<size_t>(i)];
            EXPECT_EQ(h.Row(i).MessageText, expected.text);
            EXPECT_EQ(h.Row(i).WindSpeed, expected.wind);
            EXPECT_EQ(h.Row(i).Temperature.empty(), false);
        }
        EXPECT_EQ(h.RejectText(), "");
        // No layout may log an entry with a line reference, the form that wrong items and rejects
        // take in the log.
        for (const std::string& line : h.Log())
            EXPECT_EQ(line.find("Line: "), std::string::npos) << line;
    }
}

TEST(SynopDecoder, FiltersOfFileRuns)
{
    // The ships section holds a ship reporting north-west (7) and a buoy reporting north-east (1).
    // The land section holds Romania in the north-east and Australia in the south-east.
    const std::string bulletin =
        "SMVX21 EGRR 141200\r\nBBXX\r\n"
        "DBBH 14124 99545 70065 41598 82712 10081=\r\n"
        "62001 14121 99453 10123 46/// /2008 10120=\r\n"
        "SNXX01 EGRR 141200\r\nAAXX 14121\r\n"
        "15108 01/92 92514 11028=\r\n"
        "94767 01/92 92514 11028=\r\n";
    struct Case {
        const char* name;
        uint8_t stationType;
        uint8_t quadrants;
        std::vector<std::string> countries;
        std::vector<std::string> stored;
        int64_t dropped;  // by the filter the case sets
    };
    // In these cases stationType is a mask of 4 land, 2 ships and 1 buoys, with 7 for all.
    // quadrants uses 1 north-east, 2 south-east and 8 north-west, with 15 for all. An empty
    // country list lets every country through.
    const std::vector<Case> cases = {
        {"everything", 7, 15, {}, {"DBBH", "62001", "Ceahlau Toaca", "Sydney Airport"}, 0},
        {"land only", 4, 15, {}, {"Ceahlau Toaca", "Sydney Airport"}, 2},
        {"ships only", 2, 15, {}, {"DBBH"}, 3},
        {"buoys only", 1, 15, {}, {"62001"}, 3},
        {"north-east only", 7, 1, {}, {"62001", "Ceahlau Toaca"}, 2},
        {"south-east only", 7, 2, {}, {"Sydney Airport"}, 3},
        {"north-west only", 7, 8, {}, {"DBBH"}, 3},
        {"Romania", 7, 15, {"Romania"}, {"Ceahlau Toaca"}, 3},
        {"Unknow and Germany", 7, 15, {"Unknow", "Germany"}, {"DBBH", "62001"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SynopHarness h;
        h.Filters().stationType = c.stationType;
        h.Filters().quadrants = c.quadrants;
        h.Filters().countries = {c.countries.begin(), c.countries.end()};
        h.DecodeText("mixed.txt", bulletin);
        std::vector<std::string> stored;
        for (int i = 0; i < h.Count(); ++i)
            stored.push_back(h.Row(i).Station.Station);
        EXPECT_EQ(stored, c.stored);
        // Each case narrows only one filter, so the drop reason follows from which filter is not
        // at its open value.
        const RejectReason reason = c.stationType != 7 ? RejectReason::FilteredByStationType
                                    : c.quadrants != 15 ? RejectReason::FilteredByQuadrant
                                                        : RejectReason::FilteredByCountry;
        // A case that drops nothing expects no reason entries at all, rather than a zero count.
        const RejectCounts dropped = c.dropped == 0 ? RejectCounts{} : RejectCounts{{reason, c.dropped}};
        EXPECT_EQ(RejectReasons(h.Decoder().Stats()), dropped);
    }
}

TEST(SynopDecoder, TypedMessagesIgnoreTheFilters)
{
    SynopHarness h;
    h.Filters().stationType = 4;
    h.Filters().quadrants = 1;
    h.Filters().countries = {"Romania"};
    // Typed lines bypass the filters: a ship and a south-east station are stored even though the
    // filters allow only north-east land stations in Romania.
    EXPECT_FALSE(h.DecodeLine(Sea("DBBH 14124 99545 70065 41598 82712 10081")));
    EXPECT_FALSE(h.DecodeLine(Land("94767 41598 82712 10081")));
    // A land station without a quadrant: dropped in line mode too.
    EXPECT_TRUE(h.DecodeLine(Land("99999 41598 82712 10081")));
    // A ship whose report gives no quadrant is kept without one, as no filter applies.
    EXPECT_FALSE(h.DecodeLine(Sea("DBBH 14124 99545 /0065 41598 82712 10081")));
    // A slash in place of the quadrant digit stores an empty quadrant text.
    EXPECT_EQ(h.LastRow().Station.Quadrant.Text(), "");
}

TEST(SynopDecoder, TypedReportsWithoutHeading)
{
    SynopHarness h;
    // Without a heading the type still comes from AAXX, while the message id, sender and issue
    // time stay empty.
    ASSERT_FALSE(h.DecodeLine("AAXX 17121 15108 41598 82712 10081="));
    const SynopRecord& land = h.LastRow();
    EXPECT_EQ(land.Station.Type, "AAXX");
    EXPECT_EQ(land.Station.MsgId, "");
    EXPECT_EQ(land.Station.Sender, "");
    EXPECT_EQ(land.IssueTime, "");
    EXPECT_EQ(land.Temperature, "08.1 °C");
    ASSERT_FALSE(h.DecodeLine("BBXX DBBH 14124 99545 70065 41598 82712 10081="));
    EXPECT_EQ(h.LastRow().Station.Station.substr(0, 4), "DBBH");
    EXPECT_EQ(h.LastRow().Station.Type, "BBXX");
}

// A bad group costs its own field only: one log line per failed field, the report is stored.
TEST(SynopDecoder, WrongItemsAreLoggedAndDecodingGoesOn)
{
    for (uint8_t language : {uint8_t{1}, uint8_t{0}}) {
        SCOPED_TRACE(static_cast<int>(language));
        SynopHarness h;
        TextUtility::Instance().SetLanguage(language);
        // N1569 and 7A003 each fail once. 8XY// is logged twice and counted as two section-1 wrong
        // items, and the later groups still decode.
        ASSERT_FALSE(h.DecodeLine(Land("15108 N1569 7A003 00300 10081 8XY// 333 85555")));
        const std::vector<std::string> log = h.Log();
        const std::string head =
            language == 0 ? "Item errato. - Linea: 1 - Item: " : "Wrong item found. - Line: 1 - Item: ";
        EXPECT_EQ(std::count(log.begin(), log.end(), head + "N1569"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), head + "7A003"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), head + "8XY//"), 2);
        // ff was given, so 00300 is ignored; four layers fit, the only one here is stored.
        EXPECT_EQ(std::count(log.begin(), log.end(), head + "00300"), 0);
        EXPECT_EQ(std::count(log.begin(), log.end(), head + "85555"), 0);
        EXPECT_EQ(WrongItemReasons(h.Decoder().Stats()),
                  (WrongItemCounts{{WrongItemReason::WrongIndicatorsGroup, 1},
                                   {WrongItemReason::WrongCloudWindGroup, 1},
                                   {WrongItemReason::WrongSection1Group, 2}}));
        const SynopRecord& row = h.LastRow();
        // The digits that did parse in the failed groups are still kept: the station type from
        // N1569, visibility 69, and cover 7 from 7A003. Wind direction and the precipitation
        // indicator stay empty.
        EXPECT_EQ(row.StationTypeCode, 1);
        EXPECT_EQ(row.VisibilityCode, 69);
        EXPECT_EQ(row.CloudCoverCode, 7);
        EXPECT_TRUE(row.WindDirection.empty());
        EXPECT_EQ(row.Temperature, "08.1 °C");
        EXPECT_TRUE(row.PrecipInd.empty());
        EXPECT_TRUE(row.CloudAmount.empty());
    }
}

TEST(SynopDecoder, SectionsAreFoundInTheirOrder)
{
    struct Case {
        std::string message;
        std::vector<int> set;
        std::vector<int> clear;
        const char* maxTemperature;
        const char* seaTemperature;
    };
    // Flag bits 9 to 12 mark sections 1, 2, 3 and 5 found. 10105 read in section 3 gives a maximum
    // of 10.5 °C, and 00123 read in section 2 gives a sea temperature of 12.3 °C.
    const std::vector<Case> cases = {
        {Land("15108 41598 82712 10081 333 10105 444 12345 55555 10012"), {9, 11}, {10, 12},
         "10.5 °C", ""},
        // 444 is skipped to its end; 55555 is a group of it, not an indicator, and a land
        // report's section 5 is not read.
        {Land("15108 41598 82712 10081 444 10105 55555 10012"), {9}, {10, 11, 12}, "", ""},
        // 333 before 222: section 3 ends at the three-character 222, the rest is not read.
        {Land("15108 41598 82712 10081 333 10105 222 00123"), {9, 11}, {10, 12}, "10.5 °C", ""},
        {Sea("DBBH 14124 99545 70065 41598 82712 10081 22200 00123 333 10105 555 1x012"),
         {8, 9, 10, 11, 12}, {7}, "10.5 °C", "12.3 °C"},
        // 22212 inside section 2 is a wind-wave group, not an end.
        {Sea("DBBH 14124 99545 70065 41598 82712 10081 22200 00123 22212"), {10}, {11},
         "", "12.3 °C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SynopHarness h;
        ASSERT_FALSE(h.DecodeLine(c.message));
        const SynopRecord& row = h.LastRow();
        for (int bit : c.set)
            EXPECT_TRUE(Bit(row, bit)) << bit;
        for (int bit : c.clear)
            EXPECT_FALSE(Bit(row, bit)) << bit;
        EXPECT_EQ(row.MaxTemperature, c.maxTemperature);
        EXPECT_EQ(row.SeaTemperature, c.seaTemperature);
    }
}

TEST(SynopDecoder, CapacityEndsTheRun)
{
    SynopHarness h;
    // With a cap of 3, the run stops after three of the five reports and logs the count it
    // reached.
    h.Decoder().SetMaxMessages(3);
    std::string bulletin = "SMRO01 YRBK 171200\r\nAAXX 17121\r\n";
    for (int i = 0; i < 5; ++i)
        bulletin += "15108 01/92 92514 11028=\r\n";
    h.DecodeText("five.txt", bulletin);
    EXPECT_EQ(h.Count(), 3);
    EXPECT_TRUE(Contains(h.Log(), "3 Msg: Max Message number reached."));

    SynopHarness none;
    none.Decoder().SetMaxMessages(0);
    none.DecodeText("five.txt", bulletin);
    // With a cap of 0, one report is still stored and the log line gives 0.
    EXPECT_EQ(none.Count(), 1);
    EXPECT_TRUE(Contains(none.Log(), "0 Msg: Max Message number reached."));
}

// The progress window: each country once, every stored report's list line, NIL removed.
class RecordingProgress : public DecodeProgress {
public:
    void SetMaximum(int64_t) override {}
    void SetPosition(int64_t) override {}
    void SetLabel(DecodeLabel label, const std::string& text) override
    {
        // Each label keeps only the last text set for it, in an array of ten indexed by
        // DecodeLabel's value.
        labels[static_cast<int>(label)] = text;
    }
    TextList& Countries() override { return countries; }
    TextList& Stations() override { return stations; }
    void ShowReport() override { ++shown; }

    std::string labels[10];
    TextList countries;
    TextList stations;
    int shown = 0;
};

TEST(SynopDecoder, ProgressListsAndLabels)
{
    SynopHarness h;
    RecordingProgress progress;
    h.Decoder().SetProgress(&progress);
    h.DecodeText("progress.txt",
                 "SMVX21 EGRR 141200\r\nBBXX\r\n"
                 "DBBH 14124 99545 70065 41598 82712 10081=\r\n"
                 "DBBH 14124 99545 70065 41598 82712 10081=\r\n"
                 "62001 14121 99453 10123 46/// /2008 10120=\r\n"
                 "SMRO01 YRBK 171230\r\nAAXX 17121\r\n"
                 "15108 01/92 92514 11028=\r\n"
                 "15090 NIL 92514 11028 21028 37901 48315 50001=\r\n");
    // The progress object is detached before it goes out of scope, so the decoder keeps no pointer
    // to it.
    h.Decoder().SetProgress(nullptr);
    EXPECT_EQ(progress.countries.Items(), (std::vector<std::string>{"Germany", "Romania"}));
    // Ships and buoys are listed with their position, land stations by name only.
    EXPECT_EQ(progress.stations.Items(),
              (std::vector<std::string>{"DBBH [54.30N 006.30W]", "DBBH [54.30N 006.30W]",
                                        "62001 [45.18N 012.18E]", "Ceahlau Toaca"}));
    EXPECT_EQ(h.Count(), 4);
    // The labels hold the last report handled: Iasi, day 17 and time 12:30 from the heading
    // 171230. The counts are two listed countries and four stored messages.
    EXPECT_EQ(progress.labels[static_cast<int>(DecodeLabel::WMO)], "Iasi");
    EXPECT_EQ(progress.labels[static_cast<int>(DecodeLabel::Day)], "17");
    EXPECT_EQ(progress.labels[static_cast<int>(DecodeLabel::Time)], "12:30");
    EXPECT_EQ(progress.labels[static_cast<int>(DecodeLabel::CountryNum)], "2");
    EXPECT_EQ(progress.labels[static_cast<int>(DecodeLabel::MsgNum)], "4");
    // ShowReport is called once per report, five in all, including the NIL report that is not
    // stored.
    EXPECT_EQ(progress.shown, 5);
}

// A report whose iRixhVV no station can send is rejected like a NIL report: its text goes to
// the reject file and its station line leaves the list.
TEST(SynopDecoder, ImpossibleIndicatorsGroupIsRejected)
{
    SynopHarness h;
    RecordingProgress progress;
    h.Decoder().SetProgress(&progress);
    h.DecodeText("rejects.txt",
                 "SMRO01 YRBK 171200\r\nAAXX 17121\r\n"
                 "15108 01/92 92514 11028 21028=\r\n"
                 "15090 81597 71702 10057=\r\n"
                 "15090 NIL=\r\n"
                 "15090 01597 71702 10057=\r\n");
    h.Decoder().SetProgress(nullptr);
    ASSERT_EQ(h.Count(), 2);
    // Both rejects are written in file order. Neither rejected Iasi report leaves a line in the
    // station list; only the stored one does.
    EXPECT_EQ(h.RejectText(), "SMRO01 YRBK 171200 AAXX 17121 15090 81597 71702 10057=\r\n"
                              "SMRO01 YRBK 171200 AAXX 17121 15090 NIL=\r\n");
    EXPECT_EQ(progress.stations.Items(), (std::vector<std::string>{"Ceahlau Toaca", "Iasi"}));
    EXPECT_EQ(h.Decoder().Stats().Rejected, 2);
    EXPECT_EQ(RejectReasons(h.Decoder().Stats()),
              (RejectCounts{{RejectReason::NoInformation, 1}, {RejectReason::ImpossibleIrIxhVV, 1}}));
    const std::vector<std::string> log = h.Log();
    EXPECT_TRUE(Contains(log, "Wrong iRixhVV group. - Line: 4 - Item: 81597")) << log.size();
}

}  // namespace

namespace {

// Broken input never stops a run: every message ends stored, rejected or dropped.
TEST(SynopDecoder, BrokenReportsAreStoredRejectedOrDropped)
{
    // These reports are built to break parsing: slashes, lone digits, overlong groups, section
    // indicators in odd places, bytes outside ASCII and control bytes.
    const std::vector<std::string> land = {
        "15108 ///// ///// ///// ///// ///// /////",
        "15108 / / / / / / / /",
        "15108 41598 82712 1 2 3 4 5 6 7 8 9 0",
        "15108 41598 82712 99999999999999999999 49999999 4 5////// 6X 7// 8 9",
        "15108 41598 82712 333 8 8 8 8 8 8 81/// 9 6 7 4 2 1 0",
        "15108 41598 82712 222 333 444 555 222 333",
        "15108 4159\xC3\xA9 827\xFF 10081 \x01\x02\x03 333 \xE2\x82\xAC",
    };
    const std::vector<std::string> sea = {
        "DBBH 14124 99545 70065 222 ICE",
        "DBBH 14124 99545 70065 41598 82712 555 1 2 3 4 6 123456 1234567 12345",
        "DBBH / / / / / / / /",
        "DBBH 14124 9 7 41598 82712 10081 22200 0 1 2 3 4 5 6 7 8 ICE 1",
        "12 14124 99545 A0065 41598 82712 10081",
        "A 1 2 3 4 5 6 7 8 9",
    };
    SynopHarness h;
    // The cap is raised above the harness's 100 so the many messages below are not cut short.
    h.Decoder().SetMaxMessages(1000);
    for (const std::string& report : land) {
        SCOPED_TRACE(report);
        // Only the totals after the file run are checked, so each line's own result is ignored.
        h.DecodeLine(Land(report));
    }
    for (const std::string& report : sea) {
        SCOPED_TRACE(report);
        h.DecodeLine(Sea(report));
    }
    h.DecodeLine("SMRO01 YRBK 1 AAXX 1 2 3 4 5 6=");
    h.DecodeLine("SMRO01 YRBK 171200 AAXX AAXX AAXX AAXX AAXX AAXX AAXX=");

    // The same reports in bulletins, each also cut after every third character.
    auto bulletin = [](const char* heading, const std::vector<std::string>& reports) {
        std::string text = heading;
        for (const std::string& report : reports) {
            text += report + "=\r\n";
            // Each report appears whole and then cut at lengths 1, 4, 7 and so on, each piece
            // ended with "=". For example, "A 1 2 3 4 5 6 7 8 9" also gives "A=", "A 1 =" and "A 1
            // 2 3=".
            for (size_t cut = 1; cut < report.size(); cut += 3)
                text += report.substr(0, cut) + "=\r\n";
        }
        return text;
    };
    h.DecodeText("broken.txt", bulletin("SMRO01 YRBK 171200\r\nAAXX 17121\r\n", land)
                                   + bulletin("SMVX21 EGRR 141200\r\nBBXX\r\n", sea));
    const DecodeStats& stats = h.Decoder().Stats();
    EXPECT_GT(stats.MessagesRead, 150);
    EXPECT_EQ(stats.Failed, 0);
    // The three outcomes must add up to every message read, and the table must hold exactly the
    // stored ones.
    EXPECT_EQ(stats.Stored + stats.Rejected + stats.Filtered, stats.MessagesRead);
    EXPECT_GT(stats.Stored, 80);
    EXPECT_EQ(h.Count(), stats.Stored);
}

}  // namespace
