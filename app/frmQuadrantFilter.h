#pragma once
// The quadrant filter dialog: one check box per quadrant of the globe.

#include <QDialog>
#include <array>
#include <cstdint>

#include "platform/Form.h"

class QCheckBox;
class QLabel;
class QPushButton;
class MessageFilterModel;

class frmQuadrantFilter : public Form<QDialog> {
    Q_OBJECT
public:
    // Creates the dialog object (the mask is read from the settings) without showing it.
    static frmQuadrantFilter& Instance();

    uint8_t GetQudrantFilter();

    // 0 north-east, 1 south-east, 2 south-west, 3 north-west.
    QCheckBox* chkQuadrantCheck[4]{};
    QLabel* lblQuadrant[4]{};
    QPushButton* cmdOK;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    explicit frmQuadrantFilter(MessageFilterModel& model);
    void chkQuadrantCheck_Click(int index);
    // The mask the check boxes show.
    uint8_t ShownMask() const;

    MessageFilterModel& mModel;
};
