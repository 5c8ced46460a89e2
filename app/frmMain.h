#pragma once
// The main window: the program's start-up and end, the menu tree, the diagnostic list, the
// file progress bar, the status bar with the row counts, the scheduler, and the timers of the
// first-run station table build and the line-feed rewrite display.

#include <QMainWindow>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/MainWindow.h"
#include "core/SettingKey.h"
#include "platform/Form.h"

class QAction;
class QCloseEvent;
class QLabel;
class QListView;
class QMenu;
class QProgressBar;
class QResizeEvent;
class MainStatusBar;
class QTimer;
class MainScheduler;
class MainSchedulerHost;
class DBUtility;
class DownloadCommands;
class LogList;
class MainDownloadHost;
class MainInputCommands;
class MainMenus;
class PictureLinks;
class MeteoDecode;
class StationTableBuild;

class frmMain : public Form<QMainWindow>, public MainWindow {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The one main window: the object that exists, or a new one when none does.
    static frmMain& Instance();
    static bool Exists();

    // The program's start-up. Each step that fails is passed over. False when another
    // instance of the program already runs: the caller then ends at once, without a message.
    bool Form_Initialize();
    // The load step: captions, decoder, fronts table, units, counts and data menus; the
    // timers run from here on. Form_Initialize runs it once; a failure abandons its rest.
    void Form_Load();
    bool IsLoaded() const { return mLoaded; }

    // Controls.
    QListView* lstDiag = nullptr;
    QProgressBar* prgFile = nullptr;
    MainStatusBar* StatusBar = nullptr;
    // Panels 1 and 2 are texts, 3 the time, 4 the date.
    void SetPanelText(int panel, const QString& text) override;
    QString PanelText(int panel) const;

    // Timers (intervals in ms): one-shot station table check 500 (armed by the splash),
    // line-feed rewrite display 500 (switched by the decoder).
    QTimer* TimerLoadWMO = nullptr;
    QTimer* FormattingTimer = nullptr;

    // Values other windows pass through the main window.
    MapArea SelectedSynopMap() const { return mSelectedSynopMap; }
    MapArea SelectedMetarMap() const { return mSelectedMetarMap; }
    // The bulletin file being opened, downloaded or decoded.
    const std::string& FileName() const override { return mFileName; }
    void SetFileName(const std::string& path) override { mFileName = path; }
    // The typed message, decoded and emptied by mnuLineInput.
    const std::string& LineInputMsg() const override { return mLineInputMsg; }
    void SetLineInputMsg(const std::string& message) override { mLineInputMsg = message; }
    // A scheduler job runs: windows work unattended.
    void SetSchedulingStarted(bool started) override { mSchedulingStarted = started; }
    bool DecodeAfterDownload() const override { return mDecodeAfterDownload; }
    void SetDecodeAfterDownload(bool decode) override { mDecodeAfterDownload = decode; }
    // Command slot of the transfer code: "CLOSECONN", "GETFTPDIR", "GETHTTPDIR".
    const QString& Tag() const override { return mTag; }
    void SetTag(const QString& tag) override { mTag = tag; }

    // The data menus follow the row counts; no SYNOP rows resets the SYNOP map number.
    void CheckForEnablingMenu() override;
    // What the windows below reach through MainWindowLink.
    void ShowFileProgress(int maximum) override;
    void StepFileProgress(int value) override;
    void HideFileProgress() override;
    void RepaintStatusBar() override;
    void HoldInputMenu(const void* holder) override;
    void ReleaseInputMenu(const void* holder) override;
    bool SchedulingStarted() const override { return mSchedulingStarted; }
    void ChooseSynopMap(MapArea map) override { mSelectedSynopMap = map; }
    void ChooseMetarMap(MapArea map) override { mSelectedMetarMap = map; }
    // Both row counts into panels 1 and 2, unless a scheduler job runs.
    void RefreshStatusBar() override;
    // Caption = product title + version text.
    void AlignCaptionForVersion() override;
    // Check marks and enabled states of the unit items, and the units of the code tables,
    // from the settings.
    void ApplyUnitSettings();
    // The scheduler's tables and timers; they run from the load step on.
    MainScheduler& Scheduler() override { return *mScheduler; }

