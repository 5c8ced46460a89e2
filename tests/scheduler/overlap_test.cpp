// Slots whose jobs overlap: a job against a slow server runs while the timers keep firing and
// the clock reaches the next slot. One job at a time, every file fetched, the slot that fell
// inside the job logged as skipped and not run late; a download that trickles for longer than
// the time to the next slot is ended and the jobs go on.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QThread>
#include <QTimer>

#include <filesystem>

#include "app/frmMain.h"
#include "core/LogList.h"
#include "core/TextUtility.h"
#include "scheduler/MainScheduler.h"
#include "scheduler/MemoryPasswordStore.h"
#include "scheduler/SchedulerClock.h"
#include "scheduler/SchedulerPasswords.h"
#include "transfer/support/TransferFixture.h"

namespace fs = std::filesystem;

namespace {

using namespace transfertest;
using testsupport::StoreSetting;

class Overlap : public TransferTest {
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        TextUtility::Instance().SetLanguage(1);
        SchedulerPasswords::UseStore(std::make_unique<MemoryPasswordStore>());
        SchedulerClock::Replace([this] { return now; });
        At(8, 30, 5);
    }
    void TearDown() override
    {
        SchedulerClock::Replace(nullptr);
        SchedulerPasswords::UseStore(nullptr);
        TransferTest::TearDown();
    }
    void At(int hour, int minute, int second)
    {
        now = std::tm{};
        now.tm_year = 126;
        now.tm_mday = 1;
        now.tm_hour = hour;
        now.tm_min = minute;
        now.tm_sec = second;
    }
    fs::path Target(int a) const { return Downloads() / ("SchedAddress" + std::to_string(a)); }

    std::tm now{};
    frmMain main;
};

TEST_F(Overlap, ASlotThatComesDuringAJobIsSkippedAndNothingIsLost)
{
    // About two seconds per file (the server sends what the socket takes at once, then
    // throttles): the job spans many ticks of the timers below.
    const std::vector<std::pair<std::string, size_t>> files = {
        {"in0/a.txt", 200000}, {"in0/b.txt", 200000}, {"in1/c.txt", 200000}};
    for (const auto& [name, size] : files) {
        fs::create_directories((Served() / name).parent_path());
        testfiles::WriteWholeFile(Served() / name, Bytes(size));
    }
    START_SERVER(ftp, "ftp_server.py", QStringList{"--throttle", "50000"});
    const std::pair<int, const char*> slotTimes[] = {{0, "08.30"}, {1, "08.31"}, {2, "08.33"}};
    for (const auto& [slot, time] : slotTimes) {
        StoreSetting(SettingKey::TimeSched, slot, time);
        StoreSetting(SettingKey::EnableSched, slot, "1");
    }
    for (int a : {0, 1}) {
        StoreSetting(SettingKey::AddressSched, a, ftp->Address("ftp") + "in" + std::to_string(a) + "/");
        StoreSetting(SettingKey::EnableAddress, a, "1");
    }
    MainScheduler& scheduler = main.Scheduler();
    scheduler.FillScheduler1Data();
    // Every timer fires many times during the job; the slot check is also reached directly, as
    // a menu would reach it.
    scheduler.TimerCheckForScheduler->setInterval(40);
    scheduler.Scheduler1->setInterval(60);
    scheduler.Start();
    bool slotCheckOnDuringJob = false;
    int checksDuringJob = 0;
    int deepestLoop = 0;
    QTimer watch;
    watch.setInterval(25);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!scheduler.JobRunning())
            return;
        slotCheckOnDuringJob = slotCheckOnDuringJob || scheduler.Scheduler1->isActive();
        deepestLoop = std::max(deepestLoop, QThread::currentThread()->loopLevel());
        if (fs::exists(Target(0) / "a.txt") && now.tm_min == 30)
            At(8, 31, 10);
        if (now.tm_min == 31) {
            ++checksDuringJob;
            scheduler.Scheduler1_Timer();
        }
    });
    watch.start();
    DiagnosticList().Clear();

    // The slot check returns while the first job's transfers run; the timers are then
    // handled by the event loop itself, never inside a wait of the job.
    scheduler.Scheduler1_Timer();
    EXPECT_TRUE(scheduler.JobRunning());
    ASSERT_TRUE(LoopUntil([&] { return !scheduler.JobRunning(); }, 120000)) << testlog::Whole();
    watch.stop();
    EXPECT_FALSE(slotCheckOnDuringJob);
    EXPECT_GT(checksDuringJob, 0);
    EXPECT_EQ(deepestLoop, 1);
    for (const auto& [name, size] : files) {
        SCOPED_TRACE(name);
        const fs::path local = Target(name[2] - '0') / fs::path(name).filename();
        EXPECT_EQ(testfiles::ReadWholeFile(local), Bytes(size));
    }
    // Each address's job whole before the next one starts; the 08.31 slot logged once.
    std::vector<std::string> order;
    for (const std::string& line : testlog::Texts()) {
        if (line.starts_with("[SCHEDULER] - ") || line.starts_with("End Scheduler") ||
            line.starts_with("Scheduler skipped"))
            order.push_back(line.starts_with("[SCHEDULER]") ? "start" : line);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"start", "Scheduler skipped at time 08.31: a job was running",
                                               "End Scheduler for Address0 at time 08.30", "start",
                                               "End Scheduler for Address1 at time 08.30"}));

    // The skipped slot is not run late in its own minute; the next slot runs as usual.
    DiagnosticList().Clear();
    At(8, 31, 45);
    scheduler.Scheduler1_Timer();
    EXPECT_TRUE(testlog::LinesWith("End Scheduler").empty()) << testlog::Whole();
    At(8, 33, 0);
    scheduler.Scheduler1_Timer();
    ASSERT_TRUE(LoopUntil([&] { return !scheduler.JobRunning(); })) << testlog::Whole();
    EXPECT_EQ(testlog::LinesWith("End Scheduler"),
              (std::vector<std::string>{"End Scheduler for Address0 at time 08.33",
                                        "End Scheduler for Address1 at time 08.33"}));
    EXPECT_EQ(testlog::LinesWith("already saved").size(), files.size());
}

