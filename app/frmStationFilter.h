#pragma once
// The station-kind filter dialog: buoy, ship and land station.

#include <QDialog>
#include <array>
#include <cstdint>

#include "platform/Form.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class MessageFilterModel;

class frmStationFilter : public Form<QDialog> {
    Q_OBJECT
public:
    // Creates the dialog object (the mask is read from the settings) without showing it.
    static frmStationFilter& Instance();

    uint8_t GetStationType();

    QGroupBox* Frame1;
    // 0 buoy, 1 ship, 2 land station.
    QCheckBox* chkStation[3]{};
    QPushButton* cmkOK;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    explicit frmStationFilter(MessageFilterModel& model);
    void chkStation_Click(int index);
    // The mask the check boxes show.
    uint8_t ShownMask() const;

    MessageFilterModel& mModel;
};
