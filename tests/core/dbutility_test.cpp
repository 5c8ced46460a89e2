#include "core/DBUtility.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/Hooks.h"
#include "core/LogList.h"
#include "core/TextList.h"
#include "support/TestFiles.h"
#include "support/LogText.h"

namespace fs = std::filesystem;

namespace {

// A station database made from the shipped schema in a temporary folder.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = testfiles::FreshTestFolder("nimbrix-db");
        path_ = (folder_ / "ICAOData.db").string();
        std::ofstream(path_, std::ios::binary).flush();  // an empty file is an empty database
        hooks::SetMessages(&sink_);
        DiagnosticList().Clear();
        ASSERT_TRUE(db_.ConnectDatabase(path_));
        ASSERT_TRUE(db_.BeginTrans());
        ASSERT_EQ(db_.Query(testfiles::ReadWholeFile(fs::path(NIMBRIX_SOURCE_DIR) / "data" / "ICAOData.sql")), 0)
            << testlog::Whole();
        ASSERT_TRUE(db_.CommitTrans());
        ASSERT_EQ(db_.Query("pragma journal_mode = wal"), 0);
    }
    void TearDown() override
    {
        hooks::SetMessages(nullptr);
        DiagnosticList().Clear();
        fs::remove_all(folder_);
    }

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

    fs::path folder_;
    std::string path_;
    RecordingMessageSink sink_;
    DBUtility db_;
};

TEST_F(DatabaseTest, StoredRowsReadBackWithNullsNumbersAndQuotes)
{
    AddStation(db_, "O'Hare \"Intl\"", "KORD", 72530, 201.5);
    AddStation(db_, "Milano/Linate", "LIML", 16080);
    Recordset rs;
    db_.OpenRecord("select * from MeteoStations where Station = ?", {"O'Hare \"Intl\""}, rs);
    ASSERT_TRUE(rs.IsOpen());
    ASSERT_FALSE(rs.EndOfFile());
    EXPECT_EQ(rs.Field("IcaoName").ToText(), "KORD");
    EXPECT_EQ(rs.Field("wmoindex").ToInteger(), 72530);  // column names ignore case
    EXPECT_DOUBLE_EQ(rs.Field("StationHT").ToNumber(), 201.5);
    EXPECT_TRUE(rs.Field("State").IsNull());
    EXPECT_TRUE(rs.Field("NoSuchColumn").IsNull());
    db_.MoveNextRecord(rs);
    EXPECT_TRUE(rs.EndOfFile());

    // Texts compare without regard to case, like the old engine.
    db_.OpenRecord("select Station from MeteoStations where IcaoName = ?", {"liml"}, rs);
    ASSERT_FALSE(rs.EndOfFile());
    EXPECT_EQ(rs.Field("Station").ToText(), "Milano/Linate");
    EXPECT_TRUE(rs.Field("StationHT").IsNull());
}

TEST_F(DatabaseTest, FailedOpenLeavesTheRecordsetAsItWasAndLogs)
{
    Recordset unset;
    db_.OpenRecord("select * form MeteoStations", unset);
    EXPECT_FALSE(unset.IsOpen());
    EXPECT_TRUE(unset.EndOfFile());

    AddStation(db_, "Hilltop", "ABCD", 12345);
    Recordset open;
    db_.OpenRecord("select * from MeteoStations", open);
    ASSERT_EQ(open.RecordCount(), 1);
    DiagnosticList().Clear();
    const std::pair<const char*, DbParams> failures[] = {
        {"select * from NoSuchTable", {}},
        {"select * from MeteoStations where WMOIndex = ?", {}},            // parameter missing
        {"select * from MeteoStations where WMOIndex = ?", {1, 2}},        // one too many
    };
    for (const auto& [sql, params] : failures) {
        SCOPED_TRACE(sql);
        db_.OpenRecord(sql, params, open);
        EXPECT_TRUE(open.IsOpen());
        EXPECT_EQ(open.Field("Station").ToText(), "Hilltop");
    }
    EXPECT_EQ(DiagnosticList().Count(), 3) << testlog::Whole();
    EXPECT_TRUE(sink_.messages.empty());  // record operations show nothing
}

