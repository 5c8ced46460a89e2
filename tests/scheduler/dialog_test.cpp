// The scheduler dialog: typing rules of the time boxes, what OK writes, passwords shown
// masked and kept unless replaced, the address test; the URL address dialog's keyring side.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/frmUrlAddress.h"
#include "core/DBUtility.h"
#include "core/GenericUtility.h"
#include "core/TextUtility.h"
#include "scheduler/MemoryPasswordStore.h"
#include "scheduler/SchedulerPasswords.h"
#include "scheduler/frmSchedulerConfig.h"
#include "support/KeyringMarker.h"
#include "support/LogText.h"
#include "support/TestFiles.h"
#include "support/qt/WindowTest.h"
#include "transfer/TransferAddress.h"

namespace {

using testsupport::StoreSetting;

// The address a stored text is used as, the keyring's password in place; "" when it is
// refused.
std::string Revealed(SchedulerPasswords& passwords, const std::string& stored)
{
    const auto address =
        transferaddress::ReadStoredAddress(stored).Usable([](const std::string&) {});
    return address ? passwords.RevealAddress(*address) : std::string();
}

class Dialog : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        TextUtility::Instance().SetLanguage(1);
        auto owned = std::make_unique<MemoryPasswordStore>();
        keyring = owned.get();
        SchedulerPasswords::UseStore(std::move(owned));
    }
    void TearDown() override
    {
        SchedulerPasswords::UseStore(nullptr);
        WindowTest::TearDown();
    }
    std::unique_ptr<frmSchedulerConfig> Open()
    {
        auto dialog = std::make_unique<frmSchedulerConfig>();
        dialog->show();
        return dialog;
    }
    std::string Stored(const std::string& key) { return settings.GetParameter(key); }

    MemoryPasswordStore* keyring = nullptr;
    GenericUtility settings;
};

