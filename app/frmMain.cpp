/*
 * Implements the main window declared in frmMain.h, together with a file-local pointer to the one
 * window that helpers reach through Instance. The constructor builds its helper objects in
 * dependency order, then the controls and the timers. Form_Initialize runs the start-up as a chain
 * of guarded steps: single instance, folder check, font, language, leftover sweep, database, then
 * Form_Load and the splash. The exit path, reached from the Exit item or by closing the window,
 * tears down in a fixed order and then calls EndProgram.
 */
#include "app/frmMain.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QListView>
#include <QMenuBar>
#include <QProgressBar>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "app/InputMenuHold.h"
#include "app/MainInputCommands.h"
#include "app/MainSchedulerHost.h"
#include "app/MainMenus.h"
#include "app/MainStatusBar.h"
#include "app/MapStyle.h"
#include "app/PictureLinks.h"
#include "app/ProductInfo.h"
#include "app/SingleInstance.h"
#include "app/StandardDialogs.h"
#include "app/StationTableBuild.h"
#include "app/frmInit.h"
#include "app/MainDownloadHost.h"
#include "core/AppPaths.h"
#include "core/DBUtility.h"
#include "core/DatabaseScript.h"
#include "core/GenericUtility.h"
#include "core/Hooks.h"
#include "core/Language.h"
#include "core/LogList.h"
#include "core/MessageFilterModel.h"
#include "core/ProgramFolder.h"
#include "core/RegularFile.h"
#include "core/Settings.h"
#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/ResultRows.h"
#include "platform/QtTranslations.h"
#include "platform/TextListModel.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowRegistry.h"
#include "scheduler/MainScheduler.h"
#include "scheduler/SchedulerPasswords.h"
#include "transfer/DownloadCommands.h"
#include "transfer/PartialFile.h"
#include "views/sheets/SheetWindows.h"
#include "views/sheets/frmMetarMeteoData.h"
#include "views/sheets/frmSynopMeteoData.h"

namespace {

// Set by the first frmMain constructed and cleared only by that object's destructor; later
// instances leave it alone.
frmMain* theMainWindow = nullptr;

// Window size at design: 7350 x 4935 twips, 15 twips a pixel.
constexpr int kDesignWidth = 490;
// The window height is this list height plus the size hints of the menu bar and the status bar, as
// BuildControls computes.
constexpr int kListHeight = 262;


// Runs one start-up statement; a failure is passed over.
template <typename Step>
void Pass(Step&& step)
{
    // Anything thrown is swallowed without a log line, so a step that throws halfway keeps
    // whatever it had already done.
    try {
        step();
    } catch (...) {
    }
}

// A missing station database is made from its script; the first-start build then fills it.
void EnsureStationDatabase(LogList& log)
{
    const std::string database = DBUtility::DefaultDatabasePath();
    // A read-only folder only reports a database that is surely absent; an error from exists()
    // itself is not reported as missing, and nothing is created.
    if (programfolder::ReadOnly()) {
        std::error_code missing;
        if (!std::filesystem::exists(database, missing) && !missing)
            log.Log(Say("Database stazioni mancante: ", "Station database missing: ") + database);
        return;
    }
    // An empty file, or a database without its tables, is made anew like a missing one.
    if (!DatabaseNeedsScript(database))
        return;
    const std::string script = paths::AppFolder() + "ICAOData.sql";
    std::string error;
    // Success and failure are both logged; neither stops the start-up.
    if (CreateDatabaseFromScript(script, database, error))
        log.Log(Say("Database stazioni creato da ", "Station database created from ") + script);
    else
        log.Log(Say("Database stazioni non creato: ", "Station database not created: ") + error);
}

// The one warning about a program folder that cannot be written.
void WarnReadOnlyFolder(LogList& log)
{
    const std::string folder = paths::AppFolder();
    log.Log(Say("Cartella del programma non scrivibile: ", "Program folder cannot be written: ") + folder);
    // Shown as a message box as well as logged, so the user sees it even with the log list out of
    // view.
    hooks::Messages().Show(
        Say("La cartella del programma\n", "The program folder\n") + folder +
            Say("\nnon e' scrivibile: impostazioni e risultati non possono essere salvati.\n"
                "Le scelte fatte valgono fino alla chiusura del programma.",
                "\ncannot be written: settings and results cannot be saved.\n"
                "Choices made last until the program ends."),
        MsgBoxStyle::Exclamation);
}

}  // namespace