    // Pointer shape over the main window.
    void SetMousePointer(PointerShape pointer) override;
    PointerShape MousePointer() const { return mMousePointer; }

    // First tick of TimerLoadWMO: builds the station table when it is empty.
    void TimerLoadWMO_Timer();
    void ImportStationFile(const std::string& path);

    // Menus by objectName, e.g. "mnuInput", "mnuMetar(5)". A menu that holds items is
    // switched through its menuAction().
    void EnableMenu(const QString& objectName, bool enabled) override;
    QAction* MenuItem(const QString& objectName) const override;
    QMenu* Menu(const QString& objectName) const;

    // The input commands: open a file, decode mFileName, decode a typed message.
    MainInputCommands& Input() override { return *mInput; }
    // The single-station sheets on their first row, brought to the front.
    void mnuSingleSheet_Click() override;
    void mnuMetarSingleSheet_Click() override;
    void mnuMinimize_Click() override;
    void mnuExit_Click() override;

    // Units (the thirteen unit items and mnuMessageUnit).
    void SetUnitItem(const QString& objectName);
    void mnuMessageUnit_Click();

    // Colour pickers (LandColor, ShipColor, BuoyColor) and the map label font.
    void PickColor(SettingKey key) override;
    void mnuMapFont_Click() override;

    // Picture links 1 to 5 and the help page.
    void mnuPicture_Click(int picture) override;
    void mnuPictureName_Click(int picture) override;
    void mnuPictureUrl_Click(int picture) override;
    void mnuInfo_Click() override;
    const std::string& PictureName(int picture) const;
    const std::string& PictureFile(int picture) const;

    // Removes the symbol font registration made at start-up.
    void RemoveWeatherFont();
    bool WeatherFontLoaded() const { return mFontId >= 0; }

    // Test seams: the end of the program and the input box.
    std::function<void()> EndProgram;
    std::function<std::optional<std::string>(const QString& title, const QString& prompt,
                                             const QString& defaultText)>
        InputBox;

    // The download menu commands and the transfer connection's state handler.
    DownloadCommands& Downloads() override { return *mDownloads; }

    LogList& Log() override { return *mLog; }
    MeteoDecode* Decoder() override { return mDecoder.get(); }

    // What the parts and dialogs reach through MainWindow besides the above.
    QMainWindow& Window() override { return *this; }
    void RaiseFileProgress() override;
    void SetFileProgressMaximum(int maximum) override;
    QTimer* StationTableTimer() override { return TimerLoadWMO; }
    std::optional<std::string> AskText(const QString& title, const QString& prompt,
                                       const QString& defaultText) override
    {
        return InputBox(title, prompt, defaultText);
    }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void BuildTimers();
    void FollowWindowState();
    void FormattingTimer_Timer();

    std::unique_ptr<LogList> mLog;
    std::unique_ptr<DBUtility> mDatabase;
    std::unique_ptr<MeteoDecode> mDecoder;
    std::unique_ptr<StationTableBuild> mStationTableBuild;
    std::unique_ptr<MainInputCommands> mInput;
    std::unique_ptr<MainMenus> mMenus;
    std::unique_ptr<PictureLinks> mPictures;
    std::unique_ptr<MainDownloadHost> mDownloadHost;
    std::unique_ptr<DownloadCommands> mDownloads;
    std::unique_ptr<MainSchedulerHost> mSchedulerHost;
    std::unique_ptr<MainScheduler> mScheduler;
    int mFontId = -1;
    bool mLoaded = false;
    bool mEnding = false;
    bool mScrollPending = false;  // the log list scrolls once per event turn
    PointerShape mMousePointer = PointerShape::Default;
    MapArea mSelectedSynopMap = MapArea::None;
    MapArea mSelectedMetarMap = MapArea::None;
    std::string mFileName;
    int32_t mFormattingPosition = 0;  // bytes the line-feed rewrite has reached
    std::string mLineInputMsg;
    bool mSchedulingStarted = false;
    bool mDecodeAfterDownload = false;
    QString mTag;
};
