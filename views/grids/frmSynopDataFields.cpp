/*
 * Binds the shared column chooser to the Synop result table.
 */
#include "views/grids/frmSynopDataFields.h"

frmSynopDataFields::frmSynopDataFields(QWidget* parent)
    : DataFieldsChooser(results::TableKind::Synop, parent)
{
}
