#pragma once
// The SYNOP grid: every row of the SYNOP result table.

#include "views/grids/GlobalView.h"
#include "views/grids/GridCells.h"

class frmSynopGlobalView : public GlobalView {
    Q_OBJECT

public:
    frmSynopGlobalView();

    // Cells 1 to 77 of table row `index`.
    static void FillSynopDataString(int index, gridcells::CellArray& synopData)
    {
        gridcells::FillSynopDataString(index, synopData);
    }
};
