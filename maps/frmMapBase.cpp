/*
 * Provides the shared base of the map windows. It builds a canvas with station labels and markers,
 * a status bar, calibration buttons, and menus for the element, zoom, distance measuring and
 * fronts. Form_Load sets up the window and calls LoadSelectedMap, which chains ApplyMap,
 * ComputeStationPositions and LoadFieldLabels. RefreshForm reads the selected element code from
 * the setting under mFieldKey and fills labels and markers through RowCount, Station, HasElement,
 * ElementText and FieldName. Zoom and distance modes share the last pointer state held in
 * mPointer, PointerX/PointerY and the latitude/longitude texts. Unload undoes the loading before
 * the window hides.
 */
#include "maps/frmMapBase.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "core/AppPaths.h"
#include "core/Hooks.h"
#include "core/Language.h"
#include "core/LogList.h"
#include "core/RegularFile.h"
#include "core/Runtime.h"
#include "core/Settings.h"
#include "core/TextUtility.h"
#include "decoder/records/StationRecord.h"
#include "maps/DistanceReadout.h"
#include "maps/DrawUtility.h"
#include "maps/ElementCode.h"
#include "maps/MapCanvas.h"
#include "platform/MainWindowLink.h"

namespace {

// Windows colour number (&HBBGGRR) to a colour.
QColor FromColourNumber(double number)
{
    // The value passes through int64 first, so a number above the int range still keeps its low 32
    // bits. The low byte is red, the next is green and the third is blue. For example, 255 gives
    // pure red.
    const auto value = static_cast<uint32_t>(static_cast<int64_t>(number));
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// Calibration buttons: left edges in pixels, the bound each moves and by how much.
constexpr int kButtonLeft[8] = {136, 160, 200, 224, 272, 296, 336, 360};

}  // namespace

// The field key names the setting that stores the selected element code. The log exists from the
// start, so a load can write to it at once.
frmMapBase::frmMapBase(const char* formName, SettingKey fieldKey)
    : Form(nullptr),
      mFieldKey(fieldKey),
      mLog(std::make_unique<LogList>())
{
    setObjectName(formName);
}

frmMapBase::~frmMapBase()
{
    // Releases the main window's input menu even if Unload did not run.
    MainWindowLink::Get().ReleaseInputMenu(this);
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

    // Even-indexed buttons show "+" and odd-indexed ones show "-", matching how Command_Click adds
    // or subtracts one degree. They start hidden and disabled.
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
    // The first two panels show latitude and longitude. The third, wider and stretched, shows the
    // hovered station's name.
    for (size_t i = 0; i < mPanels.size(); ++i) {
        mPanels[i] = new QLabel(stbMap);
        mPanels[i]->setTextFormat(Qt::PlainText);
        mPanels[i]->setMinimumWidth(i == 2 ? 240 : 120);
        stbMap->addWidget(mPanels[i], i == 2 ? 1 : 0);
    }

    tmrWriteLatLong = new QTimer(this);
    tmrWriteLatLong->setObjectName("tmrWriteLatLong");
    // The 200 ms timer writes the pointer position to the panels. The 2500 ms timer clears a hover
    // highlight.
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
    mnuMeteoElement->addSeparator();
    mnuFronts = mnuMeteoElement->addAction("Fronts");
    mnuFronts->setObjectName("mnuFronts");
    mnuFronts->setCheckable(true);
    connect(mnuFronts, &QAction::triggered, this, [this] { mnuFronts_Click(); });

    mnuZoom = menuBar()->addMenu("&Zoom");
    mnuZoom->setObjectName("mnuZoom");
    mnuZoom5 = mnuZoom->addAction("Zoom x 5");
    mnuZoom5->setObjectName("mnuZoom5");
    connect(mnuZoom5, &QAction::triggered, this, [this] { mnuZoom5_Click(); });
    mnuZoom10 = mnuZoom->addAction("Zoom x 10");
    mnuZoom10->setObjectName("mnuZoom10");
    connect(mnuZoom10, &QAction::triggered, this, [this] { mnuZoom10_Click(); });
    mnuCancelZoom = mnuZoom->addAction("Cancel Zoom");
    mnuCancelZoom->setObjectName("mnuCancelZoom");
    connect(mnuCancelZoom, &QAction::triggered, this, [this] { mnuCancelZoom_Click(); });

    mnuMeasure = menuBar()->addMenu("&Misure");
    mnuMeasure->setObjectName("mnuMeasure");
    mnuDistance = mnuMeasure->addAction("Distanza");
    mnuDistance->setObjectName("mnuDistance");
    mnuDistance->setCheckable(true);
    // Qt has already toggled the check when triggered fires. Resetting it to the current mode lets
    // SetDistanceMode set the real state.
    connect(mnuDistance, &QAction::triggered, this, [this] {
        // The check mark follows the mode, not the click.
        mnuDistance->setChecked(Measure.On());
        mnuDistance_Click();
    });
    // The move comes first, so the pointer fields hold the click point when Form_Click reads them.
    connect(canvas, &MapCanvas::mapClicked, this, [this](QPointF user) {
        Form_MouseMove(user);
        Form_Click();
    });
    BuildMeasureControls();
    BuildFrontsControls();

    mnuExit = menuBar()->addAction("&Esci");
    mnuExit->setObjectName("mnuExit");
    connect(mnuExit, &QAction::triggered, this, [this] { close(); });
}

namespace {

// Design sizes are in twips, 15 to a pixel.
constexpr int Px(int twips)
{
    // Integer division truncates. For example, Px(195) is 13 and Px(2220) is 148.
    return twips / 15;
}

QLabel* ReadoutLabel(QWidget* parent, const char* name, const char* caption, const char* background,
                     int left, int top, int width)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(QFont("Arial", 7));
    label->setStyleSheet(QString("color: black; background: %1;").arg(background));
    label->setGeometry(left, top, width, Px(195));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setVisible(false);
    return label;
}

}  // namespace

