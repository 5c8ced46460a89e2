#pragma once
// The METAR map: the rows of the METAR/SPECI/TAF table on one of the five maps, with one
// element of each report on its label.

#include "maps/frmMapBase.h"

class frmMetarMap : public frmMapBase {
    Q_OBJECT

public:
    // The one METAR map window, created on first use and kept.
    static frmMetarMap& Instance();
    frmMetarMap();

protected:
    int RowCount() const override;
    StationRecord Station(int row) const override;
    int PositionFlag(int row) const override;
    std::optional<QColor> MarkerColor(int flag) const override;
    bool HasElement(int code) const override;
    std::optional<std::string> ElementText(int code, int row) const override;
    void OpenSheet(int row) override;
    void BuildElementMenu() override;
    void BuildFieldNames() override;
    void ReadColours() override;
};
