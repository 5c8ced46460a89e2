// Loading the schedule, the slot check with a fake clock, its suspension while other windows
// are loaded, and the next slot after a moment.

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <vector>

#include "app/frmMain.h"
#include "support/qt/WindowTest.h"
#include "core/LogList.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
#include "platform/WindowRegistry.h"
#include "scheduler/MainScheduler.h"
#include "scheduler/MemoryPasswordStore.h"
#include "scheduler/SchedulerClock.h"
#include "scheduler/SchedulerPasswords.h"
#include "support/LogText.h"

namespace fs = std::filesystem;

namespace {

using testsupport::StoreSetting;

// Each test gets a fresh main window, an in-memory password store and a clock that returns `now`,
// which At sets.
class Timing : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        TextUtility::Instance().SetLanguage(1);
        SchedulerPasswords::UseStore(std::make_unique<MemoryPasswordStore>());
        // The lambda returns `now` by value on every call, so a later At changes what the next
        // tick sees.
        SchedulerClock::Replace([this] { return now; });
        DiagnosticList().Clear();
        fs::create_directories(Dir() / "empty");
    }
    void TearDown() override
    {
        SchedulerClock::Replace(nullptr);
        SchedulerPasswords::UseStore(nullptr);
        WindowTest::TearDown();
    }
    void At(int hour, int minute, int second = 0, int day = 1)
    {
        // tm_mon stays zero, so each moment falls in the first month of the year. `day` picks the
        // day of that month.
        now = std::tm{};
        now.tm_year = 126;
        now.tm_mday = day;
        now.tm_hour = hour;
        now.tm_min = minute;
        now.tm_sec = second;
    }
    // Slot i at `time`, enabled; addresses `enabled` on an empty local folder.
    void Schedule(const std::vector<std::pair<int, std::string>>& slotTimes, const std::vector<int>& enabled)
    {
        for (const auto& [slot, time] : slotTimes) {
            StoreSetting(SettingKey::TimeSched, slot, time);
            StoreSetting(SettingKey::EnableSched, slot, "1");
        }
        for (int a : enabled) {
            StoreSetting(SettingKey::AddressSched, a, (Dir() / "empty").string());
            StoreSetting(SettingKey::EnableAddress, a, "1");
        }
        // Loads the stored settings into the scheduler's tables. The clear that follows drops the
        // loading lines, so a test sees only its tick's log.
        main.Scheduler().FillScheduler1Data();
        DiagnosticList().Clear();
    }

    std::tm now{};
    frmMain main;
};

TEST_F(Timing, LoadsSlotTimesAndAddressesByTheirRules)
{
    // Pairs of stored text and loaded text. The loaded text has a '.' inserted after the first two
    // characters unless one is already there: "0830" becomes "08.30", "8.30" becomes "8..30" and
    // "" becomes ".".
    const std::pair<std::string, std::string> times[] = {
        {"08.30", "08.30"}, {"0830", "08.30"}, {"8.30", "8..30"}, {"", "."}};
    for (int i = 0; i < static_cast<int>(std::size(times)); ++i) {
        StoreSetting(SettingKey::TimeSched, i, times[i].first);
        StoreSetting(SettingKey::EnableSched, i, "1");
    }
    StoreSetting(SettingKey::AddressSched, 0, "/data/in");
    StoreSetting(SettingKey::AddressSched, 1, "D:\\data");
    StoreSetting(SettingKey::AddressSched, 2, "D:\\data\\");
    StoreSetting(SettingKey::AddressSched, 3, "ftp://host/in");
    main.Scheduler().FillScheduler1Data();
    for (size_t i = 0; i < std::size(times); ++i) {
        SCOPED_TRACE(times[i].first);
        EXPECT_EQ(main.Scheduler().mTables.mTimeSched[i], times[i].second);
    }
    // A local path gains its separator: '/' for "/data/in" and '\' for "D:\data". A path already
    // ending in one keeps it, and the ftp address is left as stored.
    EXPECT_EQ(main.Scheduler().mTables.mAddressSched, (std::array<std::string, 4>{"/data/in/", "D:\\data\\", "D:\\data\\", "ftp://host/in"}));
    // One line for each enabled slot, showing its time as loaded.
    EXPECT_EQ(testlog::LinesWith("Scheduler enabled at "),
              (std::vector<std::string>{"Scheduler enabled at 08.30", "Scheduler enabled at 08.30",
                                        "Scheduler enabled at 8..30", "Scheduler enabled at ."}));
}