TEST_F(Dialog, TimeBoxesTakeDigitsAndMoveTheFocusAlong)
{
    auto dialog = Open();
    QTest::keyClicks(dialog->txtHTime[0], "1x2");
    EXPECT_EQ(dialog->txtHTime[0]->text(), "12");
    EXPECT_EQ(dialog->focusWidget(), dialog->txtMTime[0]);
    QTest::keyClicks(dialog->txtMTime[0], "30");
    EXPECT_EQ(dialog->focusWidget(), dialog->txtHTime[1]);

    // Minute boxes of rows 4 to 7 move nothing.
    dialog->txtMTime[5]->setFocus();
    QTest::keyClicks(dialog->txtMTime[5], "45");
    EXPECT_EQ(dialog->focusWidget(), dialog->txtMTime[5]);

    struct Case {
        bool minute;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{false, "25", ""}, {false, "23", "23"}, {true, "60", ""}, {true, "59", "59"},
                          {false, "123", "3"}, {true, "a-5", "5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* box = c.minute ? dialog->txtMTime[6] : dialog->txtHTime[6];
        box->clear();
        QTest::keyClicks(box, c.typed);
        EXPECT_EQ(box->text().toStdString(), c.shown);
    }

    // One digit becomes two when the box loses the focus.
    dialog->txtHTime[2]->setFocus();
    QTest::keyClicks(dialog->txtHTime[2], "7");
    dialog->Time_LostFocus(false, 2);
    EXPECT_EQ(dialog->txtHTime[2]->text(), "07");
}

TEST_F(Dialog, LoadShowsTheSettingsAndOkWritesThem)
{
    StoreSetting(SettingKey::TimeSched, 0, "06.15");
    StoreSetting(SettingKey::EnableSched, 0, "1");
    StoreSetting(SettingKey::TimeSched, 1, "27.99");  // out of range: emptied at load
    StoreSetting(SettingKey::AddressSched, 2, "/data/in");
    StoreSetting(SettingKey::EnableAddress, 2, "1");
    StoreSetting(SettingKey::EnableDecoding, 2, "1");
    auto dialog = Open();
    EXPECT_EQ(dialog->txtHTime[0]->text(), "06");
    EXPECT_EQ(dialog->txtMTime[0]->text(), "15");
    EXPECT_TRUE(dialog->chkTime[0]->isChecked());
    EXPECT_EQ(dialog->txtHTime[1]->text(), "");
    EXPECT_TRUE(dialog->txtAddress[2]->isEnabled());
    EXPECT_FALSE(dialog->txtAddress[1]->isEnabled()) << "a group whose box is off is greyed";

    dialog->txtHTime[3]->setText("09");  // an hour only
    dialog->chkTime[3]->setChecked(true);
    dialog->chkSchedEnableAddress[2]->setChecked(false);
    EXPECT_FALSE(dialog->txtAddress[2]->isEnabled());
    dialog->txtUser[2]->setText("someone");
    dialog->cmdOK_Click();

    EXPECT_EQ(Stored("TimeSched0"), "06.15");
    EXPECT_EQ(Stored("EnableSched0"), "1");
    EXPECT_EQ(Stored("TimeSched3"), "");
    EXPECT_EQ(Stored("EnableSched3"), "0");
    EXPECT_FALSE(dialog->chkTime[3]->isChecked());
    EXPECT_EQ(Stored("AddressSched2"), "/data/in");
    EXPECT_EQ(Stored("EnableAddress2"), "0");
    EXPECT_EQ(Stored("UserAddress2"), "someone");
    EXPECT_EQ(Stored("EnableDecoding2"), "1");
}

TEST_F(Dialog, PasswordsShowMaskedAndStayUntilReplacedOrEmptied)
{
    for (int a = 0; a < 4; ++a) {
        StoreSetting(SettingKey::AddressSched, a, "ftp://host/" + std::to_string(a));
        ASSERT_TRUE(SchedulerPasswords::Instance().Write(SettingKey::PasswAddress, a,
                                                         "old" + std::to_string(a)));
    }
    auto dialog = Open();
    for (QLineEdit* box : dialog->txtPassw) {
        EXPECT_EQ(box->text(), frmSchedulerConfig::kPlaceholder);
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    }
    dialog->txtPassw[1]->setText("new1");
    dialog->txtPassw[2]->clear();
    dialog->txtAddress[3]->clear();  // the password stays with the cleared address
    dialog->cmdOK_Click();

    const std::pair<int, std::optional<std::string>> expected[] = {
        {0, "old0"}, {1, "new1"}, {2, ""}, {3, "old3"}};
    for (const auto& [a, password] : expected) {
        SCOPED_TRACE(a);
        EXPECT_EQ(SchedulerPasswords::Instance().Read(SettingKey::PasswAddress, a), password);
    }
    EXPECT_EQ(Stored("PasswAddress0"), "@keyring");
    EXPECT_EQ(Stored("PasswAddress2"), "");
}

// Without a keyring an address stored with its password keeps it through OK; one typed anew
// still never reaches the file in clear.
TEST_F(Dialog, WithoutAKeyringStoredAddressesKeepTheirPasswords)
{
    keyring->Available = false;
    StoreSetting(SettingKey::AddressSched, 0, "ftp://bob:old-pw@files.test/pub/");
    auto dialog = Open();
    dialog->txtAddress[1]->setText("ftp://ann:new-pw@files.test/in/");
    dialog->cmdOK_Click();
    EXPECT_EQ(Stored("AddressSched0"), "ftp://bob:old-pw@files.test/pub/");
    EXPECT_EQ(testsupport::WithMarkerIdHidden(Stored("AddressSched1")), "ftp://ann:@keyring-<id>@files.test/in/");
    EXPECT_EQ(Revealed(SchedulerPasswords::Instance(), Stored("AddressSched1")),
              "ftp://ann:new-pw@files.test/in/");
}

// Without a keyring, OK with no password typed asks nothing of it: no log line at the first OK,
// no message box at the next opening. A password typed is told of, once each way.
TEST_F(Dialog, WithoutAKeyringOnlyATypedPasswordIsToldOf)
{
    keyring->Available = false;
    StoreSetting(SettingKey::AddressSched, 0, "ftp://files.test/pub/");
    DiagnosticList().Clear();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto dialog = Open();
        dialog->txtUser[0]->setText("ann");
        dialog->cmdOK_Click();
        EXPECT_TRUE(messages.messages.empty());
        EXPECT_TRUE(testlog::Texts().empty()) << testlog::Whole();
    }
    EXPECT_EQ(Stored("PasswAddress0"), "");
    EXPECT_EQ(Stored("PasswAddress1"), "");

    {
        auto dialog = Open();
        dialog->txtPassw[1]->setText("typed-pw");
        dialog->cmdOK_Click();
    }
    EXPECT_EQ(testlog::LinesWith("keyring").size(), 1u) << testlog::Whole();
    EXPECT_TRUE(messages.messages.empty());
    Open();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find("keyring"), std::string::npos);
    Open();
    EXPECT_EQ(messages.messages.size(), 1u) << "told once";
}

