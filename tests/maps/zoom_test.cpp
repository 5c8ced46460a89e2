// Zoom: the bounds of a zoomed view, the armed rectangle, the outlines drawn on the plain
// background and Cancel Zoom.

#include <QAction>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "map_fixture.h"
#include "maps/MapCanvas.h"
#include "maps/frmMetarMap.h"
#include "maps/frmSynopMap.h"

namespace {

// Pixels of the canvas background that are neither black nor the picture's colour.
int DrawnPixels(const MapCanvas& canvas, QRgb colour)
{
    const QImage image = canvas.Background().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                ++count;
    return count;
}

class ZoomWindowTest : public maptest::MapFolder {};

TEST_F(ZoomWindowTest, ArmingFollowsThePointerAndAClickZoomsOnTheOutlines)
{
    AddMetar("Salerno", "40.37N", "014.48E");
    testsupport::StoreSetting(SettingKey::LastMetarField, "1");
    frmMetarMap window;
    window.Form_Load(1);
    window.RefreshForm();
    EXPECT_TRUE(window.mnuZoom5->isEnabled());
    EXPECT_FALSE(window.mnuCancelZoom->isEnabled());

    window.mnuZoom10_Click();
    EXPECT_EQ(window.Zoom.Factor(), 10);
    EXPECT_TRUE(window.mnuCancelZoom->isEnabled());
    EXPECT_EQ(window.canvas->LabelAt(window.canvas->LabelCentre(0)), -1);
    // The rectangle is centred on the pointer; the pointer members hold its corner.
    window.Form_MouseMove({3240 + 324, 1810 + 181});
    ASSERT_TRUE(window.canvas->ZoomRect());
    EXPECT_EQ(*window.canvas->ZoomRect(), QRectF(3240, 1810, 648, 362));
    EXPECT_FLOAT_EQ(window.PointerX, 3240);
    EXPECT_FLOAT_EQ(window.PointerY, 1810);

    const QString caption = window.windowTitle();
    window.Form_Click();
    EXPECT_EQ(window.Zoom.Factor(), 0);
    EXPECT_FALSE(window.canvas->ZoomRect());
    EXPECT_NEAR(window.Geometry()->InitLat(), 475 - 67.5, 1e-3);
    EXPECT_NEAR(window.Geometry()->InitLong(), 15 + 113.5, 1e-3);
    EXPECT_NEAR(window.Geometry()->EndLat(), 475 - 67.5 - 13.5, 1e-3);
    EXPECT_EQ(window.windowTitle(), caption);
    // Coasts in green and borders in grey on black, the station placed with the new bounds.
    EXPECT_GT(DrawnPixels(*window.canvas, qRgb(0, 192, 0)), 100);
    EXPECT_GT(DrawnPixels(*window.canvas, qRgb(0, 0, 0)), 648 * 362 / 2);
    const MapPoint salerno = window.Geometry()->StationPoint("40.37N", "014.48E");
    EXPECT_FLOAT_EQ(window.canvas->StationPoint(0).x, salerno.x);
    EXPECT_EQ(window.canvas->LabelAt(window.canvas->LabelCentre(0)), 0);

    // A zoomed view zooms again.
    window.mnuZoom5_Click();
    window.Form_Click();
    EXPECT_NEAR(window.Geometry()->EndLat() - window.Geometry()->InitLat(), -13.5 / 5, 1e-3);

    // Cancel reloads the map the window opened with.
    window.mnuCancelZoom_Click();
    EXPECT_FALSE(window.mnuCancelZoom->isEnabled());
    EXPECT_FLOAT_EQ(window.Geometry()->InitLat(), 475);
    EXPECT_FLOAT_EQ(window.Geometry()->EndLong(), 242);
    EXPECT_EQ(window.canvas->LabelText(0), "Salerno");
}

// Armed from the keyboard with the pointer resting on the map, the rectangle drawn is the area
// that the click there zooms.
TEST_F(ZoomWindowTest, AZoomArmedFromTheKeyboardZoomsTheRectangleDrawn)
{
    AddMetar("Salerno", "40.37N", "014.48E");
    struct Case {
        int factor;
        QPointF pointer;
    };
    const Case cases[] = {{5, {3000, 1500}}, {10, {1200, 2600}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        frmMetarMap window;
        window.Form_Load(1);
        window.RefreshForm();
        window.Form_MouseMove(c.pointer);
        (c.factor == 5 ? window.mnuZoom5 : window.mnuZoom10)->trigger();
        ASSERT_TRUE(window.canvas->ZoomRect());
        const QRectF drawn = *window.canvas->ZoomRect();
        EXPECT_EQ(drawn.center(), c.pointer);
        MapGeometry expected(*MapGeometry::Find(1));
        expected.Zoom(static_cast<float>(drawn.x()), static_cast<float>(drawn.y()), c.factor);
        // The click comes where the pointer rests, as the canvas reports it.
        emit window.canvas->mapClicked(c.pointer);
        EXPECT_FALSE(window.Zoom.Armed());
        EXPECT_FLOAT_EQ(window.Geometry()->InitLat(), expected.InitLat());
        EXPECT_FLOAT_EQ(window.Geometry()->InitLong(), expected.InitLong());
        EXPECT_FLOAT_EQ(window.Geometry()->EndLat(), expected.EndLat());
        EXPECT_FLOAT_EQ(window.Geometry()->EndLong(), expected.EndLong());
        window.Unload();
    }
}

// The status bar gives the position of the map under the pointer as the map is now: a zoom,
// Cancel Zoom and a calibration step change the map under a pointer that did not move.
TEST_F(ZoomWindowTest, TheStatusBarFollowsTheMapUnderAStillPointer)
{
    AddMetar("Salerno", "40.37N", "014.48E");
    const QPointF pointer(3000, 1500);
    const QPointF elsewhere(1200, 2600);
    struct Case {
        const char* name;
        std::function<void(frmMetarMap&)> change;
        QPointF at;  // where the pointer rests at the end
    };
    const Case cases[] = {
        {"zoom x5", [&](frmMetarMap& window) {
             window.mnuZoom5_Click();
             emit window.canvas->mapClicked(pointer);
         }, pointer},
        {"zoom x10 twice", [&](frmMetarMap& window) {
             window.mnuZoom10_Click();
             emit window.canvas->mapClicked(pointer);
             window.mnuZoom10_Click();
             emit window.canvas->mapClicked(pointer);
         }, pointer},
        {"cancel zoom", [&](frmMetarMap& window) {
             window.mnuZoom5_Click();
             emit window.canvas->mapClicked(pointer);
             window.Form_MouseMove(elsewhere);
             window.tmrWriteLatLong_Timer();
             window.mnuCancelZoom_Click();
         }, elsewhere},
        {"calibration", [](frmMetarMap& window) { window.Command_Click(1); }, pointer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmMetarMap window;
        window.Form_Load(1);
        window.RefreshForm();
        window.Form_MouseMove(pointer);
        window.tmrWriteLatLong_Timer();
        c.change(window);
        window.tmrWriteLatLong_Timer();
        const MapGeometry& map = *window.Geometry();
        EXPECT_EQ(window.PanelText(1).toStdString(),
                  "Lat: " + map.GetLatitudeText(static_cast<float>(c.at.y())));
        EXPECT_EQ(window.PanelText(2).toStdString(),
                  "Long: " + map.GetLongitudeText(static_cast<float>(c.at.x())));
        window.Unload();
    }
}

TEST_F(ZoomWindowTest, CancelWhileArmedKeepsTheViewAndTheNextClickDoesNotZoom)
{
    AddSynop("London", "51.30N", "000.07W", 1);
    frmSynopMap window;
    window.Form_Load(5);
    window.RefreshForm();
    window.mnuZoom5_Click();
    window.mnuCancelZoom_Click();
    EXPECT_EQ(window.Zoom.Factor(), 0);
    EXPECT_FALSE(window.canvas->ZoomRect());
    EXPECT_TRUE(window.mnuCancelZoom->isEnabled());
    window.Form_Click();
    EXPECT_FLOAT_EQ(window.Geometry()->InitLat(), 603);
    EXPECT_EQ(window.canvas->LabelAt(window.canvas->LabelCentre(0)), 0);
    // Chosen once more it reloads the whole map.
    window.mnuCancelZoom_Click();
    EXPECT_FALSE(window.mnuCancelZoom->isEnabled());
}

TEST_F(ZoomWindowTest, AMissingOutlineFileIsLoggedAndNotCreated)
{
    std::filesystem::remove(Dir() / "Coast.pnt");
    std::filesystem::resize_file(Dir() / "Island.pnt", 5);  // less than one record
    AddMetar("Rome", "41.48N", "012.35E");
    frmMetarMap window;
    window.Form_Load(1);
    window.RefreshForm();
    window.mnuZoom10_Click();
    window.Form_MouseMove({3000, 1500});
    window.Form_Click();
    EXPECT_TRUE(testlog::LoggedWith("Map file not readable: " + (Dir() / "Coast.pnt").string()));
    EXPECT_FALSE(std::filesystem::exists(Dir() / "Coast.pnt"));
    EXPECT_EQ(std::filesystem::file_size(Dir() / "Island.pnt"), 5u);
    // The other files still draw: borders in grey.
    EXPECT_GT(DrawnPixels(*window.canvas, qRgb(128, 128, 128)), 0);
}

}  // namespace
