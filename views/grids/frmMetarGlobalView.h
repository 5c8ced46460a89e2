#pragma once
// The METAR/TAF grid: every row of the METAR/SPECI/TAF result table.

#include "views/grids/GlobalView.h"
#include "views/grids/GridCells.h"

class frmMetarGlobalView : public GlobalView {
    Q_OBJECT

public:
    frmMetarGlobalView();

    // Cells 1 to 39 of table row `index`.
    static void FillMetarDataString(int index, gridcells::CellArray& metarData)
    {
        gridcells::FillMetarDataString(index, metarData);
    }
};
