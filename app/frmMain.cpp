#include "app/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <tuple>

#include "app/ProductInfo.h"
#include "app/SingleInstance.h"
#include "app/StationTableBuild.h"
#include "app/frmBrowser.h"
#include "app/frmCountryFilter.h"
#include "app/frmDecode.h"
#include "app/frmInit.h"
#include "app/frmLanguage.h"
#include "app/frmLineInputMsg.h"
#include "app/MainDownloadHost.h"
#include "app/frmUrlAddress.h"
#include "app/frmQuadrantFilter.h"
#include "app/frmStationFilter.h"
#include "core/AppPaths.h"
#include "core/DBUtility.h"
#include "core/GenericUtility.h"
#include "core/Hooks.h"
#include "core/LogList.h"
#include "core/MessageFilterModel.h"
#include "core/Runtime.h"
#include "maps/MapWindows.h"
#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/ResultRows.h"
#include "platform/LanguageFile.h"
#include "platform/TextListModel.h"
#include "platform/WindowRegistry.h"
#include "transfer/DownloadCommands.h"
#include "views/sheets/SheetWindows.h"
#include "views/sheets/frmMetarMeteoData.h"
#include "views/sheets/frmSynopMeteoData.h"
#include "views/grids/GlobalView.h"
#include "views/grids/frmMetarDataFields.h"
#include "views/grids/frmSynopDataFields.h"

namespace {

frmMain* theMainWindow = nullptr;

// Files above this size make the open command offer the country filter first.
constexpr std::uintmax_t kBigFileBytes = 250000;

// Window size at design: 7350 x 4935 twips, 15 twips a pixel.
constexpr int kDesignWidth = 490;
constexpr int kListHeight = 262;

bool Italian() { return TextUtility::Instance().Language() == 0; }

std::string Say(const char* italian, const char* english)
{
    return Italian() ? italian : english;
}

// Unit items per quantity kind in the order they are tested, with their unit texts.
struct UnitItem {
    const char* item;
    const char* unit;  // as stored in the settings, without the leading blank
};
struct UnitKind {
    const char* key;
    const char* submenu;
    std::vector<UnitItem> items;
};
const std::vector<UnitKind>& UnitKinds()
{
    static const std::vector<UnitKind> kinds = {
        {"LevelUnit", "mnuLevelUnit", {{"mnuFeet", "ft"}, {"mnuHighMeter", "m"}}},
        {"SpeedUnit", "mnuSpeedUnit",
         {{"mnuMeterPerSec", "mps"}, {"mnuKmPerHour", "kmh"}, {"mnuKnots", "KTS"}}},
        {"DistUnit", "mnuDistanceUnit",
         {{"mnuKilometer", "km"}, {"mnuDistMeter", "m"}, {"mnuMMiles", "NM"}, {"mnuMiles", "SM"}}},
        {"PressureUnit", "mnuPressureUnit", {{"mnuInHg", "inHg"}, {"mnuBar", "hpa"}}},
        {"TemperUnit", "mnuTemperatureUnit", {{"mnuDegreeCent", "°C"}, {"mnuDegreeFar", "°F"}}},
    };
    return kinds;
}

// Items whose windows (grids, column choosers, downloads, scheduler, address
// list) are not part of this program yet: shown, but disabled.
bool OpensMissingWindow(const QString& name)
{
    static const QStringList names = {
        "mnuScheduler"};
    return names.contains(name);
}

// The settings' Boolean texts: "0" false, any other number true, "True"/"False" as such.
bool BooleanSetting(const std::string& text)
{
    const std::string value = runtime::TrimCopy(text);
    const std::string upper = runtime::UpperCase(value);
    if (upper == "TRUE")
        return true;
    if (upper == "FALSE")
        return false;
    if (value.empty())
        throw std::invalid_argument("not a Boolean text");
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    if (end == value.c_str() || *end != '\0')
        throw std::invalid_argument("not a Boolean text: " + value);
    return number != 0;
}

// Runs one start-up statement; a failure is passed over.
template <typename Step>
void Pass(Step&& step)
{
    try {
        step();
    } catch (...) {
    }
}

}  // namespace

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent),
      mSettings(std::make_unique<GenericUtility>()),
      mLog(std::make_unique<LogList>())
{
    if (!theMainWindow)
        theMainWindow = this;
    setObjectName("frmMain");
    setWindowTitle("Nimbrix");
    EndProgram = [] {
        std::fflush(nullptr);
        std::quick_exit(0);
    };
    InputBox = [this](const QString& title, const QString& prompt,
                      const QString& defaultText) -> std::optional<std::string> {
        bool ok = false;
        const QString answer =
            QInputDialog::getText(this, title, prompt, QLineEdit::Normal, defaultText, &ok);
        if (!ok)
            return std::nullopt;
        return answer.toStdString();
    };
    ChooseFile = [this] {
        QFileDialog dialog(this, "Open Meteo File",
                           QString::fromStdString(paths::MeteoFilesFolder()));
        dialog.setNameFilters({"Text Files (*.txt)", "Meteo Files (*.wmo)", "Log Files (*.log)",
                               "All Files (*)"});
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setOption(QFileDialog::ReadOnly, false);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().front();
    };
    mDownloadHost = std::make_unique<MainDownloadHost>(*this);
    mDownloads = std::make_unique<DownloadCommands>(*mDownloadHost);
    BuildControls();
    BuildMenus();
    BuildTimers();
}

