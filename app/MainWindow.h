#pragma once
// The main window as its parts (menus, input and download commands, hosts, picture links,
// station table build) and the dialogs it opens see it. frmMain implements it; they include
// this header, not frmMain's, so that frmMain may include theirs.

#include <QString>

#include <optional>
#include <string>

#include "core/SettingKey.h"
#include "platform/MainWindowLink.h"

class QAction;
class QMainWindow;
class QTimer;
class DownloadCommands;
class LogList;
class MainInputCommands;
class MainScheduler;
class MeteoDecode;

class MainWindow : public MainWindowLink {
public:
    // The one main window: the object that exists, or a new one when none does.
    static MainWindow& Instance();
    static bool Exists();

    // The window itself: the parent of the dialogs, the owner of the menu bar.
    virtual QMainWindow& Window() = 0;

    // Menus by objectName, e.g. "mnuInput", "mnuMetar(5)".
    virtual void EnableMenu(const QString& objectName, bool enabled) = 0;
    virtual QAction* MenuItem(const QString& objectName) const = 0;
    // Status bar panels 1 and 2; both row counts into them; the caption.
    virtual void SetPanelText(int panel, const QString& text) = 0;
    virtual void RefreshStatusBar() = 0;
    virtual void AlignCaptionForVersion() = 0;
    // The file progress bar over the log list, besides MainWindowLink's show, step and hide:
    // brought to the front as it stands, and given its maximum where it lies.
    virtual void RaiseFileProgress() = 0;
    virtual void SetFileProgressMaximum(int maximum) = 0;
    // The one-shot station table check (TimerLoadWMO).
    virtual QTimer* StationTableTimer() = 0;

    // Values other windows pass through the main window.
    virtual const std::string& FileName() const = 0;
    virtual void SetFileName(const std::string& path) = 0;
    virtual const std::string& LineInputMsg() const = 0;
    virtual void SetLineInputMsg(const std::string& message) = 0;
    virtual void SetSchedulingStarted(bool started) = 0;
    virtual bool DecodeAfterDownload() const = 0;
    virtual void SetDecodeAfterDownload(bool decode) = 0;
    virtual const QString& Tag() const = 0;
    virtual void SetTag(const QString& tag) = 0;

    // Its commands, decoder and log.
    virtual MainInputCommands& Input() = 0;
    virtual DownloadCommands& Downloads() = 0;
    virtual MainScheduler& Scheduler() = 0;
    virtual MeteoDecode* Decoder() = 0;
    virtual LogList& Log() = 0;
    // A line typed into an input box; nothing when cancelled.
    virtual std::optional<std::string> AskText(const QString& title, const QString& prompt,
                                               const QString& defaultText) = 0;

    // Menu commands of the window itself.
    virtual void mnuSingleSheet_Click() = 0;
    virtual void mnuMetarSingleSheet_Click() = 0;
    virtual void mnuMinimize_Click() = 0;
    virtual void mnuExit_Click() = 0;
    virtual void PickColor(SettingKey key) = 0;
    virtual void mnuMapFont_Click() = 0;
    virtual void mnuPicture_Click(int picture) = 0;
    virtual void mnuPictureName_Click(int picture) = 0;
    virtual void mnuPictureUrl_Click(int picture) = 0;
    virtual void mnuInfo_Click() = 0;

protected:
    MainWindow() = default;
    ~MainWindow() = default;
};
