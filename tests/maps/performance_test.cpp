// A World map with a full METAR table (32,766 rows): opening, refreshing, repainting,
// hovering and clicking, timed. The figures are printed; the limits leave room for a busy
// machine over the times the map is built for (0.5 s open and refresh, 50 ms repaint, 10 ms
// hover and click). Times are the GUI thread's own CPU time, so other work on a loaded machine
// does not count against the map.

#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <random>

#include <time.h>

#include "map_fixture.h"
#include "maps/MapCanvas.h"
#include "maps/frmMetarMap.h"
#include "maps/frmSynopMap.h"

#include "core/DBUtility.h"
#include "decoder/MeteoDecode.h"
#include "support/Sanitized.h"

#include <filesystem>

namespace {

class MapPerformanceTest : public maptest::MapFolder {};

// CPU time of the calling thread since the last restart.
class ThreadCpuTimer {
public:
    ThreadCpuTimer() { restart(); }
    void restart() { mStart = Now(); }
    double Elapsed() const { return (Now() - mStart) / 1e6; }

private:
    static double Now()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
    }
    double mStart = 0;
};

double Milliseconds(const ThreadCpuTimer& timer)
{
    return timer.Elapsed();
}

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

TEST_F(MapPerformanceTest, FullMetarTableOnTheWorldMap)
{
    SKIP_WHEN_SANITIZED();
    constexpr int kRows = MaxMessagesLimit;
    ResetMetarTable(kRows);
    std::mt19937 random(17);
    std::uniform_real_distribution<double> lat(-60, 80);
    std::uniform_real_distribution<double> lon(-159, 164);
    std::uniform_int_distribution<int> temperature(-30, 40);
    for (int i = 0; i < kRows; ++i) {
        MetarRecord& row = AddMetar("Station " + std::to_string(i), Position(lat(random), 2, 'N', 'S'),
                                    Position(lon(random), 3, 'E', 'W'));
        row.Temperature = std::to_string(temperature(random)) + ".0 °C";
    }
    ASSERT_EQ(results::MetarRowCount(), kRows);
    testsupport::StoreSetting(SettingKey::LastMetarField, "49");

    frmMetarMap window;
    ThreadCpuTimer timer;
    timer.restart();
    window.Form_Load(3);
    window.RefreshForm();
    const double open = Milliseconds(timer);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A refresh with the paint that draws its new labels.
    timer.restart();
    window.RefreshForm();
    window.canvas->repaint();
    const double refresh = Milliseconds(timer);
    timer.restart();
    window.canvas->repaint();
    const double repaint = Milliseconds(timer);

    // Hover and click on labels spread over the map, each followed by its repaint.
    double hover = 0;
    double click = 0;
    for (int row = 0; row < kRows; row += kRows / 50) {
        const QPointF point = window.canvas->LabelCentre(row);
        const int hit = window.canvas->LabelAt(point);
        if (hit < 0)
            continue;
        timer.restart();
        QMouseEvent move(QEvent::MouseMove, point, window.canvas->mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window.canvas, &move);
        window.canvas->repaint(window.canvas->LabelRect(hit).toAlignedRect());
        hover = std::max(hover, Milliseconds(timer));
        EXPECT_EQ(window.canvas->Highlighted(), hit);

        timer.restart();
        QTest::mouseClick(window.canvas, Qt::LeftButton, {}, point.toPoint());
        click = std::max(click, Milliseconds(timer));
    }
    ASSERT_FALSE(sheets.shown.empty());

    std::cout << "World map, " << kRows << " METAR stations: open " << open << " ms, refresh "
              << refresh << " ms with its paint, repaint " << repaint
              << " ms, hover (worst) " << hover << " ms, click (worst) " << click << " ms\n";
    RecordProperty("open_ms", std::to_string(open));
    RecordProperty("refresh_ms", std::to_string(refresh));
    RecordProperty("repaint_ms", std::to_string(repaint));
    EXPECT_LT(open, 1000);
    EXPECT_LT(refresh, 1000);
    EXPECT_LT(repaint, 100);
    EXPECT_LT(hover, 20);
    EXPECT_LT(click, 20);
    window.Unload();
}

// Zoom x10 on the United Kingdom with the six outline files, the United States map with the
// corpus fronts, and the repaint of a moving zoom rectangle and distance line. The limits leave
// room for a busy machine over the times aimed at (100 ms, 50 ms, 16 ms).
TEST_F(MapPerformanceTest, ZoomOutlinesFrontsAndMovingOverlays)
{
    SKIP_WHEN_SANITIZED();
    AddSynop("London", "51.30N", "000.07W", 1);
    frmSynopMap window;
    window.Form_Load(5);
    window.RefreshForm();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    window.mnuZoom10_Click();
    double rectangle = 0;
    ThreadCpuTimer timer;
    for (int step = 0; step < 50; ++step) {
        timer.restart();
        window.Form_MouseMove(QPointF(1500 + step * 40, 1200 + step * 20));
        window.canvas->repaint();
        rectangle = std::max(rectangle, Milliseconds(timer));
    }
    window.Form_MouseMove(QPointF(3065, 2365));
    timer.restart();
    window.Form_Click();
    window.canvas->repaint();
    const double zoom = Milliseconds(timer);

    window.mnuDistance_Click();
    window.Form_Click();
    double line = 0;
    for (int step = 0; step < 50; ++step) {
        timer.restart();
        window.Form_MouseMove(QPointF(1000 + step * 80, 1000 + step * 50));
        window.canvas->repaint();
        line = std::max(line, Milliseconds(timer));
    }
    window.Unload();

    double fronts = -1;
    const std::filesystem::path bulletin =
        std::filesystem::path(NIMBRIX_CORPUS_DIR) / "fronts" / "metpy_ASUS01_KWBC_20210628_lowres.txt";
    if (std::filesystem::exists(bulletin)) {
        MeteoDecode((Dir() / "ICAOData.db").string()).DecodeFile(bulletin.string());
        frmSynopMap usa;
        usa.Form_Load(4);
        usa.RefreshForm();
        usa.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&usa));
        timer.restart();
        usa.mnuFronts->trigger();
        usa.canvas->repaint();
        fronts = Milliseconds(timer);
        usa.Unload();
    }

    std::cout << "Zoom x10 on the United Kingdom with outlines " << zoom << " ms, USA fronts " << fronts
              << " ms, zoom rectangle move (worst) " << rectangle << " ms, distance line move (worst) "
              << line << " ms\n";
    RecordProperty("zoom_ms", std::to_string(zoom));
    RecordProperty("fronts_ms", std::to_string(fronts));
    EXPECT_LT(zoom, 300);
    EXPECT_LT(fronts, 150);
    EXPECT_LT(rectangle, 50);
    EXPECT_LT(line, 50);
}

}  // namespace