// A job that outlasts several slot minutes, across midnight, logs each of them once.
TEST_F(Overlap, EverySlotWhoseMinutePassesDuringAJobIsLoggedOnce)
{
    fs::create_directories(Served() / "in");
    testfiles::WriteWholeFile(Served() / "in" / "a.txt", Bytes(200000));
    START_SERVER(ftp, "ftp_server.py", QStringList{"--throttle", "50000"});
    const std::pair<int, const char*> slotTimes[] = {{0, "23.59"}, {1, "00.00"}, {2, "00.01"}, {3, "00.02"}, {4, "8.30"}};
    for (const auto& [slot, time] : slotTimes) {
        StoreSetting(SettingKey::TimeSched, slot, time);
        StoreSetting(SettingKey::EnableSched, slot, "1");
    }
    StoreSetting(SettingKey::AddressSched, 0, ftp->Address("ftp") + "in/");
    StoreSetting(SettingKey::EnableAddress, 0, "1");
    main.Scheduler().FillScheduler1Data();
    At(23, 59, 30);
    QTimer later;
    QObject::connect(&later, &QTimer::timeout, [this] {
        if (main.Scheduler().JobRunning())
            At(0, 1, 20);
    });
    later.start(20);
    DiagnosticList().Clear();
    main.Scheduler().Scheduler1_Timer();
    ASSERT_TRUE(LoopUntil([this] { return !main.Scheduler().JobRunning(); }, 120000)) << testlog::Whole();
    EXPECT_EQ(testlog::LinesWith("Scheduler skipped"),
              (std::vector<std::string>{"Scheduler skipped at time 00.00: a job was running",
                                        "Scheduler skipped at time 00.01: a job was running"}));
    EXPECT_EQ(testfiles::ReadWholeFile(Target(0) / "a.txt"), Bytes(200000));
}

// A server that trickles above the 100 B/s floor, for hours: a download still running after
// the time from the tick to the next slot (three seconds here, still many times what the other
// transfers take) is ended with a line naming it and leaves no file; the job goes on with its
// next file, the slot with its next address, and the menus come back at the end.
TEST_F(Overlap, ADownloadPastTheTimeToTheNextSlotIsEndedAndTheJobsGoOn)
{
    fs::create_directories(Served() / "in0");
    testfiles::WriteWholeFile(Served() / "in0" / "drip.txt", "listed; served as a drip");
    testfiles::WriteWholeFile(Served() / "in0" / "z.txt", Bytes(2000));
    fs::create_directories(Served() / "in1");
    testfiles::WriteWholeFile(Served() / "in1" / "y.txt", Bytes(2000));
    START_SERVER(http, "http_server.py");
    for (const auto& [slot, time] : {std::pair{0, "08.30"}, std::pair{1, "08.31"}}) {
        StoreSetting(SettingKey::TimeSched, slot, time);
        StoreSetting(SettingKey::EnableSched, slot, "1");
    }
    for (int a : {0, 1}) {
        StoreSetting(SettingKey::AddressSched, a,
                     http->Address("http") + "in" + std::to_string(a) + "/");
        StoreSetting(SettingKey::EnableAddress, a, "1");
    }
    MainScheduler& scheduler = main.Scheduler();
    scheduler.FillScheduler1Data();
    At(8, 30, 57);
    DiagnosticList().Clear();

    scheduler.Scheduler1_Timer();
    ASSERT_TRUE(LoopUntil([&] { return !scheduler.JobRunning(); })) << testlog::Whole();
    std::vector<std::string> order;
    for (const std::string& line : testlog::Texts()) {
        if (line.starts_with("Download file: ") || line.starts_with("File drip.txt") ||
            line.starts_with("End Scheduler"))
            order.push_back(line);
    }
    EXPECT_EQ(order, (std::vector<std::string>{
                         "Download file: drip.txt ...",
                         "File drip.txt still running after the time between "
                         "scheduler runs (08.30 - 08.31): transfer stopped",
                         "Download file: z.txt ...", "End Scheduler for Address0 at time 08.30",
                         "Download file: y.txt ...", "End Scheduler for Address1 at time 08.30"}))
        << testlog::Whole();
    EXPECT_EQ(OtherFiles(Target(0)), std::vector<std::string>{"z.txt"})
        << "no part of drip.txt is left";
    EXPECT_EQ(testfiles::ReadWholeFile(Target(1) / "y.txt"), Bytes(2000));
    for (const char* menu : {"mnuConfig", "mnuHelp", "mnuInput", "mnuShowData"})
        EXPECT_TRUE(main.Menu(menu)->menuAction()->isEnabled()) << menu;
    EXPECT_TRUE(scheduler.Scheduler1->isActive());
}

}  // namespace
