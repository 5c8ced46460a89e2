#pragma once
// The column chooser of the SYNOP grid (setting SynopDataFields).

#include "views/grids/DataFieldsChooser.h"

class frmSynopDataFields : public DataFieldsChooser {
    Q_OBJECT

public:
    explicit frmSynopDataFields(QWidget* parent = nullptr);
};