void frmMapBase::BuildMeasureControls()
{
    shpMeasure = new QFrame(canvas);
    shpMeasure->setObjectName("shpMeasure");
    shpMeasure->setGeometry(Px(90), Px(135), Px(2220), Px(1095));
    shpMeasure->setStyleSheet("background: #404040; border: 1px solid black;");
    shpMeasure->setAttribute(Qt::WA_TransparentForMouseEvents);
    shpMeasure->setVisible(false);
    // Both widths come out of truncated twip spans: Px(810) - 2 = 52 and Px(1275) - 6 = 79.
    const int nameWidth = Px(1035 - 225) - 2;
    const int valueWidth = Px(2310 - 1035) - 6;
    lblDistname = ReadoutLabel(canvas, "lblDistname", "Distanza:", "#80FF80", Px(225), Px(225), nameWidth);
    lblDistance = ReadoutLabel(canvas, "lblDistance", "0.0 km", "#C0C0C0", Px(1035), Px(225), valueWidth);
    lblDirname = ReadoutLabel(canvas, "lblDirname", "Direzione:", "#80FF80", Px(225), Px(450), nameWidth);
    lblDirection = ReadoutLabel(canvas, "lblDirection", "0.0 Deg", "#C0C0C0", Px(1035), Px(450), valueWidth);
    lblDeltaLatname = ReadoutLabel(canvas, "lblDeltaLatname", "DeltaLat:", "#80FF80", Px(225), Px(675), nameWidth);
    lblDeltaLat = ReadoutLabel(canvas, "lblDeltaLat", "0.0 Deg", "#C0C0C0", Px(1035), Px(675), valueWidth);
    lblDeltaLongname =
        ReadoutLabel(canvas, "lblDeltaLongname", "DeltaLong:", "#80FF80", Px(225), Px(900), nameWidth);
    lblDeltaLong = ReadoutLabel(canvas, "lblDeltaLong", "0.0 Deg", "#C0C0C0", Px(1035), Px(900), valueWidth);
}

namespace {

struct LegendRow {
    const char* line;
    const char* label;
    const char* colour;
    const char* italian;
    const char* english;
};

// Each row gives the legend line's object name, its label's object name, its colour, and its
// caption in each language.
constexpr LegendRow kLegend[5] = {
    {"Line2", "lblFront2", "#FF8000", "Stazionario", "Stationary"},
    {"Line3", "lblFront3", "#FF00FF", "Occluso", "Occluded"},
    {"Line4", "lblFront4", "#808080", "Ciclonico", "Trough"},
    {"Line5", "lblFront5", "#0000C0", "Freddo", "Cold"},
    {"Line6", "lblFront6", "#FF0000", "Caldo", "Warm"},
};

}  // namespace

