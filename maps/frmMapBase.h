#pragma once
// What the SYNOP and the METAR map windows share: the map picture and its geometry, one
// marker and one label per table row painted on the canvas, the element code from the
// settings, the label commands (a click opens the row's sheet, a right click moves the label
// around its station), the hover highlight with its 2.5 s timer and the pointer position on
// the status bar every 200 ms.

#include <QColor>
#include <QLineF>
#include <QMainWindow>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/SettingKey.h"
#include "maps/DistanceMeasure.h"
#include "maps/MapGeometry.h"
#include "maps/MapZoom.h"
#include "platform/Form.h"

class QAction;
class QFrame;
class DrawUtility;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class LogList;
class MapCanvas;
struct StationRecord;

class frmMapBase : public Form<QMainWindow> {
    Q_OBJECT

public:
    ~frmMapBase() override;

    // The load step for map number 1 to 5 (the main window's choice); the window remembers
    // the map it loaded, and its own reloads use that map.
    void Form_Load(int mapNumber);
    // Markers and labels removed, the picture dropped, the Input menu given back.
    void Unload();
    bool IsLoaded() const { return mLoaded; }
    int LoadedMap() const { return mLoadedMap; }

    // Redraws markers and labels for the element code in the settings.
    void RefreshForm();
    // Each activation reads the colours, the label font and the element code again; they
    // show at the next refresh.
    void Form_Activate();
    // Loads the remembered map again: bounds, positions and labels.
    void LoadSelectedMap();
    void ComputeStationPositions();
    void LoadFieldLabels();
    void UnloadFieldLabels();
    void UnloadStationMarkers();
    void ClearFieldLabels();
    void PlaceStationMarker(int index);
    void PlaceFieldLabel(int index);

    // Label commands and hover, as the canvas reports them.
    void lblField_MouseDown(int index, Qt::MouseButton button);
    void lblField_MouseMove(int index);
    void TimerMap_Timer();
    // The pointer over the map (user units) and the status-bar update it arms.
    void Form_MouseMove(QPointF user);
    void tmrWriteLatLong_Timer();

    // Calibration: button 1 to 8 moves one bound by one tenth (hidden buttons).
    void Command_Click(int button);

    // No Label: the labels emptied, "-1" stored, the caption set; markers stay.
    void mnuNoLabel_Click();
    // An element menu item: the code stored, then a refresh.
    void SelectElement(int code);

    // Zoom: arming shows a rectangle of 1/factor of the map that follows the pointer; a click
    // on the map makes its area fill the window, drawn from the outline files.
    void mnuZoom5_Click() { ArmZoom(5); }
    void mnuZoom10_Click() { ArmZoom(10); }
    void ArmZoom(int factor);
    // Disarms an armed zoom, otherwise reloads the whole map.
    void mnuCancelZoom_Click();
    // A left click on the map (not on a label): the zoom, else the measured line.
    void Form_Click();
    // The armed zoom's area fills the window, drawn from the outline files.
    void ZoomIn();
    MapZoom Zoom;

    // Distance and bearing between two clicked points.
    void mnuDistance_Click();
    void SetDistanceMode(bool on);
    void UpdateDistanceMeasure();
    DistanceMeasure Measure;
    // The measured line in user units.
    QLineF MeasureLine() const;

    // Fronts and pressure centres on the United States map.
    void mnuFronts_Click();
    bool HasFrontsData();
    void EnableFrontsDescription();
    void DisableFrontsDescription();
    DrawUtility* Drawing() const { return mDraw.get(); }

    MapCanvas* Canvas() const { return canvas; }
    const MapGeometry* Geometry() const { return mGeometry.get(); }
    MapGeometry* Geometry() { return mGeometry.get(); }
    QString PanelText(int panel) const;
    const std::string& FieldName(int code) const { return FieldNames.at(static_cast<size_t>(code)); }
    int LabelOffsetX() const { return mLabelOffsetX; }
    int LabelOffsetY() const { return mLabelOffsetY; }

    // Members shared with the zoom, distance and fronts commands.
    QString MapName;
    // The last pointer position, or while a zoom is armed its rectangle's top-left corner.
    float PointerX = 0;
    float PointerY = 0;
    std::string PointerLatText;
    std::string PointerLongText;
    int SelectedField = 0;

