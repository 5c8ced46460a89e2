/*
 * Tests the database layer on a real file. Each DatabaseTest starts from an empty file in a fresh
 * folder, runs the shipped schema script inside one transaction and switches the journal to WAL,
 * so every case begins with the empty tables of the real schema. The cases drive DBUtility's
 * recordset calls (open, move, add, edit, update, delete), prepared statements, transactions
 * across two connections and the refusal of files that cannot be opened. They check each result
 * against the diagnostic list and the message sink that hooks::SetMessages installs. DbValue
 * conversions are checked on their own, and MakeDatabaseTest runs the database-making tool as a
 * child process and inspects the file it leaves.
 */
#include "core/DBUtility.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "core/DatabaseScript.h"
#include "core/Hooks.h"
#include "core/LogList.h"
#include "core/TextList.h"
#include "support/LogText.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// A station database made from the shipped schema in a temporary folder.
class DatabaseTest : public ::testing::Test {
protected:
    // The sink is installed and the diagnostic list cleared before the connect, so any message or
    // log line counted later comes from the test itself; a failed schema run prints the whole log
    // to show which statement broke.
    void SetUp() override
    {
        mFolder = testfiles::FreshTestFolder("nimbrix-db");
        mPath = (mFolder / "ICAOData.db").string();
        std::ofstream(mPath, std::ios::binary).flush();  // an empty file is an empty database
        hooks::SetMessages(&mSink);
        DiagnosticList().Clear();
        ASSERT_TRUE(mDb.ConnectDatabase(mPath));
        // Query returns 0 on success, which is how every assertion in this file reads it; the
        // script and its rows are committed as one transaction.
        ASSERT_TRUE(mDb.BeginTrans());
        ASSERT_EQ(mDb.Query(testfiles::ReadWholeFile(fs::path(NIMBRIX_SOURCE_DIR) / "data" / "ICAOData.sql")), 0)
            << testlog::Whole();
        ASSERT_TRUE(mDb.CommitTrans());
        // WAL lets a reader run while another connection holds an open write transaction, which
        // TwoConnectionsSeeEachOthersWrites relies on.
        ASSERT_EQ(mDb.Query("pragma journal_mode = wal"), 0);
    }
    void TearDown() override
    {
        // The sink is a fixture member, so it is unset here, before the fixture that owns it is
        // destroyed.
        hooks::SetMessages(nullptr);
        DiagnosticList().Clear();
        fs::remove_all(mFolder);
    }

    // Adds one MeteoStations row through the recordset path: AddNewRecord, fields set by name,
    // then UpdateRecord, which must return 0. A default DbValue leaves StationHT Null. The db
    // parameter lets a test write through a second connection. Because this helper returns void, a
    // failed ASSERT leaves only the helper, and the calling test goes on.
    void AddStation(DBUtility& db, const std::string& station, const std::string& icao, int wmo,
                    DbValue height = {})
    {
        Recordset rs;
        db.OpenRecord("select * from MeteoStations", rs);
        db.AddNewRecord(rs);
        rs.SetField("Station", station);
        rs.SetField("IcaoName", icao);
        rs.SetField("WMOIndex", wmo);
        rs.SetField("Country", "Italy");
        rs.SetField("StationHT", std::move(height));
        ASSERT_EQ(db.UpdateRecord(rs), 0) << testlog::Whole();
    }

    fs::path mFolder;
    std::string mPath;
    // Records each message shown, with its style and text, so tests can count and compare them.
    RecordingMessageSink mSink;
    // The fixture's own connection, left open and filled by SetUp.
    DBUtility mDb;
};