void frmMapBase::BuildFrontsControls()
{
    shpFrontsDesc = new QFrame(canvas);
    shpFrontsDesc->setObjectName("shpFrontsDesc");
    shpFrontsDesc->setGeometry(Px(120), Px(5640), Px(2220), Px(1455));
    shpFrontsDesc->setStyleSheet("background: #404040; border: 1px solid black;");
    shpFrontsDesc->setAttribute(Qt::WA_TransparentForMouseEvents);
    shpFrontsDesc->setVisible(false);
    for (size_t row = 0; row < std::size(kLegend); ++row) {
        // Rows lie 16 pixels apart. Row 0 starts at Px(5880) = 392 and row 1 at Px(6120) = 408.
        const int top = Px(5880 + 240 * static_cast<int>(row));
        auto* line = new QFrame(canvas);
        line->setObjectName(kLegend[row].line);
        line->setGeometry(Px(360), top + 4, Px(360), 5);
        line->setStyleSheet(QString("background: %1;").arg(kLegend[row].colour));
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->setVisible(false);
        FrontLine[row] = line;
        lblFront[row] = ReadoutLabel(canvas, kLegend[row].label, kLegend[row].italian, "#C0C0C0", Px(960),
                                     top, Px(2220 - 960));
    }
}

void frmMapBase::CaptionLegend()
{
    // A window loaded before in the other language gets the captions of the one in force.
    const bool italian = Italian();
    for (size_t row = 0; row < std::size(kLegend); ++row)
        lblFront[row]->setText(italian ? kLegend[row].italian : kLegend[row].english);
}

void frmMapBase::PlaceDescription()
{
    const QSize map = canvas->size();
    // Beside the fronts legend while it shows, so that the legend hides none of the text.
    const int left = shpFrontsDesc->isVisibleTo(this) ? shpFrontsDesc->geometry().right() + 8 : 8;
    // The label sits 40 pixels above the bottom edge. Its width is clamped at zero when the legend
    // leaves no room.
    lblDescription->setGeometry(left, map.height() - 40, std::max(0, map.width() - left - 8), 18);
}

void frmMapBase::DisableFrontsDescription()
{
    shpFrontsDesc->setVisible(false);
    for (QFrame* line : FrontLine)
        line->setVisible(false);
    for (QLabel* label : lblFront)
        label->setVisible(false);
    PlaceDescription();
}

void frmMapBase::EnableFrontsDescription()
{
    shpFrontsDesc->setVisible(true);
    shpFrontsDesc->raise();
    for (QFrame* line : FrontLine) {
        line->setVisible(true);
        line->raise();
    }
    for (QLabel* label : lblFront) {
        label->setVisible(true);
        label->raise();
    }
    PlaceDescription();
}

bool frmMapBase::HasFrontsData()
{
    return mDraw && mDraw->HasFrontsData();
}

void frmMapBase::PrepareFrontsMenu()
{
    // Only map 4 offers fronts. The item starts unchecked on each load and is enabled only when
    // fronts data exist.
    if (mLoadedMap != 4) {
        mnuFronts->setVisible(false);
        return;
    }
    mnuFronts->setVisible(true);
    mnuFronts->setChecked(false);
    mnuFronts->setEnabled(HasFrontsData());
}

void frmMapBase::mnuFronts_Click()
{
    // The item's own toggle has already happened when it was triggered.
    if (!mnuFronts->isChecked()) {
        DisableFrontsDescription();
        UnloadFieldLabels();
        UnloadStationMarkers();
        if (mDraw)
            mDraw->ClearDrawOnForm();
        LoadSelectedMap();
    }
    RefreshForm();
}

void frmMapBase::DrawFrontsIfChecked()
{
    if (mDraw && mnuFronts->isChecked() && mLoadedMap == 4)
        mDraw->DrawFronts();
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
    // The no-label item clears labels without a refresh. Every other item stores its code and
    // refreshes.
    if (code == ElementCode::kNoLabel) {
        connect(item, &QAction::triggered, this, [this] { mnuNoLabel_Click(); });
    } else {
        connect(item, &QAction::triggered, this, [this, code] { SelectElement(code); });
    }
    return item;
}