TEST_F(DatabaseTest, MissingFileShowsOneMessageAndCreatesNothing)
{
    DBUtility missing;
    const std::string path = (folder_ / "Nowhere.db").string();
    EXPECT_FALSE(missing.ConnectDatabase(path));
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(sink_.messages.size(), 1u);
    EXPECT_EQ(sink_.messages[0].style, MsgBoxStyle::Critical);
    EXPECT_FALSE(sink_.messages[0].text.empty());

    // The object stays usable but finds nothing.
    Recordset rs;
    missing.OpenRecord("select * from MeteoStations", rs);
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_NE(missing.Query("delete from Fronts"), 0);
    EXPECT_FALSE(missing.Prepare("select 1").IsValid());
    EXPECT_EQ(sink_.messages.size(), 1u);

    // A file that is not a database is refused the same way.
    std::ofstream(folder_ / "text.db") << "not a database, just some text that is long enough";
    EXPECT_FALSE(missing.ConnectDatabase((folder_ / "text.db").string()));
    EXPECT_EQ(sink_.messages.size(), 2u);
}

TEST_F(DatabaseTest, ReconnectingKeepsTheOldConnectionOnFailure)
{
    AddStation(db_, "Hilltop", "ABCD", 12345);
    EXPECT_FALSE(db_.ConnectDatabase((folder_ / "Nowhere.db").string()));
    Recordset rs;
    db_.OpenRecord("select * from MeteoStations", rs);
    EXPECT_EQ(db_.GetRecordCount(rs), 1);
}

TEST_F(DatabaseTest, UpdateRecordReturnsTheErrorNumberAndLogsTheText)
{
    ASSERT_EQ(db_.Query("create table Checked (Code integer not null)"), 0);
    Recordset rs;
    db_.OpenRecord("select * from Checked", rs);
    ASSERT_TRUE(rs.IsOpen());
    DiagnosticList().Clear();
    db_.AddNewRecord(rs);
    rs.SetField("Other", 1);  // no such column
    EXPECT_NE(db_.UpdateRecord(rs), 0);
    db_.AddNewRecord(rs);
    EXPECT_NE(db_.UpdateRecord(rs), 0);  // Code may not be Null
    EXPECT_NE(db_.UpdateRecord(rs), 0);  // no AddNew or Edit pending
    EXPECT_EQ(DiagnosticList().Count(), 3) << testlog::Whole();
    EXPECT_NE(testlog::Whole().find("NOT NULL"), std::string::npos) << testlog::Whole();
    EXPECT_EQ(db_.GetRecordCount(rs), 0);

    // A read-only result (here: distinct rows) cannot take new records.
    db_.OpenRecord("select distinct Country from MeteoStations", rs);
    db_.AddNewRecord(rs);
    EXPECT_NE(db_.UpdateRecord(rs), 0);
}

TEST_F(DatabaseTest, RecordCountAndMovesKeepTheCurrentRecord)
{
    Recordset rs;
    db_.OpenRecord("select * from Fronts", rs);
    EXPECT_EQ(db_.GetRecordCount(rs), 0);
    EXPECT_TRUE(rs.EndOfFile());
    EXPECT_TRUE(rs.BeginOfFile());

    ASSERT_TRUE(db_.BeginTrans());
    for (int i = 0; i < 250; ++i)
        db_.Query("insert into Fronts (Type, RecNum) values (?, ?)", {i % 8, i});
    ASSERT_TRUE(db_.CommitTrans());

    db_.OpenRecord("select * from Fronts order by RecNum", rs);
    db_.MoveNextRecord(rs);
    db_.MoveNextRecord(rs);
    EXPECT_EQ(db_.GetRecordCount(rs), 250);
    EXPECT_EQ(rs.Field("RecNum").ToInteger(), 2);
    db_.MoveLastRecord(rs);
    EXPECT_EQ(rs.Field("RecNum").ToInteger(), 249);
    db_.MoveNextRecord(rs);
    EXPECT_TRUE(rs.EndOfFile());
    db_.MoveNextRecord(rs);  // past the end: logged, nothing moves
    EXPECT_TRUE(rs.EndOfFile());
    db_.MovePrevRecord(rs);
    EXPECT_EQ(rs.Field("RecNum").ToInteger(), 249);
    db_.MoveFirstRecord(rs);
    db_.MovePrevRecord(rs);
    EXPECT_TRUE(rs.BeginOfFile());
    EXPECT_TRUE(rs.Field("RecNum").IsNull());
}