// Quotes of both kinds survive a round trip when the text is passed as a bound value. A column
// lookup ignores case, and an unknown column reads as Null rather than failing.
TEST_F(DatabaseTest, StoredRowsReadBackWithNullsNumbersAndQuotes)
{
    AddStation(mDb, "O'Hare \"Intl\"", "KORD", 72530, 201.5);
    AddStation(mDb, "Milano/Linate", "LIML", 16080);
    Recordset rs;
    mDb.OpenRecord("select * from MeteoStations where Station = ?", {"O'Hare \"Intl\""}, rs);
    ASSERT_TRUE(rs.IsOpen());
    ASSERT_FALSE(rs.EndOfFile());
    EXPECT_EQ(rs.Field("IcaoName").ToText(), "KORD");
    EXPECT_EQ(rs.Field("wmoindex").ToInteger(), 72530);  // column names ignore case
    EXPECT_DOUBLE_EQ(rs.Field("StationHT").ToNumber(), 201.5);
    EXPECT_TRUE(rs.Field("State").IsNull());
    EXPECT_TRUE(rs.Field("NoSuchColumn").IsNull());
    // Only one row matches, so a single move sets EndOfFile.
    mDb.MoveNextRecord(rs);
    EXPECT_TRUE(rs.EndOfFile());

    // Texts compare without regard to case, like the old engine.
    mDb.OpenRecord("select Station from MeteoStations where IcaoName = ?", {"liml"}, rs);
    ASSERT_FALSE(rs.EndOfFile());
    EXPECT_EQ(rs.Field("Station").ToText(), "Milano/Linate");
    EXPECT_TRUE(rs.Field("StationHT").IsNull());
}

// A failed OpenRecord leaves the recordset it was given untouched: a closed one stays closed and
// at its end, and an open one keeps its row. Each failure adds one diagnostic line and no message
// box.
TEST_F(DatabaseTest, FailedOpenLeavesTheRecordsetAsItWasAndLogs)
{
    Recordset unset;
    // The misspelt keyword makes the statement fail before any row is read.
    mDb.OpenRecord("select * form MeteoStations", unset);
    EXPECT_FALSE(unset.IsOpen());
    EXPECT_TRUE(unset.EndOfFile());

    AddStation(mDb, "Hilltop", "ABCD", 12345);
    Recordset open;
    mDb.OpenRecord("select * from MeteoStations", open);
    ASSERT_EQ(open.RecordCount(), 1);
    // Cleared so that the count of 3 at the end holds only the three failures below.
    DiagnosticList().Clear();
    const std::pair<const char*, DbParams> failures[] = {
        {"select * from NoSuchTable", {}},
        {"select * from MeteoStations where WMOIndex = ?", {}},            // parameter missing
        {"select * from MeteoStations where WMOIndex = ?", {1, 2}},        // one too many
    };
    for (const auto& [sql, params] : failures) {
        SCOPED_TRACE(sql);
        mDb.OpenRecord(sql, params, open);
        EXPECT_TRUE(open.IsOpen());
        EXPECT_EQ(open.Field("Station").ToText(), "Hilltop");
    }
    EXPECT_EQ(DiagnosticList().Count(), 3) << testlog::Whole();
    EXPECT_TRUE(mSink.messages.empty());  // record operations show nothing
}

// A missing file makes ConnectDatabase return false without creating the file, and it shows one
// Critical message: the kept ConnectError(), then ": ", then the path.
TEST_F(DatabaseTest, MissingFileShowsOneMessageAndCreatesNothing)
{
    DBUtility missing;
    const std::string path = (mFolder / "Nowhere.db").string();
    EXPECT_FALSE(missing.ConnectDatabase(path));
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(mSink.messages.size(), 1u);
    EXPECT_EQ(mSink.messages[0].style, MsgBoxStyle::Critical);
    EXPECT_FALSE(mSink.messages[0].text.empty());
    // The reason shown is the one the object keeps.
    EXPECT_EQ(mSink.messages[0].text, missing.ConnectError() + ": " + path);

    // The object stays usable but finds nothing.
    Recordset rs;
    missing.OpenRecord("select * from MeteoStations", rs);
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_NE(missing.Query("delete from Fronts"), 0);
    EXPECT_FALSE(missing.Prepare("select 1").IsValid());
    // None of the calls on the unconnected object added a second message.
    EXPECT_EQ(mSink.messages.size(), 1u);

    // A file that is not a database is refused the same way.
    std::ofstream(mFolder / "text.db") << "not a database, just some text that is long enough";
    // This file exists, so the refusal comes from its content, and ConnectError then holds that
    // reason.
    EXPECT_FALSE(missing.ConnectDatabase((mFolder / "text.db").string()));
    EXPECT_EQ(mSink.messages.size(), 2u);
    EXPECT_EQ(missing.ConnectError(), "file is not a database");
}

