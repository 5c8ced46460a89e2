/*
 * Lets a scheduler job drive the main window. BeginJob locks the four menus, marks scheduling as
 * started, shows the activated text and stops the Scheduler1 timer. EndJob restarts the timer,
 * unlocks the menus and refreshes the status bar, so the two calls must pair around each job.
 */
#include "app/MainSchedulerHost.h"

#include <QTimer>

#include "app/MainWindow.h"
#include "app/frmDecode.h"
#include "core/Language.h"
#include "scheduler/MainScheduler.h"
#include "transfer/DownloadCommands.h"

namespace {

const char* const kJobMenus[] = {"mnuConfig", "mnuHelp", "mnuInput", "mnuShowData"};

QString ActivatedText()
{
    return QString::fromStdString(Say("SCHEDULER Attivo ...", "SCHEDULER Activated ..."));
}

}  // namespace

void MainSchedulerHost::BeginJob()
{
    mMain.SetSchedulingStarted(true);
    mMain.SetPanelText(1, ActivatedText());
    mMain.SetPanelText(2, "");
    // Repainted at once so the new texts show now instead of at the next paint.
    mMain.RepaintStatusBar();
    for (const char* menu : kJobMenus)
        mMain.EnableMenu(menu, false);
    // Stopped so that no further timer tick fires while this job runs.
    mMain.Scheduler().Scheduler1->stop();
    mMain.SetDecodeAfterDownload(false);
}

void MainSchedulerHost::EndJob()
{
    // Switching the slot check on again restarts its countdown from here.
    mMain.Scheduler().Scheduler1->start();
    mMain.SetSchedulingStarted(false);
    for (const char* menu : kJobMenus)
        mMain.EnableMenu(menu, true);
    mMain.RefreshStatusBar();
}

FtpConnection& MainSchedulerHost::NewConnection() { return mMain.Downloads().NewConnection(); }

void MainSchedulerHost::SetTag(const std::string& tag) { mMain.SetTag(QString::fromStdString(tag)); }

void MainSchedulerHost::ShowStatus(int panel, const std::string& text)
{
    mMain.SetPanelText(panel, QString::fromStdString(text));
}

void MainSchedulerHost::DecodeFile(const std::string& path)
{
    mMain.SetFileName(path);
    frmDecode& decode = frmDecode::Instance();
    decode.Show();
    // Unlike DecodeMeteoFile, this unloads the decoding window after every run, whatever its Tag,
    // and asks no big-file question.
    decode.Tag.clear();
    decode.Unload();
}