std::string frmMapBase::CaptionOf(const char* name) const
{
    // Actions are searched before menus. A name matching neither gives an empty caption.
    if (const auto* item = findChild<QAction*>(name)) {
        return item->text().toStdString();
    }
    if (const auto* menu = findChild<QMenu*>(name)) {
        return menu->title().toStdString();
    }
    return {};
}

QColor frmMapBase::ColourSetting(SettingKey key)
{
    return FromColourNumber(Settings::Number(key));
}

void frmMapBase::ReadFieldFont()
{
    mFieldFontName = QString::fromStdString(Settings::Text(SettingKey::FieldFontName));
    // The font size is read with bounds 1 and 999.
    mFieldFontSize = static_cast<int>(Settings::Whole(SettingKey::FieldFontSize, 1, 999));
}

QString frmMapBase::PanelText(int panel) const
{
    // Panel numbers start at 1; .at throws for a number outside the panels.
    return mPanels.at(static_cast<size_t>(panel - 1))->text();
}

// ---- Load and unload ----

void frmMapBase::Form_Load(int mapNumber)
{
    // A new DrawUtility and the reset of measure, zoom and fronts mean a reopened window does not
    // carry the previous drawing or modes.
    hooks::BusyScope busy;
    mDraw = std::make_unique<DrawUtility>();
    Measure.SetOn(false);
    Zoom.Disarm();
    canvas->SetZoomRect(std::nullopt);
    mnuDistance->setChecked(false);
    DisableFrontsDescription();
    // The METAR window captions the legend before its language file, the SYNOP window after.
    const bool legendFirst = objectName() == "frmMetarMap";
    if (legendFirst)
        CaptionLegend();
    LoadForm();
    if (!legendFirst)
        CaptionLegend();
    ReadColours();
    ReadFieldFont();
    Settings::Text(mFieldKey);
    mUnitConversion = Settings::UnitConversion();
    MainWindowLink::Get().HoldInputMenu(this);
    // A window opened again starts with the controls of a new one.
    // Nor does the pointer of the last map stay: the panels say "Lat: " and "Long: " alone
    // until the pointer moves.
    PointerLatText.clear();
    PointerLongText.clear();
    for (QLabel* panel : mPanels) {
        panel->clear();
    }
    ClearDescription();
    BuildFieldNames();
    // For an unknown map number, mLoadedMap keeps its earlier value, and LoadSelectedMap falls
    // back from there.
    if (MapGeometry::Find(mapNumber)) {
        mLoadedMap = mapNumber;
    } else {
        mLog->Log(Say("Mappa sconosciuta: ", "Unknown map: ") + std::to_string(mapNumber));
    }
    PrepareFrontsMenu();
    LoadSelectedMap();
    mnuCancelZoom->setEnabled(false);
    mLoaded = true;
    mLog->Log(Say("Caricamento MAP: ", "Loading MAP: ") + MapName.toStdString());
    // Once the timer fires, the panels show "Lat: " and "Long: " with the cleared texts.
    tmrWriteLatLong->start();
}

void frmMapBase::ApplyMap(const MapInfo& map)
{
    const std::string path = paths::AppFolder() + map.pictureFile;
    // Read as a regular file only: a FIFO in its place must not hold the window.
    std::string bytes;
    std::string error;
    QImage picture;
    // The size check is needed because loadFromData takes an int length.
    if (ReadRegularFile(path, bytes, error) && bytes.size() <= INT_MAX)
        picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    if (picture.isNull()) {
        mLog->Log(Say("Immagine della mappa non leggibile: ", "Map picture not readable: ") + path);
    } else if (picture.width() != map.pixelWidth || picture.height() != map.pixelHeight) {
        mLog->Log(Say("Immagine della mappa di dimensioni errate: ", "Map picture of the wrong size: ") +
                  path);
        // A picture of the wrong size is logged and stretched to the map's pixel size, so the
        // map's coordinates still match it.
        picture = picture.scaled(map.pixelWidth, map.pixelHeight);
    }
    canvas->SetPicture(picture, QSize(map.pixelWidth, map.pixelHeight));
    PlaceDescription();
    mGeometry = std::make_unique<MapGeometry>(map);
    // Label offsets return to their defaults on every map load.
    mLabelOffsetY = -100;
    mLabelOffsetX = -50;
    canvas->SetLabelOffset(mLabelOffsetX, mLabelOffsetY);
    MapName = QString::fromUtf8(Italian() ? map.italianName : map.englishName);
}