// A failed reconnect keeps the earlier connection: the row added before is still found through the
// same object.
TEST_F(DatabaseTest, ReconnectingKeepsTheOldConnectionOnFailure)
{
    AddStation(mDb, "Hilltop", "ABCD", 12345);
    EXPECT_FALSE(mDb.ConnectDatabase((mFolder / "Nowhere.db").string()));
    Recordset rs;
    mDb.OpenRecord("select * from MeteoStations", rs);
    EXPECT_EQ(mDb.GetRecordCount(rs), 1);
}

// A FIFO at a name SQLite opens beside the database would hold the first read for ever (the
// journal's) or a write once its buffer is full; a link there would be written through. Each
// is refused before anything is opened, the database itself unharmed. An alarm ends the test
// program where a regression would wait.
TEST_F(DatabaseTest, CompanionsThatAreNoRegularFilesAreRefusedBeforeTheOpen)
{
    // This row is the proof at the end that the database survived every refusal.
    AddStation(mDb, "Hilltop", "ABCD", 12345);
    // Each companion name must be free before it is made, because mkfifo, create_symlink and
    // create_directory do not replace an existing entry.
    DBUtility::CloseAll();
    const fs::path outside = mFolder / "outside.txt";
    testfiles::WriteWholeFile(outside, "the user's own text");
    struct Kind {
        const char* name;
        void (*make)(const fs::path& at, const fs::path& outside);
    };
    // The link points at outside, whose text is compared after each attempt to show that nothing
    // was written through it.
    const Kind kinds[] = {
        {"a FIFO",
         [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"a link",
         [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside, at); }},
        {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
    };
    ::alarm(300);
    // Three suffixes times three kinds give nine refused connects.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(kind.name) + " at " + suffix);
            const fs::path companion = mPath + suffix;
            kind.make(companion, outside);
            DBUtility refused;
            EXPECT_FALSE(refused.ConnectDatabase(mPath));
            // The reason names the companion that was refused, not the database.
            EXPECT_EQ(refused.ConnectError(), companion.string() + ": not a regular file");
            // The same check guards DatabaseNeedsScript and CheckpointDatabase, so neither reaches
            // the file.
            EXPECT_FALSE(DatabaseNeedsScript(mPath));
            EXPECT_FALSE(DBUtility::CheckpointDatabase(mPath));
            EXPECT_EQ(testfiles::ReadWholeFile(outside), "the user's own text");
            // Removed before the next kind, so each attempt meets exactly one odd entry.
            fs::remove(companion);
        }
    }
    // Each refusal is shown once.
    ASSERT_EQ(mSink.messages.size(), 3u);
    EXPECT_EQ(mSink.messages[0].style, MsgBoxStyle::Critical);
    // The text has the same shape as for a missing file: the kept reason, ": ", then the database
    // path.
    EXPECT_EQ(mSink.messages[0].text, mPath + "-journal: not a regular file: " + mPath);
    // A FIFO at the database's own name.
    const fs::path fifo = mFolder / "Fifo.db";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    DBUtility refused;
    // A plain open of a FIFO waits for a writer, so the refusal has to come before any open.
    EXPECT_FALSE(refused.ConnectDatabase(fifo.string()));
    EXPECT_EQ(refused.ConnectError(), fifo.string() + ": not a regular file");
    ::alarm(0);

    // A fresh connection after every refusal still counts the single row added at the start.
    DBUtility db;
    ASSERT_TRUE(db.ConnectDatabase(mPath));
    Statement count = db.Prepare("select count(*) from MeteoStations");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Integer(0), 1);
}