frmMain::frmMain(QWidget* parent)
    : Form(parent),
      mLog(std::make_unique<LogList>())
{
    // Only the first window registers itself, so Instance and MainWindowLink keep pointing at it.
    if (!theMainWindow) {
        theMainWindow = this;
        MainWindowLink::Register(this);
    }
    setObjectName("frmMain");
    setWindowTitle("Nimbrix");
    // The default end flushes every C stream and calls quick_exit, so static destructors and
    // atexit handlers do not run; a test can replace it.
    EndProgram = [] {
        std::fflush(nullptr);
        std::quick_exit(0);
    };
    InputBox = [this](const QString& title, const QString& prompt, const QString& defaultText) {
        return StandardDialogs::InputBox(this, title, prompt, defaultText);
    };
    // The order matters: mDownloads takes the download host by reference, and the scheduler takes
    // mLog, which the initializer list has already made.
    mInput = std::make_unique<MainInputCommands>(*this);
    mDownloadHost = std::make_unique<MainDownloadHost>(*this);
    mDownloads = std::make_unique<DownloadCommands>(*mDownloadHost);
    BuildControls();
    mMenus = std::make_unique<MainMenus>(*this);
    mPictures = std::make_unique<PictureLinks>(*this);
    mSchedulerHost = std::make_unique<MainSchedulerHost>(*this);
    mScheduler = std::make_unique<MainScheduler>(*this, Log(), *mSchedulerHost);
    BuildTimers();
}

frmMain::~frmMain()
{
    // The font is removed even for a window that never registered itself; the global link is
    // cleared only by its owner.
    RemoveWeatherFont();
    if (theMainWindow == this) {
        theMainWindow = nullptr;
        MainWindowLink::Register(nullptr);
    }
}

frmMain& frmMain::Instance()
{
    // The constructor stores the new object in theMainWindow, so the pointer returned below is
    // that object.
    if (!theMainWindow)
        new frmMain();
    return *theMainWindow;
}

bool frmMain::Exists() { return theMainWindow != nullptr; }

// Code that knows only the MainWindow interface gets the same single frmMain object.
MainWindow& MainWindow::Instance() { return frmMain::Instance(); }
bool MainWindow::Exists() { return frmMain::Exists(); }

// ---- Controls ----

void frmMain::BuildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);

    prgFile = new QProgressBar(client);
    prgFile->setObjectName("prgFile");
    prgFile->setFixedHeight(24);
    prgFile->setTextVisible(false);

    lstDiag = new QListView(client);
    lstDiag->setObjectName("lstDiag");
    // The list fills the client area at every size; the file bar lies over its foot.
    auto* layout = new QGridLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lstDiag, 0, 0);
    // Both widgets share cell 0,0, so the bar sits over the list's foot; showing and hiding it are
    // done by raise() and lower(), not by visibility.
    layout->addWidget(prgFile, 0, 0, Qt::AlignBottom);
    lstDiag->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstDiag->setUniformItemSizes(true);
    // The model is parented to the list view, so it goes away together with the list.
    auto* model = new TextListModel(DiagnosticList(), lstDiag);
    lstDiag->setModel(model);
    // The log selects its newest line: keep it in view, once per event turn, since a
    // decoding run can log thousands of lines between two repaints.
    connect(model, &QAbstractItemModel::rowsInserted, lstDiag, [this] {
        // Further inserts in the same turn find the flag set and add no second timer; the
        // zero-delay shot clears it and scrolls once.
        if (mScrollPending)
            return;
        mScrollPending = true;
        QTimer::singleShot(0, lstDiag, [this] {
            mScrollPending = false;
            lstDiag->scrollToBottom();
        });
    });

    StatusBar = new MainStatusBar(this);
    setStatusBar(StatusBar);

    resize(kDesignWidth, kListHeight + menuBar()->sizeHint().height() +
                             StatusBar->sizeHint().height());
}

void frmMain::SetPanelText(int panel, const QString& text) { StatusBar->SetPanelText(panel, text); }
QString frmMain::PanelText(int panel) const { return StatusBar->PanelText(panel); }

// ---- Menus ----

