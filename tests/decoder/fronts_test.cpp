// The fronts bulletin into the Fronts table.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/DBUtility.h"
#include "decoder/FrontsDecoder.h"
#include "decoder/MeteoDecode.h"
#include "decoder/records/ResultTables.h"
#include "support/LogText.h"
#include "support/ProgramFolder.h"

namespace {

using testsupport::ProgramFolder;

// One row of the Fronts table as the tests compare it, with the type as an integer and the other
// columns as text.
struct FrontRow {
    int64_t type;
    std::string pressure;
    std::string lat;
    std::string lon;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors of rows.
    bool operator==(const FrontRow&) const = default;
};

// gtest finds this by argument-dependent lookup, so a failing comparison prints each row's fields
// instead of raw bytes.
void PrintTo(const FrontRow& row, std::ostream* out)
{
    *out << "{" << row.type << ", '" << row.pressure << "', '" << row.lat << "', '" << row.lon << "'}";
}

// Reads every Fronts row in RecNum order on a connection of its own. When stamps is given, it also
// collects "Validity/MsgTime" for each row.
std::vector<FrontRow> Rows(const std::string& database, std::vector<std::string>* stamps = nullptr)
{
    DBUtility db;
    db.ConnectDatabase(database);
    Recordset rs;
    // Ordering by RecNum gives the rows in the order they were written, which the tests compare
    // with the order of the bulletin.
    db.OpenRecord("select * from Fronts order by RecNum", rs);
    std::vector<FrontRow> rows;
    for (; !rs.EndOfFile(); db.MoveNextRecord(rs)) {
        rows.push_back({rs.Field("Type").ToInteger(), rs.Field("Pressure").ToText(), rs.Field("Lat").ToText(),
                        rs.Field("Long").ToText()});
        if (stamps != nullptr)
            stamps->push_back(rs.Field("Validity").ToText() + "/" + rs.Field("MsgTime").ToText());
    }
    return rows;
}

std::string Bulletin(const std::string& body)
{
    // Frames a body the way it is sent: SOH, a channel number, the ASUS1 heading of day-time
    // 281943, CODSUS and VALID 281800Z, every line ended by CR CR LF, and closed by "$$".
    return "\x01\r\r\n123\r\r\nASUS1 KWBC 281943\r\r\nCODSUS\r\r\nVALID 281800Z\r\r\n" + body + "\r\r\n$$\r\r\n";
}

TEST(Fronts, GroupsBecomeRowsInBulletinOrder)
{
    struct Case {
        const char* body;
        std::vector<FrontRow> rows;
    };
    // The types are 0 for HIGHS, 1 for LOWS, 2 for STNRY, 3 for OCFNT, 5 for TROF, 6 for COLD and
    // 7 for WARM, with -1 for each further point of a front. Seven-digit groups are in tenths and
    // are rounded: 3961069 gives 39.6 and 106.9, so 40 and 107. 0041805 gives longitude 180.5,
    // which is off the globe, so its position is empty. A three-digit group keeps only the row's
    // type.
    const Case cases[] = {
        {"HIGHS 1030 45123", {{0, "1030", "45", "123"}}},
        {"HIGHS 1030 4512345", {{0, "1030", "", ""}}},  // 45.1N 234.5: off the globe
        {"HIGHS 1022 3961069 LOWS 998 3750773", {{0, "1022", "40", "107"}, {1, "998", "38", "77"}}},  // tenths
        {"COLD 0050005 0041800 0041805", {{6, "", "01", "01"}, {-1, "", "00", "180"}, {-1, "", "", ""}}},
        // A centre without its pressure: a five- or seven-digit group is no pressure.
        {"LOWS 1015 5482 61108 1018 66105 6071080",
         {{1, "1015", "54", "82"}, {1, "", "61", "108"}, {1, "1018", "66", "105"}, {1, "", "61", "108"}}},
        {"LOWS 998 5012", {{1, "998", "50", "12"}}},
        {"COLD 45123 46120 47118", {{6, "", "45", "123"}, {-1, "", "46", "120"}, {-1, "", "47", "118"}}},
        {"COLD WK 45123 46120", {{6, "", "45", "123"}, {-1, "", "46", "120"}}},
        {"1012 40100", {{0, "1012", "40", "100"}}},  // before any keyword: a high
        {"TROF 451", {{5, "", "", ""}}},
        {"HIGHS 1030 45123 WARM 40080 41082 LOWS 990 50090 STNRY 30100\r\r\n31102 OCFNT 60010",
         {{0, "1030", "45", "123"}, {7, "", "40", "080"}, {-1, "", "41", "082"}, {1, "990", "50", "090"},
          {2, "", "30", "100"}, {-1, "", "31", "102"}, {3, "", "60", "010"}}},
    };
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        DiagnosticList().Clear();
        decoder.DecodeFile(folder.Write("fronts.txt", Bulletin(c.body)));
        // The table holds only this bulletin's rows, so each run replaces the rows of the previous
        // case.
        EXPECT_EQ(Rows(folder.Database()), c.rows);
        EXPECT_TRUE(testlog::Logged("Fronts Database Updated!"));
        // A whole fronts bulletin counts as one stored message, however many rows it writes.
        EXPECT_EQ(decoder.Stats().Stored, 1);
    }
}

