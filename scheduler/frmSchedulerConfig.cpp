#include "scheduler/frmSchedulerConfig.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Hooks.h"
#include "core/Language.h"
#include "core/Runtime.h"
#include "core/Settings.h"
#include "scheduler/SchedulerPasswords.h"
#include "transfer/TransferAddress.h"

namespace {

// A stored "0"/"1" as a check state; any other text counts as its leading number.
bool Checked(const std::string& text) { return runtime::LeadingNumber(text) != 0; }

QString Name(const char* stem, int index) { return QString("%1(%2)").arg(stem).arg(index); }

const char* const kAmbiguousCaption = "Not used: this address reads in more than one way. "
                                      "Write / \\ ? # @ of the user name or password as "
                                      "%2F %5C %3F %23 %40, and @ of the path as %40.";

}  // namespace

frmSchedulerConfig::frmSchedulerConfig(QWidget* parent)
    : Form(parent)
{
    setObjectName("frmSchedulerConfig");
    setWindowTitle("Scheduler Config");
    setModal(true);
    BuildControls();
    Form_Load();
}

QLineEdit* frmSchedulerConfig::TimeBox(bool minute, int index) const
{
    return minute ? txtMTime.at(static_cast<size_t>(index)) : txtHTime.at(static_cast<size_t>(index));
}

void frmSchedulerConfig::BuildControls()
{
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    layout->addLayout(left);

    Frame1 = new QGroupBox("Time Scheduling (HH:MM)", this);
    Frame1->setObjectName("Frame1");
    auto* slotGrid = new QGridLayout(Frame1);
    for (int i = 0; i < 8; ++i) {
        const auto n = static_cast<size_t>(i);
        chkTime[n] = new QCheckBox(Frame1);
        chkTime[n]->setObjectName(Name("chkTime", i));
        auto makeTime = [&](const char* stem) {
            auto* box = new QLineEdit(Frame1);
            box->setObjectName(Name(stem, i));
            box->setMaxLength(2);
            box->setFixedWidth(32);
            box->setAlignment(Qt::AlignCenter);
            box->installEventFilter(this);
            return box;
        };
        txtHTime[n] = makeTime("txtHTime");
        txtMTime[n] = makeTime("txtMTime");
        auto* colon = new QLabel(":", Frame1);
        colon->setObjectName(Name("lblColon", i));
        slotGrid->addWidget(chkTime[n], i, 0);
        slotGrid->addWidget(txtHTime[n], i, 1);
        slotGrid->addWidget(colon, i, 2);
        slotGrid->addWidget(txtMTime[n], i, 3);
        connect(txtHTime[n], &QLineEdit::textChanged, this, [this, i] { Time_Change(false, i); });
        connect(txtMTime[n], &QLineEdit::textChanged, this, [this, i] { Time_Change(true, i); });
    }
    slotGrid->setColumnStretch(4, 1);
    left->addWidget(Frame1);

    Frame3 = new QGroupBox(this);
    Frame3->setObjectName("Frame3");
    auto* buttons = new QHBoxLayout(Frame3);
    cmdOK = new QPushButton("OK", Frame3);
    cmdOK->setObjectName("cmdOK");
    cmdClose = new QPushButton("Close", Frame3);
    cmdClose->setObjectName("cmdClose");
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    left->addWidget(Frame3);
    left->addStretch();
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    Frame2 = new QGroupBox("Ftp Connections", this);
    Frame2->setObjectName("Frame2");
    auto* groups = new QGridLayout(Frame2);
    for (int a = 0; a < 4; ++a) {
        const auto n = static_cast<size_t>(a);
        const int row = a * 5;
        chkSchedEnableAddress[n] = new QCheckBox(Frame2);
        chkSchedEnableAddress[n]->setObjectName(Name("chkSchedEnableAddress", a));
        auto* addressLabel = new QLabel(QString("Address %1").arg(a), Frame2);
        addressLabel->setObjectName(Name("lblAddress", a));
        auto* head = new QHBoxLayout;
        head->addWidget(chkSchedEnableAddress[n]);
        head->addWidget(addressLabel);
        head->addStretch();
        groups->addLayout(head, row, 0, 1, 3);
        txtAddress[n] = new QLineEdit(Frame2);
        txtAddress[n]->setObjectName(Name("txtAddress", a));
        txtAddress[n]->setMinimumWidth(360);
        txtAddress[n]->installEventFilter(this);
        groups->addWidget(txtAddress[n], row + 1, 0, 1, 3);
        auto* userLabel = new QLabel(QString("Username %1").arg(a), Frame2);
        userLabel->setObjectName(Name("lblUser", a));
        auto* passwordLabel = new QLabel(QString("Password %1").arg(a), Frame2);
        passwordLabel->setObjectName(Name("lblPassw", a));
        groups->addWidget(userLabel, row + 2, 0);
        groups->addWidget(passwordLabel, row + 2, 1);
        txtUser[n] = new QLineEdit(Frame2);
        txtUser[n]->setObjectName(Name("txtUser", a));
        txtPassw[n] = new QLineEdit(Frame2);
        txtPassw[n]->setObjectName(Name("txtPassw", a));
        txtPassw[n]->setEchoMode(QLineEdit::Password);
        chkSchedDecoding[n] = new QCheckBox(Frame2);
        chkSchedDecoding[n]->setObjectName(Name("chkSchedDecoding", a));
        auto* decodingLabel = new QLabel("Decoding", Frame2);
        decodingLabel->setObjectName(Name("lblDecoding", a));
        auto* decoding = new QHBoxLayout;
        decoding->addWidget(chkSchedDecoding[n]);
        decoding->addWidget(decodingLabel);
        decoding->addStretch();
        groups->addWidget(txtUser[n], row + 3, 0);
        groups->addWidget(txtPassw[n], row + 3, 1);
        groups->addLayout(decoding, row + 3, 2);
        lblAmbiguous[n] = new QLabel(kAmbiguousCaption, Frame2);
        lblAmbiguous[n]->setObjectName(Name("lblAmbiguous", a));
        lblAmbiguous[n]->setWordWrap(true);
        lblAmbiguous[n]->setVisible(false);
        groups->addWidget(lblAmbiguous[n], row + 4, 0, 1, 3);
        connect(chkSchedEnableAddress[n], &QCheckBox::toggled, this,
                [this, a] { chkSchedEnableAddress_Click(a); });
        connect(txtAddress[n], &QLineEdit::textChanged, this, [this, a] { txtAddress_Change(a); });
    }
    layout->addWidget(Frame2);
}

