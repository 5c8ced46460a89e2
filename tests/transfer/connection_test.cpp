// The transfer connection against the loopback servers: state and size sequences, listings,
// time-outs, server errors, uploads and what reaches the log.
#include <gtest/gtest.h>

#include <fstream>

#include <QElapsedTimer>

#include <QProcess>
#include <QTimer>

#include "support/Benchmark.h"
#include "support/LogText.h"
#include "transfer/FtpConnection.h"
#include "transfer/InternetTransfer.h"
#include "transfer/ListingParser.h"
#include "transfer/TransferAddress.h"
#include "transfer/support/TransferFixture.h"

namespace {

using namespace transfertest;
using namespace std::string_literals;
using testsupport::StoreSetting;

using States = std::vector<TransferState>;
using enum TransferState;

// Collects every state and download-size signal of one connection in the order they arrive, so a
// test can compare whole sequences once the command has ended.
struct Recorder {
    States states;
    std::vector<int64_t> sizes;
    // Both lambdas capture this and no context object is passed, so Qt only cuts these connections
    // when the connection object is destroyed; the Recorder must stay alive as long as the
    // connection can still emit.
    void Attach(FtpConnection& connection)
    {
        QObject::connect(&connection, &FtpConnection::ChangeState,
                         [this](TransferState s) { states.push_back(s); });
        QObject::connect(&connection, &FtpConnection::ChangeDownloadSize,
                         [this](int64_t n) { sizes.push_back(n); });
    }
};

// Adds nothing to TransferTest; it only gives these tests their own suite name.
class Connection : public TransferTest {};

TEST_F(Connection, HttpGetRaisesTheStatesAndSizesAndReplacesALongerFile)
{
    // The served file is 1000 bytes and the target already holds 5000 'A' bytes, so a download
    // that wrote over the head of the old file in place would leave bytes 1000 to 4999 as 'A' and
    // fail the read-back check below.
    testfiles::WriteWholeFile(Served() / "cycle.txt", Bytes(1000));
    START_SERVER(server, "http_server.py");
    const auto target = Downloads() / "06Z.txt";
    testfiles::WriteWholeFile(target, Bytes(5000, 'A'));

    FtpConnection connection;
    Recorder seen;
    seen.Attach(connection);
    connection.SetConnectionParam(server->Address("http"));
    EXPECT_EQ(connection.GetConnectionProtocol(), InternetTransfer::kHttp);
    // The size is reset before the command so the series of sizes checked below can be expected to
    // begin at 0.
    connection.ResetSize();
    // A return of 0 only means the command was started; its outcome comes from
    // WaitForEndOfCommand, which returns the final state.
    ASSERT_EQ(connection.GetFile("cycle.txt", target.string(), ""), 0);
    EXPECT_EQ(seen.states, States{InitConnection}) << "states arrive after the call returns";
    EXPECT_EQ(connection.WaitForEndOfCommand(), EndOfOperation);

    // The connection's start, the control's way to the answer in order, Response Received one
    // or more times, then the ends; never Disconnecting or Disconnected.
    const States start = {InitConnection, ResolvingHost, HostResolved, Connecting,
                          Connected,      Requesting,    RequestSent,  ReceivingResponse};
    // The eight start states, at least one ResponseReceived and the two closing states, hence the
    // size of start plus 3.
    ASSERT_GE(seen.states.size(), start.size() + 3);
    EXPECT_EQ(States(seen.states.begin(), seen.states.begin() + static_cast<long>(start.size())),
              start);
    // The index walks past the run of ResponseReceived after the fixed start; with 8 start states
    // and 2 responses it stops at 10, and the tail from there must be exactly ResponseCompleted,
    // EndOfOperation, 12 states in all.
    size_t at = start.size();
    while (at < seen.states.size() && seen.states[at] == ResponseReceived)
        ++at;
    EXPECT_GT(at, start.size()) << "no Response Received";
    EXPECT_EQ(States(seen.states.begin() + static_cast<long>(at), seen.states.end()),
              (States{ResponseCompleted, EndOfOperation}));
    // The sizes must run from 0 up to the file's 1000 bytes without going down; is_sorted accepts
    // repeated values, so the same size may be reported twice.
    ASSERT_FALSE(seen.sizes.empty());
    EXPECT_EQ(seen.sizes.front(), 0);
    EXPECT_EQ(seen.sizes.back(), 1000);
    EXPECT_TRUE(std::is_sorted(seen.sizes.begin(), seen.sizes.end()));

    EXPECT_EQ(testfiles::ReadWholeFile(target), Bytes(1000));
    // No file besides the target is left in Downloads after the transfer.
    EXPECT_EQ(OtherFiles(Downloads(), {"06Z.txt"}), std::vector<std::string>{});
}

TEST_F(Connection, FtpListingAndRetrieveWithUserLogin)
{
    // The subfolder old makes the listing hold a folder entry next to the two files.
    std::filesystem::create_directories(Served() / "pub" / "old");
    testfiles::WriteWholeFile(Served() / "pub" / "SN.txt", Bytes(3000));
    testfiles::WriteWholeFile(Served() / "pub" / "SM.txt", "x");
    START_SERVER(server, "ftp_server.py");
    const std::string address = server->Address("ftp") + "pub";

    FtpConnection connection;
    connection.SetConnectionParam(address, "nimbrix", "s3cret-pw");
    EXPECT_EQ(connection.GetConnectionProtocol(), InternetTransfer::kFtp);
    // The address ends in "pub" with no slash, yet the directory part comes back as "pub/", the
    // form GetDir and GetFile take.
    const std::string dir = connection.GetDirPart(address);
    EXPECT_EQ(dir, "pub/");
    ASSERT_EQ(connection.GetDir(dir), 0);
    ASSERT_EQ(connection.WaitForEndOfCommand(), TransferState::EndOfOperation);
    // The raw listing separates entries with CRLF and marks the folder with a trailing slash;
    // GetFileList splits it into names and keeps that slash.
    EXPECT_EQ(connection.Listing(), "SM.txt\r\nSN.txt\r\nold/\r\n");
    EXPECT_EQ(connection.GetFileList(), (std::vector<std::string>{"SM.txt", "SN.txt", "old/"}));

    const auto target = Downloads() / "SN.txt";
    // The parameters are set again before the next command, as every test here does between
    // commands on one connection.
    connection.SetConnectionParam(address, "nimbrix", "s3cret-pw");
    ASSERT_EQ(connection.GetFile("SN.txt", target.string(), dir), 0);
    ASSERT_EQ(connection.WaitForEndOfCommand(), TransferState::EndOfOperation);
    EXPECT_EQ(testfiles::ReadWholeFile(target), Bytes(3000));

    // The same with a wrong password fails and writes nothing.
    const auto refused = Downloads() / "refused.txt";
    connection.SetConnectionParam(address, "nimbrix", "wrong-pw");
    // The command still starts with 0; the rejected password only shows as ConnectionError from
    // the wait, and no target file is created.
    ASSERT_EQ(connection.GetFile("SN.txt", refused.string(), dir), 0);
    EXPECT_EQ(connection.WaitForEndOfCommand(), TransferState::ConnectionError);
    EXPECT_FALSE(std::filesystem::exists(refused));
}

// The scheduler's reading of an index page: the target of each link to an entry of the listed
// folder with its escapes decoded, in page order, in every form the listing browser reads
// (Apache's table, nginx's pre-formatted lines, lighttpd's table, a bare list of links, IIS's
// one line of links by absolute path, a list on one line, attributes in any case and order),
// each file fetched by that name escaped again.
TEST_F(Connection, IndexPagesListTheirLinkedNames)
{
    using Names = std::vector<std::string>;
    // A name of non-ASCII UTF-8 bytes, expected back from the listing as these same bytes.
    const std::string ete = "\xC3\xA9t\xC3\xA9.txt";
    // Each form lists its names in the order the page links them, and the orders differ between
    // forms, so the check holds GetFileList to page order rather than a sorted one; names ending
    // in a slash are folders.
    const struct {
        const char* form;
        Names names;
    } cases[] = {
        {"table", {"good_metar2.txt", "SN EU-01.txt", "old/"}},
        {"pre", {"old/", "SN EU-01.txt", "good_metar2.txt"}},
        {"lighttpd", {"old/", "SN EU-01.txt", "good_metar2.txt"}},
        {"list", {"good_metar2.txt", "old/", "SN EU-01.txt"}},
        {"iis", {"old/", "good_metar2.txt", "SN EU-01.txt", "_under.txt"}},
        {"oneline", {"good_metar2.txt", "old/", "SN EU-01.txt", ete}},
        {"attributes", {"good_metar2.txt", "SN EU-01.txt", "+lead.txt", ete}},
    };
    START_SERVER(http, "http_server.py");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // Each form gets its own folder, <form>/idx/good, with its fixture page copied in as .page
        // next to the files it lists.
        const auto folder = Served() / c.form / "idx" / "good";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(std::filesystem::path(NIMBRIX_FIXTURES_DIR) /
                                       ("index_" + std::string(c.form) + ".html"),
                                   folder / ".page");
        // Only file entries get a real file with a known body; folder names such as "old/" are
        // only checked as listing entries and never fetched.
        for (const std::string& name : c.names) {
            if (listing::IsFileEntry(name))
                testfiles::WriteWholeFile(folder / name, "bulletin " + name);
        }
        // The address ends in a slash and GetDir is given an empty directory, so the listing is
        // read from the address itself.
        const std::string address = http->Address("http") + c.form + "/idx/good/";
        FtpConnection connection;
        connection.SetConnectionParam(address);
        ASSERT_EQ(connection.GetDir(""), 0);
        ASSERT_EQ(connection.WaitForEndOfCommand(), EndOfOperation);
        EXPECT_EQ(connection.GetFileList(), c.names);

        // Each target is removed after its check, so Downloads holds one file at a time and a
        // later name cannot pass by reading a leftover.
        for (const std::string& name : c.names) {
            if (!listing::IsFileEntry(name))
                continue;
            const auto target = Downloads() / name;
            connection.SetConnectionParam(address);
            ASSERT_EQ(
                connection.GetFile(transferaddress::PercentEncoded(name), target.string(), ""), 0);
            ASSERT_EQ(connection.WaitForEndOfCommand(), EndOfOperation)
                << name << ": " << connection.ErrorText();
            EXPECT_EQ(testfiles::ReadWholeFile(target), "bulletin " + name);
            std::filesystem::remove(target);
        }
    }
}

