// One join of a folder address and a file name for every transfer of a file in a folder: the
// listing browser, the scheduler job and the cycle downloads ask the recording loopback
// servers for the same file of the same folder, whatever query, fragment or final "/" the
// folder address has. A listing page's links lead where a browser follows them: from the
// address the page was finally read from (a script's or a static index's address, a
// redirect) or the page's <base href>.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>

#include <fstream>
#include <map>

#include "app/frmFtpForm.h"
#include "core/AppPaths.h"
#include "core/Language.h"
#include "scheduler/MemoryPasswordStore.h"
#include "scheduler/SchedulerJob.h"
#include "scheduler/SchedulerPasswords.h"
#include "scheduler/support/QuietJobHost.h"
#include "support/LogText.h"
#include "transfer/DownloadCommands.h"
#include "transfer/FtpConnection.h"
#include "transfer/TransferAddress.h"
#include "transfer/support/RecordingDownloadHost.h"
#include "transfer/support/TransferFixture.h"

namespace fs = std::filesystem;

namespace {

using namespace transfertest;
using testsupport::StoreSetting;
using Lines = std::vector<std::string>;

using JobHost = schedulertest::QuietJobHost;

class FolderJoin : public TransferTest {
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        SchedulerPasswords::UseStore(std::make_unique<MemoryPasswordStore>());
        StoreSetting(SettingKey::AddressFtpForCSV, "");
        // Longer than the scheduler's shortest file, so that it keeps them.
        for (const char* folder : {"d", "d2", "idx"}) {
            fs::create_directories(Served() / folder);
            testfiles::WriteWholeFile(Served() / folder / "plain.txt", "plain " + Bytes(520));
            testfiles::WriteWholeFile(Served() / folder / "SN EU.txt", "SN EU " + Bytes(520));
        }
        // A listing made by a script, which answers every address below it too.
        const std::string links = "<a href=\"SN%20EU.txt\">SN EU.txt</a> 14-Dec-2026 13:05 1k\n"
                                  "<a href=\"plain.txt\">plain.txt</a> 14-Dec-2026 13:05 1k\n";
        testfiles::WriteWholeFile(Served() / "d2" / "list.cgi",
                                  "<a href=\"?C=N;O=D\">Name</a> <a href=\"list.cgi?dir=x\">x</a>\n" + links);
        testfiles::WriteWholeFile(Served() / "idx" / "index.html", "<a href=\"index.html\">this</a>\n" + links);
        fs::create_directories(Served() / "redir");
        testfiles::WriteWholeFile(Served() / "redir" / ".redirect", "/d/");
        fs::create_directories(Served() / "based");
        testfiles::WriteWholeFile(Served() / "based" / ".page",
                                  "<html><head><base href=\"/d/\"></head><body><pre>\n" + links + "</pre>");
    }
    void TearDown() override
    {
        SchedulerPasswords::UseStore(nullptr);
        TransferTest::TearDown();
    }

    fs::path RequestLog() const { return Dir() / "requests.log"; }
    // What the server was asked since the last call: HTTP requests whole, FTP commands that
    // name a folder or a file.
    Lines Requests()
    {
        Lines lines;
        std::ifstream log(RequestLog());
        for (std::string line; std::getline(log, line);) {
            if (line.starts_with("GET ") || line.starts_with("CWD ") || line.starts_with("LIST") ||
                line.starts_with("RETR "))
                lines.push_back(line);
        }
        log.close();
        fs::remove(RequestLog());
        return lines;
    }

    // The listing browser on `address`: the page, then the entry `name` downloaded.
    std::string Browse(const std::string& address, const std::string& name)
    {
        StoreSetting(SettingKey::UrlType, "SynopWorldUrl");
        StoreSetting(SettingKey::SynopWorldUrl, address);
        frmFtpForm browser;
        std::string decoded;
        browser.DecodeDownloaded = [&](const std::string& path) { decoded = testfiles::ReadWholeFile(path); };
        // The listing read, in the language in force.
        EXPECT_TRUE(RunUntil([&] { return browser.txtConnection->text() == (Italian() ? "Pronto" : "Ready"); }))
            << browser.txtConnection->text().toStdString();
        for (int row = 0; row < browser.lstDirList->count(); ++row) {
            if (browser.EntryName(row) == name)
                browser.lstDirList->setCurrentRow(row);
        }
        browser.cmdDowload_Click();
        EXPECT_TRUE(RunUntil([&] { return !decoded.empty() || browser.txtConnection->text() == "Connection Error"; }));
        fs::remove_all(Downloads());
        return decoded;
    }