TEST_F(Timing, ASlotRunsItsAddressesInOrderWhenItsMinuteComes)
{
    // Slot 1's "8.30" loads as "8..30" and never matches. Addresses 0 and 2 are enabled, so every
    // firing slot logs Address0 and then Address2.
    Schedule({{0, "08.30"}, {1, "8.30"}, {2, "08.31"}}, {0, 2});
    struct Tick {
        int day;
        int minute;
        int second;
        std::vector<std::string> ends;
    };
    const std::vector<std::string> slot0 = {"End Scheduler for Address0 at time 08.30",
                                            "End Scheduler for Address2 at time 08.30"};
    // A slot runs once in its minute: the second tick of 08:30, after the jobs ended within the
    // minute, leaves it alone; the next day's 08:30 runs it again. "8.30" never matches.
    const Tick ticks[] = {{1, 29, 50, {}},
                          {1, 30, 5, slot0},
                          {1, 30, 36, {}},
                          {1, 31, 7, {"End Scheduler for Address0 at time 08.31", "End Scheduler for Address2 at time 08.31"}},
                          {1, 31, 38, {}},
                          {2, 30, 2, slot0},
                          {2, 30, 33, {}}};
    for (const Tick& tick : ticks) {
        SCOPED_TRACE(std::to_string(tick.day) + " " + std::to_string(tick.minute) + ":" + std::to_string(tick.second));
        At(8, tick.minute, tick.second, tick.day);
        // The handler is called directly, so its check and jobs run within this call, and the
        // jobs' end lines are already logged when it returns.
        main.Scheduler().Scheduler1_Timer();
        EXPECT_EQ(testlog::LinesWith("End Scheduler"), tick.ends);
        DiagnosticList().Clear();
    }
    // The jobs gave everything back and restarted the slot check's countdown.
    EXPECT_FALSE(main.SchedulingStarted());
    // Both the menu and SchedulingStarted are checked to show that the jobs handed back what they
    // held.
    EXPECT_TRUE(main.MenuItem("mnuScheduler")->isEnabled());
    EXPECT_TRUE(main.Scheduler().Scheduler1->isActive());
    // More than 30 s left shows a countdown started anew, not one left over.
    EXPECT_GT(main.Scheduler().Scheduler1->remainingTime(), 30000);
}

// A slot whose address is refused logs it once and serves the others as usual.
TEST_F(Timing, ARefusedAddressIsLoggedOnceAndTheOthersRun)
{
    // Address1 is enabled with an address that parses more than one way. Schedule points only
    // addresses 0 and 2 at the empty folder, so slot 1 keeps this text.
    StoreSetting(SettingKey::AddressSched, 1, "ftp://joe:12/probe@127.0.0.1:1/in/");
    StoreSetting(SettingKey::EnableAddress, 1, "1");
    Schedule({{0, "08.30"}}, {0, 2});
    At(8, 30, 5);
    main.Scheduler().Scheduler1_Timer();
    EXPECT_FALSE(main.Scheduler().JobRunning());
    // The refusal is logged in address order, between the two jobs that ran, and only once.
    EXPECT_EQ(testlog::Texts(),
              (std::vector<std::string>{
                  "End Scheduler for Address0 at time 08.30",
                  "Scheduler for Address1: Address not used, it reads in more than one way: "
                  "ftp://127.0.0.1:1/in/. Write / \\ ? # @ of the user name or password as "
                  "%2F %5C %3F %23 %40, and @ of the path as %40.",
                  "End Scheduler for Address2 at time 08.30"}));
    EXPECT_FALSE(main.SchedulingStarted());
}