TEST(Fronts, HeadingGroupsGiveValidityAndTime)
{
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    // The validity comes from the group on the CODSUS line and the message time from the heading's
    // day-time.
    decoder.DecodeFile(folder.Write("fronts.txt", "ASUS1 KWBC 281943\r\nCODSUS SFC 281800Z\r\nHIGHS 1030 45123\r\nNNNN\r\n"));
    std::vector<std::string> stamps;
    Rows(folder.Database(), &stamps);
    EXPECT_EQ(stamps, std::vector<std::string>{"281800/281943"});
}

// The bulletin as sent: a TTAAii heading, lines of plain text (with numbers) before "VALID".
TEST(Fronts, HeadingWithPlainTextBeforeTheValidity)
{
    // The plain-text line with its numbers lies between CODSUS and VALID and must not be read as
    // position groups. VALID 062818Z gives a validity of 062818.
    const std::string text = "CODSUS\r\n \r\nCODED SURFACE FRONTAL POSITIONS\r\n342 PM EDT MON JUN 28 2021\r\n"
                             " \r\nVALID 062818Z\r\n";
    struct Case {
        const char* heading;
        const char* groups;
    };
    // Both cases must give the same rows. 3877 gives 38 and 77, while 3750773 gives 37.5 and 77.3,
    // rounded to 38 and 77. Likewise 3920781 gives 39.2 and 78.1, so 39 and 78.
    const Case cases[] = {
        {"ASUS01 KWBC 281943", "HIGHS 1022 40107\r\nCOLD WK 3877 3978\r\n"},
        {"ASUS02 KWBC 281943", "HIGHS 1022 3961069\r\nCOLD WK 3750773 3920781\r\n"},
    };
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        // A leading channel number line and a blank line after "$$" frame the bulletin.
        decoder.DecodeFile(folder.Write("fronts.txt", std::string("663 \r\n") + c.heading + "\r\n" + text + c.groups +
                                                          " \r\n$$\r\n\r\n"));
        std::vector<std::string> stamps;
        EXPECT_EQ(Rows(folder.Database(), &stamps),
                  (std::vector<FrontRow>{{0, "1022", "40", "107"}, {6, "", "38", "77"}, {-1, "", "39", "78"}}));
        // The validity comes from VALID, not from the heading; the message time still comes from
        // the heading.
        EXPECT_EQ(stamps.front(), "062818/281943");
        EXPECT_EQ(decoder.Stats().Stored, 1);
    }
}

TEST(Fronts, LaterFramingLinesAndRunsDoNotAddRowsAgain)
{
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    // NNNN and ETX come after "$$", so the framing after the end of the groups must not add rows.
    const std::string bulletin = Bulletin("COLD 45123 46120") + "NNNN\r\n\x03\r\n";
    decoder.DecodeFile(folder.Write("fronts.txt", bulletin));
    decoder.DecodeFile(folder.Write("fronts.txt", bulletin));
    // Two runs of the same bulletin leave its two rows once, because each bulletin replaces the
    // table.
    EXPECT_EQ(Rows(folder.Database()).size(), 2u);
    EXPECT_EQ(SynopCount + MetarCount, 0);

    // Empties the table outside any decoding run.
    decoder.ResetFrontsTable();
    EXPECT_TRUE(Rows(folder.Database()).empty());
}

