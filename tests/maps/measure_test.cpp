// Distance and bearing: the read-out of two pointer positions and the measuring clicks on a
// map window.

#include <QAction>
#include <QLabel>

#include <gtest/gtest.h>

#include "map_fixture.h"
#include "maps/DistanceReadout.h"
#include "maps/MapCanvas.h"
#include "maps/frmMetarMap.h"
#include "maps/frmSynopMap.h"

namespace {

TEST(DistanceReadoutTest, BearingFollowsTheSignsOfTheDifferences)
{
    struct Case {
        float dLat;
        float dLong;
        const char* bearing;
    };
    // The last case traces a bearing that is not a multiple of 45: atan(5 / 10) is 26.57 degrees,
    // shown to one decimal and padded to three digits as "026.6". Equal positions (0, 0) have no
    // bearing, so the text is empty rather than "000.0 Deg".
    const Case cases[] = {
        {10, 0, "000.0 Deg"},   {10, 10, "045.0 Deg"},  {0, 10, "090.0 Deg"},
        {-10, 10, "135.0 Deg"}, {-10, 0, "180.0 Deg"},  {-10, -10, "225.0 Deg"},
        {0, -10, "270.0 Deg"},  {10, -10, "315.0 Deg"}, {10, 5, "026.6 Deg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bearing);
        EXPECT_EQ(DistanceReadout::BearingText(c.dLat, c.dLong), std::optional<std::string>(c.bearing));
    }
    EXPECT_EQ(DistanceReadout::BearingText(0, 0), std::nullopt);
}

TEST(DistanceReadoutTest, DistanceInTheChosenUnit)
{
    struct Case {
        double km;
        const char* unit;
        const char* text;
    };
    // 100 km is 62.1 statute miles (100 / 1.609) and 54.0 nautical miles (100 / 1.852). Any other
    // unit text, such as " m" or an empty one, falls back to whole kilometres, so 99.6 km rounds
    // up to "100 km".
    const Case cases[] = {
        {100, " SM", "62.1 SM"}, {100, " NM", "54.0 NM"}, {100, " km", "100 km"},
        {100, " m", "100 km"},   {100, "", "100 km"},     {0, " SM", "0.0 SM"},
        {99.6, " km", "100 km"}, {1.6093, " SM", "1.0 SM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + "/" + c.text);
        EXPECT_EQ(DistanceReadout::DistanceText(c.km, c.unit), c.text);
    }
}

// Position texts are degrees and minutes with a hemisphere letter, so "00.30S" is half a degree
// south (-0.5) and "00.30N" is +0.5, which gives the 1.0 Deg differences below; south and west
// give negative differences.
TEST(DistanceReadoutTest, DifferencesAreSignedAndTakenFromThePositionTexts)
{
    // From 45 N 10 E to 44 N 9 E: one degree south and one west.
    DistanceReadout r = DistanceReadout::Measure("45.00N ", "010.00E ", "44.00N ", "009.00E ", " km");
    EXPECT_EQ(r.DeltaLat, "-1.0 Deg");
    EXPECT_EQ(r.DeltaLong, "-1.0 Deg");
    EXPECT_EQ(r.Direction, std::optional<std::string>("225.0 Deg"));
    EXPECT_EQ(r.Distance, "137 km");

    // Across the equator and the prime meridian.
    r = DistanceReadout::Measure("00.30S ", "000.30W ", "00.30N ", "000.30E ", " NM");
    EXPECT_EQ(r.DeltaLat, "1.0 Deg");
    EXPECT_EQ(r.DeltaLong, "1.0 Deg");
    EXPECT_EQ(r.Direction, std::optional<std::string>("045.0 Deg"));
    EXPECT_EQ(r.Distance, "85.0 NM");

    // The same point: no bearing, nothing apart.
    r = DistanceReadout::Measure("45.00N ", "010.00E ", "45.00N ", "010.00E ", " SM");
    EXPECT_EQ(r.DeltaLat, "0.0 Deg");
    EXPECT_EQ(r.Direction, std::nullopt);
    EXPECT_EQ(r.Distance, "0.0 SM");
}

class MeasureWindowTest : public maptest::MapFolder {};

// Current() tracks the clicks: 0 before the first one, 1 while the line follows the pointer, and 2
// once it is frozen. A further click returns it to 1.
TEST_F(MeasureWindowTest, ClicksStartFreezeAndRestartTheLine)
{
    // The unit is set before the window loads, so every distance read-out below ends in " km".
    TextUtility::Instance().SetUnit(UnitKind::Distance, " km");
    AddMetar("Rome", "41.48N", "012.35E");
    frmMetarMap window;
    window.Form_Load(1);
    window.RefreshForm();
    EXPECT_FALSE(window.Measure.On());
    EXPECT_FALSE(window.shpMeasure->isVisibleTo(&window));

    window.mnuDistance_Click();
    EXPECT_TRUE(window.Measure.On());
    EXPECT_TRUE(window.mnuDistance->isChecked());
    EXPECT_TRUE(window.lblDistance->isVisibleTo(&window));
    EXPECT_EQ(window.lblDistance->text(), "0,0 km");
    EXPECT_EQ(window.lblDirection->text(), "000,0 Deg");
    EXPECT_EQ(window.lblDeltaLat->text(), "0,0 Deg");
    // The labels no longer take the clicks.
    EXPECT_EQ(window.canvas->LabelAt(window.canvas->LabelCentre(0)), -1);

    // A move before the first click draws nothing.
    window.Form_MouseMove({1000, 1000});
    EXPECT_EQ(window.Measure.Current(), 0);
    EXPECT_EQ(window.lblDistance->text(), "0,0 km");

    window.Form_Click();
    EXPECT_EQ(window.Measure.Current(), 1);
    EXPECT_EQ(window.MeasureLine().p1(), QPointF(1000, 1000));
    // Due north of the start, then north-east.
    window.Form_MouseMove({1000, 500});
    EXPECT_EQ(window.MeasureLine().p2(), QPointF(1000, 500));
    EXPECT_EQ(window.lblDirection->text(), "000.0 Deg");
    EXPECT_EQ(window.canvas->MeasureLine(), std::optional<QLineF>(QLineF(1000, 1000, 1000, 500)));
    window.Form_MouseMove({2000, 2000});
    EXPECT_EQ(window.lblDirection->text().left(1), "1");  // south-east
    EXPECT_EQ(window.lblDeltaLat->text().left(1), "-");
    EXPECT_FALSE(window.lblDeltaLong->text().startsWith("-"));
    const QString frozen = window.lblDistance->text();
    EXPECT_TRUE(frozen.endsWith(" km"));

    // The second click fixes the end point, so later moves change neither the line nor the
    // distance text.
    window.Form_Click();
    EXPECT_EQ(window.Measure.Current(), 2);
    window.Form_MouseMove({100, 100});
    EXPECT_EQ(window.lblDistance->text(), frozen);
    EXPECT_EQ(window.MeasureLine().p2(), QPointF(2000, 2000));

    // A third click starts again where the pointer is; the read-out waits for a move.
    window.Form_Click();
    EXPECT_EQ(window.Measure.Current(), 1);
    EXPECT_EQ(window.MeasureLine().p1(), QPointF(100, 100));
    EXPECT_EQ(window.lblDistance->text(), frozen);

    // Switching measuring off hides the line and lets the station labels take clicks again, so
    // label 0 is hit at its centre.
    window.mnuDistance_Click();
    EXPECT_FALSE(window.Measure.On());
    EXPECT_FALSE(window.mnuDistance->isChecked());
    EXPECT_FALSE(window.shpMeasure->isVisibleTo(&window));
    EXPECT_EQ(window.canvas->MeasureLine(), std::nullopt);
    EXPECT_EQ(window.canvas->LabelAt(window.canvas->LabelCentre(0)), 0);
}

TEST_F(MeasureWindowTest, AZoomAndACancelledZoomEndMeasuring)
{
    AddSynop("Rome", "41.48N", "012.35E", 1);
    frmSynopMap window;
    window.Form_Load(5);
    window.RefreshForm();
    // The same window is used for both rounds. In each one measuring is started, then a zoom
    // either completes with a click or is cancelled twice. Both paths must switch measuring off
    // and clear the menu check, the read-out and the line.
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        window.mnuDistance_Click();
        window.Form_Click();
        ASSERT_EQ(window.Measure.Current(), 1);
        window.mnuZoom10_Click();
        if (cancel) {
            window.mnuCancelZoom_Click();  // disarms
            window.mnuCancelZoom_Click();  // reloads the whole map
        } else {
            window.Form_Click();
        }
        EXPECT_FALSE(window.Measure.On());
        EXPECT_FALSE(window.mnuDistance->isChecked());
        EXPECT_FALSE(window.lblDistance->isVisibleTo(&window));
        EXPECT_EQ(window.canvas->MeasureLine(), std::nullopt);
    }
}

}  // namespace