// A tick's run ends ten seconds before the next enabled time begins, that day's or the next
// day's, disabled times aside: a tick at or past that end (one that comes late) runs no job and
// names each address instead, so the next time is served.
TEST_F(Timing, ATickPastTheEndOfItsRunNamesItsAddresses)
{
    // The end is the next enabled time minus 10 s. With 08.31 next, the end is 08:30:50, so :49
    // runs and :50 and :58 name their addresses. With 08.31 disabled, the next time is tomorrow's
    // 08.30. With 08.32 enabled, the end is 08:31:50. Across midnight, 00.00 gives an end of
    // 23:59:50.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, bool>> times;  // time, enabled
        int hour, minute, second;
        const char* next;  // the next enabled time when the tick reaches nothing, else null
    } cases[] = {
        {"eleven seconds before the next time", {{"08.30", true}, {"08.31", true}}, 8, 30, 49, nullptr},
        {"at the end exactly", {{"08.30", true}, {"08.31", true}}, 8, 30, 50, "08.31"},
        {"a tick that comes late", {{"08.30", true}, {"08.31", true}}, 8, 30, 58, "08.31"},
        {"a disabled time does not count", {{"08.30", true}, {"08.31", false}}, 8, 30, 58, nullptr},
        {"the next enabled time later", {{"08.30", true}, {"08.31", false}, {"08.32", true}}, 8, 30, 58, nullptr},
        {"one time a day: the same time tomorrow", {{"08.30", true}}, 8, 30, 59, nullptr},
        {"the next time after midnight", {{"23.59", true}, {"00.00", true}}, 23, 59, 49, nullptr},
        {"at its end, after midnight", {{"23.59", true}, {"00.00", true}}, 23, 59, 50, "00.00"},
    };
    // Each case ticks on its own day, from day 2 onward, so no two cases share a day and minute.
    int day = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All eight slots are written every case, so slots used by an earlier, longer case become
        // empty and disabled.
        for (int i = 0; i < 8; ++i) {
            const size_t n = static_cast<size_t>(i);
            StoreSetting(SettingKey::TimeSched, i, n < c.times.size() ? c.times[n].first : "");
            StoreSetting(SettingKey::EnableSched, i, n < c.times.size() && c.times[n].second ? "1" : "0");
        }
        // With no slot times, Schedule only stores the addresses and reloads the tables from the
        // slots just written.
        Schedule({}, {0, 2});
        At(c.hour, c.minute, c.second, ++day);
        main.Scheduler().Scheduler1_Timer();
        // The tick falls within the first time's minute, so a run is logged under that time.
        const std::string time = c.times[0].first;
        const std::vector<std::string> ran = {"End Scheduler for Address0 at time " + time,
                                              "End Scheduler for Address2 at time " + time};
        const std::string missed = c.next ? std::string(" not reached before the scheduler run at ") + c.next : "";
        const std::vector<std::string> named = {"Address0" + missed, "Address2" + missed};
        EXPECT_EQ(testlog::Texts(), c.next ? named : ran);
        EXPECT_FALSE(main.Scheduler().JobRunning());
        EXPECT_FALSE(main.SchedulingStarted());
    }
}

TEST_F(Timing, TheSlotCheckPausesWhileMoreThanTwoWindowsAreLoaded)
{
    std::vector<std::unique_ptr<QWidget>> windows;
    // The registry is filled to exactly two windows, a count the check still allows.
    while (WindowRegistry::Count() < 2) {
        windows.push_back(std::make_unique<QWidget>());
        WindowRegistry::Add(windows.back().get());
    }
    // Coarse timers round their countdown; a precise one shows the restart.
    main.Scheduler().Scheduler1->setTimerType(Qt::PreciseTimer);
    main.Scheduler().Scheduler1->start();
    // Letting 300 ms pass with events processed makes the running countdown visibly shorter than a
    // fresh one.
    QTest::qWait(300);
    const int before = main.Scheduler().Scheduler1->remainingTime();
    // Enabling a running timer leaves its countdown running.
    main.Scheduler().TimerCheckForScheduler_Timer();
    EXPECT_TRUE(main.Scheduler().Scheduler1->isActive());
    EXPECT_LE(main.Scheduler().Scheduler1->remainingTime(), before);

    QWidget grid;
    WindowRegistry::Add(&grid);
    // A third window makes the count exceed two, so the check stops the timer.
    main.Scheduler().TimerCheckForScheduler_Timer();
    EXPECT_FALSE(main.Scheduler().Scheduler1->isActive());
    WindowRegistry::Remove(&grid);
    QElapsedTimer sinceSwitch;
    sinceSwitch.start();
    // Back to two windows, the check starts the stopped timer again.
    main.Scheduler().TimerCheckForScheduler_Timer();
    EXPECT_TRUE(main.Scheduler().Scheduler1->isActive());
    // A new countdown has run no longer than this test since the switch; the old one had run
    // at least 300 ms more, however slowly this test runs.
    const qint64 remaining = main.Scheduler().Scheduler1->remainingTime();
    // The remaining time plus the time elapsed since the switch is about one full interval for a
    // new countdown. `before` was taken after at least 300 ms had gone by, so the sum exceeds it
    // by more than 100 ms only after a restart.
    EXPECT_GT(remaining + sinceSwitch.elapsed(), before + 100)
        << "switched on again: a new countdown";
    for (auto& window : windows)
        WindowRegistry::Remove(window.get());
}

