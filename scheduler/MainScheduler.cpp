/*
 * Runs the scheduler on three timers owned by the main window. Scheduler1_Timer records the tick's
 * start and its run end, then RunDueJobs walks the slots and, inside each due slot, the enabled
 * addresses, starting one SchedulerJob per address. When a job keeps running, RunDueJobs returns,
 * and the job's Finished signal resumes the walk from mSlot and mNextAddress. mJobRunning stays
 * true until every slot of the tick is served. A per-slot minute key lets each slot run at most
 * once per calendar minute.
 */
#include "scheduler/MainScheduler.h"

#include <QDialog>
#include <QTimer>

#include "core/Language.h"
#include "core/LogList.h"
#include "platform/WindowRegistry.h"
#include "scheduler/OldFileSweep.h"
#include "scheduler/SchedulerClock.h"
#include "scheduler/SchedulerJob.h"
#include "scheduler/frmSchedulerConfig.h"

namespace {

constexpr int kMinutesPerDay = 24 * 60;

// The date and the minute: one text per minute of the calendar.
std::string MinuteKey(const std::tm& time)
{
    // tm_year counts from 1900 and tm_mon from 0. The fields are not zero-padded, so the key
    // serves only for equality tests, not for ordering.
    return std::to_string(time.tm_year + 1900) + "-" + std::to_string(time.tm_mon + 1) + "-" +
           std::to_string(time.tm_mday) + " " + SchedulerClock::SlotText(time);
}

}  // namespace

MainScheduler::MainScheduler(QWidget& owner, LogList& log, SchedulerHost& host)
    : mOwner(owner),
      mLogList(log),
      mHost(host),
      mOldFileSweep(std::make_unique<OldFileSweep>(log))
{
    TimerDeleteOldFiles = MakeTimer("TimerDeleteOldFiles", 60000);
    TimerCheckForScheduler = MakeTimer("TimerCheckForScheduler", 5000);
    Scheduler1 = MakeTimer("Scheduler1", 31000);
    // The timer is the lambda's context object, so the connection ends when the timer, a child of
    // mOwner, is destroyed.
    QObject::connect(TimerDeleteOldFiles, &QTimer::timeout, TimerDeleteOldFiles,
                     [this] { TimerDeleteOldFiles_Timer(); });
    QObject::connect(TimerCheckForScheduler, &QTimer::timeout, TimerCheckForScheduler,
                     [this] { TimerCheckForScheduler_Timer(); });
    QObject::connect(Scheduler1, &QTimer::timeout, Scheduler1, [this] { Scheduler1_Timer(); });
}

// mJob is a child of mOwner too. The QPointer reads null if the owner destroyed the job first, and
// deleting null does nothing.
MainScheduler::~MainScheduler() { delete mJob; }

QTimer* MainScheduler::MakeTimer(const char* name, int interval)
{
    auto* timer = new QTimer(&mOwner);
    timer->setObjectName(name);
    timer->setInterval(interval);
    return timer;
}

void MainScheduler::Start()
{
    TimerDeleteOldFiles->start();
    TimerCheckForScheduler->start();
    Scheduler1->start();
}

void MainScheduler::FillScheduler1Data()
{
    // When loading fails, nothing is logged.
    if (!mTables.Load())
        return;
    for (const std::string& time : mTables.EnabledTimes())
        mLogList.Log(Say("Scheduler abilitato per le ore ", "Scheduler enabled at ") + time);
}

bool MainScheduler::Due(size_t slot, const std::tm& time) const
{
    // A slot is due when it is enabled and its stored text equals the slot text of `time`.
    return mTables.mEnableSched[slot] && mTables.mTimeSched[slot] == SchedulerClock::SlotText(time);
}

void MainScheduler::Scheduler1_Timer()
{
    if (mJobRunning) {
        // Reached while the tick's jobs run: never a second job.
        const std::tm now = SchedulerClock::Now();
        // Each due slot is logged at most once per tick and has its minute spent, so a later tick
        // in that minute does not run it.
        for (size_t i = 0; i < mTables.mTimeSched.size(); ++i)
            if (Due(i, now))
                LogSkipped(i, now);
        return;
    }
    mTickStart = SchedulerClock::Now();
    // Empty when there is no deadline. Otherwise it is the next enabled time, by which the tick's
    // jobs must stop.
    mRunEnd = SchedulerClock::RunEnd(mTables.EnabledTimes(), mTickStart);
    // Resetting here lets each slot be logged as skipped once in this new tick.
    mSkipped.fill(false);
    mJobRunning = true;
    mSlot = 0;
    mSlotDue = false;
    RunDueJobs();
}