void frmMapBase::LoadSelectedMap()
{
    mnuZoom10->setEnabled(true);
    mnuZoom5->setEnabled(true);
    mnuCancelZoom->setEnabled(false);
    SetDistanceMode(false);
    if (const MapInfo* map = MapGeometry::Find(mLoadedMap)) {
        ApplyMap(*map);
    } else if (!mGeometry) {
        // With no map found and no earlier geometry, a blank 640x480 canvas is shown. An earlier
        // geometry keeps its picture.
        canvas->SetPicture(QImage(), QSize(640, 480));
    }
    if (mDraw && mGeometry)
        mDraw->SetForm(this, mGeometry->InitLat(), mGeometry->InitLong(), mGeometry->EndLat(),
                       mGeometry->EndLong());
    ComputeStationPositions();
    LoadFieldLabels();
    ShowPointerOnNewMap();
}

void frmMapBase::Unload()
{
    // This guard stops a second teardown when a close follows an explicit Unload.
    if (!mLoaded) {
        return;
    }
    {
        hooks::BusyScope busy;
        UnloadStationMarkers();
        UnloadFieldLabels();
        canvas->ClearPicture();
        tmrWriteLatLong->stop();
        TimerMap->stop();
        mLoaded = false;
        MainWindowLink& main = MainWindowLink::Get();
        main.ReleaseInputMenu(this);
        main.CheckForEnablingMenu();
        OnUnload();
        mDraw.reset();
        UnloadForm();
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
    // Colours, font and the field setting are read again whenever the loaded window gains focus,
    // so changes made elsewhere apply.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && mLoaded) {
        Form_Activate();
    }
    QMainWindow::changeEvent(event);
}

void frmMapBase::Form_Activate()
{
    ReadColours();
    ReadFieldFont();
    Settings::Text(mFieldKey);
}

// ---- Positions, markers and labels ----

void frmMapBase::ComputeStationPositions()
{
    hooks::BusyScope busy;
    mLog->Log(Say("Caricamento dati ...", "Loading data ..."));
    const int count = RowCount();
    MainWindowLink& main = MainWindowLink::Get();
    if (count >= 1 && mGeometry) {
        main.ShowFileProgress(count);
        // The canvas keeps one label and marker slot per row, recreated only when the row count
        // has changed.
        if (canvas->StationCount() != count) {
            canvas->LoadStations(count);
        }
        for (int i = 0; i < count; ++i) {
            const StationRecord& station = Station(i);
            const std::string lat = station.LatPosition.Text();
            const std::string lon = station.LongPosition.Text();
            // A station without a position has no place on the map.
            canvas->SetStationPoint(i, lat.empty() || lon.empty()
                                           ? std::nullopt
                                           : std::optional(mGeometry->StationPoint(lat, lon)));
            main.StepFileProgress(i);
        }
        main.HideFileProgress();
        main.RepaintStatusBar();
    }
    mLog->Log(Say("Caricamento dati ... OK", "Loading data ... OK"));
}

void frmMapBase::LoadFieldLabels()
{
    hooks::BusyScope busy;
    mLog->Log(Say("Caricamento label ...", "Loading label ..."));
    const int count = RowCount();
    // A changed row count rebuilds the slots, and their points must then be computed again.
    if (canvas->StationCount() != count) {
        canvas->LoadStations(count);
        ComputeStationPositions();
    }
    canvas->SetLabelFont(QFont(mFieldFontName, mFieldFontSize));
    // While a zoom is armed, labels ignore clicks so the click reaches the map.
    canvas->SetLabelsEnabled(!Zoom.Armed());
    for (int i = 0; i < count; ++i) {
        canvas->SetLabelText(i, QString());
        canvas->PlaceLabel(i);
    }
    mLog->Log(Say("Caricamento label ... OK", "Loading label ... OK"));
}

void frmMapBase::UnloadFieldLabels()
{
    hooks::BusyScope busy;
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
        // With unit conversion on, each label's text passes through RemoveUnits before it is
        // placed.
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
    RefreshRows();
    DrawFrontsIfChecked();
}

