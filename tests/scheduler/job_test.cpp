// The scheduler's job per address against a local folder and the loopback FTP and HTTP
// servers: copy or download, "already saved", short files kept, decoding, the CSV export and
// its upload, and the job's deadline on a driven clock.

#include <gtest/gtest.h>

#include <QThread>
#include <QTimer>

#include <filesystem>
#include <fstream>

#include "core/AppPaths.h"
#include "core/DBUtility.h"
#include "core/StationImport.h"
#include "core/GenericUtility.h"
#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/ResultRows.h"
#include "scheduler/MemoryPasswordStore.h"
#include "scheduler/SchedulerClock.h"
#include "scheduler/SchedulerHost.h"
#include "scheduler/SchedulerJob.h"
#include "scheduler/SchedulerPasswords.h"
#include "transfer/DownloadCommands.h"
#include "transfer/DownloadHost.h"
#include "transfer/FtpConnection.h"
#include "transfer/support/RecordingDownloadHost.h"
#include "transfer/support/TransferFixture.h"
#include "support/LogText.h"

namespace fs = std::filesystem;

namespace {

using namespace transfertest;
using testsupport::StoreSetting;

// One report for each of the first `reports` stations of the shipped airport list.
std::string MetarBulletin(int reports)
{
    std::ifstream list(paths::AppFolder() + "ICAOStations.txt");
    std::string text = "SAXX99 ZZZZ 051700\r\n";
    std::string line;
    for (int i = 0; i < reports && std::getline(list, line); ++i)
        text += "METAR " + line.substr(0, 4) + " 051650Z 27005KT 9999 FEW030 12/05 Q1015=\r\n";
    return text;
}

class FakeHost : public SchedulerHost {
public:
    void BeginJob() override { events.push_back("begin"); running = true; }
    void EndJob() override { events.push_back("end"); running = false; }
    FtpConnection& NewConnection() override
    {
        if (route)
            return route->NewConnection();
        connection = std::make_unique<FtpConnection>();
        return *connection;
    }
    void SetTag(const std::string& value) override { tag = value; }
    void ShowStatus(int, const std::string&) override {}
    void DecodeFile(const std::string& path) override
    {
        EXPECT_TRUE(running);
        decoded.push_back(fs::path(path).filename().string());
        MeteoDecode decoder;
        decoder.DecodeFile(path);
        if (onDecode)
            onDecode();
    }

    std::unique_ptr<FtpConnection> connection;
    std::vector<std::string> events;
    std::vector<std::string> decoded;
    std::string tag;
    bool running = false;
    // Set: the connections are the main window's, their states handled as in the program.
    DownloadCommands* route = nullptr;
    std::function<void()> onDecode;
};

// The main window's side of the download commands: a job decodes its own transfers.
class QuietWindow : public RecordingDownloadHost {
public:
    void DecodeFile() override { ADD_FAILURE() << "a job's transfer is decoded by the job"; }
};

class Job : public TransferTest {
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        TextUtility::Instance().SetLanguage(1);
        // No job here waits for a time-out: a long one keeps a loaded machine from ending one.
        StoreSetting(SettingKey::ConnectionTimeout, "60");
        DBUtility database;
        ASSERT_TRUE(database.ConnectDatabase(DBUtility::DefaultDatabasePath()));
        ASSERT_GT(ImportStationList(database, (Dir() / "ICAOStations.txt").string()), 0);
        DiagnosticList().Clear();
        auto owned = std::make_unique<MemoryPasswordStore>();
        keyring = owned.get();
        SchedulerPasswords::UseStore(std::move(owned));
        SchedulerClock::Replace([this] { return now; });
        At(8, 30, 5);
    }
    void TearDown() override
    {
        SchedulerClock::Replace(nullptr);
        SchedulerPasswords::UseStore(nullptr);
        TransferTest::TearDown();
    }
    // The scheduler clock, day 1.
    void At(int hour, int minute, int second) { now = Time(hour, minute, second); }
    static std::tm Time(int hour, int minute, int second)
    {
        std::tm time{};
        time.tm_year = 126;
        time.tm_mday = 1;
        time.tm_hour = hour;
        time.tm_min = minute;
        time.tm_sec = second;
        return time;
    }
    fs::path Target(int a) const { return Downloads() / ("SchedAddress" + std::to_string(a)); }
    // Starts the job and lets the event loop run until it ended.
    void Run(int a, const SchedulerJob::Address& address)
    {
        job.Start(a, address);
        ASSERT_TRUE(LoopUntil([this] { return !job.Running(); })) << testlog::Whole();
    }
    std::vector<std::string> Names(const fs::path& folder) const
    {
        std::vector<std::string> names = OtherFiles(folder);
        std::sort(names.begin(), names.end());
        return names;
    }