void frmSchedulerConfig::Form_Load()
{
    LoadForm();
    // The language file does not caption buttons.
    cmdClose->setText(QString::fromStdString(Say("Chiudi", "Close")));
    mLoading = true;
    for (int i = 0; i < 8; ++i) {
        const std::string hour = Settings::Text(SettingKey::TimeSched, i);
        txtHTime[static_cast<size_t>(i)]->setText(QString::fromStdString(hour.substr(0, 2)));
        const std::string minute = Settings::Text(SettingKey::TimeSched, i);
        txtMTime[static_cast<size_t>(i)]->setText(
            QString::fromStdString(minute.substr(minute.size() < 2 ? 0 : minute.size() - 2)));
    }
    for (int i = 0; i < 8; ++i)
        chkTime[static_cast<size_t>(i)]->setChecked(
            Checked(Settings::Text(SettingKey::EnableSched, i)));
    SchedulerPasswords& passwords = SchedulerPasswords::Instance();
    for (int a = 0; a < 4; ++a) {
        const auto n = static_cast<size_t>(a);
        txtAddress[n]->setText(QString::fromStdString(Settings::Text(SettingKey::AddressSched, a)));
        // A password that is stored but cannot be read now also shows as stored: OK keeps it.
        const std::optional<std::string> password = passwords.Read(SettingKey::PasswAddress, a);
        if (!password || !password->empty())
            txtPassw[n]->setText(kPlaceholder);
        txtUser[n]->setText(QString::fromStdString(Settings::Text(SettingKey::UserAddress, a)));
        chkSchedDecoding[n]->setChecked(Checked(Settings::Text(SettingKey::EnableDecoding, a)));
        chkSchedEnableAddress[n]->setChecked(true);
        chkSchedEnableAddress[n]->setChecked(Checked(Settings::Text(SettingKey::EnableAddress, a)));
        chkSchedEnableAddress_Click(a);
    }
    mLoading = false;
    if (passwords.TakeUnavailableNotice())
        hooks::Messages().Show(
            Italian() ? "Il portachiavi del desktop non è disponibile: le password nuove restano in "
                        "memoria fino alla chiusura del programma e non vengono salvate."
                      : "The desktop keyring is not available: new passwords are kept in memory "
                        "until the program ends and are not saved.",
            MsgBoxStyle::Information);
}

void frmSchedulerConfig::chkSchedEnableAddress_Click(int index)
{
    const auto n = static_cast<size_t>(index);
    const bool enabled = chkSchedEnableAddress[n]->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{chkSchedDecoding[n], txtAddress[n], txtPassw[n], txtUser[n]})
        control->setEnabled(enabled);
}

void frmSchedulerConfig::txtAddress_Change(int index)
{
    const auto n = static_cast<size_t>(index);
    lblAmbiguous[n]->setVisible(
        transferaddress::ReadStoredAddress(txtAddress[n]->text().toStdString()).Refused());
}

void frmSchedulerConfig::txtAddress_LostFocus(int index)
{
    const QString text = txtAddress[static_cast<size_t>(index)]->text();
    const bool known = text.startsWith("ftp://") || text.startsWith("http://") ||
                       text.startsWith("ftps://") || text.startsWith("https://") ||
                       text.startsWith('/') || (text.size() >= 2 && text[1] == ':');
    if (known)
        return;
    hooks::Messages().Show(Italian() ? "Indirizzo non valido [ftp:// or http:// or <disk>:\\]"
                                     : "Invalid Address [ftp:// or http:// or <disk>:\\]",
                           MsgBoxStyle::Information);
}