void frmMain::EnableMenu(const QString& objectName, bool enabled)
{
    // A scheduler job keeps these four off until its end, whoever asks for them meanwhile.
    if (enabled && mSchedulingStarted &&
        (objectName == "mnuConfig" || objectName == "mnuHelp" || objectName == "mnuInput" ||
         objectName == "mnuShowData"))
        return;
    // Likewise a window that holds the Input menu, until the last holder lets go.
    if (enabled && objectName == "mnuInput" && InputMenuHold::Held())
        return;
    // Disabling always reaches the menus; only enabling can be held back by the checks above.
    mMenus->Enable(objectName, enabled);
}
QAction* frmMain::MenuItem(const QString& objectName) const { return mMenus->Item(objectName); }
QMenu* frmMain::Menu(const QString& objectName) const { return mMenus->Menu(objectName); }
void frmMain::ApplyUnitSettings() { mMenus->ApplyUnitSettings(); }
void frmMain::SetUnitItem(const QString& objectName) { mMenus->SetUnitItem(objectName); }
void frmMain::mnuMessageUnit_Click() { mMenus->SwitchMessageUnit(); }
void frmMain::mnuPicture_Click(int picture) { mPictures->Open(picture); }
void frmMain::mnuPictureName_Click(int picture) { mPictures->EditName(picture); }
void frmMain::mnuPictureUrl_Click(int picture) { mPictures->EditUrl(picture); }
void frmMain::mnuInfo_Click() { PictureLinks::OpenHelp(); }
const std::string& frmMain::PictureName(int picture) const { return mPictures->Name(picture); }
const std::string& frmMain::PictureFile(int picture) const { return mPictures->File(picture); }
void frmMain::PickColor(SettingKey key) { MapStyle::PickColor(this, key); }
void frmMain::mnuMapFont_Click() { MapStyle::PickFont(this); }

// ---- Timers ----

void frmMain::BuildTimers()
{
    // Each timer is owned by the window and made stopped; nothing in this file starts either one.
    auto make = [this](const char* name, int interval) {
        auto* timer = new QTimer(this);
        timer->setObjectName(name);
        timer->setInterval(interval);
        return timer;
    };
    TimerLoadWMO = make("TimerLoadWMO", 500);
    FormattingTimer = make("FormattingTimer", 500);
    connect(TimerLoadWMO, &QTimer::timeout, this, [this] { TimerLoadWMO_Timer(); });
    connect(FormattingTimer, &QTimer::timeout, this, [this] { FormattingTimer_Timer(); });
}

void frmMain::ShowFileProgress(int maximum)
{
    // The value is not reset here, so the bar shows its last value until StepFileProgress sets a
    // new one.
    prgFile->setMaximum(maximum);
    prgFile->raise();
}

void frmMain::StepFileProgress(int value) { prgFile->setValue(value); }
// Lowering puts the bar behind the list, which hides it while it stays in the layout.
void frmMain::HideFileProgress() { prgFile->lower(); }
void frmMain::RaiseFileProgress() { prgFile->raise(); }
void frmMain::SetFileProgressMaximum(int maximum) { prgFile->setMaximum(maximum); }
void frmMain::RepaintStatusBar() { StatusBar->repaint(); }
void frmMain::HoldInputMenu(const void* holder) { InputMenuHold::Take(holder); }
void frmMain::ReleaseInputMenu(const void* holder) { InputMenuHold::Release(holder); }

