#pragma once
// The column chooser of the METAR/TAF grid (setting MetarDataFields).

#include "views/grids/DataFieldsChooser.h"

class frmMetarDataFields : public DataFieldsChooser {
    Q_OBJECT

public:
    explicit frmMetarDataFields(QWidget* parent = nullptr);
};
