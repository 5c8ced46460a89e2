/*
 * Forwards the download commands' requests to the main window, converting between std::string and
 * the main window's QString where needed; revealing an address goes to the scheduler's password
 * store instead.
 */
#include "app/MainDownloadHost.h"

#include <QMainWindow>

#include "app/MainInputCommands.h"
#include "app/MainWindow.h"
#include "app/frmFtpForm.h"
#include "scheduler/SchedulerPasswords.h"

void MainDownloadHost::SetDownloadRunning(bool running)
{
    // While a download runs only the stop item is usable: running=true enables mnuStopDownload and
    // disables the four menus, and false does the reverse.
    mMain.EnableMenu("mnuStopDownload", running);
    for (const char* menu : {"mnuConfig", "mnuHelp", "mnuInput", "mnuShowData"})
        mMain.EnableMenu(menu, !running);
}

void MainDownloadHost::ShowTransferState(const std::string& text)
{
    mMain.SetPanelText(2, QString::fromStdString(text));
}

void MainDownloadHost::RefreshStatusBar() { mMain.RefreshStatusBar(); }
void MainDownloadHost::CheckForEnablingMenu() { mMain.CheckForEnablingMenu(); }
void MainDownloadHost::HideFileProgress() { mMain.HideFileProgress(); }
std::string MainDownloadHost::FileName() const { return mMain.FileName(); }
void MainDownloadHost::SetFileName(const std::string& path) { mMain.SetFileName(path); }
void MainDownloadHost::DecodeFile() { mMain.Input().DecodeMeteoFile(); }
bool MainDownloadHost::DecodeAfterDownload() const { return mMain.DecodeAfterDownload(); }
void MainDownloadHost::SetDecodeAfterDownload(bool decode) { mMain.SetDecodeAfterDownload(decode); }
std::string MainDownloadHost::Tag() const { return mMain.Tag().toStdString(); }
void MainDownloadHost::SetTag(const std::string& tag) { mMain.SetTag(QString::fromStdString(tag)); }

std::string MainDownloadHost::RevealAddress(const transferaddress::UsableAddress& address) const
{
    return SchedulerPasswords::Instance().RevealAddress(address);
}

// The listing browser is modal and parented to the main window; exec returns when it closes, and
// the browser is destroyed on return.
void MainDownloadHost::ShowListingBrowser()
{
    frmFtpForm browser(&mMain.Window());
    browser.exec();
}