// Each failing UpdateRecord returns a nonzero number and logs one line, three lines for three
// failures, one of them naming the NOT NULL constraint. No row is stored, so the count is 0.
TEST_F(DatabaseTest, UpdateRecordReturnsTheErrorNumberAndLogsTheText)
{
    ASSERT_EQ(mDb.Query("create table Checked (Code integer not null)"), 0);
    Recordset rs;
    mDb.OpenRecord("select * from Checked", rs);
    ASSERT_TRUE(rs.IsOpen());
    DiagnosticList().Clear();
    mDb.AddNewRecord(rs);
    // SetField takes an unknown name without complaint; the failure only shows at UpdateRecord.
    rs.SetField("Other", 1);  // no such column
    EXPECT_NE(mDb.UpdateRecord(rs), 0);
    mDb.AddNewRecord(rs);
    EXPECT_NE(mDb.UpdateRecord(rs), 0);  // Code may not be Null
    EXPECT_NE(mDb.UpdateRecord(rs), 0);  // no AddNew or Edit pending
    EXPECT_EQ(DiagnosticList().Count(), 3) << testlog::Whole();
    EXPECT_NE(testlog::Whole().find("NOT NULL"), std::string::npos) << testlog::Whole();
    EXPECT_EQ(mDb.GetRecordCount(rs), 0);

    // A read-only result (here: distinct rows) cannot take new records.
    mDb.OpenRecord("select distinct Country from MeteoStations", rs);
    mDb.AddNewRecord(rs);
    EXPECT_NE(mDb.UpdateRecord(rs), 0);
}

// Counting the rows does not move the current record. Moving past either end sets EndOfFile or
// BeginOfFile, and a record before the first reads every field as Null.
TEST_F(DatabaseTest, RecordCountAndMovesKeepTheCurrentRecord)
{
    Recordset rs;
    // An empty result is at both ends at once.
    mDb.OpenRecord("select * from Fronts", rs);
    EXPECT_EQ(mDb.GetRecordCount(rs), 0);
    EXPECT_TRUE(rs.EndOfFile());
    EXPECT_TRUE(rs.BeginOfFile());

    // 250 rows in one transaction: RecNum runs from 0 to 249, and Type cycles from 0 to 7 through
    // i % 8.
    ASSERT_TRUE(mDb.BeginTrans());
    for (int i = 0; i < 250; ++i)
        mDb.Query("insert into Fronts (Type, RecNum) values (?, ?)", {i % 8, i});
    ASSERT_TRUE(mDb.CommitTrans());

    // Ordered by RecNum, so position and value agree: two moves from RecNum 0 land on RecNum 2,
    // and the count of 250 leaves it there.
    mDb.OpenRecord("select * from Fronts order by RecNum", rs);
    mDb.MoveNextRecord(rs);
    mDb.MoveNextRecord(rs);
    EXPECT_EQ(mDb.GetRecordCount(rs), 250);
    EXPECT_EQ(rs.Field("RecNum").ToInteger(), 2);
    mDb.MoveLastRecord(rs);
    EXPECT_EQ(rs.Field("RecNum").ToInteger(), 249);
    mDb.MoveNextRecord(rs);
    EXPECT_TRUE(rs.EndOfFile());
    // A second move past the end changes nothing, and MovePrev then returns to the last row, 249.
    mDb.MoveNextRecord(rs);  // past the end: logged, nothing moves
    EXPECT_TRUE(rs.EndOfFile());
    mDb.MovePrevRecord(rs);
    EXPECT_EQ(rs.Field("RecNum").ToInteger(), 249);
    mDb.MoveFirstRecord(rs);
    mDb.MovePrevRecord(rs);
    EXPECT_TRUE(rs.BeginOfFile());
    EXPECT_TRUE(rs.Field("RecNum").IsNull());
}

