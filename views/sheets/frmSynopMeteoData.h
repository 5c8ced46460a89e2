#pragma once
// The SYNOP sheet: one row of the SYNOP table (land, ship or buoy). Tab 0 section 1 with the
// weather symbol, tab 1 the "222" sea observations, tab 2 the "333" and "555" climatological
// data with the individual cloud layers, tab 4 the report text.

#include <cstdint>

#include "views/sheets/SheetFrame.h"

class OldOptionGroup;
struct SynopRecord;

class frmSynopMeteoData : public SheetFrame {
    Q_OBJECT

public:
    // The one sheet; created on first use.
    static frmSynopMeteoData& Instance();

    // Opens the sheet when it is closed and shows row `index` (0-based).
    void ShowSynopDataRecord(int16_t index) { ShowRecord(index); }

    QLabel* lblDewpoint = nullptr;
    QLineEdit* txtWeatherSymb = nullptr;
    OldOptionGroup* optLayer = nullptr;

    void optLayer_Click(int index);

protected:
    QString EntryText(int row) const override;
    void ShowCurrentRecord() override;
    std::array<const char*, 5> TabCaptions(bool english) const override;
    void LoadExtra() override;

private:
    frmSynopMeteoData();
    void BuildMeteoDataTab();
    void BuildSeaTab();
    void BuildClimatologicalTab();

    void ClearAllFields();
    void FillLandStationHeader(const SynopRecord& row);
    void FillShipStationHeader(const SynopRecord& row);
    void FillMeteoDataTab(const SynopRecord& row);
    void FillSeaObservationsTab(const SynopRecord& row);
    void FillClimatologicalTab(const SynopRecord& row);
    void SetLayerBoxes(const SynopRecord& row, int layer);
};
