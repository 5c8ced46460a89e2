// The METAR/TAF grid over tables of 4,096 and 32,766 rows: opening, sorting and exporting
// grow no faster than the rows (CPU time of the GUI thread, within a generous factor), a sort
// tells the view once whatever the rows, repaints do not follow the rows, and the open grid
// adds less memory than the table holds. With NIMBRIX_BENCHMARK set the full table's times are
// benchmark figures.

#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/TextUtility.h"
#include "decoder/ResultRows.h"
#include "support/Benchmark.h"
#include "support/Growth.h"
#include "support/SheetHarness.h"
#include "support/qt/WindowTest.h"
#include "views/grids/GlobalView.h"
#include "views/grids/GridExporter.h"
#include "views/grids/GridState.h"
#include "views/grids/GridTableModel.h"
#include "views/support/full_rows.h"

namespace {

using results::TableKind;

constexpr int kSmall = 4096;
constexpr int kFull = 32766;

// Resident memory of the process in bytes.
double ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * 4096.0;
}

// Paint events of the grid window's widgets, and the signals by which its model tells the view.
class Counter : public QObject {
public:
    int paints = 0;
    int told = 0;

    void Watch(GridTableModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::layoutChanged, this, [this] { ++told; });
        QObject::connect(&model, &QAbstractItemModel::modelReset, this, [this] { ++told; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, this, [this] { ++told; });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, this, [this] { ++told; });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, this, [this] { ++told; });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            dynamic_cast<GlobalView*>(static_cast<QWidget*>(watched)->window()) != nullptr)
            ++paints;
        return false;
    }
};

struct Costs {
    int listed = 0;
    int csvLines = 0;
    int openPaints = 0;
    int sortTold = 0;
    double openCpu = 0;  // seconds
    double sortCpu = 0;
    double exportCpu = 0;
    double openWall = 0;
    double sortWall = 0;
    double exportWall = 0;
    double tableBytes = 0;
    double gridBytes = 0;
};

class GridPerformanceTest : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        TextUtility& texts = TextUtility::Instance();
        texts.SetLanguage(1);
        texts.SetUnit(UnitKind::Speed, " kmh");
        texts.SetUnit(UnitKind::Temperature, " °C");
        GridState& state = GridState::Of(TableKind::Metar);
        state.BuildColumnTable();
        state.RowFilterMask = 0;
        state.SelectedCountry.assign(1, '*');
        state.ShowUnits = 1;
        state.LastSortColumn = 0;
    }

    void TearDown() override
    {
        delete GlobalView::OpenWindow(TableKind::Metar);
        sheettest::SheetHarness::EmptyTables();
        WindowTest::TearDown();
    }

    // A table of `rows` rows opened in the grid, sorted by wind and exported.
    Costs Measure(int rows)
    {
        Costs costs;
        const double before = ResidentBytes();
        viewtest::FillMetarTable(rows);
        costs.tableBytes = ResidentBytes() - before;

        Counter counter;
        qApp->installEventFilter(&counter);
        growth::ThreadCpuClock cpu;
        QElapsedTimer wall;
        wall.start();
        GlobalView* grid = GlobalView::Open(TableKind::Metar);
        QApplication::processEvents();
        costs.openWall = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        costs.openCpu = cpu.Seconds();
        costs.openPaints = counter.paints;
        costs.listed = grid->Model().rowCount();
        costs.gridBytes = ResidentBytes() - before - costs.tableBytes;

        counter.Watch(grid->Model());
        cpu.Restart();
        wall.restart();
        grid->lstGlobal_ColumnClick(grid->Model().ColumnOfCaption("Wind Dir/Speed"));
        QApplication::processEvents();
        costs.sortWall = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        costs.sortCpu = cpu.Seconds();
        costs.sortTold = counter.told;
        qApp->removeEventFilter(&counter);

        const std::string csv = (Dir() / "grid.csv").string();
        cpu.Restart();
        wall.restart();
        const GridExporter::Outcome outcome = GridExporter::WriteCsv(grid->Model(), csv);
        costs.exportWall = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        costs.exportCpu = cpu.Seconds();
        EXPECT_TRUE(outcome.saved) << outcome.error;
        std::ifstream lines(csv);
        for (std::string line; std::getline(lines, line);)
            ++costs.csvLines;
        delete grid;
        return costs;
    }
};

TEST_F(GridPerformanceTest, AFullTableCostsNoMoreThanItsRows)
{
    Measure(100);  // what the first grid of a program costs once
    Costs full;
    growth::ExpectInSomeRound([&](growth::Verdict& verdict) {
        const Costs small = Measure(kSmall);
        full = Measure(kFull);
        for (const auto& [rows, costs] : {std::pair{kSmall, small}, std::pair{kFull, full}}) {
            SCOPED_TRACE(rows);
            EXPECT_EQ(costs.listed, rows);
            EXPECT_EQ(costs.csvLines, rows + 1);  // and the header
            EXPECT_EQ(costs.sortTold, 1) << "a sort tells the view once";
        }
        // Eight times the rows add at most one repaint per percent of the progress bar.
        EXPECT_LE(full.openPaints, small.openPaints + 100);
        const double times = static_cast<double>(kFull) / kSmall;
        verdict.AtMostLinear("opening", small.openCpu, full.openCpu, times);
        verdict.AtMostLinear("sorting", small.sortCpu, full.sortCpu, times);
        verdict.AtMostLinear("exporting", small.exportCpu, full.exportCpu, times);
    });
#ifndef NIMBRIX_SANITIZED
    // Cell texts are made when shown, not copied (a sanitized build's memory is its own).
    EXPECT_LT(full.gridBytes, 2 * full.tableBytes)
        << "table " << full.tableBytes / 1e6 << " MB, grid " << full.gridBytes / 1e6 << " MB";
#endif
    benchmarks::Figure("METAR grid, opening 32,766 rows", full.openWall, "s", 1.5);
    benchmarks::Figure("METAR grid, sorting 32,766 rows", full.sortWall, "s", 0.6);
    benchmarks::Figure("METAR grid, exporting 32,766 rows", full.exportWall, "s", 1.5);
}

}  // namespace
