// The map windows over rows written into the result tables: positions, markers, labels, the
// refresh, the label commands, hover and the pointer texts.

#include <QAction>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/InputMenuHold.h"
#include "app/frmLanguage.h"
#include "app/frmMain.h"
#include "map_fixture.h"
#include "maps/MapCanvas.h"
#include "maps/frmMetarMap.h"
#include "maps/frmSynopMap.h"

namespace {


// Both units are set on the shared TextUtility instance before each test. Field captions such as
// "[°C]" and the values in labels then come out the same whatever an earlier test set.
class MapWindowTest : public maptest::MapFolder {
protected:
    void SetUp() override
    {
        maptest::MapFolder::SetUp();
        TextUtility& texts = TextUtility::Instance();
        texts.SetUnit(UnitKind::Temperature, " °C");
        texts.SetUnit(UnitKind::Pressure, " hpa");
    }
};

TEST_F(MapWindowTest, EveryMapPlacesItsStationsThroughTheGeometryOnAnAreaOfThePictureSize)
{
    // Three rows: one placed on the map, one with no position, and one far from the European maps.
    // The far one must still get its place and a marker.
    AddMetar("Centre", "40.45N", "012.51E");
    AddMetar("No position", "", "");
    AddMetar("Ship far away", "10.00S", "150.00W");
    testsupport::StoreSetting(SettingKey::LastMetarField, "1");
    for (int number = 1; number <= 5; ++number) {
        SCOPED_TRACE(number);
        frmMetarMap window;
        window.Form_Load(number);
        window.RefreshForm();
        const MapInfo& map = *MapGeometry::Find(number);
        // The canvas takes the table's pixel size even when part of the stations lie beyond it.
        EXPECT_EQ(window.canvas->size(), QSize(map.pixelWidth, map.pixelHeight));
        const MapGeometry geometry(map);
        // A row without a position has no place: no marker, and no label (where 0°/0° is).
        const MapPoint zero = geometry.StationPoint("00.00N", "000.00E");
        EXPECT_FALSE(window.canvas->HasMarker(1));
        // The probe is 2 pixels inside where a place-0 label at 0°/0° would begin, so it hits the
        // label's body rather than its edge.
        EXPECT_NE(
            window.canvas->LabelAt(QPointF((zero.x - 50) / 10.0 + 2, (zero.y - 100) / 10.0 + 2)),
            1);
        for (int row = 0; row < MetarCount; ++row) {
            if (row == 1)
                continue;
            const StationRecord& station = MetarTable[static_cast<size_t>(row)].Station;
            const MapPoint expected =
                geometry.StationPoint(station.LatPosition.Text(), station.LongPosition.Text());
            EXPECT_FLOAT_EQ(window.canvas->StationPoint(row).x, expected.x);
            EXPECT_FLOAT_EQ(window.canvas->StationPoint(row).y, expected.y);
            EXPECT_TRUE(window.canvas->HasMarker(row));
            // place 0: 50 units left of and 100 units above the station
            EXPECT_DOUBLE_EQ(window.canvas->LabelRect(row).left(), (expected.x - 50) / 10.0);
            EXPECT_DOUBLE_EQ(window.canvas->LabelRect(row).top(), (expected.y - 100) / 10.0);
        }
        // The row without a position still holds its name as label text, though it is never
        // placed.
        EXPECT_EQ(window.canvas->LabelText(1), "No position");
        // The caption is the map's English name, " - ", then the caption of field 1.
        EXPECT_EQ(window.windowTitle(),
                  QString::fromUtf8(map.englishName) + " - " + QString("Airport"));
        window.Unload();
    }
}

TEST_F(MapWindowTest, RefreshFollowsTheStoredElementCode)
{
    AddMetar("Alpha", "45.00N", "009.00E").Temperature = "12.0 °C";
    AddMetar("Bravo", "45.10N", "009.10E");
    frmMetarMap window;
    window.Form_Load(2);
    ASSERT_EQ(window.canvas->StationCount(), 2);
    // Loaded labels are empty until the first refresh.
    EXPECT_EQ(window.canvas->LabelText(1), "");

    struct Case {
        const char* stored;
        const char* caption;
        bool markers;
        const char* first;
        const char* second;
        const char* log;
    };
    // Invalid codes ("30", "abc" and the out-of-range ones) give an empty field caption and remove
    // the markers, while "-1" keeps them. Fractional codes round halves to the even neighbour:
    // 48.5 reads as 48 and 49.5 as 50. A row without the value shows "  -   ".
    const Case cases[] = {
        {"49", "Europe - Current Temperature [°C]", true, "12.0", "  -   ", "Selected Field 49 on Map"},
        {"1", "Europe - Airport", true, "Alpha", "Bravo", "Selected Field 1 on Map"},
        {"-1", "Europe - No Label", true, "", "", nullptr},
        {"30", "Europe - ", false, "", "", "Selected Field 30 on Map"},
        {"48.5", "Europe - Forecast Temperature (2) [°C/hh:mm]", true, "  -   ", "  -   ",
         "Selected Field 48 on Map"},
        {"49.5", "Europe - Temperature/Dew Point [°C/°C]", true, "12.0/-", "  -   ",
         "Selected Field 50 on Map"},
        {"abc", "Europe - ", false, "", "", "Selected Field 0 on Map"},
        {"250", "Europe - ", false, "", "", "LastMetarField: code out of range (250), read as 0"},
        {"-7", "Europe - ", false, "", "", "LastMetarField: code out of range (-7), read as 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Clearing the log first means LoggedWith sees only this refresh's lines.
        DiagnosticList().Clear();
        testsupport::StoreSetting(SettingKey::LastMetarField, c.stored);
        window.RefreshForm();
        EXPECT_EQ(window.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(window.canvas->HasMarker(0), c.markers);
        EXPECT_EQ(window.canvas->LabelText(0).toStdString(), c.first);
        EXPECT_EQ(window.canvas->LabelText(1).toStdString(), c.second);
        // With "-1" no "Selected Field" line may appear at all.
        if (c.log)
            EXPECT_TRUE(testlog::LoggedWith(c.log)) << c.log;
        else
            EXPECT_FALSE(testlog::LoggedWith("Selected Field"));
    }
    window.Unload();
}

// With no rows the refresh changes neither the caption nor the canvas, and it logs nothing.
TEST_F(MapWindowTest, RefreshWithoutRowsLeavesTheWindowAsItWas)
{
    frmSynopMap window;
    window.Form_Load(1);
    window.setWindowTitle("before");
    DiagnosticList().Clear();
    window.RefreshForm();
    window.SelectElement(12);
    EXPECT_EQ(window.windowTitle(), "before");
    EXPECT_EQ(window.canvas->StationCount(), 0);
    EXPECT_FALSE(testlog::LoggedWith("Selected Field"));
    // Choosing an element still stores its code when there is nothing to refresh.
    EXPECT_EQ(testsupport::StoredSetting(SettingKey::LastSynopField), "12");
    window.Unload();
}

TEST_F(MapWindowTest, NoLabelEmptiesLabelsAndKeepsMarkers)
{
    AddSynop("Alpha", "45.00N", "009.00E", 1).Temperature = "3.0 °C";
    frmSynopMap window;
    window.Form_Load(1);
    testsupport::StoreSetting(SettingKey::LastSynopField, "12");
    window.RefreshForm();
    ASSERT_EQ(window.canvas->LabelText(0), "3.0");
    DiagnosticList().Clear();
    // No Label stores -1 and changes the caption at once, without a refresh. It keeps the markers
    // and writes no "Selected Field" line.
    window.mnuNoLabel_Click();
    EXPECT_EQ(window.canvas->LabelText(0), "");
    EXPECT_TRUE(window.canvas->HasMarker(0));
    EXPECT_EQ(window.windowTitle(), "Italy - No Label");
    EXPECT_EQ(testsupport::StoredSetting(SettingKey::LastSynopField), "-1");
    EXPECT_FALSE(testlog::LoggedWith("Selected Field"));
    // An empty label takes no pointer: no highlight, no station name.
    window.lblField_MouseMove(0);
    EXPECT_EQ(window.canvas->Highlighted(), -1);
    EXPECT_EQ(window.PanelText(3), "");
    EXPECT_EQ(window.canvas->LabelAt(window.canvas->LabelCentre(0)), -1);
    window.Unload();
}

TEST_F(MapWindowTest, ColoursAndFontReadAtActivationShowAtTheNextRefresh)
{
    AddMetar("Alpha", "45.00N", "009.00E");
    testsupport::StoreSetting(SettingKey::LastMetarField, "1");
    // Colours are stored as integers with red in the low byte. 255 is red, 65280 (0xFF00) is
    // green, 16711680 (0xFF0000) is blue and 32768 (0x8000) is green at 128.
    testsupport::StoreSetting(SettingKey::LandColor, "255");
    testsupport::StoreSetting(SettingKey::FieldFontSize, "8");
    frmMetarMap window;
    window.Form_Load(2);
    window.RefreshForm();
    const double height = window.canvas->LabelRect(0).height();
    testsupport::StoreSetting(SettingKey::LandColor, "65280");
    testsupport::StoreSetting(SettingKey::FieldFontSize, "16");
    // Activation reads the new settings, but the marker keeps its old colour until RefreshForm
    // applies them.
    window.Form_Activate();
    EXPECT_EQ(window.canvas->MarkerColor(0), QColor(255, 0, 0));
    window.RefreshForm();
    EXPECT_EQ(window.canvas->MarkerColor(0), QColor(0, 255, 0));
    EXPECT_EQ(window.canvas->LabelFont().pointSize(), 16);
    EXPECT_GT(window.canvas->LabelRect(0).height(), height);
    window.Unload();
}

TEST_F(MapWindowTest, AFontSizeOutOfRangeTakesTheDefaultWithALogLine)
{
    AddMetar("Alpha", "45.00N", "009.00E");
    testsupport::StoreSetting(SettingKey::LastMetarField, "1");
    // Overflowing, zero, negative and non-numeric sizes all fall back to 8. The log line quotes
    // the stored text as it was.
    for (const char* stored : {"99999999999", "0", "-12", "size"}) {
        SCOPED_TRACE(stored);
        testsupport::StoreSetting(SettingKey::FieldFontSize, stored);
        frmMetarMap window;
        window.Form_Load(2);
        window.RefreshForm();
        EXPECT_EQ(window.canvas->LabelFont().pointSize(), 8);
        EXPECT_TRUE(testlog::LoggedWith(std::string("FieldFontSize = ") + stored + ": out of range"))
            << testlog::Whole();
        window.Unload();
    }
}

TEST_F(MapWindowTest, MarkersTakeTheColourOfTheStationKind)
{
    testsupport::StoreSetting(SettingKey::LandColor, "255");
    testsupport::StoreSetting(SettingKey::ShipColor, "16711680");
    testsupport::StoreSetting(SettingKey::BuoyColor, "32768");
    struct Case {
        int kind;
        QColor synop;
    };
    // Kind 1 takes the land colour, 2 the ship colour and 3 the buoy colour. Any other kind, 0 and
    // 7 included, keeps the canvas template colour.
    const Case cases[] = {{1, QColor(255, 0, 0)},
                          {2, QColor(0, 0, 255)},
                          {3, QColor(0, 128, 0)},
                          {0, MapCanvas::TemplateMarkerColor()},
                          {7, MapCanvas::TemplateMarkerColor()}};
    for (const Case& c : cases) {
        AddSynop("S", "50.00N", "010.00E", c.kind);
        AddMetar("M", "50.00N", "010.00E");
    }
    testsupport::StoreSetting(SettingKey::LastSynopField, "-1");
    testsupport::StoreSetting(SettingKey::LastMetarField, "-1");
    frmSynopMap synop;
    synop.Form_Load(2);
    synop.RefreshForm();
    frmMetarMap metar;
    metar.Form_Load(2);
    metar.RefreshForm();
    // Each table received one row per case in case order, so row and case index match. METAR
    // markers take the land colour whatever the synop kind.
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(cases[row].kind);
        EXPECT_EQ(synop.canvas->MarkerColor(row), cases[row].synop);
        EXPECT_EQ(metar.canvas->MarkerColor(row), QColor(255, 0, 0));
    }
    synop.Unload();
    metar.Unload();
}

TEST_F(MapWindowTest, RightClicksMoveTheLabelRoundItsStationAndOtherButtonsOpenTheSheet)
{
    AddMetar("Alpha", "45.00N", "009.00E");
    AddMetar("Bravo", "55.00N", "001.00W");
    testsupport::StoreSetting(SettingKey::LastMetarField, "1");
    frmMetarMap window;
    window.Form_Load(2);
    window.RefreshForm();
    const MapPoint station = window.canvas->StationPoint(1);
    // Offsets from the station in user units, after 0 to 4 right clicks.
    const QPointF places[] = {{-50, -100}, {70, -20}, {-50, 100}, {-150, -20}, {-50, -100}};
    for (int clicks = 0; clicks < 5; ++clicks) {
        SCOPED_TRACE(clicks);
        const QRectF rect = window.canvas->LabelRect(1);
        EXPECT_DOUBLE_EQ(rect.left(), (station.x + places[clicks].x()) / 10);
        EXPECT_DOUBLE_EQ(rect.top(), (station.y + places[clicks].y()) / 10);
        EXPECT_EQ(window.canvas->LabelPlace(1), clicks % 4);
        // Each click lands on the label's centre at its current place, so it keeps hitting the
        // label as it moves.
        QTest::mouseClick(window.canvas, Qt::RightButton, {},
                          window.canvas->LabelCentre(1).toPoint());
    }
    // Right clicks only move labels and never open a sheet.
    EXPECT_TRUE(sheets.shown.empty());
    // A refresh puts a moved label back to place 0.
    QTest::mouseClick(window.canvas, Qt::RightButton, {}, window.canvas->LabelCentre(1).toPoint());
    window.RefreshForm();
    EXPECT_EQ(window.canvas->LabelPlace(1), 0);

    // Left and middle clicks each open the METAR sheet for the clicked row, in click order.
    QTest::mouseClick(window.canvas, Qt::LeftButton, {}, window.canvas->LabelCentre(1).toPoint());
    QTest::mouseClick(window.canvas, Qt::MiddleButton, {}, window.canvas->LabelCentre(0).toPoint());
    const std::vector<std::pair<std::string, int>> expected = {{"metar", 1}, {"metar", 0}};
    EXPECT_EQ(sheets.shown, expected);
    window.Unload();

    AddSynop("Ship", "45.00N", "009.00E", 2);
    testsupport::StoreSetting(SettingKey::LastSynopField, "1");
    frmSynopMap synop;
    synop.Form_Load(2);
    synop.RefreshForm();
    // A synop label opens the synop sheet, here for a ship row.
    QTest::mouseClick(synop.canvas, Qt::LeftButton, {}, synop.canvas->LabelCentre(0).toPoint());
    EXPECT_EQ(sheets.shown.back(), std::make_pair(std::string("synop"), 0));
    synop.Unload();
}

TEST_F(MapWindowTest, TheTopmostLabelTakesThePointer)
{
    // Three labels on the same place: the last row lies on top, a hovered one comes to front.
    for (const char* name : {"First", "Second", "Third"})
        AddMetar(name, "45.00N", "009.00E");
    testsupport::StoreSetting(SettingKey::LastMetarField, "1");
    frmMetarMap window;
    window.Form_Load(2);
    window.RefreshForm();
    const QPointF point = window.canvas->LabelRect(0).topLeft() + QPointF(2, 2);
    // With equal places the last row added lies on top. Highlighting row 0 brings it to the front,
    // and a point off the canvas gives -1.
    EXPECT_EQ(window.canvas->LabelAt(point), 2);
    window.canvas->Highlight(0, Qt::white);
    EXPECT_EQ(window.canvas->LabelAt(point), 0);
    EXPECT_EQ(window.canvas->LabelAt(QPointF(-5, 3)), -1);
    window.Unload();
}

TEST_F(MapWindowTest, HoverShowsTheStationNameAsPlainTextUntilTheTimerEndsIt)
{
    // The markup in the name must reach the status bar as literal characters.
    const std::string name = "<b>Bold</b> & <i>Co</i>";
    AddMetar(name, "45.00N", "009.00E").Temperature = "5.0 °C";
    testsupport::StoreSetting(SettingKey::LastMetarField, "49");
    frmMetarMap window;
    window.Form_Load(2);
    window.RefreshForm();
    window.show();
    QTest::mouseMove(window.canvas, window.canvas->LabelCentre(0).toPoint());
    EXPECT_EQ(window.canvas->Highlighted(), 0);
    EXPECT_EQ(window.canvas->HighlightColor(), QColor(Qt::white));
    EXPECT_EQ(window.PanelText(3).toStdString(), name);
    EXPECT_TRUE(window.TimerMap->isActive());
    // The highlight lasts 2.5 seconds unless another hover comes first.
    EXPECT_EQ(window.TimerMap->interval(), 2500);
    // Status texts are never read as markup.
    for (QLabel* panel : window.stbMap->findChildren<QLabel*>())
        EXPECT_EQ(panel->textFormat(), Qt::PlainText);
    testsupport::StoreSetting(SettingKey::LastMetarField, "1");
    window.RefreshForm();
    EXPECT_EQ(window.canvas->LabelText(0).toStdString(), name);
    EXPECT_EQ(window.windowTitle(), "Europe - Airport");

    // Calling the timer handler directly ends the hover as the timer would: the highlight goes,
    // panel 3 empties and the timer stops.
    window.lblField_MouseMove(0);
    window.TimerMap_Timer();
    EXPECT_EQ(window.canvas->Highlighted(), -1);
    EXPECT_EQ(window.PanelText(3), "");
    EXPECT_FALSE(window.TimerMap->isActive());

    // Opened again, the window shows nothing of its last hover.
    window.lblField_MouseMove(0);
    // Unloading while a hover is shown must not carry its highlight or name into the next load.
    window.Unload();
    window.Form_Load(2);
    EXPECT_EQ(window.PanelText(3), "");
    EXPECT_EQ(window.canvas->Highlighted(), -1);
    window.Unload();
}

TEST_F(MapWindowTest, SynopHoverDescribesCodedLabelsInTheLanguageOfTheRefresh)
{
    SynopRecord& low = AddSynop("Low", "45.00N", "009.00E", 1);
    low.LowCloudType = "x";
    low.LowCloudTypeCode = 7;
    SynopRecord& past = AddSynop("Past", "40.00N", "015.00E", 1);
    past.PastWeather1 = "x";
    past.PastWeather1Code = 8;
    past.PastWeather2 = "x";
    past.PastWeather2Code = 5;
    past.PresentWeather = "x";
    past.PresentWeatherCode = 63;
    past.Temperature = "21.0 °C";
    frmSynopMap window;
    window.Form_Load(1);
    struct Case {
        int language;
        int code;
        int row;
        const char* label;
        std::string description;
        const char* symbol;
        QColor background;
    };
    // The language is set before the expected texts are built, so each description comes from the
    // same language the refresh uses. The codes are 7 for low cloud type, 24 for present weather,
    // 25 for past weather and 12 for temperature.
    for (int language : {1, 0}) {
        TextUtility& texts = TextUtility::Instance();
        texts.SetLanguage(static_cast<uint8_t>(language));
        const Case cases[] = {
            {language, 7, 0, "07", texts.LowCloudType(7), "", Qt::yellow},
            {language, 24, 1, "63", texts.PresentWeather(63), texts.PresentWeatherSymb(63).c_str(),
             Qt::yellow},
            {language, 25, 1, "08/05", texts.PastWeather(8) + " / " + texts.PastWeather(5),
             texts.PastWeatherSymb(8).c_str(), Qt::yellow},
            {language, 25, 0, "  -   ", "", "", Qt::white},
            {language, 12, 1, "21.0", "", "", Qt::white},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(language) + " " + c.label);
            // Guards against empty texts, which would make the description checks pass without
            // showing anything.
            ASSERT_FALSE(c.code == 7 && c.description.empty());
            testsupport::StoreSetting(SettingKey::LastSynopField, std::to_string(c.code));
            window.RefreshForm();
            ASSERT_EQ(window.canvas->LabelText(c.row).toStdString(), c.label);
            window.lblField_MouseMove(c.row);
            EXPECT_EQ(window.lblDescription->text().toStdString(), c.description);
            EXPECT_EQ(window.lblSymbol->text().toStdString(), c.symbol);
            EXPECT_EQ(window.canvas->HighlightColor(), c.background);
            window.TimerMap_Timer();
            EXPECT_EQ(window.lblDescription->text(), "");
            EXPECT_EQ(window.lblSymbol->text(), "");
        }
    }
    // TextUtility is shared, so the language is put back to 1 for the tests that follow.
    TextUtility::Instance().SetLanguage(1);
    window.Unload();
    // Unloading turns the description off.
    EXPECT_FALSE(window.EnableDescription());
}

TEST_F(MapWindowTest, PointerTextsReachTheStatusBarAtMostEvery200Ms)
{
    frmMetarMap window;
    window.Form_Load(3);
    window.show();
    // The timer runs from the opening: the panels show empty texts first.
    ASSERT_TRUE(window.tmrWriteLatLong->isActive());
    // The first tick, before any pointer move, writes only the prefixes.
    window.tmrWriteLatLong_Timer();
    EXPECT_EQ(window.PanelText(1), "Lat: ");
    EXPECT_EQ(window.PanelText(2), "Long: ");

    // The point 0,0 writes nothing new and leaves the timer running.
    window.Form_MouseMove(QPointF(0, 0));
    EXPECT_EQ(window.PanelText(1), "Lat: ");
    EXPECT_TRUE(window.tmrWriteLatLong->isActive());
    // The text is built at the move, in user units on the world map. The panel catches up on a
    // later tick, after which the timer stops until the pointer moves again.
    window.Form_MouseMove(QPointF(7210, 4070));
    EXPECT_EQ(window.PointerLatText, "100.47S ");
    // Waits up to 30 seconds but returns as soon as the panel matches.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.PanelText(1) == "Lat: 100.47S "; }, 30000))
        << window.PanelText(1).toStdString();
    EXPECT_EQ(window.PanelText(2), "Long: 164.48E ");
    EXPECT_FALSE(window.tmrWriteLatLong->isActive());

    // A real pointer move over the map, away from any label, one pixel in from the corner
    // (QTest takes the point 0,0 for the middle of the widget).
    QTest::mouseMove(window.canvas, QPoint(1, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.PanelText(1) == "Lat: 91.19N "; }, 30000))
        << window.PanelText(1).toStdString();
    window.Unload();
}