void frmMapBase::RefreshRows()
{
    const int count = RowCount();
    // Nothing happens with no rows or before the window is loaded.
    if (count == 0 || !mLoaded) {
        return;
    }
    // Labels placed anew take clicks again, unless a zoom is armed.
    canvas->SetLabelsEnabled(!Zoom.Armed());
    hooks::BusyScope busy;
    const std::string stored = Settings::Text(mFieldKey);
    const ElementCode element = ElementCode::Read(stored);
    if (element.outOfRange) {
        mLog->Log(SettingName(mFieldKey) + Say(": codice fuori dai limiti (", ": code out of range (") +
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
    // Without labels, only markers are placed.
    if (code == ElementCode::kNoLabel) {
        SetCaption("No Label");
        for (int i = 0; i < rows; ++i) {
            PlaceStationMarker(i);
        }
        return;
    }
    if (HasElement(code)) {
        // Every row gets a marker, but a label text only where ElementText yields one.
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
    // Stores -1 under the field key. Markers stay until the next refresh.
    Settings::Store(mFieldKey, "-1");
    SetCaption("No Label");
}

void frmMapBase::SelectElement(int code)
{
    Settings::Store(mFieldKey, std::to_string(code));
    RefreshForm();
}

// ---- Label commands and hover ----

void frmMapBase::lblField_MouseDown(int index, Qt::MouseButton button)
{
    // A right click moves the label to its next place. Any other button opens the row's sheet.
    if (button == Qt::RightButton) {
        canvas->NextLabelPlace(index);
        return;
    }
    hooks::BusyScope busy;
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
    // The index check skips rows beyond the current table when it has shrunk since the labels were
    // made.
    if (caption.isEmpty() || index >= RowCount()) {
        return;
    }
    const QString name = QString::fromStdString(Station(index).Station);
    canvas->SetLabelToolTip(index, name);
    mPanels[2]->setText(name);
    // Stopping before starting makes the highlight last 2.5 s from the latest hover.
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
    mPointer = {x, y};
    // An armed zoom has its rectangle follow the pointer. Otherwise, a running measurement extends
    // its line.
    if (Zoom.Armed()) {
        canvas->setCursor(Qt::CrossCursor);
        Zoom.Follow(mPointer);
        ShowZoomArea();
    } else if (Measure.Follow(mPointer)) {
        canvas->SetMeasureLine(MeasureLine());
        UpdateDistanceMeasure();
    }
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
    // Stopping here makes each start give exactly one panel update.
    tmrWriteLatLong->stop();
}

void frmMapBase::ShowPointerOnNewMap()
{
    // Not before the pointer was first seen on the map: the panels stay without a position.
    if (!mGeometry || PointerLatText.empty())
        return;
    // The same user coordinates are read through the new geometry, so the panels show the position
    // under the pointer on the changed map.
    PointerLongText = mGeometry->GetLongitudeText(mPointer.x);
    PointerLatText = mGeometry->GetLatitudeText(mPointer.y);
    PointerX = mPointer.x;
    PointerY = mPointer.y;
    tmrWriteLatLong_Timer();
}

void frmMapBase::Command_Click(int button)
{
    if (!mGeometry || button < 1 || button > 8) {
        return;
    }
    float bounds[4] = {mGeometry->InitLat(), mGeometry->EndLat(), mGeometry->InitLong(),
                       mGeometry->EndLong()};
    // Buttons 1-2 change InitLat, 3-4 EndLat, 5-6 InitLong and 7-8 EndLong; odd buttons add 1 and
    // even ones subtract 1. For example, button 4 lowers EndLat by one degree.
    bounds[(button - 1) / 2] += button % 2 == 1 ? 1.0f : -1.0f;
    // SetBounds takes the bounds in the order InitLat, InitLong, EndLat, EndLong, unlike the order
    // of the array.
    mGeometry->SetBounds(bounds[0], bounds[2], bounds[1], bounds[3]);
    ComputeStationPositions();
    RefreshForm();
    ShowPointerOnNewMap();
}

// ---- Zoom ----

void frmMapBase::ArmZoom(int factor)
{
    if (!mGeometry)
        return;
    canvas->SetLabelsEnabled(false);
    // Centred on the last pointer position, as a move centres it: armed from the menu or from
    // the keyboard, the rectangle drawn is the area a click zooms.
    Zoom.Arm(factor, mPointer, static_cast<float>(mGeometry->Map().userWidth),
             static_cast<float>(mGeometry->Map().userHeight));
    ShowZoomArea();
    mnuCancelZoom->setEnabled(true);
}

void frmMapBase::ShowZoomArea()
{
    const MapRect& area = Zoom.Area();
    PointerX = area.x;
    PointerY = area.y;
    canvas->SetZoomRect(QRectF(area.x, area.y, area.width, area.height));
}

void frmMapBase::Form_Click()
{
    if (Zoom.Armed()) {
        // Labels are unloaded before zooming, then enabled again after the refresh.
        UnloadFieldLabels();
        ZoomIn();
        RefreshForm();
        canvas->SetLabelsEnabled(true);
        canvas->unsetCursor();
        return;
    }
    // The line starts where the pointer was last seen: the canvas reports a click as a move
    // there first.
    if (Measure.Click({PointerX, PointerY}, PointerLatText, PointerLongText))
        canvas->SetMeasureLine(MeasureLine());
}

void frmMapBase::ZoomIn()
{
    if (!mGeometry || !Zoom.Armed())
        return;
    UnloadStationMarkers();
    // The zoomed view has no picture. It gets a black background and is drawn from the digital map
    // file at the new bounds.
    canvas->SetPlainColor(Qt::black);
    canvas->SetPicture(QImage(), canvas->size());
    SetDistanceMode(false);
    canvas->SetZoomRect(std::nullopt);
    Zoom.ZoomInto(*mGeometry);
    if (mDraw) {
        mDraw->SetForm(this, mGeometry->InitLat(), mGeometry->InitLong(), mGeometry->EndLat(),
                       mGeometry->EndLong());
        mDraw->DrawAllDigitalMapFile();
    }
    ComputeStationPositions();
    LoadFieldLabels();
    ShowPointerOnNewMap();
}

void frmMapBase::mnuCancelZoom_Click()
{
    canvas->SetZoomRect(std::nullopt);
    // The first cancel only disarms an armed zoom. A cancel after zooming reloads the original
    // map.
    if (Zoom.Armed()) {
        canvas->SetLabelsEnabled(true);
        Zoom.Disarm();
        return;
    }
    UnloadFieldLabels();
    UnloadStationMarkers();
    LoadSelectedMap();
    RefreshForm();
}

// ---- Distance ----

void frmMapBase::mnuDistance_Click()
{
    // Measure.On() still holds the old state here. Turning measuring on disables labels, and
    // turning it off enables them again.
    canvas->SetLabelsEnabled(Measure.On());
    SetDistanceMode(!Measure.On());
}

void frmMapBase::SetDistanceMode(bool on)
{
    Measure.SetOn(on);
    mnuDistance->setChecked(on);
    shpMeasure->setVisible(on);
    for (QLabel* label : {lblDistname, lblDistance, lblDirname, lblDirection, lblDeltaLatname, lblDeltaLat,
                          lblDeltaLongname, lblDeltaLong}) {
        label->setVisible(on);
        // Raising keeps the readouts above the labels and the map.
        label->raise();
    }
    canvas->SetMeasureLine(on ? std::optional<QLineF>(MeasureLine()) : std::nullopt);
    // The readouts reset to zero each time the mode changes either way.
    lblDeltaLat->setText("0,0 Deg");
    lblDeltaLong->setText("0,0 Deg");
    lblDirection->setText("000,0 Deg");
    lblDistance->setText(QString::fromStdString("0,0" + TextUtility::Instance().Unit(UnitKind::Distance)));
}

void frmMapBase::UpdateDistanceMeasure()
{
    const DistanceReadout readout =
        DistanceReadout::Measure(Measure.StartLatText(), Measure.StartLongText(), PointerLatText, PointerLongText,
                                 TextUtility::Instance().Unit(UnitKind::Distance));
    lblDeltaLat->setText(QString::fromStdString(readout.DeltaLat));
    lblDeltaLong->setText(QString::fromStdString(readout.DeltaLong));
    // Without a direction, the previous direction text stays.
    if (readout.Direction)
        lblDirection->setText(QString::fromStdString(*readout.Direction));
    lblDistance->setText(QString::fromStdString(readout.Distance));
}

QLineF frmMapBase::MeasureLine() const
{
    return QLineF(Measure.Start().x, Measure.Start().y, Measure.End().x, Measure.End().y);
}
