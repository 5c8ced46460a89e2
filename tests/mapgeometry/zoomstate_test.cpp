// The state of a map's zoom, measured line and label places, without a window: the bounds a
// zoom gives, the armed rectangle, the clicks of a measured line and the right-click cycle of a
// label.

#include "maps/DistanceMeasure.h"
#include "maps/LabelPlaces.h"
#include "maps/MapGeometry.h"
#include "maps/MapZoom.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ZoomBounds, TheRectangleCornerBecomesTheTopLeftAndTheExtentDividesByTheFactor)
{
    struct Case {
        int map;
        float x;
        float y;
        int factor;
        float initLat, initLong, endLat, endLong;
    };
    const Case cases[] = {
        {1, 0, 0, 10, 475, 15, 461.5f, 37.7f},
        {1, 0, 0, 5, 475, 15, 448, 60.4f},
        // The middle of the United Kingdom map: half of each span from the top-left edges.
        {5, 3065, 2365, 10, 546, -42, 534.6f, -27.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map * 100 + c.factor);
        MapGeometry geometry(*MapGeometry::Find(c.map));
        geometry.Zoom(c.x, c.y, c.factor);
        EXPECT_NEAR(geometry.InitLat(), c.initLat, 1e-3);
        EXPECT_NEAR(geometry.InitLong(), c.initLong, 1e-3);
        EXPECT_NEAR(geometry.EndLat(), c.endLat, 1e-3);
        EXPECT_NEAR(geometry.EndLong(), c.endLong, 1e-3);
    }

    // A second zoom divides the zoomed extent again.
    MapGeometry twice(*MapGeometry::Find(1));
    twice.Zoom(0, 0, 10);
    twice.Zoom(0, 0, 5);
    EXPECT_NEAR(twice.InitLat(), 475, 1e-3);
    EXPECT_NEAR(twice.EndLat(), 475 - 2.7, 1e-3);
    EXPECT_NEAR(twice.EndLong(), 15 + 4.54, 1e-3);
}

// The rectangle is centred on the pointer when armed and as it follows; the zoom takes the
// area the rectangle shows, then is disarmed.
TEST(MapZoomTest, TheAreaZoomedIsTheRectangleShown)
{
    struct Case {
        int map;
        int factor;
        MapPoint armedAt;
        MapPoint movedTo;
        MapRect area;
    };
    const Case cases[] = {
        // Italy, 6480 x 3620 units: armed where the pointer was, no move after.
        {1, 10, {3564, 1991}, {3564, 1991}, {3240, 1810, 648, 362}},
        {1, 5, {0, 0}, {0, 0}, {-648, -362, 1296, 724}},
        // Armed, then moved: the rectangle follows.
        {5, 10, {100, 100}, {3065 + 306.5f, 2365 + 236.5f}, {3065, 2365, 613, 473}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map * 100 + c.factor);
        const MapInfo& map = *MapGeometry::Find(c.map);
        MapZoom zoom;
        zoom.Arm(c.factor, c.armedAt, static_cast<float>(map.userWidth), static_cast<float>(map.userHeight));
        EXPECT_TRUE(zoom.Armed());
        EXPECT_EQ(zoom.Factor(), c.factor);
        zoom.Follow(c.movedTo);
        EXPECT_FLOAT_EQ(zoom.Area().x, c.area.x);
        EXPECT_FLOAT_EQ(zoom.Area().y, c.area.y);
        EXPECT_FLOAT_EQ(zoom.Area().width, c.area.width);
        EXPECT_FLOAT_EQ(zoom.Area().height, c.area.height);

        MapGeometry zoomed(map);
        MapGeometry expected(map);
        expected.Zoom(c.area.x, c.area.y, c.factor);
        EXPECT_TRUE(zoom.ZoomInto(zoomed));
        EXPECT_FALSE(zoom.Armed());
        EXPECT_FLOAT_EQ(zoomed.InitLat(), expected.InitLat());
        EXPECT_FLOAT_EQ(zoomed.InitLong(), expected.InitLong());
        EXPECT_FLOAT_EQ(zoomed.EndLat(), expected.EndLat());
        EXPECT_FLOAT_EQ(zoomed.EndLong(), expected.EndLong());
        // Not armed: a second click changes nothing, a move moves nothing.
        zoom.Follow({0, 0});
        EXPECT_FLOAT_EQ(zoom.Area().x, c.area.x);
        EXPECT_FALSE(zoom.ZoomInto(zoomed));
        EXPECT_FLOAT_EQ(zoomed.InitLat(), expected.InitLat());
    }

    // Armed again with the other factor: the size changes, the centre stays.
    MapZoom zoom;
    zoom.Arm(5, {1000, 1000}, 6480, 3620);
    zoom.Arm(10, {1000, 1000}, 6480, 3620);
    EXPECT_FLOAT_EQ(zoom.Area().x + zoom.Area().width / 2, 1000);
    EXPECT_FLOAT_EQ(zoom.Area().width, 648);
    zoom.Arm(0, {1000, 1000}, 6480, 3620);
    EXPECT_FALSE(zoom.Armed());
}

