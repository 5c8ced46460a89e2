// The World map over METAR tables of 4,096 and 32,766 rows: opening, refreshing, repainting,
// hovering and clicking grow no faster than the rows (CPU time of the GUI thread, within a
// generous factor), and every hover and click finds its label. A moving zoom rectangle or
// distance line repaints only the area it covers; fronts are drawn from a bulletin of our own
// as busy as a real one (49 fronts, 472 points). With NIMBRIX_BENCHMARK set the times are benchmark figures, against the times the
// map is built for (0.5 s open and refresh, 50 ms repaint, 10 ms hover and click).

#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "map_fixture.h"
#include "maps/MapCanvas.h"
#include "maps/frmMetarMap.h"
#include "maps/frmSynopMap.h"

#include "decoder/MeteoDecode.h"
#include "support/Benchmark.h"
#include "support/Growth.h"

namespace {

constexpr int kSmall = 4096;
constexpr int kFull = MaxMessagesLimit;

// CPU milliseconds of the GUI thread.
double Milliseconds(const growth::ThreadCpuClock& clock) { return clock.Seconds() * 1000; }

std::string Position(double value, int digits, char positive, char negative)
{
    const char hemisphere = value < 0 ? negative : positive;
    value = std::abs(value);
    const int degrees = static_cast<int>(value);
    const int minutes = static_cast<int>((value - degrees) * 60);
    char text[16];
    std::snprintf(text, sizeof text, "%0*d.%02d%c", digits, degrees, minutes, hemisphere);
    return text;
}

struct Costs {
    // CPU milliseconds.
    double open = 0;
    double refresh = 0;  // with the paint that draws the new labels
    double repaint = 0;
    double hovers = 0;  // all of them
    double clicks = 0;
    double worstHover = 0;
    double worstClick = 0;
    int tried = 0;  // labels hovered and clicked
    int sheets = 0;
};

class MapPerformanceTest : public maptest::MapFolder {
protected:
    Costs Measure(int rows);
};

// The World map over `rows` METAR stations spread at random; hover and click on labels spread
// over the map, each followed by its repaint.
Costs MapPerformanceTest::Measure(int rows)
{
    ResetMetarTable(rows);
    std::mt19937 random(17);
    std::uniform_real_distribution<double> lat(-60, 80);
    std::uniform_real_distribution<double> lon(-159, 164);
    std::uniform_int_distribution<int> temperature(-30, 40);
    for (int i = 0; i < rows; ++i) {
        MetarRecord& row =
            AddMetar("Station " + std::to_string(i), Position(lat(random), 2, 'N', 'S'),
                     Position(lon(random), 3, 'E', 'W'));
        row.Temperature = std::to_string(temperature(random)) + ".0 °C";
    }
    EXPECT_EQ(results::MetarRowCount(), rows);
    testsupport::StoreSetting(SettingKey::LastMetarField, "49");
    sheets.shown.clear();

    Costs costs;
    frmMetarMap window;
    growth::ThreadCpuClock clock;
    window.Form_Load(3);
    window.RefreshForm();
    costs.open = Milliseconds(clock);

    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    clock.Restart();
    window.RefreshForm();
    window.canvas->repaint();
    costs.refresh = Milliseconds(clock);
    clock.Restart();
    window.canvas->repaint();
    costs.repaint = Milliseconds(clock);

    for (int row = 0; row < rows; row += rows / 50) {
        const QPointF point = window.canvas->LabelCentre(row);
        const int hit = window.canvas->LabelAt(point);
        if (hit < 0)
            continue;
        ++costs.tried;
        clock.Restart();
        QMouseEvent move(QEvent::MouseMove, point, window.canvas->mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window.canvas, &move);
        window.canvas->repaint(window.canvas->LabelRect(hit).toAlignedRect());
        const double hover = Milliseconds(clock);
        EXPECT_EQ(window.canvas->Highlighted(), hit);

        clock.Restart();
        QTest::mouseClick(window.canvas, Qt::LeftButton, {}, point.toPoint());
        const double click = Milliseconds(clock);
        costs.hovers += hover;
        costs.clicks += click;
        costs.worstHover = std::max(costs.worstHover, hover);
        costs.worstClick = std::max(costs.worstClick, click);
    }
    costs.sheets = static_cast<int>(sheets.shown.size());
    window.Unload();
    return costs;
}

TEST_F(MapPerformanceTest, AFullMetarTableOnTheWorldMapCostsNoMoreThanItsRows)
{
    Measure(500);  // what the first map of a program costs once
    Costs full;
    growth::ExpectInSomeRound([&](growth::Verdict& verdict) {
        const Costs small = Measure(kSmall);
        full = Measure(kFull);
        for (const Costs& costs : {small, full}) {
            EXPECT_GT(costs.tried, 10);
            EXPECT_EQ(costs.sheets, costs.tried) << "every click on a label opens its sheet";
        }
        const double times = static_cast<double>(kFull) / kSmall;
        verdict.AtMostLinear("opening", small.open / 1000, full.open / 1000, times);
        verdict.AtMostLinear("refreshing", small.refresh / 1000, full.refresh / 1000, times);
        verdict.AtMostLinear("repainting", small.repaint / 1000, full.repaint / 1000, times);
        // Per label hovered or clicked.
        verdict.AtMostLinear("hovering", small.hovers / small.tried / 1000,
                             full.hovers / full.tried / 1000, times, 3, 1e-4);
        verdict.AtMostLinear("clicking", small.clicks / small.tried / 1000,
                             full.clicks / full.tried / 1000, times, 3, 1e-4);
    });

    benchmarks::Figure("World map, 32,766 METAR stations, opening (CPU)", full.open, "ms", 1000);
    benchmarks::Figure("World map, 32,766 METAR stations, refresh with its paint (CPU)",
                       full.refresh, "ms", 1000);
    benchmarks::Figure("World map, 32,766 METAR stations, repaint (CPU)", full.repaint, "ms", 100);
    benchmarks::Figure("World map, 32,766 METAR stations, hover, worst (CPU)", full.worstHover,
                       "ms", 20);
    benchmarks::Figure("World map, 32,766 METAR stations, click, worst (CPU)", full.worstClick,
                       "ms", 20);
}

// Paint events of one widget: the area each one repaints.
class PaintRegions : public QObject {
public:
    explicit PaintRegions(QWidget* widget) { widget->installEventFilter(this); }
    std::vector<QRect> painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted.push_back(static_cast<QPaintEvent*>(event)->region().boundingRect());
        return false;
    }
};