TEST_F(MapWindowTest, AMapThatCannotBeReadStillOpensAndSaysWhy)
{
    AddMetar("Alpha", "45.00N", "009.00E");
    // Replacing the picture with text makes it unreadable. The window must still take map 1's
    // table size and place its labels.
    testfiles::WriteWholeFile((Dir() / "Italy.bmp").string(), "not a picture");
    testsupport::StoreSetting(SettingKey::LastMetarField, "1");
    frmMetarMap window;
    window.Form_Load(1);
    window.RefreshForm();
    EXPECT_TRUE(testlog::LoggedWith("Map picture not readable: " + (Dir() / "Italy.bmp").string()));
    EXPECT_EQ(window.canvas->size(), QSize(648, 362));
    EXPECT_EQ(window.canvas->LabelText(0), "Alpha");
    window.Unload();

    frmMetarMap unknown;
    // An unknown number is logged, yet the window counts as loaded, and refresh and unload must
    // still run.
    unknown.Form_Load(9);
    EXPECT_TRUE(testlog::LoggedWith("Unknown map: 9"));
    EXPECT_TRUE(unknown.IsLoaded());
    unknown.RefreshForm();
    unknown.Unload();
}

TEST_F(MapWindowTest, AFifoInPlaceOfThePictureDoesNotHoldTheWindow)
{
    const std::filesystem::path fifo = Dir() / "Italy.bmp";
    // Opening a fifo for reading blocks until a writer opens it, so a load that opens the picture
    // plainly would hang here.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Should the load wait for a writer, this thread gives it one after a minute, many times
    // what a load takes: the test then fails instead of hanging.
    std::atomic<bool> loaded = false;
    std::atomic<bool> waited = false;
    std::thread writer([&] {
        const auto give = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!loaded) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() < give)
                continue;
            waited = true;
            // A non-blocking open for writing succeeds only while a reader has the fifo open, so
            // the loop keeps trying. Closing at once gives the reader end of file.
            const int descriptor = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (descriptor >= 0)
                ::close(descriptor);
        }
    });
    frmMetarMap window;
    window.Form_Load(1);
    // Setting loaded ends the writer's loop, and joining before the checks makes waited final.
    loaded = true;
    writer.join();
    EXPECT_FALSE(waited);
    EXPECT_TRUE(testlog::LoggedWith("Map picture not readable: " + fifo.string()));
    EXPECT_EQ(window.canvas->size(), QSize(648, 362));
    window.Unload();
}