// EditRecord and UpdateRecord change only the second row, and the field shows the new text both
// before and after the update. Deleting the third and last row leaves no next record, so the
// recordset sits at its end with two rows.
TEST_F(DatabaseTest, EditAndDeleteTouchOnlyTheCurrentRecord)
{
    AddStation(mDb, "First", "AAAA", 1);
    AddStation(mDb, "Second", "BBBB", 2);
    AddStation(mDb, "Third", "CCCC", 3);
    Recordset rs;
    mDb.OpenRecord("select Station, WMOIndex from MeteoStations order by WMOIndex", rs);
    mDb.MoveNextRecord(rs);
    mDb.EditRecord(rs);
    rs.SetField("Station", "Second, renamed");
    EXPECT_EQ(rs.Field("Station").ToText(), "Second, renamed");
    ASSERT_EQ(mDb.UpdateRecord(rs), 0) << testlog::Whole();
    EXPECT_EQ(rs.Field("Station").ToText(), "Second, renamed");
    mDb.MoveNextRecord(rs);
    mDb.DeleteRecord(rs);
    EXPECT_TRUE(rs.EndOfFile());
    EXPECT_EQ(mDb.GetRecordCount(rs), 2);

    Recordset check;
    mDb.OpenRecord("select Station from MeteoStations order by WMOIndex", check);
    std::vector<std::string> stations;
    // Reads every remaining row until EndOfFile to check what was stored.
    for (; !check.EndOfFile(); mDb.MoveNextRecord(check))
        stations.push_back(check.Field("Station").ToText());
    EXPECT_EQ(stations, (std::vector<std::string>{"First", "Second, renamed"}));
}

// Records added to an empty result join the recordset at its end. After two adds the position is
// still EndOfFile with a count of 2, and MoveFirst reaches the first one added.
TEST_F(DatabaseTest, AddedRecordJoinsTheRecordsetAtItsEnd)
{
    Recordset rs;
    mDb.OpenRecord("Select * from URLAddress", rs);
    ASSERT_TRUE(rs.EndOfFile());
    for (int i = 0; i < 2; ++i) {
        mDb.AddNewRecord(rs);
        rs.SetField("Index", i);  // a column named like an SQL keyword
        rs.SetField("Url", "ftp://host/dir" + std::to_string(i) + "/");
        ASSERT_EQ(mDb.UpdateRecord(rs), 0) << testlog::Whole();
    }
    EXPECT_TRUE(rs.EndOfFile());
    EXPECT_EQ(mDb.GetRecordCount(rs), 2);
    mDb.MoveFirstRecord(rs);
    EXPECT_EQ(rs.Field("Url").ToText(), "ftp://host/dir0/");

    // In hand-written SQL the keyword-like column needs double quotes, while SetField above took
    // the bare name.
    mDb.OpenRecord("select * from URLAddress where \"Index\" = ?", {1}, rs);
    ASSERT_FALSE(rs.EndOfFile());
    EXPECT_EQ(rs.Field("Url").ToText(), "ftp://host/dir1/");
}

// Texts put into Lat, Long and Validity come back unchanged: "008" keeps its leading zeros as text
// and still reads as the number 8, and the unset Pressure reads Null.
TEST_F(DatabaseTest, FrontGroupTextsKeepTheirDigits)
{
    Recordset rs;
    mDb.OpenRecord("Select * from Fronts", rs);
    mDb.AddNewRecord(rs);
    rs.SetField("Type", 6);
    rs.SetField("RecNum", 10000);
    rs.SetField("Lat", "45");
    rs.SetField("Long", "008");
    rs.SetField("Validity", "141200");
    ASSERT_EQ(mDb.UpdateRecord(rs), 0) << testlog::Whole();
    mDb.OpenRecord("select * from Fronts order by RecNum", rs);
    EXPECT_EQ(rs.Field("Long").ToText(), "008");
    EXPECT_DOUBLE_EQ(rs.Field("Long").ToNumber(), 8);
    EXPECT_EQ(rs.Field("Type").ToInteger(), 6);
    EXPECT_TRUE(rs.Field("Pressure").IsNull());
}

