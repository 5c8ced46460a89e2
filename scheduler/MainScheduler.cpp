#include "scheduler/MainScheduler.h"

#include <QDialog>
#include <QTimer>

#include "core/LogList.h"
#include "core/TextUtility.h"
#include "platform/WindowRegistry.h"
#include "scheduler/OldFileSweep.h"
#include "scheduler/SchedulerClock.h"
#include "scheduler/SchedulerJob.h"
#include "scheduler/frmSchedulerConfig.h"

namespace {

std::string Say(const char* italian, const char* english)
{
    return TextUtility::Instance().Language() == 0 ? italian : english;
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
    QObject::connect(TimerDeleteOldFiles, &QTimer::timeout, TimerDeleteOldFiles,
                     [this] { TimerDeleteOldFiles_Timer(); });
    QObject::connect(TimerCheckForScheduler, &QTimer::timeout, TimerCheckForScheduler,
                     [this] { TimerCheckForScheduler_Timer(); });
    QObject::connect(Scheduler1, &QTimer::timeout, Scheduler1, [this] { Scheduler1_Timer(); });
}

MainScheduler::~MainScheduler() = default;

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
    if (!mTables.Load())
        return;
    for (const std::string& time : mTables.EnabledTimes())
        mLogList.Log(Say("Scheduler abilitato per le ore ", "Scheduler enabled at ") + time);
}

void MainScheduler::Scheduler1_Timer()
{
    for (size_t i = 0; i < mTables.mTimeSched.size(); ++i) {
        if (!mTables.mEnableSched[i] || SchedulerClock::SlotText(SchedulerClock::Now()) != mTables.mTimeSched[i])
            continue;
        for (size_t a = 0; a < mTables.mAddressSched.size(); ++a) {
            if (!mTables.mEnableAddress[a])
                continue;
            RunSchedulerForAddress(static_cast<int>(a));
            mLogList.Log(Say("Fine Scheduler per Address", "End Scheduler for Address") +
                            std::to_string(a) + Say(" per le ore ", " at time ") + mTables.mTimeSched[i]);
        }
    }
}

void MainScheduler::RunSchedulerForAddress(int a)
{
    const auto n = static_cast<size_t>(a);
    SchedulerJob job(mHost);
    job.Run(a, {mTables.mAddressSched.at(n), mTables.mUserAddress.at(n), mTables.mEnableDecoding.at(n)});
}

// The main window and the hidden country filter are the two windows the slot check allows.
void MainScheduler::TimerCheckForScheduler_Timer()
{
    if (WindowRegistry::Count() <= 2) {
        // Enabling a running timer leaves its countdown alone.
        if (!Scheduler1->isActive())
            Scheduler1->start();
    } else {
        Scheduler1->stop();
    }
}

void MainScheduler::TimerDeleteOldFiles_Timer() { mOldFileSweep->Tick(mDayForDeleteFiles); }

void MainScheduler::mnuScheduler_Click()
{
    bool saved = false;
    {
        frmSchedulerConfig dialog(&mOwner);
        saved = dialog.exec() == QDialog::Accepted;
    }
    if (!saved)
        return;
    FillScheduler1Data();
    Scheduler1_Timer();
}