TEST(Fronts, TypedBulletinUpdatesTheTableAndOpensNoSheet)
{
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    testsupport::RecordingSheets sheets;
    hooks::SetSheets(&sheets);
    // A typed fronts bulletin is stored (false) through the same path as a file one.
    EXPECT_FALSE(decoder.DecodeLine("ASUS1 KWBC 281943 CODSUS SFC 281800Z HIGHS 1030 45123 COLD 40100 41102="));
    EXPECT_EQ(Rows(folder.Database()),
              (std::vector<FrontRow>{{0, "1030", "45", "123"}, {6, "", "40", "100"}, {-1, "", "41", "102"}}));
    // Fronts rows have no sheet, so neither the SYNOP nor the METAR sheet opens.
    EXPECT_TRUE(sheets.synop.empty() && sheets.metar.empty());
    EXPECT_FALSE(testlog::Logged("Wrong Message."));
}

TEST(Fronts, CentreWithoutPositionKeepsTheRowsBefore)
{
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    // HIGHS 1030 has no position group after it, so the bulletin fails at its end.
    decoder.DecodeFile(folder.Write("fronts.txt", Bulletin("COLD 45123 HIGHS 1030")));
    EXPECT_EQ(Rows(folder.Database()), (std::vector<FrontRow>{{6, "", "45", "123"}}));
    EXPECT_FALSE(testlog::Logged("Fronts Database Updated!"));
    bool failure = false;
    for (const std::string& line : testlog::Texts())
        failure = failure || line.ends_with("; Line: 7");  // the "$$" line
    EXPECT_TRUE(failure);
}

TEST(Fronts, WithoutTableNothingIsStored)
{
    ProgramFolder folder;
    {
        DBUtility db;
        db.ConnectDatabase(folder.Database());
        // Drops the table on a separate connection before the decoder is built.
        db.Query("drop table Fronts");
    }
    MeteoDecode decoder(folder.Database());
    decoder.DecodeFile(folder.Write("fronts.txt", Bulletin("HIGHS 1030 45123")));
    EXPECT_FALSE(testlog::Logged("Fronts Database Updated!"));
    // The missing table counts as a failed message, not as a rejected one.
    EXPECT_EQ(decoder.Stats().Failed, 1);
}

}  // namespace

namespace {

// Counts Fronts rows on a connection of its own and returns -1 if the query gives no row. The
// where text is appended as it is, so it must begin with a space.
int64_t FrontsCount(const std::string& database, const std::string& where = "")
{
    DBUtility db;
    db.ConnectDatabase(database);
    Statement count = db.Prepare("select count(*) from Fronts" + where);
    return count.Step() ? count.Integer(0) : -1;
}

}  // namespace

// A bulletin holds at most what a real one could: fronts, points per front and centres past
// the limits are dropped and logged, so no bulletin grows the station database without end.
TEST(Fronts, RowsPastTheLimitsAreDroppedAndLogged)
{
    ProgramFolder folder;
    // 150 is past every limit, so centres, fronts and the points of each kept front are all
    // dropped.
    const int over = 150;
    std::string body = "HIGHS";
    // Each centre is a pressure followed by a five-digit position.
    for (int centre = 0; centre < over; ++centre)
        body += " 1030 45123";
    for (int front = 0; front < over; ++front) {
        body += "\r\r\nCOLD";
        // Each front goes on its own line, with positions 45120 to 45129 in turn, all on the
        // globe.
        for (int point = 0; point < over; ++point)
            body += " 4512" + std::to_string(point % 10);
    }
    MeteoDecode decoder(folder.Database());
    decoder.DecodeFile(folder.Write("fronts.txt", Bulletin(body)));
    // The first point of each front is its type-6 row, so -1 rows count the kept fronts times the
    // kept points minus one.
    EXPECT_EQ(FrontsCount(folder.Database(), " where Type = 0"), FrontsDecoder::kMaxCentres);
    EXPECT_EQ(FrontsCount(folder.Database(), " where Type = 6"), FrontsDecoder::kMaxFronts);
    EXPECT_EQ(FrontsCount(folder.Database(), " where Type = -1"),
              FrontsDecoder::kMaxFronts * (FrontsDecoder::kMaxPointsPerFront - 1));
    // With 150 of each and 50 of each dropped, the test passes only with both limits at 100.
    // Points are counted only for the kept fronts, not for the dropped ones.
    EXPECT_TRUE(testlog::Logged("Fronts past the limits dropped: 50 centres, 50 fronts, " +
                                      std::to_string(FrontsDecoder::kMaxFronts * (over - FrontsDecoder::kMaxPointsPerFront)) +
                                      " points"));
    EXPECT_TRUE(testlog::Logged("Fronts Database Updated!"));
}

