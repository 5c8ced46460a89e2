/*
 * Binds the shared grid view to the Metar result table.
 */
#include "views/grids/frmMetarGlobalView.h"

frmMetarGlobalView::frmMetarGlobalView() : GlobalView(results::TableKind::Metar) {}
