#pragma once
// The scheduler's settings: eight slot times with their enable boxes and four source
// addresses with user name, password, enable box and decoding box. OK writes every setting
// and closes; the caller then reloads the scheduler and runs the slot check once.
//
// Passwords are shown masked. A stored password shows as "*****" and stays as it is unless
// another text is typed; an emptied box removes it at OK.
//
// An address that reads in more than one way shows under its box how to write it. Typed, it is
// refused at OK; one that keeps the marker of a password put away at the start is kept as it
// is until it is written anew.

#include <QDialog>

#include <array>

#include "platform/Form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSchedulerConfig : public Form<QDialog> {
    Q_OBJECT

public:
    static constexpr const char* kPlaceholder = "*****";

    explicit frmSchedulerConfig(QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdClose_Click();
    void chkSchedEnableAddress_Click(int index);
    void txtAddress_LostFocus(int index);
    void txtAddress_Change(int index);
    // Time boxes: `minute` picks txtMTime, otherwise txtHTime. KeyPress returns false when
    // the key is discarded.
    bool Time_KeyPress(bool minute, int index, int keyAscii);
    void Time_Change(bool minute, int index);
    void Time_LostFocus(bool minute, int index);

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    std::array<QCheckBox*, 8> chkTime{};
    std::array<QLineEdit*, 8> txtHTime{};
    std::array<QLineEdit*, 8> txtMTime{};
    std::array<QCheckBox*, 4> chkSchedEnableAddress{};
    std::array<QLineEdit*, 4> txtAddress{};
    std::array<QLineEdit*, 4> txtUser{};
    std::array<QLineEdit*, 4> txtPassw{};
    std::array<QCheckBox*, 4> chkSchedDecoding{};
    std::array<QLabel*, 4> lblAmbiguous{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void Form_Load();
    QLineEdit* TimeBox(bool minute, int index) const;

    bool mLoading = false;
};