TEST(LabelPlacesTest, RightClicksCycleFourPlacesRoundTheStation)
{
    struct Case {
        int place;
        int next;
        MapPoint offset;  // from the loaded offset (-50, -100)
    };
    const Case cases[] = {
        {0, 1, {-50, -100}},
        {1, 2, {70, -20}},
        {2, 3, {-50, 100}},
        {3, 0, {-150, -20}},
        {LabelPlaces::kUnplaced, LabelPlaces::kUnplaced, {-50, -100}},
        {LabelPlaces::kLoaded, LabelPlaces::kLoaded, {-50, -100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        EXPECT_EQ(LabelPlaces::Next(c.place), c.next);
        const MapPoint offset = LabelPlaces::Offset(c.place, -50, -100);
        EXPECT_FLOAT_EQ(offset.x, c.offset.x);
        EXPECT_FLOAT_EQ(offset.y, c.offset.y);
    }
}

// Clicks start, freeze and start again a line; the end follows the pointer only while the
// line is being drawn; switching starts over; off, clicks do nothing.
TEST(DistanceMeasureTest, ClicksStartFreezeAndStartAgain)
{
    struct Step {
        const char* what;  // "on", "off", "click", "move"
        MapPoint point;
        DistanceMeasure::State state;
        MapPoint start;
        MapPoint end;
    };
    const Step steps[] = {
        {"click", {5, 5}, DistanceMeasure::kWaiting, {0, 0}, {0, 0}},
        {"on", {}, DistanceMeasure::kWaiting, {0, 0}, {0, 0}},
        {"move", {7, 7}, DistanceMeasure::kWaiting, {0, 0}, {0, 0}},
        {"click", {1000, 1000}, DistanceMeasure::kFollowing, {1000, 1000}, {0, 0}},
        {"move", {1000, 500}, DistanceMeasure::kFollowing, {1000, 1000}, {1000, 500}},
        {"click", {2000, 2000}, DistanceMeasure::kFrozen, {1000, 1000}, {1000, 500}},
        {"move", {3000, 3000}, DistanceMeasure::kFrozen, {1000, 1000}, {1000, 500}},
        {"click", {100, 100}, DistanceMeasure::kFollowing, {100, 100}, {1000, 500}},
        {"off", {}, DistanceMeasure::kWaiting, {0, 0}, {0, 0}},
    };
    DistanceMeasure measure;
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(index++) + " " + step.what);
        const std::string what = step.what;
        if (what == "on" || what == "off")
            measure.SetOn(what == "on");
        else if (what == "click")
            measure.Click(step.point, "45.30N ", "007.15W ");
        else
            measure.Follow(step.point);
        EXPECT_EQ(measure.Current(), step.state);
        EXPECT_FLOAT_EQ(measure.Start().x, step.start.x);
        EXPECT_FLOAT_EQ(measure.Start().y, step.start.y);
        EXPECT_FLOAT_EQ(measure.End().x, step.end.x);
        EXPECT_FLOAT_EQ(measure.End().y, step.end.y);
    }
    EXPECT_FALSE(measure.On());
    EXPECT_EQ(measure.StartLatText(), "45.30N ");
    EXPECT_EQ(measure.StartLongText(), "007.15W ");
}

}  // namespace
