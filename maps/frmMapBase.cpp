#include "maps/frmMapBase.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "app/InputMenuHold.h"
#include "app/frmMain.h"
#include "core/AppPaths.h"
#include "core/GenericUtility.h"
#include "core/Hooks.h"
#include "core/LogList.h"
#include "core/Runtime.h"
#include "core/TextUtility.h"
#include "decoder/records/StationRecord.h"
#include "maps/ElementCode.h"
#include "maps/MapCanvas.h"
#include "platform/LanguageFile.h"
#include "platform/WindowRegistry.h"

namespace {

// Windows colour number (&HBBGGRR) to a colour.
QColor FromColourNumber(double number)
{
    const auto value = static_cast<uint32_t>(static_cast<int64_t>(number));
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// Calibration buttons: left edges in pixels, the bound each moves and by how much.
constexpr int kButtonLeft[8] = {136, 160, 200, 224, 272, 296, 336, 360};

class BusyScope {
public:
    BusyScope() { hooks::SetBusy(true); }
    ~BusyScope() { hooks::SetBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace

frmMapBase::frmMapBase(const char* formName, const char* fieldKey)
    : QMainWindow(nullptr),
      mFieldKey(fieldKey),
      mSettings(std::make_unique<GenericUtility>()),
      mLog(std::make_unique<LogList>())
{
    setObjectName(formName);
}

frmMapBase::~frmMapBase()
{
    InputMenuHold::Release(this);
    WindowRegistry::Remove(this);
}

void frmMapBase::BuildFrame()
{
    canvas = new MapCanvas(this);
    canvas->setObjectName("canvas");
    setCentralWidget(canvas);
    // The window is as large as its map and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    lblDescription = new QLabel(canvas);
    lblDescription->setObjectName("lblDescription");
    lblDescription->setTextFormat(Qt::PlainText);
    QFont description("Arial", 9);
    description.setBold(true);
    lblDescription->setFont(description);
    lblDescription->setStyleSheet("color: #FFFF00; background: transparent;");
    lblDescription->setAttribute(Qt::WA_TransparentForMouseEvents);

    for (int i = 0; i < 8; ++i) {
        auto* button = new QPushButton(i % 2 == 0 ? "+" : "-", canvas);
        button->setObjectName(QString("Command%1").arg(i + 1));
        button->setGeometry(kButtonLeft[i], 8, 17, 17);
        button->setVisible(false);
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, [this, i] { Command_Click(i + 1); });
        Command[static_cast<size_t>(i)] = button;
    }

    stbMap = new QStatusBar(this);
    stbMap->setObjectName("stbMap");
    stbMap->setSizeGripEnabled(false);
    setStatusBar(stbMap);
    for (size_t i = 0; i < mPanels.size(); ++i) {
        mPanels[i] = new QLabel(stbMap);
        mPanels[i]->setTextFormat(Qt::PlainText);
        mPanels[i]->setMinimumWidth(i == 2 ? 240 : 120);
        stbMap->addWidget(mPanels[i], i == 2 ? 1 : 0);
    }

    tmrWriteLatLong = new QTimer(this);
    tmrWriteLatLong->setObjectName("tmrWriteLatLong");
    tmrWriteLatLong->setInterval(200);
    connect(tmrWriteLatLong, &QTimer::timeout, this, [this] { tmrWriteLatLong_Timer(); });
    TimerMap = new QTimer(this);
    TimerMap->setObjectName("TimerMap");
    TimerMap->setInterval(2500);
    connect(TimerMap, &QTimer::timeout, this, [this] { TimerMap_Timer(); });

    connect(canvas, &MapCanvas::labelPressed, this,
            [this](int index, Qt::MouseButton button) { lblField_MouseDown(index, button); });
    connect(canvas, &MapCanvas::labelHovered, this, [this](int index) { lblField_MouseMove(index); });
    connect(canvas, &MapCanvas::pointerMoved, this, [this](QPointF user) { Form_MouseMove(user); });

    mnuMeteoElement = menuBar()->addMenu("&Dato Meteo");
    mnuMeteoElement->setObjectName("mnuMeteoElement");
    BuildElementMenu();
    mnuExit = menuBar()->addAction("&Esci");
    mnuExit->setObjectName("mnuExit");
    connect(mnuExit, &QAction::triggered, this, [this] { close(); });
}

QMenu* frmMapBase::AddMenu(QMenu* parent, const char* name, const char* caption)
{
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

QAction* frmMapBase::AddElement(QMenu* menu, const char* name, const char* caption, int code)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    if (code == ElementCode::kNoLabel) {
        connect(item, &QAction::triggered, this, [this] { mnuNoLabel_Click(); });
    } else {
        connect(item, &QAction::triggered, this, [this, code] { SelectElement(code); });
    }
    return item;
}

std::string frmMapBase::CaptionOf(const char* name) const
{
    if (const auto* item = findChild<QAction*>(name)) {
        return item->text().toStdString();
    }
    if (const auto* menu = findChild<QMenu*>(name)) {
        return menu->title().toStdString();
    }
    return {};
}

std::string frmMapBase::Say(const char* italian, const char* english) const
{
    return TextUtility::Instance().Language() == 0 ? italian : english;
}

QColor frmMapBase::ColourSetting(const char* key)
{
    return FromColourNumber(runtime::LeadingNumber(mSettings->GetParameter(key)));
}

void frmMapBase::ReadFieldFont()
{
    mFieldFontName = QString::fromStdString(mSettings->GetParameter("FieldFontName"));
    mFieldFontSize = static_cast<int>(
        runtime::RoundHalfEven(runtime::LeadingNumber(mSettings->GetParameter("FieldFontSize"))));
}

QString frmMapBase::PanelText(int panel) const
{
    return mPanels.at(static_cast<size_t>(panel - 1))->text();
}

// ---- Load and unload ----

void frmMapBase::Form_Load(int mapNumber)
{
    BusyScope busy;
    ReadLabel(this);
    ReadColours();
    ReadFieldFont();
    mSettings->GetParameter(mFieldKey);
    mUnitConversion = mSettings->GetParameter("UnitConversion") == "Yes";
    InputMenuHold::Take(this);
    // A window opened again starts with the controls of a new one.
    for (QLabel* panel : mPanels) {
        panel->clear();
    }
    ClearDescription();
    BuildFieldNames();
    if (MapGeometry::Find(mapNumber)) {
        mLoadedMap = mapNumber;
    } else {
        mLog->Log(Say("Mappa sconosciuta: ", "Unknown map: ") + std::to_string(mapNumber));
    }
    LoadSelectedMap();
    mLoaded = true;
    WindowRegistry::Add(this);
    mLog->Log(Say("Caricamento MAP: ", "Loading MAP: ") + MapName.toStdString());
    tmrWriteLatLong->start();
}

void frmMapBase::ApplyMap(const MapInfo& map)
{
    const std::string path = paths::AppFolder() + map.pictureFile;
    QImage picture(QString::fromStdString(path));
    if (picture.isNull()) {
        mLog->Log(Say("Immagine della mappa non leggibile: ", "Map picture not readable: ") + path);
    } else if (picture.width() != map.pixelWidth || picture.height() != map.pixelHeight) {
        mLog->Log(Say("Immagine della mappa di dimensioni errate: ", "Map picture of the wrong size: ") +
                  path);
        picture = picture.scaled(map.pixelWidth, map.pixelHeight);
    }
    canvas->SetPicture(picture, QSize(map.pixelWidth, map.pixelHeight));
    lblDescription->setGeometry(8, map.pixelHeight - 40, map.pixelWidth - 16, 18);
    mGeometry = std::make_unique<MapGeometry>(map);
    mLabelOffsetY = -100;
    mLabelOffsetX = -50;
    canvas->SetLabelOffset(mLabelOffsetX, mLabelOffsetY);
    MapName = QString::fromUtf8(TextUtility::Instance().Language() == 0 ? map.italianName
                                                                        : map.englishName);
}

void frmMapBase::LoadSelectedMap()
{
    if (const MapInfo* map = MapGeometry::Find(mLoadedMap)) {
        ApplyMap(*map);
    } else if (!mGeometry) {
        canvas->SetPicture(QImage(), QSize(640, 480));
    }
    ComputeStationPositions();
    LoadFieldLabels();
}

void frmMapBase::Unload()
{
    if (!mLoaded) {
        return;
    }
    {
        BusyScope busy;
        UnloadStationMarkers();
        UnloadFieldLabels();
        canvas->ClearPicture();
        tmrWriteLatLong->stop();
        TimerMap->stop();
        mLoaded = false;
        InputMenuHold::Release(this);
        if (frmMain::Exists()) {
            frmMain::Instance().CheckForEnablingMenu();
        }
        OnUnload();
        WindowRegistry::Remove(this);
    }
    hide();
}

void frmMapBase::closeEvent(QCloseEvent* event)
{
    Unload();
    QMainWindow::closeEvent(event);
}

void frmMapBase::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && mLoaded) {
        Form_Activate();
    }
    QMainWindow::changeEvent(event);
}

void frmMapBase::Form_Activate()
{
    ReadColours();
    ReadFieldFont();
    mSettings->GetParameter(mFieldKey);
}

// ---- Positions, markers and labels ----

void frmMapBase::ComputeStationPositions()
{
    BusyScope busy;
    mLog->Log(Say("Caricamento dati ...", "Loading data ..."));
    const int count = RowCount();
    QProgressBar* progress = frmMain::Exists() ? frmMain::Instance().prgFile : nullptr;
    if (count >= 1 && mGeometry) {
        if (progress) {
            progress->setMaximum(count);
            progress->raise();
        }
        if (canvas->StationCount() != count) {
            canvas->LoadStations(count);
        }
        for (int i = 0; i < count; ++i) {
            const StationRecord& station = Station(i);
            canvas->SetStationPoint(i, mGeometry->StationPoint(station.LatPosition.Text(),
                                                               station.LongPosition.Text()));
            if (progress) {
                progress->setValue(i);
            }
        }
        if (progress) {
            progress->lower();
            frmMain::Instance().StatusBar->repaint();
        }
    }
    mLog->Log(Say("Caricamento dati ... OK", "Loading data ... OK"));
}

void frmMapBase::LoadFieldLabels()
{
    BusyScope busy;
    mLog->Log(Say("Caricamento label ...", "Loading label ..."));
    const int count = RowCount();
    if (canvas->StationCount() != count) {
        canvas->LoadStations(count);
        ComputeStationPositions();
    }
    canvas->SetLabelFont(QFont(mFieldFontName, mFieldFontSize));
    for (int i = 0; i < count; ++i) {
        canvas->SetLabelText(i, QString());
        canvas->PlaceLabel(i);
    }
    mLog->Log(Say("Caricamento label ... OK", "Loading label ... OK"));
}

void frmMapBase::UnloadFieldLabels()
{
    BusyScope busy;
    mLog->Log(Say("Scaricamento Label ...", "Unloading Label ..."));
    canvas->UnloadStations();
    mLog->Log(Say("Scaricamento Label ... OK", "Unloading Label ... OK"));
}

void frmMapBase::UnloadStationMarkers()
{
    canvas->UnloadMarkers();
}

void frmMapBase::ClearFieldLabels()
{
    canvas->ClearLabelTexts();
    ClearDescription();
}

void frmMapBase::PlaceStationMarker(int index)
{
    canvas->PlaceMarker(index, MarkerColor(PositionFlag(index)));
}

void frmMapBase::PlaceFieldLabel(int index)
{
    if (mUnitConversion) {
        canvas->PlaceLabel(index, [](const QString& text) {
            std::string value = text.toStdString();
            return QString::fromStdString(TextUtility::RemoveUnits(value));
        });
    } else {
        canvas->PlaceLabel(index);
    }
}

void frmMapBase::SetCaption(const std::string& fieldName)
{
    setWindowTitle(MapName + " - " + QString::fromStdString(fieldName));
}

// ---- Refresh ----

void frmMapBase::RefreshForm()
{
    const int count = RowCount();
    if (count == 0 || !mLoaded) {
        return;
    }
    BusyScope busy;
    const std::string stored = mSettings->GetParameter(mFieldKey);
    const ElementCode element = ElementCode::Read(stored);
    if (element.outOfRange) {
        mLog->Log(std::string(mFieldKey) + Say(": codice fuori dai limiti (", ": code out of range (") +
                  stored + Say("), letto come 0", "), read as 0"));
    }
    const int code = element.code;
    SelectedField = code;
    if (code >= 0) {
        SetCaption(FieldName(code));
    }
    UnloadStationMarkers();
    ClearFieldLabels();
    const QFont font(mFieldFontName, mFieldFontSize);
    if (font != canvas->LabelFont()) {
        canvas->SetLabelFont(font);
    }
    BeforeRows();
    // Labels exist for the rows of the last load; a table that grew since shows those.
    const int rows = std::min(count, canvas->StationCount());
    if (code == ElementCode::kNoLabel) {
        SetCaption("No Label");
        for (int i = 0; i < rows; ++i) {
            PlaceStationMarker(i);
        }
        return;
    }
    if (HasElement(code)) {
        for (int i = 0; i < rows; ++i) {
            if (std::optional<std::string> text = ElementText(code, i)) {
                canvas->SetLabelText(i, QString::fromStdString(*text));
            }
            PlaceStationMarker(i);
            PlaceFieldLabel(i);
        }
    }
    SetCaption(FieldName(code));
    mLog->Log(Say("Selezione Field ", "Selected Field ") + std::to_string(code) +
              Say(" in Map", " on Map"));
    ClearDescription();
}

void frmMapBase::mnuNoLabel_Click()
{
    ClearFieldLabels();
    mSettings->SetParameter(mFieldKey, "-1");
    SetCaption("No Label");
}

void frmMapBase::SelectElement(int code)
{
    mSettings->SetParameter(mFieldKey, std::to_string(code));
    RefreshForm();
}

// ---- Label commands and hover ----

void frmMapBase::lblField_MouseDown(int index, Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        canvas->NextLabelPlace(index);
        return;
    }
    BusyScope busy;
    OpenSheet(index);
}