frmMain::~frmMain()
{
    RemoveWeatherFont();
    WindowRegistry::Remove(this);
    if (theMainWindow == this)
        theMainWindow = nullptr;
}

frmMain& frmMain::Instance()
{
    if (!theMainWindow)
        new frmMain();
    return *theMainWindow;
}

bool frmMain::Exists() { return theMainWindow != nullptr; }

// ---- Controls ----

void frmMain::BuildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);

    prgFile = new QProgressBar(client);
    prgFile->setObjectName("prgFile");
    prgFile->setGeometry(0, kListHeight - 24, kDesignWidth, 24);
    prgFile->setTextVisible(false);

    lstDiag = new QListView(client);
    lstDiag->setObjectName("lstDiag");
    lstDiag->setGeometry(0, 0, kDesignWidth, kListHeight);
    lstDiag->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstDiag->setUniformItemSizes(true);
    auto* model = new TextListModel(DiagnosticList(), lstDiag);
    lstDiag->setModel(model);
    // The log selects its newest line: keep it in view, once per event turn, since a
    // decoding run can log thousands of lines between two repaints.
    connect(model, &QAbstractItemModel::rowsInserted, lstDiag, [this] {
        if (mScrollPending)
            return;
        mScrollPending = true;
        QTimer::singleShot(0, lstDiag, [this] {
            mScrollPending = false;
            lstDiag->scrollToBottom();
        });
    });

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName("StatusBar");
    StatusBar->setSizeGripEnabled(false);
    setStatusBar(StatusBar);
    // Panel widths at design, in pixels: 2500, 2500, 900 and 1395 twips.
    const std::array<int, 4> widths = {167, 167, 60, 93};
    for (size_t i = 0; i < mPanels.size(); ++i) {
        mPanels[i] = new QLabel(StatusBar);
        mPanels[i]->setObjectName(QString("Panel%1").arg(i + 1));
        mPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        mPanels[i]->setMinimumWidth(widths[i]);
        if (i >= 2)
            mPanels[i]->setAlignment(Qt::AlignCenter);
        StatusBar->addWidget(mPanels[i], i == 1 ? 1 : 0);
    }
    RefreshClock();

    resize(kDesignWidth, kListHeight + menuBar()->sizeHint().height() +
                             StatusBar->sizeHint().height());
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The list fills the client area as the window first opens, and keeps that size.
    if (!mShown) {
        mShown = true;
        const QRect client = centralWidget()->rect();
        lstDiag->setGeometry(client);
        prgFile->setGeometry(0, client.height() - 24, client.width(), 24);
    }
}

void frmMain::SetPanelText(int panel, const QString& text)
{
    if (panel < 1 || panel > static_cast<int>(mPanels.size()))
        return;
    mPanels[static_cast<size_t>(panel - 1)]->setText(text);
}

QString frmMain::PanelText(int panel) const
{
    if (panel < 1 || panel > static_cast<int>(mPanels.size()))
        return {};
    return mPanels[static_cast<size_t>(panel - 1)]->text();
}

void frmMain::RefreshClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    SetPanelText(3, now.toString("HH:mm"));
    SetPanelText(4, now.toString("dd/MM/yyyy"));
}

// ---- Menus ----

QMenu* frmMain::AddMenu(QMenu* parent, const QString& name, const QString& caption)
{
    QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    mMenus[name] = menu;
    mItems[name] = menu->menuAction();
    return menu;
}

QAction* frmMain::AddItem(QMenu* parent, const QString& name, const QString& caption)
{
    QAction* item = parent->addAction(caption);
    item->setObjectName(name);
    mItems[name] = item;
    if (OpensMissingWindow(name))
        item->setEnabled(false);
    return item;
}

void frmMain::AddSeparator(QMenu* parent, const QString& name)
{
    QAction* separator = parent->addSeparator();
    separator->setObjectName(name);
    mItems[name] = separator;
}