    // A scheduler job on `address`: the files it saved, by name.
    std::map<std::string, std::string> Schedule(const std::string& address)
    {
        JobHost host;
        SchedulerJob job(host);
        job.Start(0, {address, "", false});
        EXPECT_TRUE(LoopUntil([&job] { return !job.Running(); })) << testlog::Whole();
        std::map<std::string, std::string> saved;
        for (const std::string& name : OtherFiles(Downloads() / "SchedAddress0"))
            saved[name] = testfiles::ReadWholeFile(Downloads() / "SchedAddress0" / name);
        fs::remove_all(Downloads());
        return saved;
    }

    // A METAR cycle download from the folder `address`, its remote path the name.
    std::string Cycle(const std::string& address, const std::string& name)
    {
        StoreSetting(SettingKey::CyclesUrl, address);
        StoreSetting(SettingKey::MetarCyclesXX, std::string("/").append(transferaddress::PercentEncoded(name)));
        RecordingDownloadHost host;
        DownloadCommands commands(host);
        commands.mnuMetar_Click(1);
        EXPECT_TRUE(RunUntil([&] { return !host.running; }));
        fs::remove_all(Downloads());
        return host.decoded.empty() ? std::string() : host.decoded.front();
    }
};

TEST_F(FolderJoin, TheBrowserTheSchedulerAndTheCyclesAskForTheSameFile)
{
    const QString log = QString::fromStdString(RequestLog().string());
    START_SERVER(http, "http_server.py", QStringList{"--request-log", log});
    START_SERVER(ftp, "ftp_server.py", QStringList{"--command-log", log});
    const std::map<std::string, std::string> both = {{"plain.txt", "plain " + Bytes(520)},
                                                     {"SN EU.txt", "SN EU " + Bytes(520)}};
    const struct {
        bool ftp;
        const char* folder;  // after the server's address
        const char* name;
        Lines page;          // the requests for the listing (HTTP)
        const char* files = "d";  // the folder the files are fetched from
        bool cycle = true;   // the address is a cycle downloads' folder too
    } cases[] = {
        {false, "d/?C=N;O=D", "plain.txt", {"GET /d/?C=N;O=D"}},  // a sort order of Apache's
        {false, "d/?x=1", "SN EU.txt", {"GET /d/?x=1"}},
        {false, "d/#top", "plain.txt", {"GET /d/"}},
        {false, "d", "SN EU.txt", {"GET /d", "GET /d/"}},  // no final "/": the server redirects
        {false, "d/", "plain.txt", {"GET /d/"}},
        // Pages whose links lead elsewhere than the folder their address names.
        {false, "d2/list.cgi", "plain.txt", {"GET /d2/list.cgi"}, "d2", false},
        {false, "d2/list.cgi?dir=metar", "SN EU.txt", {"GET /d2/list.cgi?dir=metar"}, "d2", false},
        {false, "idx/index.html", "SN EU.txt", {"GET /idx/index.html"}, "idx", false},
        {false, "redir/", "plain.txt", {"GET /redir/", "GET /d/"}, "d", false},
        {false, "based/", "SN EU.txt", {"GET /based/"}, "d", false},
        {true, "d/?x=1", "plain.txt", {}},
        {true, "d/#top", "SN EU.txt", {}},
        {true, "d", "plain.txt", {}},
        {true, "d/", "SN EU.txt", {}},
    };
    for (const auto& c : cases) {
        const std::string address = (c.ftp ? ftp->Address("ftp") : http->Address("http")) + c.folder;
        SCOPED_TRACE(address + " + " + c.name);
        const std::string files = c.files;
        const auto file = [&c, &files](const std::string& name) {
            return c.ftp ? Lines{"CWD d", "RETR " + name}
                         : Lines{"GET /" + files + "/" + transferaddress::PercentEncoded(name)};
        };
        const Lines listing = c.ftp ? Lines{"CWD d", "LIST"} : c.page;
        const auto concat = [](std::initializer_list<Lines> parts) {
            Lines all;
            for (const Lines& part : parts)
                all.insert(all.end(), part.begin(), part.end());
            return all;
        };
        Requests();

        EXPECT_EQ(Browse(address, c.name), both.at(c.name));
        EXPECT_EQ(Requests(), concat({listing, file(c.name)})) << "browser";

        EXPECT_EQ(Schedule(address), both);
        // The index page lists "SN EU.txt" first, as the FTP listing does.
        EXPECT_EQ(Requests(), concat({listing, file("SN EU.txt"), file("plain.txt")})) << "scheduler";

        if (!c.cycle)
            continue;
        EXPECT_EQ(Cycle(address, c.name), both.at(c.name));
        EXPECT_EQ(Requests(), file(c.name)) << "cycle";
    }
}

}  // namespace