// The language file captions no button: the dialog sets Close in the language in force.
TEST_F(Dialog, TheButtonsFollowTheLanguage)
{
    const std::pair<uint8_t, const char*> cases[] = {{0, "Chiudi"}, {1, "Close"}};
    for (const auto& [language, close] : cases) {
        SCOPED_TRACE(close);
        TextUtility::Instance().SetLanguage(language);
        auto dialog = Open();
        EXPECT_EQ(dialog->cmdClose->text(), close);
        EXPECT_EQ(dialog->cmdOK->text(), "OK");
    }
    TextUtility::Instance().SetLanguage(1);
}

TEST_F(Dialog, AddressesOfNoKnownFormAreFlaggedButKept)
{
    auto dialog = Open();
    const std::pair<const char*, bool> cases[] = {
        {"ftp://host/in/", false}, {"http://host/", false}, {"E:\\data", false}, {"/data/in", false},
        {"FTP://host/", true}, {"data/in", true}, {"", true}};
    for (const auto& [text, flagged] : cases) {
        SCOPED_TRACE(text);
        messages.messages.clear();
        dialog->txtAddress[0]->setText(text);
        dialog->txtAddress_LostFocus(0);
        ASSERT_EQ(messages.messages.size(), flagged ? 1u : 0u);
        if (flagged) {
            EXPECT_EQ(messages.messages[0].text, "Invalid Address [ftp:// or http:// or <disk>:\\]");
        }
        EXPECT_EQ(dialog->txtAddress[0]->text().toStdString(), text);
    }
}

// A password typed with "#" in it goes to the keyring; an address that reads in more than
// one way is refused with the way to write it, and OK stores nothing.
TEST_F(Dialog, AddressesAreStoredOnlyWhenTheyReadOneWay)
{
    StoreSetting(SettingKey::TimeSched, 0, "06.15");
    auto dialog = Open();
    dialog->chkSchedEnableAddress[2]->setChecked(true);
    dialog->txtAddress[0]->setText("ftp://wxuser:S4cr3t#probe@127.0.0.1:29510/pub/metar/");
    dialog->txtAddress[2]->setText("ftp://wxuser:12/probe@127.0.0.1/pub/");
    dialog->txtHTime[0]->setText("07");
    dialog->cmdOK_Click();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find("%2F"), std::string::npos) << messages.messages[0].text;
    EXPECT_EQ(messages.messages[0].text.find("probe"), std::string::npos) << messages.messages[0].text;
    EXPECT_EQ(dialog->focusWidget(), dialog->txtAddress[2]);
    EXPECT_EQ(Stored("AddressSched0"), "");
    EXPECT_EQ(Stored("TimeSched0"), "06.15");
    EXPECT_TRUE(keyring->Entries.empty());

    dialog->txtAddress[2]->setText("ftp://wxuser:12%2Fprobe@127.0.0.1/pub/");
    dialog->cmdOK_Click();
    EXPECT_EQ(messages.messages.size(), 1u);
    const std::string stored = Stored("AddressSched0");
    EXPECT_EQ(testsupport::WithMarkerIdHidden(stored), "ftp://wxuser:@keyring-<id>@127.0.0.1:29510/pub/metar/");
    EXPECT_EQ(keyring->Entries[testsupport::KeyringEntryOf(stored)], "S4cr3t#probe");
    EXPECT_EQ(keyring->Entries[testsupport::KeyringEntryOf(Stored("AddressSched2"))], "12/probe");
    EXPECT_EQ(testfiles::ReadWholeFile(Dir() / "nimbrix.ini").find("probe"), std::string::npos);
}