void frmMain::BuildMenus()
{
    auto on = [this](QAction* item, auto handler) {
        connect(item, &QAction::triggered, this, handler);
    };

    QMenu* application = AddMenu(nullptr, "mnuApplication", "&Applicazione");
    QMenu* config = AddMenu(application, "mnuConfig", "&Configurazione");
    on(AddItem(config, "mnuLanguage", "&Lingua"), [this] {
        frmLanguage dialog(this);
        dialog.exec();
    });
    AddSeparator(config, "spec1a");
    AddItem(config, "mnuScheduler", "&Scheduler");
    AddSeparator(config, "sepc1");
    on(AddItem(config, "mnuQuadrantFilter", "Filtro &Quadranti Geografici"),
       [] { frmQuadrantFilter::Instance().exec(); });
    on(AddItem(config, "mnuStationType", "Filtro &Tipo di Stazione"),
       [] { frmStationFilter::Instance().exec(); });
    on(AddItem(config, "mnuCountryFilter", "Filtro &Nazioni"),
       [] { frmCountryFilter::Instance().exec(); });
    AddSeparator(config, "sepc2a");
    on(AddItem(config, "mnuMetarDataFields", "Campi Dati &Metar/TAF"),
       [this] { frmMetarDataFields(this).exec(); });
    on(AddItem(config, "mnuSynopDataFields", "Campi &Dati Synop"),
       [this] { frmSynopDataFields(this).exec(); });
    AddSeparator(config, "sepc3");
    on(AddItem(config, "mnuMapFont", "&Font Mappe"), [this] { mnuMapFont_Click(); });
    QMenu* colour = AddMenu(config, "mnuColor", "&Colori Simboli Stazione");
    on(AddItem(colour, "mnuLandStationColor", "Stazioni di Terra (Land)"),
       [this] { PickColor("LandColor"); });
    on(AddItem(colour, "mnuShipStationColor", "Stazioni di Mare (Ship)"),
       [this] { PickColor("ShipColor"); });
    on(AddItem(colour, "mnuBuoyColor", "Boe Marine (Buoy)"), [this] { PickColor("BuoyColor"); });
    AddSeparator(config, "sepc6");
    QMenu* pictures = AddMenu(config, "mnuConfigPictures", "Pictures");
    for (int n = 1; n <= 5; ++n) {
        on(AddItem(pictures, QString("mnuPicture%1Name").arg(n), QString("Picture (%1) Name").arg(n)),
           [this, n] { mnuPictureName_Click(n); });
        on(AddItem(pictures, QString("mnuPicture%1Url").arg(n), QString("Picture (%1) Url").arg(n)),
           [this, n] { mnuPictureUrl_Click(n); });
        if (n < 5)
            AddSeparator(pictures, QString("sepp%1").arg(n));
    }
    on(AddItem(config, "mnuURLFtp", "URL Ftp Connection"), [this] {
        frmUrlAddress dialog(this);
        dialog.exec();
    });
    AddSeparator(config, "sepc7");
    QMenu* unit = AddMenu(config, "mnuUnit", "&Conversione Unita di Misura");
    const std::vector<std::pair<const char*, const char*>> unitMenus = {
        {"mnuLevelUnit", "Livello (Altezza)"},
        {"mnuSpeedUnit", "Velocita' del Vento"},
        {"mnuDistanceUnit", "Distanza"},
        {"mnuPressureUnit", "Pressione"},
        {"mnuTemperatureUnit", "Temperatura"}};
    const std::map<QString, QString> unitCaptions = {
        {"mnuFeet", "Feet"},         {"mnuHighMeter", "Metri"},      {"mnuKnots", "Knots"},
        {"mnuMeterPerSec", "Metri/Sec"}, {"mnuKmPerHour", "Km/h"},   {"mnuMMiles", "Miglia Marine"},
        {"mnuMiles", "Miglia"},      {"mnuKilometer", "Kilometri"},  {"mnuDistMeter", "Metri"},
        {"mnuInHg", "Inces Hg"},     {"mnuBar", "MilliBar"},         {"mnuDegreeCent", "°C"},
        {"mnuDegreeFar", "°F"}};
    // Menu order of the items (differs from the order they are tested in).
    const std::map<QString, QStringList> unitOrder = {
        {"mnuLevelUnit", {"mnuFeet", "mnuHighMeter"}},
        {"mnuSpeedUnit", {"mnuKnots", "mnuMeterPerSec", "mnuKmPerHour"}},
        {"mnuDistanceUnit", {"mnuMMiles", "mnuMiles", "mnuKilometer", "mnuDistMeter"}},
        {"mnuPressureUnit", {"mnuInHg", "mnuBar"}},
        {"mnuTemperatureUnit", {"mnuDegreeCent", "mnuDegreeFar"}}};
    for (const auto& [name, caption] : unitMenus) {
        QMenu* kind = AddMenu(unit, name, caption);
        for (const QString& itemName : unitOrder.at(name)) {
            QAction* item = AddItem(kind, itemName, unitCaptions.at(itemName));
            item->setCheckable(true);
            item->setChecked(true);
            // A click changes no check mark by itself: ApplyUnitSettings sets them.
            on(item, [this, item, itemName] {
                item->setChecked(!item->isChecked());
                SetUnitItem(itemName);
            });
        }
    }
    AddSeparator(unit, "sepc8");
    QAction* messageUnit = AddItem(unit, "mnuMessageUnit", "Utilizzazione delle U.di M. del Messaggio");
    messageUnit->setCheckable(true);
    messageUnit->setChecked(true);
    on(messageUnit, [this, messageUnit] {
        messageUnit->setChecked(!messageUnit->isChecked());
        mnuMessageUnit_Click();
    });
    on(AddItem(application, "mnuStopDownload", "&Stop Downloading"),
       [this] { mDownloads->mnuStopDownload_Click(); });
    on(AddItem(application, "mnuMinimize", "&Minimize"), [this] { mnuMinimize_Click(); });
    AddSeparator(application, "sep10");
    on(AddItem(application, "mnuExit", "&Exit"), [this] { mnuExit_Click(); });

    QMenu* input = AddMenu(nullptr, "mnuInput", "&Input Dati");
    on(AddItem(input, "mnuOpen", "&File Meteo"), [this] { mnuOpen_Click(); });
    on(AddItem(input, "mnuLineInput", "&Input in Linea"), [this] { mnuLineInput_Click(); });
    AddSeparator(input, "sep7");
    auto browse = [this](const char* urlType) {
        return [this, urlType] { mDownloads->OpenListingBrowser(urlType); };
    };
    on(AddItem(input, "mnuSynopWorld", "Dati Sinottici del &Mondo"), browse("SynopWorldUrl"));
    on(AddItem(input, "mnuSynopEurope", "Dati Sinottici d'&Europa"), browse("SynopEuropeUrl"));
    on(AddItem(input, "mnuShip", "Dati Ship (Navi)"), browse("SynopShipUrl"));
    on(AddItem(input, "mnuBuoys", "Dati Buoys (Boe)"), browse("SynopBuoysUrl"));
    QMenu* forecast = AddMenu(input, "mnuForecast", "Previsioni (&TAF)");
    QMenu* dailyTaf = AddMenu(forecast, "mnuDailyTaf", "TAF Giornalieri");
    for (int cycle = 0; cycle < 4; ++cycle)
        on(AddItem(dailyTaf, QString("mnuTaf(%1)").arg(cycle),
                   QString("%1:00Z").arg(cycle * 6, 2, 10, QChar('0'))),
           [this, cycle] { mDownloads->mnuTaf_Click(cycle); });
    on(AddItem(forecast, "mnuWorldTaf", "TAF del Mondo"), browse("TafWorldUrl"));
    QMenu* aircraft = AddMenu(input, "mnuAircraftMetar", "Bollettini &METAR");
    QMenu* dailyMetar = AddMenu(aircraft, "mnuDailyMetar", "Metar Giornalieri");
    for (int hour = 0; hour < 24; ++hour)
        on(AddItem(dailyMetar, QString("mnuMetar(%1)").arg(hour),
                   QString("%1:00Z").arg(hour, 2, 10, QChar('0'))),
           [this, hour] { mDownloads->mnuMetar_Click(hour); });
    on(AddItem(aircraft, "mnuWorldMetar", "Metar del Mondo"), browse("MetarWorldUrl"));
    on(AddItem(input, "mnuFronts", "FRONTs (ASUS1)"), browse("FrontsUrl"));
    AddSeparator(input, "sep5");
    on(AddItem(input, "mnuFtpMeteo", "&URL Archivi Meteo"), browse("URL"));

    QMenu* showData = AddMenu(nullptr, "mnuShowData", "&Visualizzazione Dati");
    const std::vector<std::tuple<const char*, const char*, int>> maps = {
        {"WorldMap", "Cartina &Mondo", 3},
        {"EuropeMap", "Cartina &Europa", 2},
        {"USAMap", "Cartina &Stati Uniti", 4},
        {"EnglandMap", "Cartina I&nghilterra", 5},
        {"ItalyMap", "Cartina &Italia", 1}};
    QMenu* synopData = AddMenu(showData, "mnuSynopData", "Dati &Synop");
    QMenu* synopMaps = AddMenu(synopData, "mnuSynopGeoMaps", "&Geografia");
    for (const auto& [name, caption, number] : maps)
        on(AddItem(synopMaps, QString("mnuSynop") + name, caption),
           [n = number] { MapWindows::ShowSynopMap(n); });
    AddSeparator(synopData, "sep001");
    on(AddItem(synopData, "mnuSingleSheet", "Scheda Singole"), [this] { mnuSingleSheet_Click(); });
    on(AddItem(synopData, "mnuSynopDataGrid", "Scheda d'Insieme"),
       [] { GlobalView::Open(results::TableKind::Synop); });
    QMenu* metarData = AddMenu(showData, "mnuMetarSynopData", "&Metar/TAF");
    QMenu* metarMaps = AddMenu(metarData, "mnuMetarGeoMaps", "&Geografia");
    for (const auto& [name, caption, number] : maps)
        on(AddItem(metarMaps, QString("mnuMetar") + name, caption),
           [n = number] { MapWindows::ShowMetarMap(n); });
    AddSeparator(metarData, "sep005");
    on(AddItem(metarData, "mnuMetarSingleSheet", "Scheda Singole"), [this] { mnuMetarSingleSheet_Click(); });
    on(AddItem(metarData, "mnuMetarSynopDataGrid", "Scheda d'Insieme"),
       [] { GlobalView::Open(results::TableKind::Metar); });
    AddSeparator(showData, "mnuSeparator");
    const QStringList pictureCaptions = {"Picture 1", "Picture 2", "3", "4", "5"};
    for (int n = 1; n <= 5; ++n)
        on(AddItem(showData, QString("mnuPicture%1").arg(n), pictureCaptions[n - 1]),
           [this, n] { mnuPicture_Click(n); });

    QMenu* help = AddMenu(nullptr, "mnuHelp", "&Help");
    on(AddItem(help, "mnuInfo", "&Informazioni su Nimbrix"), [this] { mnuInfo_Click(); });
}

