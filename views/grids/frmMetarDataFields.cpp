/*
 * Binds the shared column chooser to the Metar result table.
 */
#include "views/grids/frmMetarDataFields.h"

frmMetarDataFields::frmMetarDataFields(QWidget* parent)
    : DataFieldsChooser(results::TableKind::Metar, parent)
{
}