// An address stored before it was refused, whose password the start put away: its box says
// how to write it, in the language in force; OK keeps it as it is, or stores it written anew.
TEST_F(Dialog, AnAddressThatReadsInTwoWaysAsksToBeWrittenAnew)
{
    const std::string held = "ftp://joe:@keyring-0123456789abcdef-ambiguous@h.test/in/";
    struct Case {
        uint8_t language;
        const char* asks;
    };
    const Case cases[] = {
        {1, "Not used: this address reads in more than one way. Write / \\ ? # @ of the user name "
            "or password as "
            "%2F %5C %3F %23 %40, and @ of the path as %40."},
        {0, "Non usato: questo indirizzo si legge in pi\u00f9 modi. Scrivere / \\ ? # @ del nome "
            "utente o della "
            "password come %2F %5C %3F %23 %40, e @ del percorso come %40."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        TextUtility::Instance().SetLanguage(c.language);
        StoreSetting(SettingKey::AddressSched, 1, held);
        StoreSetting(SettingKey::AddressSched, 2, "ftp://ann:@keyring-0123456789abcdef@h.test/in/");
        StoreSetting(SettingKey::TimeSched, 0, "06.15");
        messages.messages.clear();
        auto dialog = Open();
        EXPECT_EQ(dialog->txtAddress[1]->text().toStdString(), held);
        const std::vector<bool> asking = {false, true, false, false};
        for (size_t a = 0; a < 4; ++a)
            EXPECT_EQ(dialog->lblAmbiguous[a]->isVisible(), asking[a]) << a;
        EXPECT_EQ(dialog->lblAmbiguous[1]->text().toStdString(), c.asks);
        EXPECT_LT(dialog->lblAmbiguous[1]->geometry().bottom(),
                  dialog->chkSchedEnableAddress[2]->geometry().top())
            << "above the next address";

        // Typed into a box, the same question; written with the escapes, none.
        dialog->txtAddress[3]->setText("ftp://joe:12/x@h.test/in/");
        EXPECT_TRUE(dialog->lblAmbiguous[3]->isVisible());
        dialog->txtAddress[3]->setText("ftp://joe:12%2Fx@h.test/in/");
        EXPECT_FALSE(dialog->lblAmbiguous[3]->isVisible());

        dialog->txtHTime[0]->setText("07");
        dialog->cmdOK_Click();
        EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
        EXPECT_EQ(Stored("AddressSched1"), held);
        EXPECT_EQ(Stored("TimeSched0"), "07.15");
        EXPECT_EQ(keyring->Entries[testsupport::KeyringEntryOf(Stored("AddressSched3"))], "12/x");
    }

    auto dialog = Open();
    dialog->txtAddress[1]->setText("ftp://joe:1%2F2@h.test/in/");
    EXPECT_FALSE(dialog->lblAmbiguous[1]->isVisible());
    dialog->cmdOK_Click();
    EXPECT_EQ(testsupport::WithMarkerIdHidden(Stored("AddressSched1")),
              "ftp://joe:@keyring-<id>@h.test/in/");
    EXPECT_EQ(Revealed(SchedulerPasswords::Instance(), Stored("AddressSched1")),
              "ftp://joe:1%2F2@h.test/in/");
}

// The URL address dialog puts the password of a row that reads in more than one way away as
// the start does, and says how to write the address in the field.
TEST_F(Dialog, TheUrlListPutsAwayThePasswordOfARowThatReadsInTwoWays)
{
    DBUtility db;
    ASSERT_TRUE(db.ConnectDatabase(DBUtility::DefaultDatabasePath()));
    db.Query("INSERT INTO URLAddress (\"Index\", Url) VALUES (0, 'http://a.test/'), (1, ?)",
             {std::string("ftp://joe:12/probe@files.test/pub/")});
    StoreSetting(SettingKey::URL, "0");
    {
        frmUrlAddress dialog;
        dialog.show();
        EXPECT_FALSE(dialog.lblAmbiguous->isVisible());
        const std::string row = dialog.cmbUrl->itemText(1).toStdString();
        EXPECT_TRUE(transferaddress::HasAmbiguousMarker(row)) << row;
        EXPECT_EQ(transferaddress::Redacted(row), "ftp://files.test/pub/");
        dialog.cmbUrl->setCurrentIndex(1);
        EXPECT_TRUE(dialog.lblAmbiguous->isVisible());
        EXPECT_NE(dialog.lblAmbiguous->text().indexOf("%2F"), -1);
        dialog.cmbUrl->setCurrentIndex(0);
        EXPECT_FALSE(dialog.lblAmbiguous->isVisible());
        dialog.cmbUrl->lineEdit()->setText("ftp://joe:pw@host/pub/x@y.txt");
        EXPECT_TRUE(dialog.lblAmbiguous->isVisible());
        dialog.cmbUrl->setCurrentIndex(0);
        dialog.cmdOK->click();
    }
    Recordset rows;
    db.OpenRecord("Select Url from URLAddress where \"Index\" = 1", rows);
    ASSERT_FALSE(rows.EndOfFile());
    const std::string stored = rows.Field("Url").ToText();
    EXPECT_TRUE(transferaddress::HasAmbiguousMarker(stored)) << stored;
    ASSERT_EQ(keyring->Entries.size(), 1u);
    EXPECT_EQ(keyring->Entries.begin()->second, "12/probe");
}

}  // namespace