TEST_F(DatabaseTest, EditAndDeleteTouchOnlyTheCurrentRecord)
{
    AddStation(db_, "First", "AAAA", 1);
    AddStation(db_, "Second", "BBBB", 2);
    AddStation(db_, "Third", "CCCC", 3);
    Recordset rs;
    db_.OpenRecord("select Station, WMOIndex from MeteoStations order by WMOIndex", rs);
    db_.MoveNextRecord(rs);
    db_.EditRecord(rs);
    rs.SetField("Station", "Second, renamed");
    EXPECT_EQ(rs.Field("Station").ToText(), "Second, renamed");
    ASSERT_EQ(db_.UpdateRecord(rs), 0) << testlog::Whole();
    EXPECT_EQ(rs.Field("Station").ToText(), "Second, renamed");
    db_.MoveNextRecord(rs);
    db_.DeleteRecord(rs);
    EXPECT_TRUE(rs.EndOfFile());
    EXPECT_EQ(db_.GetRecordCount(rs), 2);

    Recordset check;
    db_.OpenRecord("select Station from MeteoStations order by WMOIndex", check);
    std::vector<std::string> stations;
    for (; !check.EndOfFile(); db_.MoveNextRecord(check))
        stations.push_back(check.Field("Station").ToText());
    EXPECT_EQ(stations, (std::vector<std::string>{"First", "Second, renamed"}));
}

TEST_F(DatabaseTest, AddedRecordJoinsTheRecordsetAtItsEnd)
{
    Recordset rs;
    db_.OpenRecord("Select * from URLAddress", rs);
    ASSERT_TRUE(rs.EndOfFile());
    for (int i = 0; i < 2; ++i) {
        db_.AddNewRecord(rs);
        rs.SetField("Index", i);  // a column named like an SQL keyword
        rs.SetField("Url", "ftp://host/dir" + std::to_string(i) + "/");
        ASSERT_EQ(db_.UpdateRecord(rs), 0) << testlog::Whole();
    }
    EXPECT_TRUE(rs.EndOfFile());
    EXPECT_EQ(db_.GetRecordCount(rs), 2);
    db_.MoveFirstRecord(rs);
    EXPECT_EQ(rs.Field("Url").ToText(), "ftp://host/dir0/");

    db_.OpenRecord("select * from URLAddress where \"Index\" = ?", {1}, rs);
    ASSERT_FALSE(rs.EndOfFile());
    EXPECT_EQ(rs.Field("Url").ToText(), "ftp://host/dir1/");
}

TEST_F(DatabaseTest, FrontGroupTextsKeepTheirDigits)
{
    Recordset rs;
    db_.OpenRecord("Select * from Fronts", rs);
    db_.AddNewRecord(rs);
    rs.SetField("Type", 6);
    rs.SetField("RecNum", 10000);
    rs.SetField("Lat", "45");
    rs.SetField("Long", "008");
    rs.SetField("Validity", "141200");
    ASSERT_EQ(db_.UpdateRecord(rs), 0) << testlog::Whole();
    db_.OpenRecord("select * from Fronts order by RecNum", rs);
    EXPECT_EQ(rs.Field("Long").ToText(), "008");
    EXPECT_DOUBLE_EQ(rs.Field("Long").ToNumber(), 8);
    EXPECT_EQ(rs.Field("Type").ToInteger(), 6);
    EXPECT_TRUE(rs.Field("Pressure").IsNull());
}