// Writes made by one connection are found by the other. While a transaction is open, its rows stay
// hidden from the other connection, and its query still succeeds.
TEST_F(DatabaseTest, TwoConnectionsSeeEachOthersWrites)
{
    DBUtility other;
    ASSERT_TRUE(other.ConnectDatabase(mPath));
    Recordset held;
    mDb.OpenRecord("select * from MeteoStations", held);  // a recordset in hand blocks nobody

    AddStation(other, "Written by the other", "WXYZ", 99999);
    Recordset rs;
    mDb.OpenRecord("select Station from MeteoStations where WMOIndex = ?", {99999}, rs);
    ASSERT_FALSE(rs.EndOfFile());
    EXPECT_EQ(rs.Field("Station").ToText(), "Written by the other");

    // Inside a transaction the writes stay unseen until the commit; the reader is not blocked.
    ASSERT_TRUE(mDb.BeginTrans());
    AddStation(mDb, "Pending", "PEND", 11111);
    // The query succeeds and opens a recordset, but it finds no row until the commit.
    other.OpenRecord("select * from MeteoStations where WMOIndex = ?", {11111}, rs);
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_TRUE(rs.EndOfFile());
    ASSERT_TRUE(mDb.CommitTrans());
    other.OpenRecord("select * from MeteoStations where WMOIndex = ?", {11111}, rs);
    EXPECT_FALSE(rs.EndOfFile());

    // "wxyz" still matches WXYZ because text comparison ignores case, so the delete leaves one
    // row, "Pending", of the two added.
    EXPECT_EQ(other.Query("delete from MeteoStations where IcaoName = ?", {"wxyz"}), 0);
    mDb.OpenRecord("select * from MeteoStations", rs);
    EXPECT_EQ(mDb.GetRecordCount(rs), 1);
}

// Rollback drops the added row, and a CommitTrans after it fails because no transaction is open.
TEST_F(DatabaseTest, RollbackDropsTheTransactionsRows)
{
    ASSERT_TRUE(mDb.BeginTrans());
    AddStation(mDb, "Gone", "GONE", 1);
    ASSERT_TRUE(mDb.Rollback());
    Recordset rs;
    mDb.OpenRecord("select * from MeteoStations", rs);
    EXPECT_TRUE(rs.EndOfFile());
    EXPECT_FALSE(mDb.CommitTrans());  // no transaction is open
}

// Only a transaction that began is rolled back: one that could not begin (another connection
// holds the write) or none at all leaves nothing to end and nothing to log.
TEST_F(DatabaseTest, RollbackEndsOnlyWhatBegan)
{
    DBUtility other;
    ASSERT_TRUE(other.ConnectDatabase(mPath));
    // The other connection takes the write first, so mDb's immediate begin must fail.
    ASSERT_TRUE(other.BeginImmediate(0));
    DiagnosticList().Clear();
    // Nothing has begun on mDb, so Rollback still returns true and logs nothing.
    EXPECT_TRUE(mDb.Rollback());
    EXPECT_FALSE(mDb.BeginImmediate(0));
    // The begin failed, so this Rollback also has nothing to end and logs no rollback line.
    EXPECT_TRUE(mDb.Rollback());
    EXPECT_TRUE(testlog::LoggedWith("database is locked")) << testlog::Whole();
    EXPECT_FALSE(testlog::LoggedWith("rollback")) << testlog::Whole();
    EXPECT_TRUE(other.Rollback());
}

