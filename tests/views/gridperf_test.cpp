// Speed and memory of the METAR/TAF grid over a full table decoded from the corpus: opening,
// sorting and exporting, and the memory the open grid adds to the table's own. The figures are
// printed; the checks allow three times the aimed-for figures so that a loaded machine does not
// fail them, while a grid that copies every cell or repaints per row still does.

#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "support/grid_fixture.h"
#include "views/grids/GridExporter.h"
#include "views/grids/GridTableModel.h"
#include "support/Sanitized.h"

namespace {

using results::TableKind;

// Resident memory of the process in bytes.
double ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * 4096.0;
}

class GridPerformanceTest : public gridtest::GridCorpus {};

TEST_F(GridPerformanceTest, FullMetarTable)
{
    SKIP_WHEN_SANITIZED();
    const double before = ResidentBytes();
    Decode({"metar", "taf"}, 70, 32766);
    const int rows = results::MetarRowCount();
    ASSERT_GE(rows, 32766);
    const double table = ResidentBytes() - before;

    QElapsedTimer timer;
    timer.start();
    GlobalView* grid = GlobalView::Open(TableKind::Metar);
    QApplication::processEvents();
    const double openSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    ASSERT_EQ(grid->Model().rowCount(), rows);
    const double gridBytes = ResidentBytes() - before - table;

    timer.restart();
    grid->lstGlobal_ColumnClick(grid->Model().ColumnOfCaption("Wind Dir/Speed"));
    QApplication::processEvents();
    const double sortSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;

    timer.restart();
    const GridExporter::Outcome outcome = GridExporter::WriteCsv(grid->Model(), (Dir() / "full.csv").string());
    const double exportSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    ASSERT_TRUE(outcome.saved) << outcome.error;

    std::printf("rows %d: open %.3f s, sort %.3f s, export %.3f s; table %.1f MB, grid %.1f MB\n", rows,
                openSeconds, sortSeconds, exportSeconds, table / 1e6, gridBytes / 1e6);
    EXPECT_LT(openSeconds, 1.5);
    EXPECT_LT(sortSeconds, 0.6);
    EXPECT_LT(exportSeconds, 1.5);
    EXPECT_LT(gridBytes, 2 * table);
}

}  // namespace