void frmMain::EnableMenu(const QString& objectName, bool enabled)
{
    if (QAction* item = MenuItem(objectName))
        item->setEnabled(enabled);
}

QAction* frmMain::MenuItem(const QString& objectName) const
{
    const auto found = mItems.find(objectName);
    return found == mItems.end() ? nullptr : found->second;
}

QMenu* frmMain::Menu(const QString& objectName) const
{
    const auto found = mMenus.find(objectName);
    return found == mMenus.end() ? nullptr : found->second;
}

// ---- Timers ----

void frmMain::BuildTimers()
{
    auto make = [this](const char* name, int interval) {
        auto* timer = new QTimer(this);
        timer->setObjectName(name);
        timer->setInterval(interval);
        return timer;
    };
    TimerDeleteOldFiles = make("TimerDeleteOldFiles", 60000);
    TimerCheckForScheduler = make("TimerCheckForScheduler", 5000);
    Scheduler1 = make("Scheduler1", 31000);
    TimerLoadWMO = make("TimerLoadWMO", 500);
    FormattingTimer = make("FormattingTimer", 500);
    connect(TimerLoadWMO, &QTimer::timeout, this, [this] { TimerLoadWMO_Timer(); });
    connect(FormattingTimer, &QTimer::timeout, this, [this] { FormattingTimer_Timer(); });
    connect(TimerDeleteOldFiles, &QTimer::timeout, this, [this] { TimerDeleteOldFiles_Timer(); });
    connect(TimerCheckForScheduler, &QTimer::timeout, this,
            [this] { TimerCheckForScheduler_Timer(); });
    connect(Scheduler1, &QTimer::timeout, this, [this] { Scheduler1_Timer(); });

    mClock = new QTimer(this);
    mClock->setInterval(1000);
    connect(mClock, &QTimer::timeout, this, [this] { RefreshClock(); });
    mClock->start();
}