void MainScheduler::RunDueJobs()
{
    // On a resume from Finished, mSlotDue is still true, so the due test is skipped and the
    // address loop goes on from mNextAddress.
    for (; mSlot < mTables.mTimeSched.size(); ++mSlot, mSlotDue = false) {
        if (!mSlotDue) {
            // Slots fall due by the tick's own minute: one that comes during the jobs is
            // logged as skipped instead.
            const std::string minute = MinuteKey(mTickStart);
            // With a 31 s interval, two ticks can fall in one minute (for example at :02 and :33).
            // The minute key stops the second tick from running the slot again.
            if (!Due(mSlot, mTickStart) || mSlotMinuteSpent[mSlot] == minute)
                continue;
            mSlotMinuteSpent[mSlot] = minute;
            mSlotDue = true;
            mNextAddress = 0;
        }
        // mNextAddress advances before the job starts, so a resumed walk begins at the following
        // address.
        while (mNextAddress < mTables.mAddressSched.size()) {
            const size_t a = mNextAddress++;
            if (!mTables.mEnableAddress[a])
                continue;
            // Once the run end is reached, each remaining enabled address gets one log line and is
            // not run.
            if (mRunEnd && SchedulerClock::Reached(mRunEnd->at)) {
                mLogList.Log(SchedulerJob::NotReached("Address" + std::to_string(a), mRunEnd->text));
                continue;
            }
            mJobAddress = a;
            // A running job leaves mJobRunning true. Its Finished handler calls JobEnded and then
            // RunDueJobs again.
            if (RunSchedulerForAddress(static_cast<int>(a)))
                return;
            // A refused address ran nothing: its one line is all.
            if (!mJob->Refused())
                JobEnded();
        }
    }
    // Only reached when every slot and address of the tick has been served.
    mJobRunning = false;
}

void MainScheduler::JobEnded()
{
    // The address is read from mJobAddress because mNextAddress has already moved past it.
    mLogList.Log(Say("Fine Scheduler per Address", "End Scheduler for Address") + std::to_string(mJobAddress) +
                 Say(" per le ore ", " at time ") + mTables.mTimeSched[mSlot]);
    // Slots whose minute came while this job ran are logged as skipped.
    LogSlotsPassedSince(mTickStart);
}

void MainScheduler::LogSkipped(size_t slot, const std::tm& now)
{
    // Its minute is spent: a tick later in it, after the jobs, does not run it late.
    mSlotMinuteSpent[slot] = MinuteKey(now);
    if (mSkipped[slot])
        return;
    mSkipped[slot] = true;
    mLogList.Log(Say("Scheduler saltato per le ore ", "Scheduler skipped at time ") + mTables.mTimeSched[slot] +
                    Say(": un lavoro era in corso", ": a job was running"));
}

void MainScheduler::LogSlotsPassedSince(const std::tm& start)
{
    const std::tm now = SchedulerClock::Now();
    const int from = start.tm_hour * 60 + start.tm_min;
    // Minutes are counted modulo a day. Start 23:58 and now 00:03 give (3 - 1438 + 1440) % 1440 =
    // 5.
    const int passed = (now.tm_hour * 60 + now.tm_min - from + kMinutesPerDay) % kMinutesPerDay;
    // When no minute has passed, no slot can have come.
    if (passed == 0)
        return;
    for (size_t i = 0; i < mTables.mTimeSched.size(); ++i) {
        const int minute = SchedulerClock::SlotMinute(mTables.mTimeSched[i]);
        if (!mTables.mEnableSched[i] || minute < 0)
            continue;
        // A slot at 00:01 gives after = 3, which is at most 5, so it is logged. The tick's own
        // slot at 23:58 gives 0 and is not logged.
        const int after = (minute - from + kMinutesPerDay) % kMinutesPerDay;
        if (after > 0 && after <= passed)
            LogSkipped(i, now);
    }
}

bool MainScheduler::RunSchedulerForAddress(int a)
{
    const auto n = static_cast<size_t>(a);
    // The job is created once, parented to mOwner, and reused for every address.
    if (!mJob) {
        mJob = new SchedulerJob(mHost, &mOwner);
        // A job that ends later, from the event loop, takes the tick on from where it stopped.
        QObject::connect(mJob, &SchedulerJob::Finished, mJob, [this] {
            // A job that finishes inside Start itself is handled by RunDueJobs's own loop; without
            // this guard that loop would be re-entered.
            if (mStartingJob)
                return;
            JobEnded();
            RunDueJobs();
        });
    }
    // Without a run end, the deadline keeps its default value.
    SchedulerJob::Deadline deadline;
    if (mRunEnd) {
        deadline.at = mRunEnd->at;
        deadline.from = mTables.mTimeSched[mSlot];
        deadline.to = mRunEnd->text;
    }
    mJob->SetDeadline(deadline);
    mStartingJob = true;
    // at() throws when an address index lies beyond any of the three tables.
    mJob->Start(a, {mTables.mAddressSched.at(n), mTables.mUserAddress.at(n), mTables.mEnableDecoding.at(n)});
    mStartingJob = false;
    return mJob->Running();
}

// The main window and the hidden country filter are the two windows the slot check allows.
void MainScheduler::TimerCheckForScheduler_Timer()
{
    // A running job keeps the slot check off until its end.
    if (mJobRunning)
        return;
    if (WindowRegistry::Count() <= 2) {
        // Enabling a running timer leaves its countdown alone.
        if (!Scheduler1->isActive())
            Scheduler1->start();
    } else {
        // More than two loaded windows stop the slot check until they close.
        Scheduler1->stop();
    }
}

// The setting is passed on every minute, but OldFileSweep only sweeps every 1000th tick.
void MainScheduler::TimerDeleteOldFiles_Timer() { mOldFileSweep->Tick(mDayForDeleteFiles); }

void MainScheduler::mnuScheduler_Click()
{
    bool saved = false;
    {
        // The dialog is destroyed before the settings are reloaded.
        frmSchedulerConfig dialog(&mOwner);
        saved = dialog.exec() == QDialog::Accepted;
    }
    if (!saved)
        return;
    FillScheduler1Data();
    // If a job is running at that moment, this call only logs the due slots as skipped.
    Scheduler1_Timer();
}