// Emptying a table that once held a huge bulletin gives the file's room back.
TEST(Fronts, EmptyingTheTableShrinksTheFile)
{
    ProgramFolder folder;
    // The size of the freshly made database, which is the baseline for both checks.
    const auto sizeBefore = std::filesystem::file_size(folder.Database());
    {
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase(folder.Database()));
        // The recursive query inserts 200 000 rows in one statement, which grows the file by more
        // than 4 MB.
        ASSERT_EQ(db.Query("with recursive n(i) as (select 1 union all select i + 1 from n where i < 200000) "
                           "insert into Fronts (Type, RecNum, Validity, MsgTime, Lat, Long) "
                           "select -1, i, '281800', '281943', '45', '123' from n"),
                  0);
        // Moves the write-ahead log into the database file and empties it, so the file size shows
        // the rows.
        ASSERT_EQ(db.Query("pragma wal_checkpoint(truncate)"), 0);
    }
    ASSERT_GT(std::filesystem::file_size(folder.Database()), sizeBefore + 4'000'000);
    MeteoDecode decoder(folder.Database());
    // Emptying the table must also give the pages back to the file system, not just delete the
    // rows.
    decoder.ResetFrontsTable();
    EXPECT_EQ(FrontsCount(folder.Database()), 0);
    EXPECT_LT(std::filesystem::file_size(folder.Database()), sizeBefore + 100'000);
}

namespace {

// The table as one read sees it: rows per MsgTime.
std::map<std::string, int64_t> RowsPerBulletin(DBUtility& db)
{
    // One statement, so all the counts come from a single read.
    Statement query = db.Prepare("select MsgTime, count(*) from Fronts group by MsgTime");
    std::map<std::string, int64_t> counts;
    while (query.Step())
        counts[std::string(query.Text(0))] = query.Integer(1);
    return counts;
}

std::string BulletinAt(const std::string& time, const std::string& body)
{
    // A bulletin with no SOH framing, whose MsgTime is the given day-time, so rows from two
    // bulletins can be told apart.
    return "ASUS1 KWBC " + time + "\r\nCODSUS\r\nVALID 281800Z\r\n" + body + "\r\nNNNN\r\n";
}

}  // namespace

// A look-up of a METAR run leaves its statement on a row; after another connection wrote, the
// next fronts bulletin still replaces the table instead of failing row by row as locked.
TEST(Fronts, AnUpdateAfterLookUpsAndAnotherWriterReplacesTheRows)
{
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    // The METAR run that follows uses the station look-ups between two fronts runs.
    decoder.DecodeFile(folder.Write("fronts.txt", Bulletin("HIGHS 1030 45123")));
    decoder.DecodeFile(folder.Write("metar.txt", "SAIT31 LIIB 121150\r\nMETAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015=\r\n"
                                                 "METAR LIML 121150Z 24010KT 9999 FEW030 15/10 Q1015=\r\n"));
    ASSERT_EQ(decoder.Stats().Stored, 2);
    {
        DBUtility other;
        ASSERT_TRUE(other.ConnectDatabase(folder.Database()));
        // A write by another connection after the look-ups; the next fronts run must not find the
        // table locked by its own open read.
        ASSERT_EQ(other.Query("update ShipCountry set Country = 'Country B' where StartIndex = 4259840"), 0);
    }
    DiagnosticList().Clear();
    decoder.DecodeFile(folder.Write("fronts.txt", Bulletin("COLD 40100 41102")));
    EXPECT_EQ(Rows(folder.Database()), (std::vector<FrontRow>{{6, "", "40", "100"}, {-1, "", "41", "102"}}));
    EXPECT_TRUE(testlog::Logged("Fronts Database Updated!"));
    // Checks that no log line mentions a lock, besides checking that the update was logged.
    EXPECT_FALSE(testlog::LoggedWith("locked")) << testlog::Whole();
}

