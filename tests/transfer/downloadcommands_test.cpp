// The download menu commands and the transfer-state handler, with a recording main window.
#include <gtest/gtest.h>

#include <fstream>

#include "core/TextUtility.h"
#include "support/LogText.h"
#include "transfer/DownloadCommands.h"
#include "transfer/DownloadHost.h"
#include "transfer/FtpConnection.h"
#include "transfer/support/RecordingDownloadHost.h"
#include "transfer/support/TransferFixture.h"

namespace {

using namespace transfertest;
using testsupport::StoreSetting;

using FakeHost = RecordingDownloadHost;

class DownloadMenus : public TransferTest {
protected:
    void UseServer(const std::string& address)
    {
        StoreSetting(SettingKey::CyclesUrl, address);
        StoreSetting(SettingKey::MetarCyclesXX, "/metar/XXZ.TXT");
        StoreSetting(SettingKey::TAFCyclesXX, "/taf/cycle_XX_XX.TXT");
    }
    FakeHost host;
};

TEST_F(DownloadMenus, CycleDownloadsFetchDecodeAndGiveTheMenusBack)
{
    std::filesystem::create_directories(Served() / "metar");
    std::filesystem::create_directories(Served() / "taf");
    testfiles::WriteWholeFile(Served() / "metar" / "18Z.TXT", "METAR bulletin 18\r\n");
    testfiles::WriteWholeFile(Served() / "taf" / "cycle_18_18.TXT", "TAF bulletin 18\r\n");
    START_SERVER(http, "http_server.py");
    START_SERVER(ftp, "ftp_server.py");
    for (const std::string& address : {http->Address("http"), ftp->Address("ftp")}) {
        SCOPED_TRACE(address);
        UseServer(address);
        host = FakeHost();
        DownloadCommands commands(host);

        commands.mnuMetar_Click(18);
        EXPECT_TRUE(host.running);
        EXPECT_EQ(host.tag, "CLOSECONN");
        ASSERT_TRUE(RunUntil([&] { return !host.running; }));
        commands.mnuTaf_Click(3);
        ASSERT_TRUE(RunUntil([&] { return !host.running; }));

        EXPECT_EQ(host.decoded, (std::vector<std::string>{"METAR bulletin 18\r\n", "TAF bulletin 18\r\n"}));
        // One kind's download leaves the other's file of the same hour alone.
        EXPECT_EQ(testfiles::ReadWholeFile(Downloads() / "18Z.txt"), "METAR bulletin 18\r\n");
        EXPECT_EQ(testfiles::ReadWholeFile(Downloads() / "18Z_TAF.txt"), "TAF bulletin 18\r\n");
        EXPECT_EQ(host.fileName, (Downloads() / "18Z_TAF.txt").string());
        EXPECT_EQ(host.tag, "");
        EXPECT_EQ(host.panel.front(), "Init Connection");
        EXPECT_EQ(host.panel.back(), "End Of Operation");
        ASSERT_NE(commands.Connection(), nullptr);
        EXPECT_FALSE(commands.Connection()->Busy());
        std::filesystem::remove_all(Downloads());
        std::filesystem::create_directories(Downloads());
    }
}

// The cycle file lies in the folder of CyclesUrl, over FTP as over HTTP, whether or not
// CyclesUrl ends in "/" and the remote path begins with one; the log names the address that is
// asked for. A file of the same path at the server's root is a decoy.
TEST_F(DownloadMenus, TheCycleFileLiesInTheFolderOfTheAddressOverFtpAsOverHttp)
{
    std::filesystem::create_directories(Served() / "metar");
    std::filesystem::create_directories(Served() / "obs" / "metar");
    testfiles::WriteWholeFile(Served() / "metar" / "01Z.TXT", "METAR root 01\r\n");
    testfiles::WriteWholeFile(Served() / "obs" / "metar" / "01Z.TXT", "METAR obs 01\r\n");
    const auto requestLog = Dir() / "requests.log";
    const QString logPath = QString::fromStdString(requestLog.string());
    START_SERVER(http, "http_server.py", QStringList{"--request-log", logPath});
    START_SERVER(ftp, "ftp_server.py", QStringList{"--command-log", logPath});
    // What the server was asked: the HTTP request, or the FTP commands that name a folder or a file.
    const auto requests = [&requestLog] {
        std::vector<std::string> lines;
        std::ifstream log(requestLog);
        for (std::string line; std::getline(log, line);) {
            if (line.starts_with("GET ") || line.starts_with("CWD ") || line.starts_with("RETR "))
                lines.push_back(line);
        }
        log.close();
        std::filesystem::remove(requestLog);
        return lines;
    };
    using Lines = std::vector<std::string>;
    const struct {
        const char* folder;  // after the server's address
        const char* path;
        const char* bulletin;
        Lines http;  // the requests
        Lines ftp;   // the commands
    } cases[] = {
        {"", "/metar/XXZ.TXT", "METAR root 01\r\n", {"GET /metar/01Z.TXT"}, {"CWD metar", "RETR 01Z.TXT"}},
        {"/", "metar/XXZ.TXT", "METAR root 01\r\n", {"GET /metar/01Z.TXT"}, {"CWD metar", "RETR 01Z.TXT"}},
        {"/obs", "/metar/XXZ.TXT", "METAR obs 01\r\n", {"GET /obs/metar/01Z.TXT"},
         {"CWD obs", "CWD metar", "RETR 01Z.TXT"}},
        {"/obs/", "/metar/XXZ.TXT", "METAR obs 01\r\n", {"GET /obs/metar/01Z.TXT"},
         {"CWD obs", "CWD metar", "RETR 01Z.TXT"}},
        {"/obs/", "metar/XXZ.TXT", "METAR obs 01\r\n", {"GET /obs/metar/01Z.TXT"},
         {"CWD obs", "CWD metar", "RETR 01Z.TXT"}},
    };
    for (const auto& c : cases) {
        for (const bool overFtp : {false, true}) {
            std::string root = overFtp ? ftp->Address("ftp") : http->Address("http");
            root.pop_back();
            const std::string server = root + c.folder;
            SCOPED_TRACE(server + " " + c.path);
            StoreSetting(SettingKey::CyclesUrl, server);
            StoreSetting(SettingKey::MetarCyclesXX, c.path);
            host = FakeHost();
            requests();
            const int first = static_cast<int>(testlog::Texts().size());
            DownloadCommands commands(host);
            commands.mnuMetar_Click(1);
            ASSERT_TRUE(RunUntil([&] { return !host.running; }));
            EXPECT_EQ(requests(), overFtp ? c.ftp : c.http);
            const std::vector<std::string> lines = testlog::Texts(first);
            ASSERT_FALSE(lines.empty());
            // The address of the HTTP request, over FTP too.
            EXPECT_EQ(lines.front(), "Download: " + root + c.http.front().substr(4));
            EXPECT_EQ(host.decoded, std::vector<std::string>{c.bulletin}) << testlog::Whole();
        }
    }
}

TEST_F(DownloadMenus, FailuresGiveTheMenusBackAndDecodeNothing)
{
    START_SERVER(http, "http_server.py");
    struct Case {
        const char* what;
        std::string server;
        bool messageBox;  // a connection error shows its box
        uint8_t language = 0;
        const char* begins = "Errore 22: ";  // the box, in the user's language
    };
    const Case cases[] = {
        {"HTTP 404", http->Address("http"), true},
        {"HTTP 404, English", http->Address("http"), true, 1, "Error 22: "},
        {"cannot start", "gopher://127.0.0.1/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextUtility::Instance().SetLanguage(c.language);
        UseServer(c.server);
        host = FakeHost();
        messages.messages.clear();
        testfiles::WriteWholeFile(Downloads() / "07Z.txt", "an older download");
        DownloadCommands commands(host);
        commands.mnuMetar_Click(7);
        ASSERT_TRUE(RunUntil([&] { return !host.running; }));
        RunUntil([] { return false; }, 200);  // nothing more arrives
        EXPECT_TRUE(host.decoded.empty());
        EXPECT_EQ(host.tag, "");
        EXPECT_FALSE(std::filesystem::exists(Downloads() / "07Z.txt"));
        EXPECT_EQ(OtherFiles(Downloads()), std::vector<std::string>{});
        ASSERT_EQ(messages.messages.size(), c.messageBox ? 1u : 0u);
        if (c.messageBox) {
            // The transfer's own number; the server's reply only in the text.
            EXPECT_EQ(messages.messages[0].text.rfind(c.begins, 0), 0u)
                << messages.messages[0].text;
            EXPECT_NE(messages.messages[0].text.find("404"), std::string::npos) << messages.messages[0].text;
        }
    }
}

// An address that reads in more than one way is refused in one line: no connection, no
// download error, and the older download stays.
TEST_F(DownloadMenus, AnAddressThatReadsInTwoWaysIsRefusedAndTriesNothing)
{
    TextUtility::Instance().SetLanguage(1);
    for (const char* address :
         {"ftp://joe:12/x@127.0.0.1:9/", "http://wxuser:p@ss/w?rd#1@127.0.0.1:9/"}) {
        SCOPED_TRACE(address);
        UseServer(address);
        host = FakeHost();
        const int first = static_cast<int>(testlog::Texts().size());
        testfiles::WriteWholeFile(Downloads() / "07Z.txt", "an older download");
        DownloadCommands commands(host);
        commands.mnuMetar_Click(7);
        EXPECT_FALSE(host.running);
        EXPECT_EQ(host.tag, "");
        EXPECT_TRUE(host.panel.empty());
        EXPECT_EQ(commands.Connection(), nullptr);
        EXPECT_EQ(testfiles::ReadWholeFile(Downloads() / "07Z.txt"), "an older download");
        std::string log;
        for (const std::string& line : testlog::Texts(first))
            log += line + "\n";
        EXPECT_NE(log.find("reads in more than one way"), std::string::npos) << log;
        EXPECT_EQ(log.find("Downloading Error"), std::string::npos) << log;
        EXPECT_EQ(log.find("Unsupported address"), std::string::npos) << log;
        EXPECT_EQ(log.find("x@"), std::string::npos) << "redacted: " << log;
    }
}

TEST_F(DownloadMenus, StopEndsTheTransferWithNoFileAndNoDecoding)
{
    testfiles::WriteWholeFile(Served() / "big.TXT", Bytes(4'000'000));
    START_SERVER(ftp, "ftp_server.py", QStringList{"--throttle", "400000"});
    StoreSetting(SettingKey::CyclesUrl, ftp->Address("ftp"));
    StoreSetting(SettingKey::MetarCyclesXX, "/big.TXT");
    DownloadCommands commands(host);
    commands.mnuMetar_Click(0);
    ASSERT_TRUE(RunUntil([&] {
        return std::find(host.panel.begin(), host.panel.end(), "Response Received") != host.panel.end();
    }));
    commands.mnuStopDownload_Click();
    EXPECT_FALSE(host.running);
    EXPECT_TRUE(host.progressHidden);
    EXPECT_EQ(host.tag, "");
    const size_t statesAtStop = host.panel.size();
    RunUntil([] { return false; }, 700);
    EXPECT_EQ(host.panel.size(), statesAtStop) << "no state after Stop";
    EXPECT_TRUE(host.decoded.empty());
    EXPECT_EQ(OtherFiles(Downloads()), std::vector<std::string>{});
    EXPECT_NE(testlog::Whole().find("Downloading interr"), std::string::npos) << "the stop line";
}

TEST_F(DownloadMenus, ListingItemsNameTheirAddressKey)
{
    DownloadCommands commands(host);
    commands.OpenListingBrowser(SettingKey::SynopShipUrl);
    EXPECT_EQ(testsupport::StoredSetting(SettingKey::UrlType), "SynopShipUrl");
    EXPECT_EQ(host.browsers, 1);
}

}  // namespace