// The scheduler's jobs and the old-file sweep belong to the download subsystem.
void frmMain::Scheduler1_Timer() {}

void frmMain::TimerCheckForScheduler_Timer() {}

void frmMain::TimerDeleteOldFiles_Timer() {}

void frmMain::SetMousePointer(int pointer)
{
    mMousePointer = pointer;
    if (pointer == 11)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void frmMain::FormattingTimer_Timer()
{
    SetPanelText(1, QString::number(mFormattingPosition) + " Bytes Formatted ...");
}

void frmMain::TimerLoadWMO_Timer()
{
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
    Pass([&] { DecodeAfterDownload = true; });
    if (!SingleInstance::Acquire(paths::AppFolder()))
        return false;
    Pass([&] {
        std::filesystem::create_directories(paths::MeteoFilesFolder());
        std::filesystem::create_directories(paths::WrongFilesFolder());
    });
    Pass([&] { GenericUtility::EnsureSettingsFile(); });
    Pass([&] {
        mFontId = QFontDatabase::addApplicationFont(
            QString::fromStdString(paths::AppFolder() + "weather.ttf"));
        if (mFontId < 0)
            hooks::Messages().Show("Weather Font Installation Error!", MsgBoxStyle::Critical);
    });
    Pass([&] {
        // 0 is Italian; any other value, a text that is no number included, is English.
        const std::string text = runtime::TrimCopy(mSettings->GetParameter("Language"));
        uint8_t language = 1;
        if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) ||
                              text[0] == '.' || text[0] == '-' || text[0] == '+')) {
            uint8_t stored = 1;
            if (runtime::StoreByte(runtime::LeadingNumber(text), stored))
                language = stored;
        }
        TextUtility::Instance().SetLanguage(language);
    });
    Pass([&] {
        int32_t days = 0;
        if (runtime::StoreLong(runtime::LeadingNumber(mSettings->GetParameter("DayForDeleteFiles")), days))
            mDayForDeleteFiles = days;
    });
    Pass([&] {
        for (int n = 1; n <= 5; ++n) {
            mPictureName[static_cast<size_t>(n - 1)] =
                mSettings->GetParameter("Picture" + std::to_string(n) + "Name");
            mPictureFile[static_cast<size_t>(n - 1)] =
                mSettings->GetParameter("Picture" + std::to_string(n) + "File");
        }
    });
    Pass([&] { hooks::SetFilters(&MessageFilterModel::Instance()); });
    Pass([&] { Form_Load(); });
    Pass([&] {
        for (int n = 1; n <= 5; ++n)
            MenuItem(QString("mnuPicture%1").arg(n))->setVisible(false);
        MenuItem("mnuSeparator")->setVisible(false);
    });
    Pass([&] {
        for (int n = 1; n <= 5; ++n) {
            if (!mPictureName[static_cast<size_t>(n - 1)].empty()) {
                MenuItem(QString("mnuPicture%1").arg(n))->setVisible(true);
                MenuItem("mnuSeparator")->setVisible(true);
            }
        }
    });
    Pass([&] { FillScheduler1Data(); });
    Pass([&] {
        mDatabase = std::make_unique<DBUtility>();
        mDatabase->ConnectDatabase(paths::AppFolder() + "ICAOData.db");
    });
    Pass([&] {
        frmInit splash(this);
        splash.exec();
    });
    return true;
}