    FakeHost host;
    SchedulerJob job{host};
    MemoryPasswordStore* keyring = nullptr;
    std::tm now{};
};

TEST(JobSource, DiskFoldersAbsoluteAndInDriveForm)
{
    const std::pair<std::string, std::string> cases[] = {
        {"/data/in", "/data/in/"}, {"/data/in/", "/data/in/"}, {"D:\\data", "/data/"},
        {"D:\\data\\in\\", "/data/in/"}, {"ftp://host/in/", ""}, {"http://host/", ""}, {"", ""},
        {"data/in", ""}};
    for (const auto& [source, folder] : cases) {
        SCOPED_TRACE(source);
        EXPECT_EQ(SchedulerJob::DiskFolder(source), folder);
    }
}

TEST_F(Job, DiskSourceCopiesNewFilesOnce)
{
    const fs::path source = Served() / "in";
    fs::create_directories(source);
    testfiles::WriteWholeFile(source / "a.txt", "first");
    testfiles::WriteWholeFile(source / "b.txt", "second");
    fs::create_directories(source / "sub");

    Run(1, {source.string(), "", false});
    EXPECT_EQ(Names(Target(1)), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(testfiles::ReadWholeFile(Target(1) / "b.txt"), "second");
    EXPECT_EQ(host.events, (std::vector<std::string>{"begin", "end"}));
    std::string logged = testlog::Whole();
    EXPECT_NE(logged.find("Copy file: a.txt ..."), std::string::npos) << logged;
    EXPECT_EQ(logged.find("already saved"), std::string::npos);

    DiagnosticList().Clear();
    testfiles::WriteWholeFile(Target(1) / "a.txt", "kept");
    Run(1, {source.string(), "", false});
    logged = testlog::Whole();
    EXPECT_NE(logged.find("Copy file: a.txt ...\n"), std::string::npos);
    EXPECT_NE(logged.find("File a.txt already saved"), std::string::npos) << logged;
    EXPECT_NE(logged.find("File b.txt already saved"), std::string::npos) << logged;
    EXPECT_EQ(testfiles::ReadWholeFile(Target(1) / "a.txt"), "kept");

    // An empty source makes no target folder.
    fs::create_directories(Served() / "empty");
    Run(2, {(Served() / "empty").string(), "", false});
    EXPECT_FALSE(fs::exists(Target(2)));
}

TEST_F(Job, DecodesExportsAndUploadsTheCsvWhole)
{
    const fs::path source = Served() / "in";
    fs::create_directories(source);
    testfiles::WriteWholeFile(source / "metar.txt", MetarBulletin(40));
    testfiles::WriteWholeFile(source / "nothing.txt", "no reports here\r\n");
    fs::create_directories(Served() / "up");
    START_SERVER(ftp, "ftp_server.py");
    StoreSetting(SettingKey::AddressFtpForCSV, ftp->Address("ftp") + "up/");
    StoreSetting(SettingKey::UserFtpForCSV, "nimbrix");
    StoreSetting(SettingKey::PasswFtpForCSV, "s3cret-pw");

    Run(0, {source.string(), "", true});
    EXPECT_EQ(Names(Target(0)), (std::vector<std::string>{"metar.txt", "metar.txt.csv", "nothing.txt"}));
    EXPECT_EQ(results::MetarRowCount(), 0) << "the tables are emptied after the export";
    const std::string csv = testfiles::ReadWholeFile(Target(0) / "metar.txt.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 41);
    EXPECT_EQ(testfiles::ReadWholeFile(Served() / "up" / "metar.txt.csv"), csv);
    const std::string logged = testlog::Whole();
    EXPECT_NE(logged.find("Sending file: metar.txt.csv ..."), std::string::npos) << logged;
    EXPECT_EQ(logged.find("Sending file: nothing"), std::string::npos);
    EXPECT_EQ(logged.find("Error on sending"), std::string::npos) << logged;
    EXPECT_EQ(GenericUtility().GetParameter("PasswFtpForCSV"), "@keyring");
}

// The upload puts each CSV file in the folder of AddressFtpForCSV by the rule the downloads
// follow: its name escaped for the address, whatever final "/", query or fragment the address has.
TEST_F(Job, UploadsLandInTheFolderOfTheAddress)
{
    const fs::path source = Served() / "in";
    fs::create_directories(source);
    testfiles::WriteWholeFile(source / "METAR EU.txt", MetarBulletin(3));
    fs::create_directories(Served() / "up");
    START_SERVER(ftp, "ftp_server.py");
    START_SERVER(http, "http_server.py");
    StoreSetting(SettingKey::UserFtpForCSV, "nimbrix");
    StoreSetting(SettingKey::PasswFtpForCSV, "s3cret-pw");
    for (const std::string& address : {ftp->Address("ftp") + "up/", ftp->Address("ftp") + "up",
                                       ftp->Address("ftp") + "up/?x=1", http->Address("http") + "up/",
                                       http->Address("http") + "up#top"}) {
        SCOPED_TRACE(address);
        StoreSetting(SettingKey::AddressFtpForCSV, address);
        fs::remove_all(Target(0));
        fs::remove_all(Served() / "up");
        fs::create_directories(Served() / "up");
        DiagnosticList().Clear();
        Run(0, {source.string(), "", true});
        ASSERT_TRUE(fs::exists(Target(0) / "METAR EU.txt.csv"));
        EXPECT_EQ(Names(Served() / "up"), std::vector<std::string>{"METAR EU.txt.csv"}) << testlog::Whole();
        EXPECT_EQ(testfiles::ReadWholeFile(Served() / "up" / "METAR EU.txt.csv"),
                  testfiles::ReadWholeFile(Target(0) / "METAR EU.txt.csv"));
        EXPECT_FALSE(testlog::Logged("Error on sending file: METAR EU.txt.csv")) << testlog::Whole();
    }
}

TEST_F(Job, AFailedUploadIsLogged)
{
    const fs::path source = Served() / "in";
    fs::create_directories(source);
    testfiles::WriteWholeFile(source / "metar.txt", MetarBulletin(3));
    START_SERVER(ftp, "ftp_server.py");
    StoreSetting(SettingKey::AddressFtpForCSV, ftp->Address("ftp") + "missing-folder/");
    StoreSetting(SettingKey::PasswFtpForCSV, "");

    Run(0, {source.string(), "", true});
    const std::string logged = testlog::Whole();
    EXPECT_NE(logged.find("Error on sending file: metar.txt.csv"), std::string::npos) << logged;
}

// A complete download is kept and decoded whatever its size, over FTP as over HTTP: one METAR
// of about 80 bytes, an empty file; the next job finds them saved. A listed file the server
// does not give is not kept, and a line says why.
TEST_F(Job, CompleteDownloadsAreKeptAndDecodedWhateverTheirSize)
{
    const std::string oneMetar = MetarBulletin(1);
    ASSERT_LT(oneMetar.size(), 100u);
    fs::create_directories(Served() / "in" / "sub");
    testfiles::WriteWholeFile(Served() / "in" / "metar.txt", oneMetar);
    testfiles::WriteWholeFile(Served() / "in" / "empty.txt", "");
    fs::create_directories(Served() / "page");
    testfiles::WriteWholeFile(Served() / "page" / "metar.txt", oneMetar);
    testfiles::WriteWholeFile(Served() / "page" / ".page",
                              "<pre>\n<a href=\"metar.txt\">metar.txt</a>\n<a href=\"gone.txt\">gone.txt</a>\n</pre>\n");
    START_SERVER(ftp, "ftp_server.py");
    START_SERVER(http, "http_server.py");
    const struct {
        std::string source;
        std::vector<std::string> kept;     // bulletins, sorted
        std::vector<std::string> missing;  // listed, not kept
    } cases[] = {
        {ftp->Address("ftp") + "in/", {"empty.txt", "metar.txt"}, {}},
        {http->Address("http") + "in/", {"empty.txt", "metar.txt"}, {}},
        {http->Address("http") + "page/", {"metar.txt"}, {"gone.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        fs::remove_all(Target(3));
        host.decoded.clear();
        DiagnosticList().Clear();
        Run(3, {c.source, "", true});
        std::vector<std::string> decoded = host.decoded;
        std::sort(decoded.begin(), decoded.end());
        EXPECT_EQ(decoded, c.kept) << testlog::Whole();
        std::vector<std::string> files = c.kept;
        files.push_back("metar.txt.csv");
        EXPECT_EQ(Names(Target(3)), files) << testlog::Whole();
        EXPECT_EQ(testfiles::ReadWholeFile(Target(3) / "metar.txt"), oneMetar);
        const std::string csv = testfiles::ReadWholeFile(Target(3) / "metar.txt.csv");
        EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2) << "a header and the report";
        EXPECT_FALSE(testlog::LoggedWith("Download file: sub")) << testlog::Whole();
        for (const std::string& name : c.missing) {
            // The file's line, then the server's answer, then the job's.
            const std::vector<std::string> lines = testlog::Texts();
            const auto at = std::find(lines.begin(), lines.end(), "Download file: " + name + " ...");
            ASSERT_GE(std::distance(at, lines.end()), 3) << testlog::Whole();
            EXPECT_NE(at[1].find("404"), std::string::npos) << testlog::Whole();
            EXPECT_EQ(at[2], "Error on Downloading");
        }

        DiagnosticList().Clear();
        host.decoded.clear();
        Run(3, {c.source, "", true});
        EXPECT_EQ(testlog::LinesWith("already saved").size(), c.kept.size()) << testlog::Whole();
        EXPECT_TRUE(host.decoded.empty());
    }
}

TEST_F(Job, UnsafeListingNamesAreRefusedAndLoggedEscaped)
{
    fs::create_directories(Served() / "in");
    const std::string tooLong = std::string(230, 'n') + ".txt";
    testfiles::WriteWholeFile(Served() / "in" / "ok.txt", Bytes(2000));
    testfiles::WriteWholeFile(Served() / "in" / "bad\x1b[2J.txt", Bytes(2000));
    testfiles::WriteWholeFile(Served() / "in" / tooLong, Bytes(2000));
    START_SERVER(ftp, "ftp_server.py");
    // The password written into the address lives in the keyring.
    std::string source = ftp->Address("ftp") + "in/";
    source.insert(source.find("//") + 2, "nimbrix:@keyring@");
    keyring->Entries["ftp://nimbrix@127.0.0.1:" + std::to_string(ftp->Port())] = "s3cret-pw";

    Run(0, {source, "", false});
    EXPECT_EQ(Names(Target(0)), (std::vector<std::string>{"ok.txt"}));
    EXPECT_TRUE(testlog::Logged("Refused file name from the listing: bad\\x1B[2J.txt")) << testlog::Whole();
    EXPECT_TRUE(testlog::Logged("Refused file name from the listing: " + tooLong)) << testlog::Whole();
    EXPECT_EQ(testlog::Whole().find('\x1b'), std::string::npos);
}

TEST_F(Job, HttpSourceDownloadsTheEntriesOfItsPage)
{
    fs::create_directories(Served() / "in");
    testfiles::WriteWholeFile(Served() / "in" / "metar.txt", MetarBulletin(30));
    START_SERVER(http, "http_server.py");

    Run(2, {http->Address("http") + "in/", "", true});
    EXPECT_EQ(host.tag, "GETHTTPDIR");
    EXPECT_EQ(host.decoded, (std::vector<std::string>{"metar.txt"}));
    EXPECT_EQ(Names(Target(2)), (std::vector<std::string>{"metar.txt", "metar.txt.csv"}));
}

// As in the program, the job's transfers end in the main window's state handler: a listing
// that holds no file says so there, in the user's language, instead of a download done.
TEST_F(Job, AListingWithoutFilesIsLoggedAsSuch)
{
    fs::create_directories(Served() / "page" / "sub");
    testfiles::WriteWholeFile(Served() / "page" / ".page",
                              "<ul>\n<li><a href=\"../\">..</a></li>\n<li><a href=\"sub/\">sub/</a></li>\n</ul>\n");
    fs::create_directories(Served() / "ftp" / "sub");
    fs::create_directories(Served() / "full");
    testfiles::WriteWholeFile(Served() / "full" / "a.txt", Bytes(2000));
    START_SERVER(http, "http_server.py");
    START_SERVER(ftp, "ftp_server.py");
    QuietWindow window;
    DownloadCommands commands(window);
    host.route = &commands;
    const struct {
        std::string source;
        uint8_t language;
        const char* said;  // the one line of the listing's end
        size_t done;       // "executed succesfully" lines
    } cases[] = {
        {http->Address("http") + "page/", 1, "No files in this listing", 0},
        {ftp->Address("ftp") + "ftp/", 1, "No files in this listing", 0},
        {http->Address("http") + "page/", 0, "Nessun file in questo elenco", 0},
        // The listing and the download of a.txt.
        {http->Address("http") + "full/", 1, "Downloading executed succesfully", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source + (c.language == 0 ? ", Italian" : ""));
        TextUtility::Instance().SetLanguage(c.language);
        DiagnosticList().Clear();
        Run(0, {c.source, "", false});
        const std::string logged = testlog::Whole();
        EXPECT_TRUE(testlog::Logged(c.said)) << logged;
        EXPECT_EQ(testlog::LinesWith("Downloading executed succesfully").size(), c.done) << logged;
        EXPECT_EQ(testlog::LinesWith("Downloading completato con successo").size(), 0u) << logged;
        EXPECT_EQ(logged.find("Error on Downloading"), std::string::npos) << logged;
    }
    TextUtility::Instance().SetLanguage(1);
}

TEST_F(Job, FailuresLeaveNoFileAndGoOn)
{
    START_SERVER(ftp, "ftp_server.py");
    // No such folder on the server: the listing fails.
    Run(0, {ftp->Address("ftp") + "nowhere/", "", false});
    EXPECT_NE(testlog::Whole().find("Error on Downloading ..."), std::string::npos) << testlog::Whole();
    EXPECT_TRUE(Names(Target(0)).empty());
    EXPECT_EQ(host.events, (std::vector<std::string>{"begin", "end"}));

    // Neither a folder nor an address.
    DiagnosticList().Clear();
    Run(1, {"nonsense", "", false});
    EXPECT_NE(testlog::Whole().find("Error on Downloading ..."), std::string::npos) << testlog::Whole();
}

// The connection is freed while the job waits on it (a new one put in its place): the wait
// ends, the job gives its remote part up and ends without touching the freed one.
TEST_F(Job, AConnectionFreedDuringAWaitEndsTheRemotePart)
{
    fs::create_directories(Served() / "in");
    testfiles::WriteWholeFile(Served() / "in" / "stall1.txt", Bytes(2000));
    testfiles::WriteWholeFile(Served() / "in" / "stall2.txt", Bytes(2000));
    START_SERVER(ftp, "ftp_server.py");
    StoreSetting(SettingKey::AddressFtpForCSV, "");
    // Freed once the first download waits on the server, long before its time-out.
    StoreSetting(SettingKey::ConnectionTimeout, "60");
    QTimer free;
    QObject::connect(&free, &QTimer::timeout, [this, &free] {
        if (host.connection && host.connection->Busy() && !testlog::LinesWith("Download file: ").empty()) {
            host.connection.reset();
            free.stop();
        }
    });
    free.start(10);

    Run(0, {ftp->Address("ftp") + "in/", "", false});
    EXPECT_EQ(host.events, (std::vector<std::string>{"begin", "end"}));
    const std::string logged = testlog::Whole();
    EXPECT_NE(logged.find("Error on Downloading"), std::string::npos) << logged;
    EXPECT_EQ(testlog::LinesWith("Download file: ").size(), 1u) << logged;
    EXPECT_TRUE(Names(Target(0)).empty());
}

// The job takes its steps from the event loop: while a listing or a download is in flight,
// other events are handled at the top level, not inside a wait of the job, and a start asked
// meanwhile starts nothing.
TEST_F(Job, TransfersInFlightLeaveTheEventLoopToOthers)
{
    fs::create_directories(Served() / "in");
    for (const char* name : {"a.txt", "b.txt"})
        testfiles::WriteWholeFile(Served() / "in" / name, Bytes(200000));
    fs::create_directories(Served() / "local");
    testfiles::WriteWholeFile(Served() / "local" / "c.txt", "local");
    // About two seconds per file: the server sends what the socket takes at once, then throttles.
    START_SERVER(ftp, "ftp_server.py", QStringList{"--throttle", "50000"});
    int ticksInFlight = 0;
    int deepestLoop = 0;
    QTimer other;
    QObject::connect(&other, &QTimer::timeout, [&] {
        if (!host.connection || !host.connection->Busy())
            return;
        ++ticksInFlight;
        deepestLoop = std::max(deepestLoop, QThread::currentThread()->loopLevel());
        job.Start(1, {(Served() / "local").string(), "", false});
    });
    other.start(10);

    Run(0, {ftp->Address("ftp") + "in/", "", false});
    EXPECT_GT(ticksInFlight, 10) << testlog::Whole();
    EXPECT_EQ(deepestLoop, 1) << "no event loop of the job's own below the test's";
    EXPECT_EQ(host.events, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(Names(Target(0)), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_FALSE(fs::exists(Target(1)));
}

TEST_F(Job, AnUnreadablePasswordSkipsTheAddress)
{
    fs::create_directories(Served() / "in");
    testfiles::WriteWholeFile(Served() / "in" / "big.txt", Bytes(2000));
    START_SERVER(ftp, "ftp_server.py");
    StoreSetting(SettingKey::PasswAddress, 1, "@keyring");  // the keyring entry is gone

    Run(1, {ftp->Address("ftp") + "in/", "nimbrix", false});
    const std::string logged = testlog::Whole();
    EXPECT_NE(logged.find("Password of Address1 cannot be read: address skipped"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("Download file"), std::string::npos) << "never an anonymous login in its place";
    EXPECT_FALSE(fs::exists(Target(1) / "big.txt"));
}

// An address that reads in more than one way, typed into the settings file or kept with its
// password put away at the start: one line says so, and nothing runs for it.
TEST_F(Job, AnAddressThatReadsInTwoWaysRunsNothing)
{
    fs::create_directories(Served() / "in");
    testfiles::WriteWholeFile(Served() / "in" / "big.txt", Bytes(2000));
    START_SERVER(ftp, "ftp_server.py");
    const std::string server = ftp->Address("ftp");
    const auto with = [&server](const std::string& userPart) {
        std::string address = server + "in/";
        return address.insert(address.find("//") + 2, userPart);
    };
    StoreSetting(SettingKey::AddressFtpForCSV, server + "in/");
    const std::string sources[] = {with("nimbrix:12/probe@"), with("nimbrix:pr@be/x#1@"),
                                   with("nimbrix:@keyring-0123456789abcdef-ambiguous@")};
    for (const std::string& source : sources) {
        SCOPED_TRACE(source);
        DiagnosticList().Clear();
        host.events.clear();
        Run(2, {source, "", false});
        EXPECT_EQ(testlog::Texts(),
                  std::vector<std::string>{
                      "Scheduler for Address2: Address not used, it reads in more than one way: " +
                      server +
                      "in/. Write / \\ ? # @ of the user name or password as %2F %5C "
                      "%3F %23 %40, and @ of the path as %40."});
        EXPECT_TRUE(host.events.empty()) << "no job begins";
        EXPECT_EQ(host.connection, nullptr);
        EXPECT_FALSE(fs::exists(Target(2)));
    }

    // The address after it runs as usual.
    DiagnosticList().Clear();
    Run(3, {server + "in/", "", false});
    EXPECT_EQ(Names(Target(3)), (std::vector<std::string>{"big.txt"})) << testlog::Whole();
}

TEST_F(Job, AMissingSettingIsALogLineNotABox)
{
    fs::create_directories(Served() / "empty");
    // Drop AddressFtpForCSV from the settings file.
    const fs::path ini = Dir() / "nimbrix.ini";
    std::string text = testfiles::ReadWholeFile(ini);
    const size_t at = text.find("AddressFtpForCSV");
    ASSERT_NE(at, std::string::npos);
    text.erase(at, text.find('\n', at) - at + 1);
    testfiles::WriteWholeFile(ini, text);

    Run(0, {(Served() / "empty").string(), "", false});
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_NE(testlog::Whole().find("AddressFtpForCSV"), std::string::npos) << testlog::Whole();
}

// Three addresses of one account, each with its own password (the scheduler's, the cycle
// server's and a stored row), moved to the keyring at the start: the job sends its own.
TEST_F(Job, EachAddressOfOneAccountSendsItsOwnPassword)
{
    fs::create_directories(Served() / "sched");
    testfiles::WriteWholeFile(Served() / "sched" / "metar.txt", MetarBulletin(20));
    const fs::path credentials = Dir() / "credentials.log";
    START_SERVER(http, "http_server.py", QStringList{"--auth-log", QString::fromStdString(credentials.string())});
    std::string server = http->Address("http");
    server.insert(server.find("//") + 2, "wxuser:<pw>@");
    const auto with = [&server](const std::string& password, const std::string& path) {
        std::string address = server;
        return address.replace(address.find("<pw>"), 4, password) + path;
    };
    StoreSetting(SettingKey::AddressSched, 1, with("A", "sched/"));
    StoreSetting(SettingKey::CyclesUrl, with("B", ""));
    {
        DBUtility database;
        ASSERT_TRUE(database.ConnectDatabase(DBUtility::DefaultDatabasePath()));
        database.Query("INSERT INTO URLAddress (\"Index\", Url) VALUES (0, ?)", {with("C", "idx/")});
    }
    SchedulerPasswords::Instance().SecureStoredAddresses(DBUtility::DefaultDatabasePath());
    EXPECT_EQ(keyring->Entries.size(), 3u);

    Run(1, {GenericUtility().GetParameter("AddressSched1"), "", false});
    EXPECT_EQ(Names(Target(1)), (std::vector<std::string>{"metar.txt"}));
    EXPECT_EQ(testfiles::ReadWholeFile(credentials), "GET /sched/ wxuser:A\nGET /sched/metar.txt wxuser:A\n");
}

// A password typed with "#" in it, raw: moved to the keyring at the start, never logged, and
// the job logs in with it.
TEST_F(Job, APasswordTypedWithAHashLogsIn)
{
    fs::create_directories(Served() / "pub" / "metar");
    testfiles::WriteWholeFile(Served() / "pub" / "metar" / "m.txt", Bytes(2000));
    START_SERVER(ftp, "ftp_server.py", QStringList{"--user", "wxuser", "--password", "S4cr3t#probe"});
    std::string source = ftp->Address("ftp") + "pub/metar/";
    source.insert(source.find("//") + 2, "wxuser:S4cr3t#probe@");
    StoreSetting(SettingKey::AddressSched, 0, source);
    SchedulerPasswords::Instance().SecureStoredAddresses(DBUtility::DefaultDatabasePath());
    const std::string stored = GenericUtility().GetParameter("AddressSched0");
    EXPECT_EQ(stored.find("S4cr3t"), std::string::npos) << stored;

    Run(0, {stored, "", false});
    EXPECT_EQ(Names(Target(0)), (std::vector<std::string>{"m.txt"})) << testlog::Whole();
    EXPECT_TRUE(testlog::Logged("[SCHEDULER] - " + ftp->Address("ftp") + "pub/metar/")) << testlog::Whole();
    EXPECT_EQ(testlog::Whole().find("S4cr3t"), std::string::npos) << testlog::Whole();
    EXPECT_EQ(testfiles::ReadWholeFile(Dir() / "nimbrix.ini").find("S4cr3t"), std::string::npos);
}

// A listing page whose last line has no line end: that entry is fetched too.
TEST_F(Job, TheLastEntryOfAPageWithoutItsLineEndIsFetched)
{
    fs::create_directories(Served() / "in");
    testfiles::WriteWholeFile(Served() / "in" / "a.txt", Bytes(2000));
    testfiles::WriteWholeFile(Served() / "in" / "b.txt", Bytes(2000));
    testfiles::WriteWholeFile(Served() / "in" / ".page", "<pre>\n<a href=\"a.txt\">a.txt</a>\n<a href=\"b.txt\">b.txt</a>");
    START_SERVER(http, "http_server.py");

    Run(2, {http->Address("http") + "in/", "", false});
    EXPECT_EQ(Names(Target(2)), (std::vector<std::string>{"a.txt", "b.txt"})) << testlog::Whole();
}

// The lines of a job that tell its way through the files, in order (the decoder's own
// "File <path> Closed" aside).
std::vector<std::string> FileLines()
{
    std::vector<std::string> lines;
    for (const std::string& line : testlog::Texts()) {
        if (line.ends_with(" Closed"))
            continue;
        for (const char* start : {"[SCHEDULER] - ", "Copy file: ", "Download file: ", "Sending file: ",
                                  "Invio file: ", "File ", "Listing ", "Elenco ", "Error on", "Errore durante"}) {
            if (line.starts_with(start)) {
                lines.push_back(line);
                break;
            }
        }
    }
    return lines;
}

// The job's deadline on the scheduler clock, which the test moves onto it (exactly) once a
// transfer that would run for hours is under way: against a server that drips above the
// 100 B/s floor, one throttled, and one that never answers. The transfer running then is ended
// with a line naming it, a download leaves nothing, and every file after it gets one line
// instead of a transfer.
TEST_F(Job, TheTransferRunningAtTheDeadlineIsEndedAndTheRestNamed)
{
    fs::create_directories(Served() / "in");
    testfiles::WriteWholeFile(Served() / "in" / "drip1.txt", "listed; served as a drip");
    testfiles::WriteWholeFile(Served() / "in" / "drip2.txt", "listed; served as a drip");
    testfiles::WriteWholeFile(Served() / "in" / "z.txt", Bytes(2000));
    fs::create_directories(Served() / "ftp");
    testfiles::WriteWholeFile(Served() / "ftp" / "big.txt", Bytes(1 << 20));
    fs::create_directories(Served() / "stall");
    fs::create_directories(Served() / "local");
    testfiles::WriteWholeFile(Served() / "local" / "metar.txt", MetarBulletin(40));
    START_SERVER(http, "http_server.py");
    // 2000 bytes a second: the listing goes at once, big.txt takes minutes.
    START_SERVER(ftp, "ftp_server.py", QStringList{"--throttle", "2000"});
    const std::string web = http->Address("http");
    const std::string after = " still running after the time between scheduler runs (08.30 - 08.32): transfer stopped";
    const std::string dopo =
        " ancora in corso dopo il tempo tra due avvii dello Scheduler (08.30 - 08.32): trasferimento interrotto";
    const std::string notReached = " not reached before the scheduler run at 08.32";
    const struct {
        const char* what;
        std::string source;
        bool decoding;
        std::string upload;  // AddressFtpForCSV
        uint8_t language;
        std::string when;  // the line after which the clock reaches the deadline
        std::vector<std::string> lines;
        std::vector<std::string> kept;  // the target folder at the end
    } cases[] = {
        {"two dripping files over HTTP",
         web + "in/",
         false,
         "",
         1,
         "Download file: drip1.txt ...",
         {"[SCHEDULER] - " + web + "in/", "Download file: drip1.txt ...", "File drip1.txt" + after,
          "Error on Downloading", "File drip2.txt" + notReached, "File z.txt" + notReached},
         {}},
        {"the same in Italian",
         web + "in/",
         false,
         "",
         0,
         "Download file: drip1.txt ...",
         {"[SCHEDULER] - " + web + "in/", "Download file: drip1.txt ...", "File drip1.txt" + dopo,
          "Errore durante il Downloading",
          "File drip2.txt non raggiunto prima dello Scheduler delle 08.32",
          "File z.txt non raggiunto prima dello Scheduler delle 08.32"},
         {}},
        {"a throttled FTP download",
         ftp->Address("ftp") + "ftp/",
         false,
         "",
         1,
         "Download file: big.txt ...",
         {"[SCHEDULER] - " + ftp->Address("ftp") + "ftp/", "Download file: big.txt ...", "File big.txt" + after,
          "Error on Downloading"},
         {}},
        {"a dripping listing",
         web + "drip/",
         false,
         "",
         1,
         "[SCHEDULER] - " + web + "drip/",
         {"[SCHEDULER] - " + web + "drip/", "Listing " + web + "drip/" + after, "Error on Downloading ..."},
         {}},
        {"a server that never answers",
         web + "stall/",
         false,
         "",
         1,
         "[SCHEDULER] - " + web + "stall/",
         {"[SCHEDULER] - " + web + "stall/", "Listing " + web + "stall/" + after, "Error on Downloading ..."},
         {}},
        {"a dripping upload",
         (Served() / "local").string(),
         true,
         web + "drip-up/",
         1,
         "Sending file: metar.txt.csv ...",
         {"Copy file: metar.txt ...", "Sending file: metar.txt.csv ...", "File metar.txt.csv" + after,
          "Error on sending file: metar.txt.csv"},
         {"metar.txt", "metar.txt.csv"}},
    };
    const SchedulerJob::Deadline deadline{SchedulerClock::Seconds(Time(8, 31, 50)), "08.30", "08.32"};
    job.SetDeadline(deadline);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Target(0));
        host.events.clear();
        TextUtility::Instance().SetLanguage(c.language);
        StoreSetting(SettingKey::AddressFtpForCSV, c.upload);
        DiagnosticList().Clear();
        At(8, 30, 5);
        QTimer clock;
        QObject::connect(&clock, &QTimer::timeout, [&] {
            if (testlog::Logged(c.when))
                At(8, 31, 50);
        });
        clock.start(5);
        Run(0, {c.source, "", c.decoding});
        EXPECT_EQ(FileLines(), c.lines) << testlog::Whole();
        EXPECT_EQ(host.events, (std::vector<std::string>{"begin", "end"}));
        EXPECT_EQ(Names(Target(0)), c.kept) << "no part of the ended file is left";
    }
    TextUtility::Instance().SetLanguage(1);
}

// The deadline passes while a copied file is decoded: that file is kept and exported, and each
// file the job has not copied, and each CSV file it has not sent, gets its one line.
TEST_F(Job, PastTheDeadlineADiskSourceNamesWhatItDidNotCopyOrSend)
{
    const fs::path source = Served() / "in";
    fs::create_directories(source);
    testfiles::WriteWholeFile(source / "a.txt", MetarBulletin(3));
    testfiles::WriteWholeFile(source / "b.txt", MetarBulletin(3));
    testfiles::WriteWholeFile(source / "c.txt", MetarBulletin(3));
    fs::create_directories(Served() / "up");
    START_SERVER(ftp, "ftp_server.py");
    StoreSetting(SettingKey::AddressFtpForCSV, ftp->Address("ftp") + "up/");
    StoreSetting(SettingKey::PasswFtpForCSV, "");
    // The second of three files reaches the deadline (exactly).
    host.onDecode = [this] {
        if (host.decoded.size() == 2)
            At(8, 31, 50);
    };
    job.SetDeadline({SchedulerClock::Seconds(Time(8, 31, 50)), "08.30", "08.32"});

    Run(0, {source.string(), "", true});
    ASSERT_EQ(host.decoded.size(), 2u) << testlog::Whole();
    std::vector<std::string> left = {"a.txt", "b.txt", "c.txt"};
    std::vector<std::string> kept;
    for (const std::string& name : host.decoded) {
        left.erase(std::find(left.begin(), left.end(), name));
        kept.push_back(name);
        kept.push_back(name + ".csv");
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(Target(0)), kept);
    const std::string& first = host.decoded[0];
    const std::string& second = host.decoded[1];
    EXPECT_EQ(FileLines(), (std::vector<std::string>{
                               "Copy file: " + first + " ...", "Copy file: " + second + " ...",
                               "File " + left[0] + " not reached before the scheduler run at 08.32",
                               "File " + first + ".csv not sent before the scheduler run at 08.32",
                               "File " + second + ".csv not sent before the scheduler run at 08.32"}))
        << testlog::Whole();
    EXPECT_TRUE(Names(Served() / "up").empty());
}

}  // namespace