TEST_F(MapWindowTest, TheWindowKeepsTheMapItLoaded)
{
    AddSynop("Alpha", "45.00N", "009.00E", 1);
    frmSynopMap window;
    window.Form_Load(4);
    window.LoadSelectedMap();
    EXPECT_EQ(window.LoadedMap(), 4);
    EXPECT_EQ(window.canvas->size(), QSize(640, 480));
    // The name keeps its trailing space.
    EXPECT_EQ(window.MapName, "United States ");
    window.Unload();
}

TEST_F(MapWindowTest, InputMenuComesBackWhenTheLastTableWindowCloses)
{
    frmMain& main = frmMain::Instance();
    QAction* input = main.MenuItem("mnuInput");
    ASSERT_NE(input, nullptr);
    AddSynop("Alpha", "45.00N", "009.00E", 1);
    AddMetar("Bravo", "45.00N", "009.00E");
    frmSynopMap synop;
    frmMetarMap metar;
    synop.Form_Load(1);
    metar.Form_Load(2);
    // The Input menu stays disabled while any table window is open. InputMenuHold stays held until
    // the last one closes.
    EXPECT_FALSE(input->isEnabled());
    synop.close();
    EXPECT_FALSE(input->isEnabled());
    EXPECT_TRUE(InputMenuHold::Held());
    metar.close();
    EXPECT_TRUE(input->isEnabled());
    EXPECT_FALSE(InputMenuHold::Held());
}

