#include "app/frmUrlAddress.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DBUtility.h"
#include "core/Hooks.h"
#include "core/LogList.h"
#include "core/Runtime.h"
#include "core/Settings.h"
#include "scheduler/SchedulerPasswords.h"
#include "transfer/TransferAddress.h"

frmUrlAddress::frmUrlAddress(QWidget* parent)
    : Form(parent), mDatabase(std::make_unique<DBUtility>()), mLog(std::make_unique<LogList>())
{
    setObjectName("frmUrlAddress");
    setWindowTitle("URL Addresses");
    setModal(true);
    mDatabase->ConnectDatabase(DBUtility::DefaultDatabasePath());

    auto* layout = new QVBoxLayout(this);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* grid = new QGridLayout(Frame1);
    cmbUrl = new QComboBox(Frame1);
    cmbUrl->setObjectName("cmbUrl");
    cmbUrl->setEditable(true);
    cmbUrl->setInsertPolicy(QComboBox::NoInsert);
    cmbUrl->setMinimumWidth(480);
    grid->addWidget(cmbUrl, 0, 0, 1, 2);
    cmdAdd = new QPushButton("Add URL", Frame1);
    cmdAdd->setObjectName("cmdAdd");
    cmdDelete = new QPushButton("Delete URL", Frame1);
    cmdDelete->setObjectName("cmdDelete");
    grid->addWidget(cmdAdd, 1, 0);
    grid->addWidget(cmdDelete, 1, 1);
    lblAmbiguous = new QLabel("Not used: this address reads in more than one way. "
                              "Write / \\ ? # @ of the user name or password as "
                              "%2F %5C %3F %23 %40, and @ of the path as %40.",
                              Frame1);
    lblAmbiguous->setObjectName("lblAmbiguous");
    lblAmbiguous->setWordWrap(true);
    lblAmbiguous->setVisible(false);
    grid->addWidget(lblAmbiguous, 2, 0, 1, 2);
    layout->addWidget(Frame1);
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);

    connect(cmbUrl, &QComboBox::activated, this, [this] { cmbUrl_Click(); });
    connect(cmbUrl, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        lblAmbiguous->setVisible(transferaddress::ReadStoredAddress(text.toStdString()).Refused());
    });
    connect(cmbUrl->lineEdit(), &QLineEdit::textEdited, this, [this] { cmbUrl_KeyPress(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    Form_Load();
}

frmUrlAddress::~frmUrlAddress() = default;

void frmUrlAddress::Form_Load()
{
    LoadForm();
    Recordset rows;
    mDatabase->OpenRecord("Select * from URLAddress order by \"Index\"", rows);
    SchedulerPasswords& passwords = SchedulerPasswords::Instance();
    for (; !rows.EndOfFile(); mDatabase->MoveNextRecord(rows)) {
        const std::string url = rows.Field("Url").ToText();
        if (runtime::Trim(url).empty())
            continue;
        // Without a keyring the row stays as stored: the marker would be saved in its place
        // and the password lost when the program ends.
        const std::string kept = passwords.ProtectAddress(url);
        cmbUrl->addItem(QString::fromStdString(passwords.KeyringAvailable() ? kept : url));
    }
    cmbUrl->setCurrentIndex(-1);
    cmbUrl->setEditText("");
    const int64_t chosen = Settings::Whole(SettingKey::URL, -1, INT32_MAX);
    if (chosen >= 0 && chosen < cmbUrl->count()) {
        cmbUrl->setCurrentIndex(static_cast<int>(chosen));
        mChosenAtLoad = cmbUrl->itemText(static_cast<int>(chosen)).toStdString();
        cmbUrl_Click();
    } else if (chosen >= cmbUrl->count()) {
        mLog->Log("URL: " + std::to_string(chosen) + " is past the end of the list");
    }
    cmdAdd->setEnabled(false);
    if (!mPicked)
        cmdDelete->setEnabled(false);
}

void frmUrlAddress::cmbUrl_Click()
{
    mPicked = cmbUrl->currentIndex() >= 0;
    cmdAdd->setEnabled(false);
    cmdDelete->setEnabled(mPicked);
}

void frmUrlAddress::cmbUrl_KeyPress()
{
    mPicked = false;
    cmdAdd->setEnabled(true);
    cmdDelete->setEnabled(false);
}

void frmUrlAddress::cmdAdd_Click()
{
    if (!mPicked) {
        const std::string field = cmbUrl->currentText().toStdString();
        const transferaddress::StoredAddress read = transferaddress::ReadStoredAddress(field);
        if (read.Refused()) {
            hooks::Messages().Show(read.Refusal(), MsgBoxStyle::Exclamation);
            return;
        }
        // A typed password goes to the keyring at once; the list shows the marker.
        const QString typed = QString::fromStdString(SchedulerPasswords::Instance().ProtectAddress(field));
        const int current = cmbUrl->currentIndex();
        cmbUrl->addItem(typed);
        // The new entry is not picked: the field keeps the typed text.
        cmbUrl->setCurrentIndex(current);
        cmbUrl->setEditText(typed);
    }
    cmdAdd->setEnabled(false);
}

void frmUrlAddress::cmdDelete_Click()
{
    if (mPicked && cmbUrl->currentIndex() >= 0) {
        cmbUrl->removeItem(cmbUrl->currentIndex());
        mPicked = false;
    }
    cmdDelete->setEnabled(false);
    if (cmbUrl->count() > 0) {
        cmbUrl->setCurrentIndex(0);
        cmbUrl_Click();
    }
}

void frmUrlAddress::cmdOK_Click()
{
    const std::string field = cmbUrl->currentText().toStdString();
    bool stored = mDatabase->BeginTrans();
    stored = stored && mDatabase->Query("Delete from URLAddress") == 0;
    for (int i = 0; stored && i < cmbUrl->count(); ++i)
        stored = mDatabase->Query("INSERT INTO URLAddress (\"Index\", Url) VALUES (?, ?)",
                                  {i, cmbUrl->itemText(i).toStdString()}) == 0;
    stored = stored && mDatabase->CommitTrans();
    if (!stored) {
        mDatabase->Rollback();
        const std::string why = mDatabase->LastError();
        mLog->Log("URL list not stored: " + why);
        hooks::Messages().Show("URL list not stored: " + why, MsgBoxStyle::Exclamation);
        return;
    }
    // The field's address when listed, else the address chosen before when still listed;
    // the last equal entry wins.
    int position = -1;
    for (int i = 0; i < cmbUrl->count(); ++i)
        if (cmbUrl->itemText(i).toStdString() == field)
            position = i;
    if (position < 0 && !mChosenAtLoad.empty())
        for (int i = 0; i < cmbUrl->count(); ++i)
            if (cmbUrl->itemText(i).toStdString() == mChosenAtLoad)
                position = i;
    Settings::Store(SettingKey::URL, std::to_string(position));
    mLog->Log("URL: " + transferaddress::Redacted(field));
    accept();
}