// Decoding ends with no read of the station look-ups left open: another connection's write can
// be checkpointed whole right after a run, a typed message's as well as a file's.
TEST(Fronts, ADecodingRunLeavesNoReadOpen)
{
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    const std::string metar = "METAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015=";
    // The file run and the typed run are checked in turn, on the same decoder.
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "file");
        if (typed)
            decoder.DecodeLine(metar);
        else
            decoder.DecodeFile(folder.Write("metar.txt", "SAIT31 LIIB 121150\r\n" + metar + "\r\n"));
        ASSERT_EQ(decoder.Stats().Stored, 1);
        DBUtility other;
        ASSERT_TRUE(other.ConnectDatabase(folder.Database()));
        ASSERT_EQ(other.Query("update ShipCountry set Country = 'Country B' where StartIndex = 4259840"), 0);
        // In SQLite the first column of wal_checkpoint is 1 when a reader blocked the checkpoint
        // and 0 when it finished.
        Statement checkpoint = other.Prepare("pragma wal_checkpoint(truncate)");
        ASSERT_TRUE(checkpoint.Step());
        EXPECT_EQ(checkpoint.Integer(0), 0) << "a reader of the decoder blocked the checkpoint";
    }
}

// Another run that holds the table for seconds (many times what a run of the largest bulletin
// holds it on a loaded machine): the update waits for it rather than give up.
TEST(Fronts, AnUpdateWaitsForAnotherRunThatHoldsTheTableForSeconds)
{
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    DBUtility other;
    ASSERT_TRUE(other.ConnectDatabase(folder.Database()));
    // Holds the write lock from now until the commit.
    ASSERT_TRUE(other.BeginImmediate(0));
    ASSERT_EQ(other.Query("delete from Fronts"), 0);
    // Commits only after six seconds, so the decoder's update must wait at least that long.
    std::thread commit([&other] {
        std::this_thread::sleep_for(std::chrono::seconds(6));
        other.CommitTrans();
    });
    DiagnosticList().Clear();
    decoder.DecodeFile(folder.Write("fronts.txt", Bulletin("HIGHS 1030 45123")));
    commit.join();
    // The thread is joined first, so the check is made after the other writer has committed.
    EXPECT_EQ(decoder.Stats().Failed, 0) << testlog::Whole();
    EXPECT_EQ(Rows(folder.Database()), (std::vector<FrontRow>{{0, "1030", "45", "123"}}));
}

// A write that fails inside the bulletin is reported and leaves the old bulletin whole.
TEST(Fronts, AFailedUpdateKeepsTheOldRows)
{
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    decoder.DecodeFile(folder.Write("fronts.txt", Bulletin("HIGHS 1030 45123 LOWS 998 50100")));
    {
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase(folder.Database()));
        // The trigger aborts the second row of the new bulletin with a message that is passed on
        // to the log.
        ASSERT_EQ(db.Query("create trigger full_disk before insert on Fronts when new.RecNum = 2 "
                           "begin select raise(abort, 'disk full'); end"),
                  0);
    }
    DiagnosticList().Clear();
    // Three rows, so the first insert succeeds and the second fails.
    decoder.DecodeFile(folder.Write("fronts.txt", Bulletin("COLD 40100 41102 42104")));
    // The first new row must have been undone with the others, so the update is all or nothing.
    EXPECT_EQ(Rows(folder.Database()), (std::vector<FrontRow>{{0, "1030", "45", "123"}, {1, "998", "50", "100"}}));
    EXPECT_FALSE(testlog::Logged("Fronts Database Updated!"));
    EXPECT_TRUE(testlog::LoggedWith("Fronts Database not updated: disk full")) << testlog::Whole();
    EXPECT_EQ(decoder.Stats().Failed, 1);
}