// The scheduler's reading of pages the window reads alike: in the charset the answer names
// (UTF-16 without a byte-order mark), raw UTF-8 names on a page that names none, a NUL byte in a
// link; each listed file fetched from where its link leads, under its name.
TEST_F(Connection, PagesAreReadInTheirCharsetAndTheirFilesFetchedWhereTheLinksLead)
{
    // A file name of non-ASCII UTF-8 bytes, put raw into a page that names no charset.
    const std::string cafe = "caf\xC3\xA9.txt";
    // The second link leads into sub/, and the expectations list only a.txt, so a link into a
    // subfolder is not taken as an entry of the listed folder.
    const std::string links = "<pre><a href=\"a.txt\">a.txt</a>  1k\n<a href=\"sub/b.txt\">b</a>\n</pre>";
    // Each ASCII byte is followed by a zero byte, giving the page as little-endian UTF-16 with no
    // byte-order mark; "<" becomes '<', '\0'.
    std::string utf16;
    for (const char c : links)
        utf16 += std::string{c, '\0'};
    const struct {
        const char* what;
        std::string page;
        const char* type;  // the answer's Content-Type
        std::vector<std::string> names;
        // The request lines the server logs while the files are fetched, compared whole so an
        // extra request or a differently escaped path fails.
        std::vector<std::string> requests;  // for the files
    } cases[] = {
        {"UTF-16 named by the answer only", utf16, "text/html; charset=UTF-16", {"a.txt"}, {"GET /p/a.txt"}},
        {"raw UTF-8, no charset named", "<a href=\"" + cafe + "\">" + cafe + "</a>\n", "text/html", {cafe},
         {"GET /p/caf%C3%A9.txt"}},
        {"a NUL byte in a link", "<a href=\"b\0.txt\">b</a>\n<a href=\"c.txt\">c</a>\n"s, "text/html",
         {"b\xEF\xBF\xBD.txt", "c.txt"}, {"GET /p/b%EF%BF%BD.txt", "GET /p/c.txt"}},
    };
    const auto log = Dir() / "requests.log";
    // The server writes one line per request it answers to the given log file.
    START_SERVER(http, "http_server.py", QStringList{"--request-log", QString::fromStdString(log.string())});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is wiped and rebuilt for every case, so no name from an earlier case can show
        // up in this listing.
        std::filesystem::remove_all(Served() / "p");
        std::filesystem::create_directories(Served() / "p");
        testfiles::WriteWholeFile(Served() / "p" / ".page", c.page);
        // The content type the answer is to carry is written next to the page as .type.
        testfiles::WriteWholeFile(Served() / "p" / ".type", c.type);
        for (const std::string& name : c.names)
            testfiles::WriteWholeFile(Served() / "p" / name, "bulletin " + name);
        const std::string address = http->Address("http") + "p/";
        FtpConnection connection;
        connection.SetConnectionParam(address);
        ASSERT_EQ(connection.GetDir(""), 0);
        ASSERT_EQ(connection.WaitForEndOfCommand(), EndOfOperation) << connection.ErrorText();
        ASSERT_EQ(connection.GetFileList(), c.names);
        // The log is removed after the listing, so it ends up holding only the requests for the
        // files.
        std::filesystem::remove(log);
        for (const std::string& name : c.names) {
            const auto target = Downloads() / "got.txt";
            connection.SetConnectionParam(address);
            ASSERT_EQ(connection.GetFile(transferaddress::PercentEncoded(name), target.string(), ""), 0);
            ASSERT_EQ(connection.WaitForEndOfCommand(), EndOfOperation) << name << ": " << connection.ErrorText();
            EXPECT_EQ(testfiles::ReadWholeFile(target), "bulletin " + name);
            std::filesystem::remove(target);
        }
        std::vector<std::string> requests;
        std::ifstream lines(log);
        // Each log line is one request, in the order the server answered them.
        for (std::string line; std::getline(lines, line);)
            requests.push_back(line);
        EXPECT_EQ(requests, c.requests);
    }
}