void frmMain::SetMousePointer(PointerShape pointer)
{
    mMousePointer = pointer;
    // Only Hourglass changes the cursor; any other shape restores the window's default cursor.
    if (pointer == PointerShape::Hourglass)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void frmMain::FormattingTimer_Timer()
{
    // For example, a position of 1024 shows "1024 Bytes Formatted ..." in panel 1, refreshed at
    // each tick while the timer runs.
    SetPanelText(1, QString::number(mFormattingPosition) + " Bytes Formatted ...");
}

void frmMain::TimerLoadWMO_Timer()
{
    // Stopped at once, so the timer acts as a one-shot even though it was made repeating.
    TimerLoadWMO->stop();
    if (!mStationTableBuild)
        mStationTableBuild = std::make_unique<StationTableBuild>(*this);
    mStationTableBuild->TimerLoadWMO_Timer();
}

void frmMain::ImportStationFile(const std::string& path)
{
    if (!mStationTableBuild)
        mStationTableBuild = std::make_unique<StationTableBuild>(*this);
    mStationTableBuild->ImportStationFile(path);
}

// ---- Start-up ----

bool frmMain::Form_Initialize()
{
    Pass([&] { mDecodeAfterDownload = true; });
    // Must come before anything that writes into the program folder; a second copy only signals
    // the first and writes nothing.
    if (!SingleInstance::Acquire(paths::AppFolder())) {
        // The running program comes to the front instead.
        SingleInstance::AskToRaise(paths::AppFolder());
        return false;
    }
    SingleInstance::Listen(paths::AppFolder(), [this] {
        placement::BringToFront(this);
    });
    bool readOnly = false;
    // If the writability check throws, readOnly stays false and the folder is treated as writable.
    Pass([&] {
        readOnly = !programfolder::CheckWritable(paths::AppFolder());
        programfolder::SetReadOnly(readOnly);
    });
    if (!readOnly) {
        Pass([&] {
            std::filesystem::create_directories(paths::MeteoFilesFolder());
            std::filesystem::create_directories(paths::WrongFilesFolder());
        });
        Pass([&] { GenericUtility::EnsureSettingsFile(); });
    }
    Pass([&] {
        // Read by us, not by the font library: only a regular file, never a FIFO's wait.
        const std::string path = paths::AppFolder() + "weather.ttf";
        std::string font;
        std::string error;
        mFontId = -1;
        if (ReadRegularFile(path, font, error))
            mFontId = QFontDatabase::addApplicationFontFromData(
                QByteArray(font.data(), static_cast<qsizetype>(font.size())));
        else
            mLog->Log(path + ": " + error);
        // Reached both when the file could not be read and when Qt rejected its data.
        if (mFontId < 0)
            hooks::Messages().Show("Weather Font Installation Error!", MsgBoxStyle::Critical);
    });
    Pass([&] {
        TextUtility::Instance().SetLanguage(Settings::Language());
        QtTranslations::Apply(Settings::Language());
    });
    // Downloads cut short when the program last ended leave their temporary files, and so do
    // files it was writing then (settings, reject files, exports wherever they were saved).
    // From now on each file the user named is recorded while it is written.
    programfolder::RecordReplacements(!readOnly);
    if (!readOnly) {
        Pass([&] {
            // Every removed path is logged, both the stale partial downloads and the leftovers of
            // interrupted writes.
            std::vector<std::string> removed = PartialFile::SweepStale(paths::MeteoFilesFolder());
            for (std::string& path : programfolder::SweepLeftovers())
                removed.push_back(std::move(path));
            for (const std::string& path : removed)
                mLog->Log(Say("Rimozione file: ", "Removing file: ") + path);
        });
    }
    if (readOnly)
        Pass([&] { WarnReadOnlyFolder(*mLog); });
    // The database is made before the password step and the connection below read it.
    Pass([&] { EnsureStationDatabase(*mLog); });
    Pass([&] { SchedulerPasswords::Instance().SecureStoredAddresses(DBUtility::DefaultDatabasePath()); });
    Pass([&] {
        // The setting overrides the scheduler's value only when it is present.
        if (const std::optional<int32_t> days = Settings::Long(SettingKey::DayForDeleteFiles))
            mScheduler->mDayForDeleteFiles = *days;
    });
    Pass([&] { mPictures->Load(); });
    Pass([&] { hooks::SetFilters(&MessageFilterModel::Instance()); });
    // Run here under Pass: a throw inside it abandons the rest of that step, while the later steps
    // still run.
    Pass([&] { Form_Load(); });
    Pass([&] { mPictures->HideItems(); });
    // All picture items are hidden first, so only the named ones end up visible.
    Pass([&] { mPictures->ShowNamedItems(); });
    Pass([&] { mScheduler->FillScheduler1Data(); });
    Pass([&] {
        mDatabase = std::make_unique<DBUtility>();
        // The connection opens the program folder's ICAOData.db, by its own path rather than
        // through DefaultDatabasePath.
        mDatabase->ConnectDatabase(paths::AppFolder() + "ICAOData.db");
    });
    Pass([&] {
        frmInit splash(this);
        // exec() is modal: Form_Initialize returns only after the splash has closed.
        splash.exec();
    });
    // True even when some steps failed; only a second instance returns false.
    return true;
}

void frmMain::Form_Load()
{
    if (mLoaded)
        return;
    // Set before the work, so a later call does nothing, even after the first one threw.
    mLoaded = true;
    LoadForm();
    mScheduler->Start();

    EnableMenu("mnuStopDownload", false);
    mPictures->CaptionItems();
    prgFile->lower();
    // Decoder() returns null until this line has run.
    mDecoder = std::make_unique<MeteoDecode>();
    // A database that cannot be written keeps its fronts.
    if (!programfolder::ReadOnly())
        mDecoder->ResetFrontsTable();
    hooks::SetSheets(&SheetWindows::Instance());
    ApplyUnitSettings();
    RefreshStatusBar();
    CheckForEnablingMenu();
}

// ---- Sheets ----

void frmMain::mnuSingleSheet_Click()
{
    frmSynopMeteoData& sheet = frmSynopMeteoData::Instance();
    // Row 0 is the sheet's first record; Instance makes the sheet if none is open yet.
    sheet.ShowSynopDataRecord(0);
    sheet.BringToFront();
}

void frmMain::mnuMetarSingleSheet_Click()
{
    frmMetarMeteoData& sheet = frmMetarMeteoData::Instance();
    sheet.ShowMetarDataRecord(0);
    sheet.BringToFront();
}

// ---- Status bar and data menus ----

void frmMain::RefreshStatusBar()
{
    // While a scheduler job runs, the panels keep whatever the job writes there.
    if (mSchedulingStarted)
        return;
    SetPanelText(1, QString::fromStdString(Say("Dati AAXX/BBXX: ", "AAXX/BBXX Data: ")) +
                        QString::number(results::SynopRowCount()));
    SetPanelText(2, QString::fromStdString(Say("Dati Metar/TAF: ", "Metar/TAF Data: ")) +
                        QString::number(results::MetarRowCount()));
    StatusBar->repaint();
}

void frmMain::CheckForEnablingMenu()
{
    const bool synop = results::SynopRowCount() >= 1;
    const bool metar = results::MetarRowCount() >= 1;
    EnableMenu("mnuSynopData", synop);
    EnableMenu("mnuSynopGeoMaps", synop);
    EnableMenu("mnuMetarSynopData", metar);
    EnableMenu("mnuMetarGeoMaps", metar);
    // With no rows left, a map area chosen earlier would point at data that no longer exists, so
    // it is cleared.
    if (!synop)
        mSelectedSynopMap = MapArea::None;
    if (!metar)
        mSelectedMetarMap = MapArea::None;
}

void frmMain::AlignCaptionForVersion()
{
    setWindowTitle(QString::fromStdString(ProductTitle() + VersionText()));
}

// ---- Window state ----

void frmMain::changeEvent(QEvent* event)
{
    // The base class handles the event first, so the new state is in place before the other
    // windows copy it.
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        FollowWindowState();
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Resizes that arrive before the window is shown do not spread to the other windows.
    if (isVisible())
        FollowWindowState();
}

// Every other loaded window takes the main window's state; the main window is known by its
// caption.
void frmMain::FollowWindowState() { WindowRegistry::FollowState(this); }

// The minimized flag is added to the current state, so a maximized window keeps that flag for its
// restore.
void frmMain::mnuMinimize_Click() { setWindowState(windowState() | Qt::WindowMinimized); }

// ---- End ----

void frmMain::RemoveWeatherFont()
{
    // A negative id means the font was never registered or has already been removed.
    if (mFontId < 0)
        return;
    // One registration, one removal: Qt answers true again for an emptied handle, so the
    // removal is not repeated until it fails.
    QFontDatabase::removeApplicationFont(mFontId);
    mFontId = -1;
}

void frmMain::mnuExit_Click()
{
    // The flag keeps the exit path from running twice, for example when the Exit item is followed
    // by the window's own close.
    if (mEnding)
        return;
    mEnding = true;
    // The station table must not stay in the write-ahead log: the database file is whole at exit.
    mDatabase.reset();
    DBUtility::CloseAll();
    DBUtility::CheckpointDatabase(DBUtility::DefaultDatabasePath());
    RemoveWeatherFont();
    SingleInstance::Release();
    // A null EndProgram makes the function simply return and leave the window running.
    if (EndProgram)
        EndProgram();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Every close of the window takes the whole exit path; the event is accepted even when
    // EndProgram returned.
    mnuExit_Click();
    event->accept();
}
