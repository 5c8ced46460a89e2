#pragma once
// The SYNOP map: the rows of the SYNOP table on one of the five maps, markers coloured by
// station kind, one element of each report on its label, and the code-table text and weather
// symbol of a coded label under the pointer.

#include <string>

#include "maps/CodeDescriptions.h"
#include "maps/frmMapBase.h"

class frmSynopMap : public frmMapBase {
    Q_OBJECT

public:
    // The one SYNOP map window, created on first use and kept.
    static frmSynopMap& Instance();
    frmSynopMap();

    bool EnableDescription() const { return mDescriptions.Enabled(); }
    void SetEnableDescription(bool enabled);
    const CodeDescriptions& Descriptions() const { return mDescriptions; }

    QLabel* lblSymbol = nullptr;
    QAction* mPrint = nullptr;
    // Saves the window's picture as "TEST.BMP" in the current folder (the item stays hidden).
    void mPrint_Click();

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
    void BeforeRows() override;
    QColor DescribeHover(int row, const QString& caption) override;
    void ClearDescription() override;
    void OnUnload() override;

private:
    void ShowWeatherSymbol(int code);

    QColor mShipColor;
    QColor mBuoyColor;
    CodeDescriptions mDescriptions;
    std::string mLastHoverCaption = "-1";
};