bool frmSchedulerConfig::Time_KeyPress(bool minute, int index, int keyAscii)
{
    const bool passes = (keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8;
    if (!passes)
        return false;
    QLineEdit* box = TimeBox(minute, index);
    if (box->text().size() == 2)
        box->clear();
    return true;
}

void frmSchedulerConfig::Time_Change(bool minute, int index)
{
    QLineEdit* box = TimeBox(minute, index);
    const QString text = box->text();
    const double value = runtime::LeadingNumber(text.toStdString());
    if (value > (minute ? 59 : 23) || value < 0) {
        box->clear();
        return;
    }
    if (text.size() != 2 || mLoading)
        return;
    if (!minute)
        txtMTime[static_cast<size_t>(index)]->setFocus();
    else if (index <= 3)
        txtHTime[static_cast<size_t>(index + 1)]->setFocus();
}

void frmSchedulerConfig::Time_LostFocus(bool minute, int index)
{
    QLineEdit* box = TimeBox(minute, index);
    if (box->text().size() == 1)
        box->setText("0" + box->text());
}

bool frmSchedulerConfig::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 8; ++i) {
        for (bool minute : {false, true}) {
            if (watched != TimeBox(minute, i))
                continue;
            if (event->type() == QEvent::KeyPress) {
                auto* key = static_cast<QKeyEvent*>(event);
                // Focus keys and shortcuts keep their work; typed characters are filtered.
                if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                    key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                    key->key() == Qt::Key_Escape)
                    return false;
                const int ascii = key->key() == Qt::Key_Backspace
                                      ? 8
                                      : (key->text().size() == 1 ? key->text().at(0).unicode() : 0);
                return !Time_KeyPress(minute, i, ascii);
            }
            if (event->type() == QEvent::FocusOut)
                Time_LostFocus(minute, i);
            return false;
        }
    }
    for (int a = 0; a < 4; ++a)
        if (watched == txtAddress[static_cast<size_t>(a)] && event->type() == QEvent::FocusOut)
            txtAddress_LostFocus(a);
    return QDialog::eventFilter(watched, event);
}

void frmSchedulerConfig::cmdOK_Click()
{
    // An address that reads in more than one way is kept nowhere: the dialog stays open. One
    // whose password was put away at the start stays as it is.
    for (int a = 0; a < 4; ++a) {
        QLineEdit* address = txtAddress[static_cast<size_t>(a)];
        const std::string typed = address->text().toStdString();
        const bool kept = transferaddress::HasAmbiguousMarker(typed) &&
                          typed == Settings::Text(SettingKey::AddressSched, a);
        const transferaddress::StoredAddress read = transferaddress::ReadStoredAddress(typed);
        if (read.Refused() && !kept) {
            hooks::Messages().Show(read.Refusal(), MsgBoxStyle::Exclamation);
            address->setFocus();
            return;
        }
    }
    for (int i = 0; i < 8; ++i) {
        const auto n = static_cast<size_t>(i);
        const QString hour = txtHTime[n]->text();
        const QString minute = txtMTime[n]->text();
        if (hour.size() == 2 && minute.size() == 2) {
            Settings::Store(SettingKey::TimeSched, i, (hour + "." + minute).toStdString());
        } else {
            Settings::Store(SettingKey::TimeSched, i, "");
            chkTime[n]->setChecked(false);
        }
    }
    for (int i = 0; i < 8; ++i)
        Settings::Store(SettingKey::EnableSched, i,
                        chkTime[static_cast<size_t>(i)]->isChecked() ? "1" : "0");
    SchedulerPasswords& passwords = SchedulerPasswords::Instance();
    for (int a = 0; a < 4; ++a) {
        // A password written into the address goes to the keyring; the field shows the marker.
        // Without a keyring an address stored that way stays so, or its password would be lost
        // when the program ends; one typed anew is kept in memory only.
        const std::string typed = txtAddress[static_cast<size_t>(a)]->text().toStdString();
        std::string address = passwords.ProtectAddress(typed);
        if (!passwords.KeyringAvailable() && typed == Settings::Text(SettingKey::AddressSched, a))
            address = typed;
        txtAddress[static_cast<size_t>(a)]->setText(QString::fromStdString(address));
        Settings::Store(SettingKey::AddressSched, a, address);
    }
    for (int a = 0; a < 4; ++a) {
        const QString typed = txtPassw[static_cast<size_t>(a)]->text();
        if (typed != kPlaceholder)
            passwords.Write(SettingKey::PasswAddress, a, typed.toStdString());
    }
    for (int a = 0; a < 4; ++a)
        Settings::Store(SettingKey::UserAddress, a,
                        txtUser[static_cast<size_t>(a)]->text().toStdString());
    for (int a = 0; a < 4; ++a)
        Settings::Store(SettingKey::EnableDecoding, a,
                        chkSchedDecoding[static_cast<size_t>(a)]->isChecked() ? "1" : "0");
    for (int a = 0; a < 4; ++a)
        Settings::Store(SettingKey::EnableAddress, a,
                        chkSchedEnableAddress[static_cast<size_t>(a)]->isChecked() ? "1" : "0");
    UnloadForm();
    accept();
}

void frmSchedulerConfig::cmdClose_Click()
{
    UnloadForm();
    reject();
}