void frmMain::Form_Load()
{
    if (mLoaded)
        return;
    mLoaded = true;
    WindowRegistry::Add(this);
    TimerDeleteOldFiles->start();
    TimerCheckForScheduler->start();
    Scheduler1->start();

    ReadLabel(this);
    EnableMenu("mnuStopDownload", false);
    for (int n = 1; n <= 5; ++n)
        MenuItem(QString("mnuPicture%1").arg(n))
            ->setText(QString("[%1] ").arg(n) +
                      QString::fromStdString(mPictureName[static_cast<size_t>(n - 1)]));
    prgFile->lower();
    mDecoder = std::make_unique<MeteoDecode>();
    mDecoder->ResetFrontsTable();
    hooks::SetSheets(&SheetWindows::Instance());
    ApplyUnitSettings();
    RefreshStatusBar();
    CheckForEnablingMenu();
}

void frmMain::FillScheduler1Data()
{
    // Each family is read whole before the next; a value that is no Boolean ends the load.
    auto read = [this](const char* stem, size_t index) {
        return mSettings->GetParameter(stem + std::to_string(index));
    };
    for (size_t i = 0; i < mTimeSched.size(); ++i) {
        // "0830" and "08.30" both give "08.30".
        const std::string first = read("TimeSched", i);
        const std::string second = read("TimeSched", i);
        mTimeSched[i] =
            first.substr(0, 2) + "." + second.substr(second.size() < 2 ? 0 : second.size() - 2);
    }
    for (size_t i = 0; i < mEnableSched.size(); ++i)
        mEnableSched[i] = BooleanSetting(read("EnableSched", i));
    for (size_t a = 0; a < mAddressSched.size(); ++a) {
        std::string address = read("AddressSched", a);
        // A local folder always ends in "/".
        if (!address.empty() && address.front() == '/' && address.back() != '/')
            address += '/';
        mAddressSched[a] = address;
    }
    for (size_t a = 0; a < mEnableDecoding.size(); ++a)
        mEnableDecoding[a] = BooleanSetting(read("EnableDecoding", a));
    for (size_t a = 0; a < mEnableAddress.size(); ++a)
        mEnableAddress[a] = BooleanSetting(read("EnableAddress", a));
    for (size_t a = 0; a < mPasswAddress.size(); ++a)
        mPasswAddress[a] = GenericUtility::Decript2(read("PasswAddress", a));
    for (size_t a = 0; a < mUserAddress.size(); ++a)
        mUserAddress[a] = read("UserAddress", a);
    for (size_t i = 0; i < mEnableSched.size(); ++i)
        if (mEnableSched[i])
            mLog->Log(Say("Scheduler abilitato per le ore ", "Scheduler enabled at ") + mTimeSched[i]);
}