QColor frmMapBase::DescribeHover(int, const QString&)
{
    return Qt::white;
}

void frmMapBase::ClearDescription()
{
    lblDescription->clear();
}

void frmMapBase::lblField_MouseMove(int index)
{
    const QString caption = canvas->LabelText(index);
    if (caption.isEmpty() || index >= RowCount()) {
        return;
    }
    const QString name = QString::fromStdString(Station(index).Station);
    canvas->SetLabelToolTip(index, name);
    mPanels[2]->setText(name);
    TimerMap->stop();
    const QColor background = DescribeHover(index, caption);
    canvas->Highlight(index, background);
    TimerMap->start();
}

void frmMapBase::TimerMap_Timer()
{
    canvas->ClearHighlight();
    mPanels[2]->clear();
    ClearDescription();
    TimerMap->stop();
}

// ---- Pointer ----

void frmMapBase::Form_MouseMove(QPointF user)
{
    if (!mGeometry) {
        return;
    }
    const auto x = static_cast<float>(user.x());
    const auto y = static_cast<float>(user.y());
    PointerLongText = mGeometry->GetLongitudeText(x);
    PointerLatText = mGeometry->GetLatitudeText(y);
    PointerX = x;
    PointerY = y;
    // Starting a running timer would restart its interval: the panels would lag behind a
    // pointer that keeps moving.
    if (!tmrWriteLatLong->isActive()) {
        tmrWriteLatLong->start();
    }
}

void frmMapBase::tmrWriteLatLong_Timer()
{
    mPanels[0]->setText("Lat: " + QString::fromStdString(PointerLatText));
    mPanels[1]->setText("Long: " + QString::fromStdString(PointerLongText));
    tmrWriteLatLong->stop();
}

void frmMapBase::Command_Click(int button)
{
    if (!mGeometry || button < 1 || button > 8) {
        return;
    }
    float bounds[4] = {mGeometry->InitLat(), mGeometry->EndLat(), mGeometry->InitLong(),
                       mGeometry->EndLong()};
    bounds[(button - 1) / 2] += button % 2 == 1 ? 1.0f : -1.0f;
    mGeometry->SetBounds(bounds[0], bounds[2], bounds[1], bounds[3]);
    ComputeStationPositions();
    RefreshForm();
}