TEST_F(MapWindowTest, PlacingTheStationsStepsTheMainWindowsFileProgressAndPutsItBehind)
{
    frmMain& main = frmMain::Instance();
    for (const char* name : {"Alpha", "Bravo", "Charlie"})
        AddMetar(name, "45.00N", "009.00E");
    // Raising the bar first makes its lowering by the load observable.
    main.prgFile->raise();
    frmMetarMap window;
    window.Form_Load(1);
    window.RefreshForm();
    // One step per row: three rows give a maximum of 3, and the last row's index leaves the value
    // at 2.
    EXPECT_EQ(main.prgFile->maximum(), 3);
    EXPECT_EQ(main.prgFile->value(), 2);
    // A lowered widget comes first among its parent's children.
    const QObjectList& stack = main.prgFile->parentWidget()->children();
    EXPECT_LT(stack.indexOf(main.prgFile), stack.indexOf(main.lstDiag));
    window.Unload();
}

TEST_F(MapWindowTest, CalibrationButtonsAreHiddenAndMoveOneBoundByATenth)
{
    AddMetar("Alpha", "45.00N", "009.00E");
    frmMetarMap window;
    window.Form_Load(1);
    for (QPushButton* button : window.Command) {
        EXPECT_FALSE(button->isVisibleTo(&window));
        EXPECT_FALSE(button->isEnabled());
    }
    const float before = window.canvas->StationPoint(0).y;
    // Bounds are in tenths of a degree: map 1's InitLat goes from 475 to 476, which moves the
    // station's y.
    window.Command_Click(1);  // InitLat + 1
    EXPECT_FLOAT_EQ(window.Geometry()->InitLat(), 476);
    EXPECT_NE(window.canvas->StationPoint(0).y, before);
    // EndLong goes from 242 to 241.
    window.Command_Click(8);  // EndLong - 1
    EXPECT_FLOAT_EQ(window.Geometry()->EndLong(), 241);
    window.Unload();
}

}  // namespace