TEST_F(Connection, AStalledServerTimesOutAfterConnectionTimeoutWithNoFileLeft)
{
    // A 2 s time-out makes the stalled transfer end after about 2 s; the check of at least 1800 ms
    // below leaves 200 ms of slack for timer granularity.
    StoreSetting(SettingKey::ConnectionTimeout, "2");
    testfiles::WriteWholeFile(Served() / "stall.txt", Bytes(100));
    START_SERVER(http, "http_server.py");
    START_SERVER(ftp, "ftp_server.py");
    // Waited for, or watched from the event loop: the same end, told once by CommandEnded.
    for (const bool watched : {false, true})
    for (const std::string& address : {http->Address("http"), ftp->Address("ftp")}) {
        // Four runs in all: each of the two protocols, once waited for and once watched.
        SCOPED_TRACE(address + (watched ? " watched" : " waited"));
        FtpConnection connection;
        Recorder seen;
        seen.Attach(connection);
        std::vector<TransferState> ended;
        // Every CommandEnded is collected, so the check below can require exactly one end equal to
        // the last state, whichever way the end was awaited.
        QObject::connect(&connection, &FtpConnection::CommandEnded, [&ended](TransferState state) { ended.push_back(state); });
        connection.SetConnectionParam(address);
        const auto target = Downloads() / "stall.txt";
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(connection.GetFile("stall.txt", target.string(), ""), 0);
        // NoInfo is only a starting value; both branches overwrite it.
        TransferState last = TransferState::NoInfo;
        if (watched) {
            connection.WatchForEndOfCommand();
            // The watch returns at once: the stalled transfer still runs.
            EXPECT_TRUE(ended.empty());
            EXPECT_TRUE(connection.Busy());
            // The 40 s ceiling is far above the 2 s time-out, so it only trips if no end is ever
            // reported.
            EXPECT_TRUE(LoopUntil([&ended] { return !ended.empty(); }, 40000));
            last = connection.LastState();
        } else {
            last = connection.WaitForEndOfCommand();
        }
        // The time is measured from before GetFile, so it includes connecting as well as the
        // stall.
        const qint64 took = clock.elapsed();
        EXPECT_EQ(ended, std::vector<TransferState>{last});
        EXPECT_NE(last, TransferState::EndOfOperation);
        // Why it ended: the time-out (the transfer's error 28), after ConnectionTimeout's 2 s
        // without data, not at once.
        EXPECT_EQ(seen.states.back(), ConnectionError);
        EXPECT_TRUE(connection.ErrorText().starts_with("Error 28: ")) << connection.ErrorText();
        EXPECT_GE(took, 1800);
        // Well before the default minute.
        benchmarks::Figure("transfer, stalled server to its time-out of 2 s",
                           static_cast<double>(took), "ms", 20000);
        // A file started before the time-out must not remain in Downloads.
        EXPECT_EQ(OtherFiles(Downloads()), std::vector<std::string>{});
    }
}

