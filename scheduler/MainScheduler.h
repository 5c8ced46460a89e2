#pragma once
// The main window's scheduler: the tables loaded from the settings, the slot check that starts
// a job for each enabled address when the clock reaches an enabled slot, its suspension while
// other windows are loaded, and the old-file sweep of the scheduler folders.

#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "core/SchedulerSettings.h"
#include "scheduler/SchedulerClock.h"

class LogList;
class QTimer;
class QWidget;
class OldFileSweep;
class SchedulerHost;
class SchedulerJob;

class MainScheduler {
public:
    // The timers are children of `owner` (the main window) and stay stopped until Start; the
    // jobs run through `host`.
    MainScheduler(QWidget& owner, LogList& log, SchedulerHost& host);
    ~MainScheduler();

    // Timers (intervals in ms): old-file sweep 60000, scheduler suspension check 5000,
    // scheduler run 31000.
    QTimer* TimerDeleteOldFiles = nullptr;
    QTimer* TimerCheckForScheduler = nullptr;
    QTimer* Scheduler1 = nullptr;

    // Tables as loaded by FillScheduler1Data.
    SchedulerSettings mTables;
    int32_t mDayForDeleteFiles = 0;

    void Start();
    // Reads the scheduler settings into the tables; one log line per enabled slot.
    void FillScheduler1Data();

    // Ticks of the timers: the slot check, its suspension while other windows are loaded,
    // and the old-file sweep. The slot check starts the due slots' jobs one after the other
    // and returns while a job waits for a transfer; the next job starts when one ends. One
    // job at a time: the slot check reached again while the jobs of a tick run (from any
    // timer or menu) starts nothing, and every slot whose minute comes meanwhile is logged as
    // skipped. A slot runs once in the minute it is due: the later ticks of that minute, after
    // its jobs ended or were skipped, leave it alone. The tick's jobs end before the next
    // enabled time (SchedulerClock::RunEnd): what they have not reached by then, addresses
    // and files, is logged one line each, so that time is served.
    void Scheduler1_Timer();
    void TimerCheckForScheduler_Timer();
    void TimerDeleteOldFiles_Timer();
    // Starts the scheduler job for address `a`: true while it runs on, false when it ended
    // before returning or was refused (an address that reads in more than one way: the job
    // logs it, and the slot goes on with its next address). The job ends with the tick's run.
    bool RunSchedulerForAddress(int a);
    // From the slot check's start until the last job of its tick ended.
    bool JobRunning() const { return mJobRunning; }
    // The scheduler dialog; after its OK the settings are reloaded and the slot check runs.
    void mnuScheduler_Click();

private:
    QTimer* MakeTimer(const char* name, int interval);
    // Goes on with the tick's slots and addresses from where it stopped, until a job waits or
    // all are served.
    void RunDueJobs();
    void JobEnded();
    bool Due(size_t slot, const std::tm& time) const;
    // Logs the slot as skipped (once per tick) and spends its minute `now`.
    void LogSkipped(size_t slot, const std::tm& now);
    // Logs the enabled slots whose minute came after `start`, up to now.
    void LogSlotsPassedSince(const std::tm& start);

    bool mJobRunning = false;
    // The present tick: when it began, the slot being served (its due test passed) and the
    // next address to look at.
    std::tm mTickStart{};
    std::optional<SchedulerClock::Slot> mRunEnd;
    size_t mSlot = 0;
    bool mSlotDue = false;
    size_t mNextAddress = 0;
    size_t mJobAddress = 0;
    bool mStartingJob = false;
    QPointer<SchedulerJob> mJob;
    // Slots logged as skipped during the present tick's jobs.
    std::array<bool, SchedulerSettings::kSlots> mSkipped{};
    // For each slot the minute (date and time) it was last served or logged as skipped in: a
    // slot runs once in a minute however many ticks that minute holds.
    std::array<std::string, SchedulerSettings::kSlots> mSlotMinuteSpent;

    QWidget& mOwner;
    LogList& mLogList;
    SchedulerHost& mHost;
    std::unique_ptr<OldFileSweep> mOldFileSweep;
};