TEST_F(Timing, AJobHoldsTheMenusOffWhoeverAsksForThem)
{
    // While scheduling has started, enabling these four menus has no effect. After it ends,
    // enabling works again.
    main.SetSchedulingStarted(true);
    for (const char* menu : {"mnuConfig", "mnuHelp", "mnuInput", "mnuShowData"}) {
        main.EnableMenu(menu, false);
        main.EnableMenu(menu, true);
        EXPECT_FALSE(main.Menu(menu)->menuAction()->isEnabled()) << menu;
    }
    main.SetSchedulingStarted(false);
    main.EnableMenu("mnuInput", true);
    EXPECT_TRUE(main.Menu("mnuInput")->menuAction()->isEnabled());
}

// The next scheduler time after a moment, and the end of a run ten seconds before it.
TEST(NextSlot, IsTheFirstEnabledTimeWhoseMinuteBeginsLater)
{
    // `month` counts from 1 and is turned into tm's zero-based month.
    const auto at = [](int month, int day, int hour, int minute, int second) {
        std::tm time{};
        time.tm_year = 126;
        time.tm_mon = month - 1;
        time.tm_mday = day;
        time.tm_hour = hour;
        time.tm_min = minute;
        time.tm_sec = second;
        return time;
    };
    const struct {
        const char* what;
        std::tm now;
        std::vector<std::string> times;
        // The expected text is derived from this moment through SlotText.
        std::optional<std::tm> next;  // its text is the slot's
    } cases[] = {
        {"later today", at(1, 1, 8, 30, 5), {"08.31"}, at(1, 1, 8, 31, 0)},
        {"the soonest of several",
         at(1, 1, 8, 30, 5),
         {"12.00", "08.30", "08.45"},
         at(1, 1, 8, 45, 0)},
        {"its own minute: tomorrow", at(1, 1, 8, 30, 5), {"08.30"}, at(1, 2, 8, 30, 0)},
        {"the minute just begun: tomorrow", at(1, 1, 8, 31, 0), {"08.31"}, at(1, 2, 8, 31, 0)},
        {"a second before", at(1, 1, 8, 30, 59), {"08.31"}, at(1, 1, 8, 31, 0)},
        {"past midnight, into the next month",
         at(1, 31, 23, 59, 30),
         {"00.10", "23.59"},
         at(2, 1, 0, 10, 0)},
        {"no time of day", at(1, 1, 8, 30, 5), {"", ".", "8..30", "24.00", "08.60"}, std::nullopt},
        {"none", at(1, 1, 8, 30, 5), {}, std::nullopt},
    };
    // The "own minute" and "just begun" cases show that a time whose minute has already begun,
    // even at second 0, moves to the next day. "24.00" and "08.60" are rejected like text that is
    // not a time, and the last day of a month rolls over into the next month.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<SchedulerClock::Slot> next = SchedulerClock::NextSlot(c.times, c.now);
        ASSERT_EQ(next.has_value(), c.next.has_value());
        if (!next)
            continue;
        // Both are compared through SchedulerClock's own conversions of the expected moment, not
        // against literal numbers.
        EXPECT_EQ(next->at, SchedulerClock::Seconds(*c.next));
        EXPECT_EQ(next->text, SchedulerClock::SlotText(*c.next));
        const std::optional<SchedulerClock::Slot> end = SchedulerClock::RunEnd(c.times, c.now);
        ASSERT_TRUE(end.has_value());
        // Whenever a next slot exists, the run end is exactly 10 s before it and carries the same
        // text.
        EXPECT_EQ(end->at, next->at - 10);
        EXPECT_EQ(end->text, next->text);
    }
}

}  // namespace