TEST_F(Connection, ServerErrorsAreState11AndSaveNothing)
{
    // A 3,000,000-byte file, served by the throttled server so that it is still being sent when
    // the connection drops.
    testfiles::WriteWholeFile(Served() / "drop.bin", Bytes(3'000'000));
    START_SERVER(http, "http_server.py");
    START_SERVER(ftp, "ftp_server.py");
    START_SERVER(slowFtp, "ftp_server.py", QStringList{"--throttle", "500000"});
    struct Case {
        const char* what;
        std::string address;
        const char* remote;
        long code;         // the server's reply, told in the text
        int transferCode;  // the number the text begins with: the transfer's own, never the reply's
    };
    // The dropped case has 0 for both codes, so only ConnectionError, the check at the end of the
    // loop and the empty Downloads apply to it.
    const Case cases[] = {
        {"HTTP 404", http->Address("http"), "missing.txt", 404, 22},
        {"FTP 550", ftp->Address("ftp"), "missing.txt", 550, 78},
        {"FTP connection dropped mid-transfer", slowFtp->Address("ftp"), "drop.bin", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FtpConnection connection;
        connection.SetConnectionParam(c.address, "", "", true);
        const auto target = Downloads() / "target.txt";
        ASSERT_EQ(connection.GetFile(c.remote, target.string(), ""), 0);
        EXPECT_EQ(connection.WaitForEndOfCommand(), TransferState::ConnectionError);
        if (c.code) {
            EXPECT_NE(connection.ErrorText().find(std::to_string(c.code)), std::string::npos)
                << connection.ErrorText();
        }
        if (c.transferCode) {
            EXPECT_TRUE(connection.ErrorText().starts_with("Error " + std::to_string(c.transferCode) + ": "))
                << connection.ErrorText();
        }
        // The reply's own code must not lead the text; with 404, "Error 404:" would fail here,
        // while "Error 22: ..." that mentions 404 later passes both checks.
        EXPECT_FALSE(connection.ErrorText().starts_with("Error " + std::to_string(c.code) + ":"))
            << connection.ErrorText();
        EXPECT_EQ(OtherFiles(Downloads()), std::vector<std::string>{});
    }
    // The fixture collects message boxes in messages; none may have been raised by any of the
    // three failures.
    EXPECT_TRUE(messages.messages.empty()) << "the connection itself shows no box";
}

TEST_F(Connection, UploadsArriveWhole)
{
    std::filesystem::create_directories(Served() / "in");
    START_SERVER(http, "http_server.py");
    START_SERVER(ftp, "ftp_server.py");
    // The local file name has a space in it, and its 300,000 bytes are all '0'.
    const auto local = Dir() / "upload source.csv";
    testfiles::WriteWholeFile(local, Bytes(300'000, '0'));
    struct Case {
        const char* what;
        std::string address;
        const char* user;
        const char* password;
    };
    const Case cases[] = {
        {"FTP STOR", ftp->Address("ftp") + "in/", "nimbrix", "s3cret-pw"},
        {"HTTP PUT", http->Address("http") + "in/", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Any earlier upload is removed first, so the read-back checks this case's upload and not
        // the one before.
        std::filesystem::remove(Served() / "in" / "up.csv");
        FtpConnection connection;
        connection.SetConnectionParam(c.address, c.user, c.password);
        // FTP is given the directory part "in/" separately, while HTTP passes an empty directory
        // because "in/" is already part of its address.
        const std::string dir = connection.GetConnectionProtocol() == InternetTransfer::kFtp ? connection.GetDirPart(c.address) : "";
        ASSERT_EQ(connection.PutFile(local.string(), "up.csv", dir), 0);
        EXPECT_EQ(connection.WaitForEndOfCommand(), TransferState::EndOfOperation);
        EXPECT_EQ(testfiles::ReadWholeFile(Served() / "in" / "up.csv"), Bytes(300'000, '0'));
    }
}

TEST_F(Connection, APasswordNeverReachesTheLog)
{
    START_SERVER(http, "http_server.py");
    START_SERVER(ftp, "ftp_server.py");
    // The same secret serves as the FTP password and as the password in the HTTP address's user
    // part, and the log is checked for it once after both.
    const std::string secret = "Very-S3cret-Word";
    {
        FtpConnection connection;
        connection.SetConnectionParam(ftp->Address("ftp"), "nimbrix", secret);
        ASSERT_EQ(connection.GetFile("x.txt", (Downloads() / "x.txt").string(), ""), 0);
        // The FTP server rejects this password, so the command ends in ConnectionError and a
        // failure reaches the log.
        EXPECT_EQ(connection.WaitForEndOfCommand(), TransferState::ConnectionError);
    }
    {
        std::string address = http->Address("http");
        address.insert(address.find("//") + 2, "joe:" + secret + "@");
        FtpConnection connection;
        connection.SetConnectionParam(address);
        ASSERT_EQ(connection.GetFile("missing.txt", (Downloads() / "x.txt").string(), ""), 0);
        EXPECT_EQ(connection.WaitForEndOfCommand(), TransferState::ConnectionError);
        // The error text is checked for the secret here; the log is checked for both failures
        // below.
        EXPECT_EQ(connection.ErrorText().find(secret), std::string::npos);
    }
    const std::string log = testlog::Whole();
    // Requiring "Error" in the log keeps the next check from passing on an empty log.
    EXPECT_NE(log.find("Error"), std::string::npos) << "the failures were logged";
    EXPECT_EQ(log.find(secret), std::string::npos) << log;
}

TEST_F(Connection, HttpsVerifiesTheServerCertificate)
{
    // A self-signed certificate for 127.0.0.1: no authority vouches for it.
    const QString cert = QString::fromStdString((Dir() / "cert.pem").string());
    const QString key = QString::fromStdString((Dir() / "key.pem").string());
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                              "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key,
                              "-out", cert});
    // Without a working openssl within 30 s the test is skipped rather than failed.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        GTEST_SKIP() << "openssl could not make a test certificate";
    testfiles::WriteWholeFile(Served() / "SN.txt", "bulletin");
    START_SERVER(https, "http_server.py", QStringList{"--cert", cert, "--key", key});

    FtpConnection connection;
    connection.SetConnectionParam(https->Address("https"));
    // An https address is still reported as the HTTP protocol.
    EXPECT_EQ(connection.GetConnectionProtocol(), InternetTransfer::kHttp);
    ASSERT_EQ(connection.GetFile("SN.txt", (Downloads() / "SN.txt").string(), ""), 0);
    // Verification fails, so the command ends in ConnectionError and nothing is saved.
    EXPECT_EQ(connection.WaitForEndOfCommand(), TransferState::ConnectionError);
    EXPECT_EQ(OtherFiles(Downloads()), std::vector<std::string>{});
    EXPECT_NE(connection.ErrorText().find("certificate"), std::string::npos) << connection.ErrorText();
}

// The owner frees the connection from an event run inside the wait: the wait ends as a failed
// command without touching it again.
TEST_F(Connection, AConnectionFreedDuringTheWaitEndsItAsFailed)
{
    // A 60 s time-out, so only the deletion can end the wait this early.
    StoreSetting(SettingKey::ConnectionTimeout, "60");
    testfiles::WriteWholeFile(Served() / "stall.txt", Bytes(100));
    START_SERVER(http, "http_server.py");
    // Made on the heap because the timer below deletes it; the test does not touch it again after
    // the wait returns.
    auto* connection = new FtpConnection;
    connection->SetConnectionParam(http->Address("http"));
    ASSERT_EQ(connection->GetFile("stall.txt", (Downloads() / "stall.txt").string(), ""), 0);
    // The deletion runs from a timer event 300 ms later, while WaitForEndOfCommand is still inside
    // its wait.
    QTimer::singleShot(300, [connection] { delete connection; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(connection->WaitForEndOfCommand(), TransferState::ConnectionError);
    // Freed at 300 ms: well before the stalled transfer's time-out of a minute.
    benchmarks::Figure("transfer, connection freed during the wait to its end", static_cast<double>(clock.elapsed()),
                       "ms", 30000);
    // The interrupted download leaves no file behind.
    EXPECT_EQ(OtherFiles(Downloads()), std::vector<std::string>{});
}

TEST_F(Connection, ACommandThatCannotStartReturnsItsNumberAndLeavesTheConnectionIdle)
{
    FtpConnection connection;
    // The gopher scheme maps to no supported protocol, so GetFile refuses to start and returns a
    // non-zero number.
    connection.SetConnectionParam("gopher://127.0.0.1/x");
    EXPECT_EQ(connection.GetConnectionProtocol(), InternetTransfer::kDefault);
    EXPECT_NE(connection.GetFile("x.txt", (Downloads() / "x.txt").string(), ""), 0);
    EXPECT_FALSE(connection.Busy());
    // Waiting on an idle connection returns its last state at once.
    EXPECT_EQ(connection.WaitForEndOfCommand(), connection.LastState());
    // Watching an idle connection tells its end from the event loop, never inside the call.
    std::vector<TransferState> ended;
    QObject::connect(&connection, &FtpConnection::CommandEnded, [&ended](TransferState state) { ended.push_back(state); });
    connection.WatchForEndOfCommand();
    EXPECT_TRUE(ended.empty());
    // LoopUntil runs with its default ceiling here, and the end must arrive exactly once with the
    // last state.
    EXPECT_TRUE(LoopUntil([&ended] { return !ended.empty(); }));
    EXPECT_EQ(ended, std::vector<TransferState>{connection.LastState()});
}

}  // namespace