// One prepared statement is bound again for each case. Bind replaces parameter 1, Step returns
// true once per row and false at the end, and ColumnIndex ignores case and gives -1 for an unknown
// name.
TEST_F(DatabaseTest, PreparedStatementRunsAgainWithNewBindings)
{
    AddStation(mDb, "Hilltop", "ABCD", 12345, 120);
    AddStation(mDb, "Seaside", "EFGH", 16242);
    Statement lookup = mDb.Prepare("select Station, StationHT from MeteoStations where WMOIndex = ?");
    ASSERT_TRUE(lookup.IsValid());
    const int station = lookup.ColumnIndex("station");
    const int height = lookup.ColumnIndex("StationHT");
    ASSERT_EQ(station, 0);
    EXPECT_EQ(lookup.ColumnIndex("Nothing"), -1);

    struct Case {
        int wmo;
        const char* station;  // nullptr: no row
        bool heightNull;
    };
    // The list ends with the first case again, so a statement that ran to its end and was bound
    // again is shown to give the same row.
    const Case cases[] = {{16242, "Seaside", true}, {1, nullptr, false}, {12345, "Hilltop", false},
                          {16242, "Seaside", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wmo);
        lookup.Bind(1, c.wmo);
        if (!c.station) {
            EXPECT_FALSE(lookup.Step());
            continue;
        }
        ASSERT_TRUE(lookup.Step());
        EXPECT_EQ(lookup.Text(station), c.station);
        EXPECT_EQ(lookup.IsNull(height), c.heightNull);
        EXPECT_FALSE(lookup.Step());
    }
    // Stepping again after the end starts the same run over.
    EXPECT_TRUE(lookup.Step());
    EXPECT_EQ(lookup.Value(station), DbValue("Seaside"));

    ASSERT_EQ(mDb.Query("delete from ShipCountry"), 0);  // the shipped ranges
    Statement insert = mDb.Prepare("insert into ShipCountry (StartIndex, Country) values (?, ?)");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(insert.Bind(1, 4276736 + i).Bind(2, std::string("Ship land ") + "'\"").Execute(), 0);
    Recordset rs;
    mDb.OpenRecord("select * from ShipCountry", rs);
    EXPECT_EQ(mDb.GetRecordCount(rs), 3);
    EXPECT_EQ(rs.Field("Country").ToText(), "Ship land '\"");

    DiagnosticList().Clear();
    // A statement that fails to prepare is invalid and logs exactly one line.
    EXPECT_FALSE(mDb.Prepare("select from where").IsValid());
    EXPECT_EQ(DiagnosticList().Count(), 1);
}

