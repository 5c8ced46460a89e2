#pragma once
// The user's own download addresses: a list kept in the station database's URLAddress table
// ("Index" = position) and the chosen one's position in the URL setting. The list on screen is
// a working copy; OK stores it in one transaction, so a failure keeps the old rows. An address
// in the field that reads in more than one way shows under it how to write it; typed, it is
// refused.

#include <QDialog>

#include <memory>
#include <string>

#include "platform/Form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class DBUtility;
class LogList;

class frmUrlAddress : public Form<QDialog> {
    Q_OBJECT

public:
    explicit frmUrlAddress(QWidget* parent = nullptr);
    ~frmUrlAddress() override;

    void cmbUrl_Click();
    void cmbUrl_KeyPress();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdOK_Click();

    QGroupBox* Frame1 = nullptr;
    QComboBox* cmbUrl = nullptr;
    QLabel* lblAmbiguous = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOK = nullptr;

private:
    void Form_Load();

    std::unique_ptr<DBUtility> mDatabase;
    std::unique_ptr<LogList> mLog;
    bool mPicked = false;          // the field shows a picked entry, not typed text
    std::string mChosenAtLoad;     // the address URL pointed at when the dialog opened
};