    // Controls.
    MapCanvas* canvas = nullptr;
    QStatusBar* stbMap = nullptr;
    QTimer* tmrWriteLatLong = nullptr;
    QTimer* TimerMap = nullptr;
    QLabel* lblDescription = nullptr;
    QMenu* mnuMeteoElement = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuZoom = nullptr;
    QAction* mnuZoom5 = nullptr;
    QAction* mnuZoom10 = nullptr;
    QAction* mnuCancelZoom = nullptr;
    QMenu* mnuMeasure = nullptr;
    QAction* mnuDistance = nullptr;
    QAction* mnuFronts = nullptr;
    QFrame* shpMeasure = nullptr;
    QLabel* lblDistname = nullptr;
    QLabel* lblDistance = nullptr;
    QLabel* lblDirname = nullptr;
    QLabel* lblDirection = nullptr;
    QLabel* lblDeltaLatname = nullptr;
    QLabel* lblDeltaLat = nullptr;
    QLabel* lblDeltaLongname = nullptr;
    QLabel* lblDeltaLong = nullptr;
    QFrame* shpFrontsDesc = nullptr;
    std::array<QFrame*, 5> FrontLine{};    // Line2 to Line6
    std::array<QLabel*, 5> lblFront{};     // lblFront2 to lblFront6
    std::array<QPushButton*, 8> Command{};

protected:
    frmMapBase(const char* formName, SettingKey fieldKey);
    void BuildFrame();

    // What the twins do differently.
    virtual int RowCount() const = 0;
    virtual StationRecord Station(int row) const = 0;
    // The flag kept with a position: the station kind on the SYNOP map, 1 on the METAR map.
    virtual int PositionFlag(int row) const = 0;
    // Marker colour of a flag; nothing for the template's colour.
    virtual std::optional<QColor> MarkerColor(int flag) const = 0;
    virtual bool HasElement(int code) const = 0;
    virtual std::optional<std::string> ElementText(int code, int row) const = 0;
    virtual void OpenSheet(int row) = 0;
    virtual void BuildElementMenu() = 0;
    virtual void BuildFieldNames() = 0;
    virtual void ReadColours() = 0;
    // Before the rows of a refresh (the SYNOP code descriptions).
    virtual void BeforeRows() {}
    // Hover description of a label; the background colour of the highlight.
    virtual QColor DescribeHover(int row, const QString& caption);
    virtual void ClearDescription();
    virtual void OnUnload() {}

    // An element menu item that stores `code` and refreshes.
    QAction* AddElement(QMenu* menu, const char* name, const char* caption, int code);
    QMenu* AddMenu(QMenu* parent, const char* name, const char* caption);
    // Caption of a menu item or submenu by objectName ("" when there is none).
    std::string CaptionOf(const char* name) const;
    QColor ColourSetting(SettingKey key);
    void SetCaption(const std::string& fieldName);
    void ReadFieldFont();

    SettingKey mFieldKey;
    std::array<std::string, 101> FieldNames;
    bool mUnitConversion = false;
    QColor mLandColor;
    std::unique_ptr<LogList> mLog;

    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyMap(const MapInfo& map);
    void BuildMeasureControls();
    void BuildFrontsControls();
    void CaptionLegend();
    void PlaceDescription();
    // The armed zoom's rectangle on the canvas; its corner in PointerX, PointerY.
    void ShowZoomArea();
    // The map under the pointer changed (zoom, reload, calibration): the pointer's position is
    // read on the new map and written to the status bar at once.
    void ShowPointerOnNewMap();
    void PrepareFrontsMenu();
    void DrawFrontsIfChecked();
    void RefreshRows();

    std::unique_ptr<DrawUtility> mDraw;
    MapPoint mPointer{0, 0};  // the pointer itself, user units
    std::unique_ptr<MapGeometry> mGeometry;
    std::array<QLabel*, 3> mPanels{};
    QString mFieldFontName;
    int mFieldFontSize = 8;
    int mLoadedMap = 0;
    int mLabelOffsetX = -50;
    int mLabelOffsetY = -100;
    bool mLoaded = false;
};