namespace {

TEST_F(MapWindowTest, PrintItemIsHiddenAndSavesTheWindowInTheCurrentFolder)
{
    AddSynop("Alpha", "45.00N", "009.00E", 1);
    frmSynopMap window;
    window.Form_Load(1);
    window.RefreshForm();
    EXPECT_FALSE(window.mPrint->isVisible());
    EXPECT_FALSE(window.mPrint->isEnabled());
    const std::filesystem::path before = std::filesystem::current_path();
    // The save goes to the current folder, so the test switches to its own folder and back before
    // checking.
    std::filesystem::current_path(Dir());
    window.mPrint_Click();
    std::filesystem::current_path(before);
    QImage saved(QString::fromStdString((Dir() / "TEST.BMP").string()), "BMP");
    EXPECT_FALSE(saved.isNull());
    // The saved image holds at least the width of map 1's canvas.
    EXPECT_GE(saved.width(), 648);
    window.Unload();
}

}  // namespace

namespace {

// Without the temperature and pressure units that MapWindowTest sets.
class MapLegendTest : public maptest::MapFolder {};

// The fronts legend takes the captions of the language in force in both map windows: at a load
// after the other language, and when the language changes with the map open.
template <typename Window>
void CheckLegendCaptions()
{
    struct Case {
        int option;  // of the language dialog
        const char* first;
        const char* last;
    };
    // English, Italian, English, so each load follows a load in the other language. Option 1 of
    // the dialog gives English and option 0 Italian.
    const Case cases[] = {{1, "Stationary", "Warm"}, {0, "Stazionario", "Caldo"}, {1, "Stationary", "Warm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        TextUtility::Instance().SetLanguage(static_cast<uint8_t>(c.option));
        Window window;
        window.Form_Load(4);
        EXPECT_EQ(window.lblFront[0]->text(), c.first);
        EXPECT_EQ(window.lblFront[4]->text(), c.last);
        window.Unload();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("switched to ") + c.first);
        Window window;
        // The first pass picks the other language and loads the window. The second switches to the
        // case's language with the window open, so the captions must change while it is shown.
        for (int option : {1 - c.option, c.option}) {
            frmLanguage dialog;
            dialog.Option[static_cast<size_t>(option)]->setChecked(true);
            dialog.cmdOK->click();
            if (!window.IsLoaded())
                window.Form_Load(4);
        }
        EXPECT_EQ(window.lblFront[0]->text(), c.first);
        EXPECT_EQ(window.lblFront[4]->text(), c.last);
        window.Unload();
    }
}

TEST_F(MapLegendTest, TheFrontsLegendSpeaksTheLanguageInForceInBothWindows)
{
    // Both window types must follow the language the same way.
    CheckLegendCaptions<frmSynopMap>();
    CheckLegendCaptions<frmMetarMap>();
}

// With the legend shown the code description stands beside it, not under it.
TEST_F(MapLegendTest, TheCodeDescriptionIsNotHiddenUnderTheLegend)
{
    AddSynop("Chicago", "41.59N", "087.54W", 1);
    frmSynopMap window;
    window.Form_Load(4);
    window.RefreshForm();
    window.lblDescription->setText("Cumulonimbus with a clearly fibrous (cirriform) upper part");
    window.EnableFrontsDescription();
    const QRect legend = window.shpFrontsDesc->geometry();
    EXPECT_FALSE(window.lblDescription->geometry().intersects(legend));
    // A long description must stay at least 400 pixels wide beside the legend, within the canvas
    // width. Once the legend is hidden it goes back to the left margin at 8.
    EXPECT_GE(window.lblDescription->width(), 400);
    EXPECT_LE(window.lblDescription->geometry().right(), window.canvas->width());
    window.DisableFrontsDescription();
    EXPECT_EQ(window.lblDescription->x(), 8);
    window.Unload();
}

// A map opened again starts without the pointer of the last one: "Lat: " and "Long: " alone
// until the pointer moves.
TEST_F(MapLegendTest, AReopenedMapClearsThePointerPosition)
{
    frmMetarMap window;
    window.Form_Load(1);
    // A move and a tick first put a position in the panel, so the later checks show that it was
    // cleared.
    window.Form_MouseMove({3000, 1500});
    window.tmrWriteLatLong_Timer();
    ASSERT_NE(window.PanelText(1), "Lat: ");
    window.Unload();
    // Reloading a different map and then the same map must both start with the prefixes alone.
    for (int map : {2, 1}) {
        SCOPED_TRACE(map);
        window.Form_Load(map);
        window.tmrWriteLatLong_Timer();
        EXPECT_EQ(window.PanelText(1), "Lat: ");
        EXPECT_EQ(window.PanelText(2), "Long: ");
        window.Unload();
    }
}

}  // namespace