// ---- Sheets ----

void frmMain::mnuSingleSheet_Click()
{
    frmSynopMeteoData& sheet = frmSynopMeteoData::Instance();
    sheet.ShowSynopDataRecord(0);
    sheet.raise();
    sheet.activateWindow();
}

void frmMain::mnuMetarSingleSheet_Click()
{
    frmMetarMeteoData& sheet = frmMetarMeteoData::Instance();
    sheet.ShowMetarDataRecord(0);
    sheet.raise();
    sheet.activateWindow();
}

// ---- Status bar and data menus ----

void frmMain::RefreshStatusBar()
{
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
    if (!synop)
        mSelectedSynopMap = 0;
    if (!metar)
        mSelectedMetarMap = 0;
}

void frmMain::AlignCaptionForVersion()
{
    setWindowTitle(QString::fromStdString(ProductTitle() + VersionText()));
}

// ---- Window state ----

void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        FollowWindowState();
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (isVisible())
        FollowWindowState();
}

// Every other loaded window takes the main window's state; the main window is known by its
// caption.
void frmMain::FollowWindowState()
{
    const Qt::WindowStates state =
        windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    for (QWidget* window : WindowRegistry::Windows()) {
        if (window->windowTitle() == windowTitle())
            continue;
        const Qt::WindowStates own = window->windowState();
        const Qt::WindowStates wanted =
            (own & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) | state;
        if (own != wanted)
            window->setWindowState(wanted);
    }
}

void frmMain::mnuMinimize_Click() { setWindowState(windowState() | Qt::WindowMinimized); }

// ---- Input commands ----

void frmMain::mnuOpen_Click()
{
    const QString chosen = ChooseFile ? ChooseFile() : QString();
    if (chosen.isEmpty())
        return;
    OpenMeteoFile(chosen.toStdString());
}

void frmMain::OpenMeteoFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        hooks::Messages().Show(Say("File non trovato: ", "File not found: ") + path,
                               MsgBoxStyle::Exclamation);
        return;
    }
    mFileName = path;
    DecodeMeteoFile();
    CheckForEnablingMenu();
    RefreshStatusBar();
}

void frmMain::DecodeMeteoFile()
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(mFileName, error);
    if (!error && size > kBigFileBytes &&
        runtime::Trim(mSettings->GetParameter("CountryFilter")).empty()) {
        const std::string question =
            Italian() ? "Il File " + mFileName + " e' maggiore di 250000 bytes!\n"
                                                 "Utilizzare il Filtro delle Nazioni?"
                      : mFileName + "File is greater than 250000 bytes!\n"
                                    "Would you the Country Filter?";
        if (hooks::Messages().Show(question, MsgBoxStyle::Question, MsgBoxButtons::YesNo) ==
            MsgBoxResult::Yes)
            frmCountryFilter::Instance().exec();
    }
    frmDecode& decode = frmDecode::Instance();
    decode.Show();
    if (decode.Tag == "UNLOADME") {
        decode.Tag.clear();
        decode.Unload();
    }
}

void frmMain::mnuLineInput_Click()
{
    {
        frmLineInputMsg dialog(this);
        dialog.exec();
    }
    if (!mLineInputMsg.empty())
        mDecoder->DecodeLine(mLineInputMsg);
    RefreshStatusBar();
    CheckForEnablingMenu();
    mLineInputMsg.clear();
}

// ---- End ----

void frmMain::RemoveWeatherFont()
{
    if (mFontId < 0)
        return;
    // One registration, one removal: Qt answers true again for an emptied handle, so the
    // removal is not repeated until it fails.
    QFontDatabase::removeApplicationFont(mFontId);
    mFontId = -1;
}

void frmMain::mnuExit_Click()
{
    if (mEnding)
        return;
    mEnding = true;
    RemoveWeatherFont();
    SingleInstance::Release();
    if (EndProgram)
        EndProgram();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    mnuExit_Click();
    event->accept();
}

// ---- Units ----

void frmMain::SetUnitItem(const QString& objectName)
{
    for (const UnitKind& kind : UnitKinds())
        for (const UnitItem& item : kind.items)
            if (objectName == item.item) {
                mSettings->SetParameter(kind.key, std::string(" ") + item.unit);
                ApplyUnitSettings();
                return;
            }
}

void frmMain::mnuMessageUnit_Click()
{
    // The check mark tells whether conversion is off now; the click switches it.
    mSettings->SetParameter("UnitConversion", MenuItem("mnuMessageUnit")->isChecked() ? "Yes" : "No");
    ApplyUnitSettings();
}