// CPU milliseconds of turning the fronts on, with the repaint that shows them; the drawn map
// differs from the map without them.
double DrawFronts(const std::filesystem::path& bulletin, const std::filesystem::path& database)
{
    MeteoDecode(database.string()).DecodeFile(bulletin.string());
    frmSynopMap usa;
    usa.Form_Load(4);
    usa.RefreshForm();
    usa.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&usa));
    const QImage without = usa.canvas->Background().toImage();
    growth::ThreadCpuClock clock;
    usa.mnuFronts->trigger();
    usa.canvas->repaint();
    const double milliseconds = Milliseconds(clock);
    EXPECT_NE(usa.canvas->Background().toImage(), without) << bulletin;
    usa.Unload();
    return milliseconds;
}

// Zoom x10 on the United Kingdom with the six outline files, the moving zoom rectangle and
// distance line, and the fronts of the United States map.
TEST_F(MapPerformanceTest, MovingOverlaysRepaintTheirAreaOnly)
{
    AddSynop("London", "51.30N", "000.07W", 1);
    frmSynopMap window;
    window.Form_Load(5);
    window.RefreshForm();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect whole = window.canvas->rect();
    PaintRegions regions(window.canvas);
    // The pointer (user units) at each step; the area of the overlay before and after the move,
    // in pixels, holds what the move repaints.
    const auto moveAll = [&](const char* overlay, auto pointer, auto area) {
        SCOPED_TRACE(overlay);
        double worst = 0;
        growth::ThreadCpuClock clock;
        for (int step = 0; step < 50; ++step) {
            const QRect before = area();
            regions.painted.clear();
            window.Form_MouseMove(pointer(step));
            QApplication::processEvents();
            const QRect after = area();
            EXPECT_FALSE(regions.painted.empty()) << "the move shows itself";
            // Readouts over the map (distance, bearing) repaint the map behind their texts.
            QRegion allowed(before.united(after).adjusted(-3, -3, 3, 3));
            for (const QWidget* readout : window.canvas->findChildren<QWidget*>())
                if (readout->isVisible())
                    allowed += readout->geometry();
            for (const QRect& painted : regions.painted) {
                EXPECT_TRUE(allowed.contains(painted))
                    << "step " << step << ": painted " << painted.x() << "," << painted.y() << " "
                    << painted.width() << "x" << painted.height();
                EXPECT_LT(painted.width() * painted.height(), whole.width() * whole.height() / 2);
            }
            // The whole map with the overlay, as the figures measure it.
            clock.Restart();
            window.canvas->repaint();
            worst = std::max(worst, Milliseconds(clock));
        }
        return worst;
    };
    const auto pixels = [](QRectF user) {
        return QRectF(MapGeometry::ToPixels(user.x()), MapGeometry::ToPixels(user.y()),
                      MapGeometry::ToPixels(user.width()), MapGeometry::ToPixels(user.height()))
            .toAlignedRect();
    };

    window.mnuZoom10_Click();
    const double rectangle = moveAll(
        "zoom rectangle", [](int step) { return QPointF(1500 + step * 40, 1200 + step * 20); },
        [&] { return window.canvas->ZoomRect() ? pixels(*window.canvas->ZoomRect()) : QRect(); });
    window.Form_MouseMove(QPointF(3065, 2365));
    growth::ThreadCpuClock clock;
    window.Form_Click();
    window.canvas->repaint();
    const double zoom = Milliseconds(clock);

    window.mnuDistance_Click();
    window.Form_Click();
    const double line = moveAll(
        "distance line", [](int step) { return QPointF(1000 + step * 80, 1000 + step * 50); },
        [&] {
            const auto measured = window.canvas->MeasureLine();
            return measured ? pixels(QRectF(measured->p1(), measured->p2()).normalized()) : QRect();
        });
    window.Unload();

    const double fronts = DrawFronts(
        std::filesystem::path(NIMBRIX_FIXTURES_DIR) / "fronts_busy.txt", Dir() / "ICAOData.db");
    benchmarks::Figure("Zoom x10 on the United Kingdom with outlines (CPU)", zoom, "ms", 300);
    benchmarks::Figure("Zoom rectangle move, worst (CPU)", rectangle, "ms", 50);
    benchmarks::Figure("Distance line move, worst (CPU)", line, "ms", 50);
    benchmarks::Figure("USA fronts of a bulletin of 49 fronts (CPU)", fronts, "ms", 150);
}

}  // namespace