// Two programs decode fronts bulletins at the same time, again and again: every read of the
// table, while they run and after, finds exactly one whole bulletin.
TEST(Fronts, TwoProcessesDecodingAtOnceLeaveOneBulletin)
{
    ProgramFolder folder;
    // Bulletins of some size, so that each write takes a while.
    std::string front = "COLD";
    // 99 points make one front 99 rows: a type-6 row and 98 rows of -1.
    for (int point = 0; point < 99; ++point)
        front += " 4012" + std::to_string(point % 10);
    std::string body;
    for (int fronts = 0; fronts < 20; ++fronts)
        body += front + "\r\n";
    // 20 fronts of 99 rows, plus one high in a.txt and two lows in b.txt, give 1981 and 1982 rows.
    const std::vector<std::pair<std::string, int64_t>> bulletins = {{"281943", 20 * 99 + 1}, {"282043", 20 * 99 + 2}};
    const std::string files[] = {folder.Write("a.txt", BulletinAt("281943", body + "HIGHS 1030 45123")),
                                 folder.Write("b.txt", BulletinAt("282043", body + "LOWS 998 50100 1002 51100"))};
    {
        // Writes a's rows before the children start, so the first read already finds one whole
        // bulletin. The scope closes the decoder before fork.
        MeteoDecode decoder(folder.Database());
        decoder.DecodeFile(files[0]);
    }
    constexpr int kRounds = 40;
    // Both start at the same moment.
    const auto start = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    std::vector<pid_t> children;
    std::vector<int> reasons;  // the read ends of pipes on which a child says why a decode failed
    for (const std::string& file : files) {
        int reason[2];
        ASSERT_EQ(::pipe(reason), 0);
        // Each child is a separate process with its own database connection, made after fork.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child decodes its own file again and again.
        if (pid == 0) {
            ::close(reason[0]);
            std::string why;
            try {
                MeteoDecode decoder(folder.Database());
                // Both children wait for the same moment, so their runs overlap from the first
                // round.
                std::this_thread::sleep_until(start);
                for (int round = 0; round < kRounds; ++round) {
                    DiagnosticList().Clear();
                    decoder.DecodeFile(file);
                    // Only the first failure is kept, together with the log of that round.
                    if (decoder.Stats().Failed > 0 && why.empty())
                        why = "round " + std::to_string(round) + " of " + file + ":\n" +
                              testlog::Whole();
                }
            } catch (const std::exception& error) {
                // Out of the child: the test framework must not go on in it.
                why += std::string("exception: ") + error.what();
            }
            // The parent reads only after the child has ended, so the text must fit the pipe
            // without blocking the write.
            why.resize(std::min<size_t>(why.size(), 4000));  // within the pipe's buffer
            // An empty text writes 0 bytes, which still counts as said.
            const bool said =
                ::write(reason[1], why.data(), why.size()) == static_cast<ssize_t>(why.size());
            ::_exit(why.empty() && said ? 0 : 1);
        }
        ::close(reason[1]);
        // The write end was closed in the parent, so a read of the pipe reaches end of file once
        // the child is gone.
        children.push_back(pid);
        reasons.push_back(reason[0]);
    }
    DBUtility db;
    ASSERT_TRUE(db.ConnectDatabase(folder.Database()));
    int reads = 0;
    std::vector<std::string> wrong;
    // One read is whole when it finds a single MsgTime with that bulletin's full row count;
    // anything else is recorded as it was seen.
    auto check = [&] {
        const std::map<std::string, int64_t> seen = RowsPerBulletin(db);
        ++reads;
        bool whole = seen.size() == 1;
        // A MsgTime that belongs to neither bulletin still fails because of the size check above.
        for (const auto& [time, count] : bulletins)
            whole = whole && (!seen.contains(time) || seen.at(time) == count);
        if (!whole) {
            std::string text;
            for (const auto& [time, count] : seen)
                text += time + ":" + std::to_string(count) + " ";
            wrong.push_back(text.empty() ? "empty" : text);
        }
    };
    // Reads the table, then collects any child that has ended, until both have. WNOHANG keeps the
    // reads going while the children run.
    for (size_t done = 0; done < children.size();) {
        check();
        done = 0;
        for (size_t index = 0; index < children.size(); ++index) {
            pid_t& child = children[index];
            int status = 0;
            if (child > 0 && ::waitpid(child, &status, WNOHANG) == child) {
                std::string why;
                char buffer[512];
                // Reads everything the child wrote until end of file.
                for (ssize_t got = 0; (got = ::read(reasons[index], buffer, sizeof buffer)) > 0;)
                    why.append(buffer, static_cast<size_t>(got));
                ::close(reasons[index]);
                // A child that was killed by a signal is shown with that signal.
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                    << "a decode failed"
                    << (WIFSIGNALED(status) ? ", signal " + std::to_string(WTERMSIG(status))
                                            : std::string())
                    << ", " << why;
                // Zero marks the child as collected, so waitpid is not called on it again.
                child = 0;
            }
            done += child == 0 ? 1 : 0;
        }
        // A short pause between reads keeps the parent from racing the children for the database.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One more read after both children have ended: the table must still hold one whole bulletin.
    check();
    // The message is only built when the check fails, so front() is called only when wrong is not
    // empty.
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << reads << " reads, e.g. " << wrong.front();
}