// A whole-number column may hold any real or text: one beyond the 64-bit range reads as 0, logged.
TEST_F(DatabaseTest, WholeNumbersOutOfRangeReadAsZeroWithALogLine)
{
    struct Case {
        const char* stored;
        int64_t integer;
        bool logged;
    };
    // -2^63 fits exactly, so it reads without a log line. The text '12.5' reads as 12, and 1e18
    // lies within range.
    const Case cases[] = {
        {"1e30", 0, true},
        {"-1e30", 0, true},
        {"'99999999999999999999'", 0, true},
        {"9223372036854775807.0", 0, true},  // 2^63 as a real
        {"-9223372036854775808.0", INT64_MIN, false},
        {"'12.5'", 12, false},
        {"1e18", 1'000'000'000'000'000'000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The table is rebuilt for each case, so the read below sees only that one stored value;
        // one Query runs all three statements.
        ASSERT_EQ(mDb.Query("drop table if exists Numbers; create table Numbers (N integer); "
                            "insert into Numbers values (" + std::string(c.stored) + ")"), 0)
            << testlog::Whole();
        // Cleared so LoggedWith sees only this case's read.
        DiagnosticList().Clear();
        Recordset rs;
        mDb.OpenRecord("select N from Numbers", rs);
        EXPECT_EQ(rs.Field("N").ToInteger(), c.integer);
        EXPECT_EQ(testlog::LoggedWith("out of the range of a whole number"), c.logged) << testlog::Whole();
    }
}

// Reals round half to even (2.5 gives 2, 3.5 gives 4), a text reads its leading number (" 45.28N"
// gives 45 and 45.28), and a text with no number or a Null gives 0.
TEST(DbValue, ConversionsBetweenKinds)
{
    struct Case {
        DbValue value;
        int64_t integer;
        double number;
        const char* text;
    };
    const Case cases[] = {
        {DbValue(), 0, 0, ""},
        {DbValue(95), 95, 95, "95"},
        {DbValue(2.5), 2, 2.5, "2.5"},
        {DbValue(3.5), 4, 3.5, "3.5"},
        {DbValue(" 45.28N"), 45, 45.28, " 45.28N"},
        {DbValue("letters"), 0, 0, "letters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.ToInteger(), c.integer);
        EXPECT_DOUBLE_EQ(c.value.ToNumber(), c.number);
        EXPECT_EQ(c.value.ToText(), c.text);
    }
}

}  // namespace

namespace {

// The tool that makes ICAOData.db for the program folder.
class MakeDatabaseTest : public DatabaseTest {
protected:
    // Quotes each path so that spaces survive the shell, and drops the tool's error output.
    // Returns std::system's status, which is 0 only when the tool exited with 0.
    int RunTool(const fs::path& script, const fs::path& target)
    {
        std::string command;
        for (const fs::path& part : {mTool, script, target}) {
            command += '"';
            command += part.string();
            command += "\" ";
        }
        command += "2>/dev/null";
        return std::system(command.c_str());
    }
    fs::path mTool = fs::path(NIMBRIX_TOOLS_DIR) / "nimbrix-mkdb";
};

TEST_F(MakeDatabaseTest, MakesTheShippedTablesAndKeepsTheOldFileOnFailure)
{
    // Skipped, not failed, where the tool was not built.
    if (!fs::exists(mTool))
        GTEST_SKIP() << "nimbrix-mkdb is not built at " << mTool;
    const fs::path target = mFolder / "Made.db";
    // The shipped script must give all four tables and a journal in WAL mode.
    ASSERT_EQ(RunTool(fs::path(NIMBRIX_SOURCE_DIR) / "data" / "ICAOData.sql", target), 0);
    DBUtility made;
    ASSERT_TRUE(made.ConnectDatabase(target.string()));
    for (const char* table : {"MeteoStations", "ShipCountry", "Fronts", "URLAddress"}) {
        SCOPED_TRACE(table);
        Recordset rs;
        made.OpenRecord(std::string("select * from ") + table, rs);
        EXPECT_TRUE(rs.IsOpen());
    }
    Statement mode = made.Prepare("pragma journal_mode");
    ASSERT_TRUE(mode.Step());
    EXPECT_EQ(mode.Text(0), "wal");
    mode.Reset();

    // A script that fails half-way leaves the database that was there.
    std::ofstream(mFolder / "broken.sql") << "create table Extra (A integer);\nthis is not sql;\n";
    // The failing run must exit nonzero and leave no ".new" file beside the target.
    EXPECT_NE(RunTool(mFolder / "broken.sql", target), 0);
    EXPECT_FALSE(fs::exists(target.string() + ".new"));
    DBUtility again;
    ASSERT_TRUE(again.ConnectDatabase(target.string()));
    Recordset rs;
    again.OpenRecord("select * from MeteoStations", rs);
    EXPECT_TRUE(rs.IsOpen());
    // The Extra table from the broken script's first statement is absent, so nothing of the failed
    // run reached the kept file.
    Recordset extra;
    again.OpenRecord("select * from Extra", extra);
    EXPECT_FALSE(extra.IsOpen());
}

}  // namespace
