/*
 * Binds the shared grid view to the Synop result table.
 */
#include "views/grids/frmSynopGlobalView.h"

frmSynopGlobalView::frmSynopGlobalView() : GlobalView(results::TableKind::Synop) {}
