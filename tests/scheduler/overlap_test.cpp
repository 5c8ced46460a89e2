// Slots whose jobs overlap: a job against a slow server runs while the timers keep firing and
// the clock jumps past the next slot. One job at a time, the slot that fell inside the job
// logged as skipped and not run late, the files left fetched by the next slot. A run ends
// before the next enabled time, whatever its servers do, so that time is served.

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
    void At(int hour, int minute, int second, int day = 1)
    {
        now = std::tm{};
        now.tm_year = 126;
        now.tm_mday = day;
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
    // The clock is past the run's end: b.txt is ended or not begun, address 1 not begun.
    EXPECT_EQ(testfiles::ReadWholeFile(Target(0) / "a.txt"), Bytes(200000));
    EXPECT_FALSE(fs::exists(Target(0) / "b.txt"));
    std::vector<std::string> order;
    for (const std::string& line : testlog::Texts()) {
        if (line.starts_with("[SCHEDULER] - ") || line.starts_with("End Scheduler") ||
            line.starts_with("Scheduler skipped") || line.starts_with("Address"))
            order.push_back(line.starts_with("[SCHEDULER]") ? "start" : line);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"start", "Scheduler skipped at time 08.31: a job was running",
                                               "End Scheduler for Address0 at time 08.30",
                                               "Address1 not reached before the scheduler run at 08.31"}));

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
    EXPECT_EQ(testlog::LinesWith("already saved"), std::vector<std::string>{"already saved"});
    for (const auto& [name, size] : files) {
        SCOPED_TRACE(name);
        const fs::path local = Target(name[2] - '0') / fs::path(name).filename();
        EXPECT_EQ(testfiles::ReadWholeFile(local), Bytes(size));
    }
}

// A job that the clock leaves behind by several slot minutes, across midnight, logs each of
// them once.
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
}

// Times 08.30 and 08.32 (08.31 disabled), one listing with two files that drip above the 100 B/s
// floor for hours, and a server that never answers. The run ends before 08.32 however its
// servers behave: the transfer running when the clock reaches 08.31.50 is ended, what was not
// reached is named, one line each, and the 08.32 time is served, not skipped.
TEST_F(Overlap, ARunEndsBeforeTheNextTimeAndThatTimeIsServed)
{
    fs::create_directories(Served() / "in");
    testfiles::WriteWholeFile(Served() / "in" / "a.txt", Bytes(2000));
    testfiles::WriteWholeFile(Served() / "in" / "drip1.txt", "listed; served as a drip");
    testfiles::WriteWholeFile(Served() / "in" / "drip2.txt", "listed; served as a drip");
    fs::create_directories(Served() / "stall");
    fs::create_directories(Served() / "more");
    testfiles::WriteWholeFile(Served() / "more" / "y.txt", Bytes(2000));
    START_SERVER(http, "http_server.py");
    const std::string web = http->Address("http");
    for (const auto& [slot, time, enabled] :
         {std::tuple{0, "08.30", "1"}, std::tuple{1, "08.31", "0"}, std::tuple{2, "08.32", "1"}}) {
        StoreSetting(SettingKey::TimeSched, slot, time);
        StoreSetting(SettingKey::EnableSched, slot, enabled);
    }
    const std::string after = " still running after the time between scheduler runs (08.30 - 08.32): transfer stopped";
    const std::string notReached = " not reached before the scheduler run at 08.32";
    const struct {
        const char* what;
        std::vector<std::string> folders;  // of addresses 0, 1, 2
        std::string when;                  // the line after which the clock reaches 08.31.50
        std::vector<std::string> lines;
    } cases[] = {
        {"the dripping files first",
         {"in/", "stall/", "more/"},
         "Download file: drip1.txt ...",
         {"[SCHEDULER] - " + web + "in/", "Download file: a.txt ...", "Download file: drip1.txt ...",
          "File drip1.txt" + after, "File drip2.txt" + notReached, "End Scheduler for Address0 at time 08.30",
          "Address1" + notReached, "Address2" + notReached}},
        {"the silent server first",
         {"stall/", "in/", "more/"},
         "[SCHEDULER] - " + web + "stall/",
         {"[SCHEDULER] - " + web + "stall/", "Listing " + web + "stall/" + after,
          "End Scheduler for Address0 at time 08.30", "Address1" + notReached, "Address2" + notReached}},
    };
    MainScheduler& scheduler = main.Scheduler();
    int day = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++day;
        for (int a = 0; a < 3; ++a) {
            fs::remove_all(Target(a));
            StoreSetting(SettingKey::AddressSched, a, web + c.folders[static_cast<size_t>(a)]);
            StoreSetting(SettingKey::EnableAddress, a, "1");
        }
        scheduler.FillScheduler1Data();
        DiagnosticList().Clear();
        QTimer clock;
        QObject::connect(&clock, &QTimer::timeout, [&] {
            if (now.tm_min == 30 && testlog::Logged(c.when))
                At(8, 31, 50, day);
        });
        clock.start(5);
        At(8, 30, 5, day);
        scheduler.Scheduler1_Timer();
        ASSERT_TRUE(LoopUntil([&] { return !scheduler.JobRunning(); })) << testlog::Whole();
        std::vector<std::string> order;
        for (const std::string& line : testlog::Texts()) {
            for (const char* start : {"[SCHEDULER] - ", "Download file: ", "File ", "Listing ", "End Scheduler",
                                      "Address", "Scheduler skipped"}) {
                if (line.starts_with(start)) {
                    order.push_back(line);
                    break;
                }
            }
        }
        EXPECT_EQ(order, c.lines) << testlog::Whole();
        for (const char* menu : {"mnuConfig", "mnuHelp", "mnuInput", "mnuShowData"})
            EXPECT_TRUE(main.Menu(menu)->menuAction()->isEnabled()) << menu;
        EXPECT_TRUE(scheduler.Scheduler1->isActive());

        // 08.32 runs; its own run ends before 08.30 the next day.
        DiagnosticList().Clear();
        At(8, 32, 5, day);
        scheduler.Scheduler1_Timer();
        EXPECT_TRUE(scheduler.JobRunning());
        At(8, 29, 50, day + 1);
        ASSERT_TRUE(LoopUntil([&] { return !scheduler.JobRunning(); })) << testlog::Whole();
        EXPECT_EQ(testlog::LinesWith("End Scheduler"),
                  std::vector<std::string>{"End Scheduler for Address0 at time 08.32"})
            << testlog::Whole();
        EXPECT_TRUE(testlog::LinesWith("Scheduler skipped").empty()) << testlog::Whole();
        // The next case's day.
        ++day;
    }
}

}  // namespace
