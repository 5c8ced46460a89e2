#pragma once
// The language dialog: Italian or English. A choice is stored at once; OK applies it to the
// code-table texts and to the captions of every loaded window.

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>

#include "platform/Form.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

class frmLanguage : public Form<QDialog> {
    Q_OBJECT

public:
    explicit frmLanguage(QWidget* parent = nullptr);

    // Stores the language of the clicked option (0 Italian, 1 English) as the pending choice.
    void Option_Click(int index);
    void cmdOK_Click();

    uint8_t LanguageAtOpening() const { return mOpening; }
    uint8_t PendingChoice() const { return mPending; }

    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 2> Option{};
    QPushButton* cmdOK = nullptr;

private:
    void Form_Load();

    uint8_t mOpening = 0;
    uint8_t mPending = 0;
    bool mLoading = false;  // the opening selects the stored language
};