TEST_F(DatabaseTest, TwoConnectionsSeeEachOthersWrites)
{
    DBUtility other;
    ASSERT_TRUE(other.ConnectDatabase(path_));
    Recordset held;
    db_.OpenRecord("select * from MeteoStations", held);  // a recordset in hand blocks nobody

    AddStation(other, "Written by the other", "WXYZ", 99999);
    Recordset rs;
    db_.OpenRecord("select Station from MeteoStations where WMOIndex = ?", {99999}, rs);
    ASSERT_FALSE(rs.EndOfFile());
    EXPECT_EQ(rs.Field("Station").ToText(), "Written by the other");

    // Inside a transaction the writes stay unseen until the commit; the reader is not blocked.
    ASSERT_TRUE(db_.BeginTrans());
    AddStation(db_, "Pending", "PEND", 11111);
    other.OpenRecord("select * from MeteoStations where WMOIndex = ?", {11111}, rs);
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_TRUE(rs.EndOfFile());
    ASSERT_TRUE(db_.CommitTrans());
    other.OpenRecord("select * from MeteoStations where WMOIndex = ?", {11111}, rs);
    EXPECT_FALSE(rs.EndOfFile());

    EXPECT_EQ(other.Query("delete from MeteoStations where IcaoName = ?", {"wxyz"}), 0);
    db_.OpenRecord("select * from MeteoStations", rs);
    EXPECT_EQ(db_.GetRecordCount(rs), 1);
}

TEST_F(DatabaseTest, RollbackDropsTheTransactionsRows)
{
    ASSERT_TRUE(db_.BeginTrans());
    AddStation(db_, "Gone", "GONE", 1);
    ASSERT_TRUE(db_.Rollback());
    Recordset rs;
    db_.OpenRecord("select * from MeteoStations", rs);
    EXPECT_TRUE(rs.EndOfFile());
    EXPECT_FALSE(db_.CommitTrans());  // no transaction is open
}

TEST_F(DatabaseTest, PreparedStatementRunsAgainWithNewBindings)
{
    AddStation(db_, "Hilltop", "ABCD", 12345, 120);
    AddStation(db_, "Seaside", "EFGH", 16242);
    Statement lookup = db_.Prepare("select Station, StationHT from MeteoStations where WMOIndex = ?");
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

    ASSERT_EQ(db_.Query("delete from ShipCountry"), 0);  // the shipped ranges
    Statement insert = db_.Prepare("insert into ShipCountry (StartIndex, Country) values (?, ?)");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(insert.Bind(1, 4276736 + i).Bind(2, std::string("Ship land ") + "'\"").Execute(), 0);
    Recordset rs;
    db_.OpenRecord("select * from ShipCountry", rs);
    EXPECT_EQ(db_.GetRecordCount(rs), 3);
    EXPECT_EQ(rs.Field("Country").ToText(), "Ship land '\"");

    DiagnosticList().Clear();
    EXPECT_FALSE(db_.Prepare("select from where").IsValid());
    EXPECT_EQ(DiagnosticList().Count(), 1);
}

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
    int RunTool(const fs::path& script, const fs::path& target)
    {
        std::string command;
        for (const fs::path& part : {tool_, script, target}) {
            command += '"';
            command += part.string();
            command += "\" ";
        }
        command += "2>/dev/null";
        return std::system(command.c_str());
    }
    fs::path tool_ = fs::path(NIMBRIX_TOOLS_DIR) / "nimbrix-mkdb";
};

TEST_F(MakeDatabaseTest, MakesTheShippedTablesAndKeepsTheOldFileOnFailure)
{
    if (!fs::exists(tool_))
        GTEST_SKIP() << "nimbrix-mkdb is not built at " << tool_;
    const fs::path target = folder_ / "Made.db";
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
    std::ofstream(folder_ / "broken.sql") << "create table Extra (A integer);\nthis is not sql;\n";
    EXPECT_NE(RunTool(folder_ / "broken.sql", target), 0);
    EXPECT_FALSE(fs::exists(target.string() + ".new"));
    DBUtility again;
    ASSERT_TRUE(again.ConnectDatabase(target.string()));
    Recordset rs;
    again.OpenRecord("select * from MeteoStations", rs);
    EXPECT_TRUE(rs.IsOpen());
    Recordset extra;
    again.OpenRecord("select * from Extra", extra);
    EXPECT_FALSE(extra.IsOpen());
}

}  // namespace
