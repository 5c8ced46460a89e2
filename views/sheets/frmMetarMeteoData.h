#pragma once
// The METAR/TAF sheet: one row of the METAR/SPECI/TAF table. Tab 0 the METAR or SPECI, tab 1
// the TAF's main part, tab 2 one change part of a TAF at a time, tab 3 the remarks values,
// tab 4 the report text.

#include <cstdint>

#include "views/sheets/SheetFrame.h"

class QCheckBox;
class OldOptionGroup;
struct MetarRecord;

class frmMetarMeteoData : public SheetFrame {
    Q_OBJECT

public:
    // The one sheet; created on first use.
    static frmMetarMeteoData& Instance();

    // Opens the sheet when it is closed and shows row `index` (0-based).
    void ShowMetarDataRecord(int16_t index) { ShowRecord(index); }

    // The part whose cloud layers the layer buttons show; 0 the main part.
    int16_t CurrentSection = 0;

    QCheckBox* chkAO1 = nullptr;
    QCheckBox* chkAO2 = nullptr;
    QCheckBox* chkCOR = nullptr;
    QCheckBox* chkAMD = nullptr;
    QCheckBox* chktAO1 = nullptr;
    QCheckBox* chktAO2 = nullptr;
    QCheckBox* chktCOR = nullptr;
    QCheckBox* chktAMD = nullptr;
    OldOptionGroup* CloudOption = nullptr;
    OldOptionGroup* tCloudOption = nullptr;
    OldOptionGroup* sCloudOption = nullptr;
    OldOptionGroup* optSectionTime = nullptr;

    void tabDatiMeteo_Click(int previousTab);
    void optSectionTime_Click(int index);
    void CloudOption_Click(int index);
    void tCloudOption_Click(int index);
    void sCloudOption_Click(int index);

protected:
    QString EntryText(int row) const override;
    void ShowCurrentRecord() override;
    std::array<const char*, 5> TabCaptions(bool english) const override;

private:
    frmMetarMeteoData();
    void BuildMetarTab();
    void BuildTafTab();
    void BuildSectionTab();
    void BuildRemarkTab();
    QWidget* BuildFlags(const QString& name, const char* prefix, QCheckBox** ao1, QCheckBox** ao2,
                        QCheckBox** cor, QCheckBox** amd);
    QWidget* BuildClouds(const QString& name, const char* prefix, const char* labels[4],
                         OldOptionGroup** buttons);

    void FillStationHeader(const MetarRecord& row);
    void FillMetarTab();
    void FillTafTab();
    void FillRemarkTab();
    void FillTafSectionButtons();
    // Layer 0 of part `part` into the family's boxes, button 0 selected, buttons enabled by
    // the part's layer count.
    void FillClouds(OldOptionGroup* buttons, const char* prefix, int part);
    void ShowLayer(const char* prefix, int layer);
};
