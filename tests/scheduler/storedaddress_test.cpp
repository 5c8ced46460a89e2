// A stored address that reads in more than one way, put to every use a stored address has: each
// refuses it in the same words and sends nothing to either of its hosts.

#include <gtest/gtest.h>

#include <QTcpServer>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/frmFtpForm.h"
#include "core/AppPaths.h"
#include "core/DBUtility.h"
#include "core/StationImport.h"
#include "core/TextUtility.h"
#include "scheduler/MemoryPasswordStore.h"
#include "scheduler/SchedulerJob.h"
#include "scheduler/SchedulerPasswords.h"
#include "scheduler/support/QuietJobHost.h"
#include "support/LogText.h"
#include "transfer/DownloadCommands.h"
#include "transfer/DownloadHost.h"
#include "transfer/FtpConnection.h"
#include "transfer/support/RecordingDownloadHost.h"
#include "transfer/support/TransferFixture.h"

namespace fs = std::filesystem;

namespace {

using namespace transfertest;
using testsupport::StoreSetting;

using MenuHost = RecordingDownloadHost;

using JobHost = schedulertest::QuietJobHost;

class StoredAddressUse : public TransferTest {
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        TextUtility::Instance().SetLanguage(1);
        StoreSetting(SettingKey::ConnectionTimeout, "60");
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
        DBUtility database;
        ASSERT_TRUE(database.ConnectDatabase(DBUtility::DefaultDatabasePath()));
        ASSERT_GT(ImportStationList(database, (Dir() / "ICAOStations.txt").string()), 0);
        SchedulerPasswords::UseStore(std::make_unique<MemoryPasswordStore>());
    }
    void TearDown() override
    {
        SchedulerPasswords::UseStore(nullptr);
        TransferTest::TearDown();
    }

    // The listener as a host of an address: "<scheme>://127.0.0.1:<port>/in/".
    std::string Listener(const std::string& scheme, const std::string& userPart = "") const
    {
        return scheme + "://" + userPart + "127.0.0.1:" + std::to_string(listener.serverPort()) +
               "/in/";
    }
    // Whether anything connects to the listener while the events run a while.
    bool Reached()
    {
        return RunUntil([this] { return listener.hasPendingConnections(); }, 500);
    }
    // A folder with one METAR bulletin, whose decoding gives a CSV file to upload.
    std::string BulletinFolder() const
    {
        const fs::path folder = Served() / "bulletins";
        fs::create_directories(folder);
        std::ifstream stations(paths::AppFolder() + "ICAOStations.txt");
        std::string line;
        std::getline(stations, line);
        testfiles::WriteWholeFile(folder / "metar.txt",
                                  "SAXX99 ZZZZ 051700\r\nMETAR " + line.substr(0, 4) +
                                      " 051650Z 27005KT 9999 FEW030 12/05 Q1015=\r\n");
        return folder.string();
    }
    // Runs a scheduler job to its end, or until it reached the listener.
    bool RunJob(int a, const SchedulerJob::Address& address)
    {
        JobHost host;
        SchedulerJob job(host);
        job.Start(a, address);
        RunUntil([&] { return !job.Running() || listener.hasPendingConnections(); });
        return Reached();
    }

    QTcpServer listener;
};

// Each address is port 12 of the host "joe", or the user "joe" with the password "12/x" at the
// listener.
TEST_F(StoredAddressUse, EveryUseRefusesAnAddressThatReadsInTwoWaysInTheSameWords)
{
    const std::string ftp = Listener("ftp", "joe:12/x@");
    const std::string http = Listener("http", "joe:12/x@");
    const std::string words = "Address not used, it reads in more than one way: ";
    const std::string howTo =
        ". Write / \\ ? # @ of the user name or password as %2F %5C %3F %23 %40, and @ of the "
        "path as %40.";
    const struct {
        const char* use;
        std::string shown;          // the address as the words name it
        std::string said;           // the log line or message, before the words
        std::function<bool()> run;  // true when the listener was reached
    } uses[] = {
        {"cycle download", Listener("ftp"), "",
         [&] {
             StoreSetting(SettingKey::CyclesUrl, ftp);
             StoreSetting(SettingKey::MetarCyclesXX, "/XXZ.TXT");
             MenuHost host;
             DownloadCommands commands(host);
             commands.mnuMetar_Click(7);
             return Reached();
         }},
        {"listing browser, named address", Listener("http"), "",
         [&] {
             StoreSetting(SettingKey::UrlType, "SynopWorldUrl");
             StoreSetting(SettingKey::SynopWorldUrl, http);
             frmFtpForm browser;
             return Reached();
         }},
        {"listing browser, stored address list", Listener("ftp"), "",
         [&] {
             DBUtility database;
             database.ConnectDatabase(DBUtility::DefaultDatabasePath());
             database.Query("Delete from URLAddress");
             database.Query("INSERT INTO URLAddress (\"Index\", Url) VALUES (0, ?)", {ftp});
             StoreSetting(SettingKey::UrlType, "URL");
             StoreSetting(SettingKey::URL, "0");
             frmFtpForm browser;
             return Reached();
         }},
        {"scheduler slot", Listener("ftp"), "Scheduler for Address2: ",
         [&] {
             StoreSetting(SettingKey::AddressFtpForCSV, "");
             return RunJob(2, {ftp, "", false});
         }},
        {"CSV upload", Listener("ftp"), "AddressFtpForCSV: ",
         [&] {
             StoreSetting(SettingKey::AddressFtpForCSV, ftp);
             StoreSetting(SettingKey::UserFtpForCSV, "joe");
             const bool reached = RunJob(0, {BulletinFolder(), "", true});
             EXPECT_TRUE(fs::exists(Downloads() / "SchedAddress0" / "metar.txt.csv"))
                 << "a file to send: " << testlog::Whole();
             return reached;
         }},
    };
    for (const auto& u : uses) {
        SCOPED_TRACE(u.use);
        DiagnosticList().Clear();
        messages.messages.clear();
        EXPECT_FALSE(u.run()) << "nothing is sent: " << testlog::Whole();
        std::vector<std::string> said = testlog::Texts();
        for (const auto& message : messages.messages)
            said.push_back(message.text);
        std::vector<std::string> refusals;
        for (const std::string& text : said) {
            if (text.find("more than one way") != std::string::npos)
                refusals.push_back(text);
            EXPECT_EQ(text.find("Sending file"), std::string::npos) << text;
            EXPECT_EQ(text.find("Error"), std::string::npos) << text;
            EXPECT_EQ(text.find("12/x"), std::string::npos) << "redacted: " << text;
        }
        EXPECT_EQ(refusals, std::vector<std::string>{u.said + words + u.shown + howTo});
    }
}

// The listener sees a use that goes out: the refusals above are not its blindness.
TEST_F(StoredAddressUse, TheListenerSeesAnAddressThatReadsOneWay)
{
    StoreSetting(SettingKey::CyclesUrl, Listener("ftp", "joe:12%2Fx@"));
    StoreSetting(SettingKey::MetarCyclesXX, "/XXZ.TXT");
    MenuHost host;
    DownloadCommands commands(host);
    commands.mnuMetar_Click(7);
    EXPECT_TRUE(RunUntil([this] { return listener.hasPendingConnections(); }));
    commands.mnuStopDownload_Click();
}

}  // namespace
