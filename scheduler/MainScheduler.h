#pragma once
// The main window's scheduler: the tables loaded from the settings, the slot check that starts
// a job for each enabled address when the clock reaches an enabled slot, its suspension while
// other windows are loaded, and the old-file sweep of the scheduler folders.

#include <QString>

#include <cstdint>
#include <memory>

#include "core/SchedulerSettings.h"

class LogList;
class QTimer;
class QWidget;
class OldFileSweep;
class SchedulerHost;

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
    // and the old-file sweep.
    void Scheduler1_Timer();
    void TimerCheckForScheduler_Timer();
    void TimerDeleteOldFiles_Timer();
    // One scheduler job for address `a`, to its end.
    void RunSchedulerForAddress(int a);
    // The scheduler dialog; after its OK the settings are reloaded and the slot check runs.
    void mnuScheduler_Click();

private:
    QTimer* MakeTimer(const char* name, int interval);

    QWidget& mOwner;
    LogList& mLogList;
    SchedulerHost& mHost;
    std::unique_ptr<OldFileSweep> mOldFileSweep;
};