void frmMain::ApplyUnitSettings()
{
    TextUtility& texts = TextUtility::Instance();
    for (size_t index = 0; index < UnitKinds().size(); ++index) {
        const UnitKind& kind = UnitKinds()[index];
        const std::string stored = mSettings->GetParameter(kind.key);
        for (const UnitItem& match : kind.items) {
            if (stored != match.unit)
                continue;
            for (const UnitItem& item : kind.items)
                MenuItem(item.item)->setChecked(&item == &match);
            texts.SetUnit(static_cast<int>(index), std::string(" ") + match.unit);
            break;
        }
    }
    const bool convert = mSettings->GetParameter("UnitConversion") == "Yes";
    MenuItem("mnuMessageUnit")->setChecked(!convert);
    for (const UnitKind& kind : UnitKinds())
        EnableMenu(kind.submenu, convert);
    if (!convert)
        for (int index = 0; index < 5; ++index)
            texts.SetUnit(index, "");
}

// ---- Colours and fonts of the maps ----

void frmMain::PickColor(const char* key)
{
    // Stored as &HBBGGRR: red in the lowest byte. A text that is no number presets black.
    int32_t stored = 0;
    runtime::StoreLong(runtime::LeadingNumber(mSettings->GetParameter(key)), stored);
    const QColor preset(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
    QColor chosen = QColorDialog::getColor(preset, this);
    if (!chosen.isValid())
        chosen = preset;
    const int32_t value = chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
    mSettings->SetParameter(key, std::to_string(value));
}

void frmMain::mnuMapFont_Click()
{
    const std::string name = mSettings->GetParameter("FieldFontName");
    float size = static_cast<float>(runtime::LeadingNumber(mSettings->GetParameter("FieldFontSize")));
    QFont preset(QString::fromStdString(name));
    if (size > 0)
        preset.setPointSizeF(size);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, preset, this);
    const QFont result = ok ? chosen : preset;
    mSettings->SetParameter("FieldFontName", ok ? result.family().toStdString() : name);
    if (ok)
        size = static_cast<float>(result.pointSizeF());
    mSettings->SetParameter("FieldFontSize", runtime::ShortestFloat(size));
}

// ---- Picture links and help ----

void frmMain::mnuPicture_Click(int picture)
{
    const std::string address = mSettings->GetParameter("Picture" + std::to_string(picture) + "File");
    if (address.empty()) {
        hooks::Messages().Show(Say("Url non definita", "Undefined Url"), MsgBoxStyle::Information);
        return;
    }
    mSettings->SetParameter("BrowserUrl", address);
    mSettings->SetParameter("BrowserCaption", PictureName(picture));
    frmBrowser::Instance().ShowModal();
    mLog->Log("Browser: " + address);
}

void frmMain::mnuPictureName_Click(int picture)
{
    const QString prompt =
        Italian() ? QString("Inserire il nuovo Nome della Picture (%1).").arg(picture)
                  : QString("Insert new Picture (%1) Name.").arg(picture);
    // Cancel keeps the stored name and address.
    const std::optional<std::string> typed =
        InputBox("Picture Name", prompt, QString::fromStdString(PictureName(picture)));
    if (!typed)
        return;
    const std::string& answer = *typed;
    QAction* item = MenuItem(QString("mnuPicture%1").arg(picture));
    item->setVisible(!answer.empty());
    item->setText(QString("[%1] ").arg(picture) + QString::fromStdString(answer));
    mPictureName[static_cast<size_t>(picture - 1)] = answer;
    mSettings->SetParameter("Picture" + std::to_string(picture) + "Name", answer);
    if (!answer.empty())
        mnuPictureUrl_Click(picture);
}

void frmMain::mnuPictureUrl_Click(int picture)
{
    const QString prompt =
        Italian() ? QString("Inserire il nuovo Indirizzo Url della Picture (%1).").arg(picture)
                  : QString("Insert new Picture (%1) Url Address.").arg(picture);
    const std::optional<std::string> typed =
        InputBox("Picture Url Address", prompt, QString::fromStdString(PictureFile(picture)));
    if (!typed)
        return;
    const std::string& answer = *typed;
    mPictureFile[static_cast<size_t>(picture - 1)] = answer;
    mSettings->SetParameter("Picture" + std::to_string(picture) + "File", answer);
}

void frmMain::mnuInfo_Click()
{
    if (Italian()) {
        mSettings->SetParameter("BrowserUrl", paths::AppFolder() + "NXItaHelp.htm");
        mSettings->SetParameter("BrowserCaption", "Informazioni su Nimbrix");
    } else {
        mSettings->SetParameter("BrowserUrl", paths::AppFolder() + "NXEngHelp.htm");
        mSettings->SetParameter("BrowserCaption", "Nimbrix Informations");
    }
    frmBrowser::Instance().ShowModeless();
}
