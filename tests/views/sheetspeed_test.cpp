// The sheets on tables of 4,096 and 32,766 rows: opening a sheet (list fill included) grows no
// faster than the rows, and a step of Next costs the same at both sizes (CPU time of the GUI
// thread, within a generous factor). With NIMBRIX_BENCHMARK set the full table's times are
// benchmark figures.

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "decoder/records/ResultTables.h"
#include "support/Benchmark.h"
#include "support/Growth.h"
#include "support/SheetHarness.h"
#include "views/sheets/frmMetarMeteoData.h"
#include "views/sheets/frmSynopMeteoData.h"
#include "views/support/full_rows.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSmall = 4096;
constexpr int kFull = 32766;
constexpr int kSteps = 2000;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Costs {
    double openCpu = 0;   // seconds
    double stepCpu = 0;   // median, seconds
    double openWall = 0;  // milliseconds
    double stepWall = 0;  // median, milliseconds
};

// Opens the sheet on row 0 and steps Next kSteps times.
template <typename Sheet, typename Show>
Costs Measure(Sheet& sheet, Show show)
{
    Costs costs;
    sheet.cmdCancel_Click();
    growth::ThreadCpuClock cpu;
    const auto openStart = Clock::now();
    show(0);
    QApplication::processEvents();
    costs.openWall = Milliseconds(Clock::now() - openStart);
    costs.openCpu = cpu.Seconds();

    std::vector<double> cpuSteps;
    std::vector<double> wallSteps;
    for (int i = 0; i < kSteps; ++i) {
        cpu.Restart();
        const auto start = Clock::now();
        sheet.cmdNext_Click();
        wallSteps.push_back(Milliseconds(Clock::now() - start));
        cpuSteps.push_back(cpu.Seconds());
    }
    EXPECT_EQ(sheet.CurrentRecord, kSteps);
    costs.stepCpu = Median(cpuSteps);
    costs.stepWall = Median(wallSteps);
    sheet.cmdCancel_Click();
    return costs;
}

TEST(SheetSpeedTest, OpeningGrowsWithTheRowsAndAStepDoesNot)
{
    sheettest::SheetHarness harness;
    auto& metarSheet = frmMetarMeteoData::Instance();
    auto& synopSheet = frmSynopMeteoData::Instance();
    const auto metar = [&](int rows) {
        viewtest::FillMetarTable(rows);
        return Measure(metarSheet, [&](int16_t row) { metarSheet.ShowMetarDataRecord(row); });
    };
    const auto synop = [&](int rows) {
        viewtest::FillSynopTable(rows);
        return Measure(synopSheet, [&](int16_t row) { synopSheet.ShowSynopDataRecord(row); });
    };
    struct Case {
        const char* name;
        std::function<Costs(int)> measure;
    };
    const Case cases[] = {{"METAR/TAF sheet", metar}, {"SYNOP sheet", synop}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Costs full;
        growth::ExpectInSomeRound([&](growth::Verdict& verdict) {
            const Costs small = c.measure(kSmall);
            full = c.measure(kFull);
            const double times = static_cast<double>(kFull) / kSmall;
            verdict.AtMostLinear("opening", small.openCpu, full.openCpu, times);
            // A step shows one row: a step that works through the table grows with it. A
            // median of many steps is steady well below a millisecond.
            verdict.AtMostLinear("a step", small.stepCpu, full.stepCpu, 1, 3, 1e-4);
        });
        const std::string sheet = c.name;
        benchmarks::Figure(sheet + ", opening on 32,766 rows", full.openWall, "ms", 3000);
        benchmarks::Figure(sheet + ", Next step median over 2,000 steps", full.stepWall, "ms", 5);
    }
    sheettest::SheetHarness::EmptyTables();
    EXPECT_TRUE(harness.messages.messages.empty());
}

}  // namespace
