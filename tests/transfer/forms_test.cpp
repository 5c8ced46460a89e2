// The stored-address dialog and the listing browser.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/frmFtpForm.h"
#include "app/frmUrlAddress.h"
#include "core/AppPaths.h"
#include "core/DBUtility.h"
#include "core/Language.h"
#include "scheduler/MemoryPasswordStore.h"
#include "scheduler/SchedulerPasswords.h"
#include "transfer/ListingParser.h"
#include "transfer/support/TransferFixture.h"
#include "support/KeyringMarker.h"
#include "support/LogText.h"

namespace {

using namespace transfertest;
using testsupport::StoreSetting;
using testsupport::StoredSetting;

class Forms : public TransferTest {
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        ASSERT_TRUE(db.ConnectDatabase(DBUtility::DefaultDatabasePath()));
    }

    std::vector<std::string> StoredRows()
    {
        std::vector<std::string> rows;
        Recordset rs;
        db.OpenRecord("Select * from URLAddress order by \"Index\"", rs);
        for (; !rs.EndOfFile(); db.MoveNextRecord(rs))
            rows.push_back(std::to_string(rs.Field("Index").ToInteger()) + " " + rs.Field("Url").ToText());
        return rows;
    }

    std::vector<std::string> Entries(const frmUrlAddress& dialog)
    {
        std::vector<std::string> out;
        for (int i = 0; i < dialog.cmbUrl->count(); ++i)
            out.push_back(dialog.cmbUrl->itemText(i).toStdString());
        return out;
    }

    void Type(frmUrlAddress& dialog, const QString& text)
    {
        dialog.cmbUrl->lineEdit()->clear();
        QTest::keyClicks(dialog.cmbUrl->lineEdit(), text);
    }

    DBUtility db;
};

using Rows = std::vector<std::string>;

TEST_F(Forms, AddressListLoadsInIndexOrderAndStoresWhatIsShown)
{
    db.Query("INSERT INTO URLAddress (\"Index\", Url) VALUES (1, 'http://b.test/'), (0, 'http://a.test/'), "
             "(2, '   '), (3, 'http://c.test/')");
    StoreSetting(SettingKey::URL, "1");
    {
        frmUrlAddress dialog;
        EXPECT_EQ(Entries(dialog), (Rows{"http://a.test/", "http://b.test/", "http://c.test/"}));
        EXPECT_EQ(dialog.cmbUrl->currentText(), "http://b.test/");
        EXPECT_TRUE(dialog.cmdDelete->isEnabled());
        EXPECT_FALSE(dialog.cmdAdd->isEnabled());

        Type(dialog, "http://new.test/#yyyymmdd#/");
        EXPECT_TRUE(dialog.cmdAdd->isEnabled());
        EXPECT_FALSE(dialog.cmdDelete->isEnabled());
        dialog.cmdAdd->click();
        EXPECT_FALSE(dialog.cmdAdd->isEnabled());
        dialog.cmdOK->click();
    }
    // The blank row is gone, the typed address is the chosen one.
    EXPECT_EQ(StoredRows(), (Rows{"0 http://a.test/", "1 http://b.test/", "2 http://c.test/",
                                  "3 http://new.test/#yyyymmdd#/"}));
    EXPECT_EQ(StoredSetting(SettingKey::URL), "3");
}

TEST_F(Forms, AChoiceOutOfRangeChoosesNothingWithALogLine)
{
    db.Query("INSERT INTO URLAddress (\"Index\", Url) VALUES (0, 'http://a.test/'), (1, 'http://b.test/')");
    for (const char* stored : {"99999999999999999999", "-2", "first"}) {
        SCOPED_TRACE(stored);
        StoreSetting(SettingKey::URL, stored);
        frmUrlAddress dialog;
        EXPECT_EQ(dialog.cmbUrl->currentIndex(), -1);
        EXPECT_TRUE(testlog::LoggedWith(std::string("URL = ") + stored + ": out of range")) << testlog::Whole();
    }
}

TEST_F(Forms, TheChosenPositionAlwaysHoldsTheChosenAddress)
{
    struct Case {
        const char* what;
        const char* field;  // typed after deleting the chosen entry; null: keep the field
        Rows rows;
        const char* url;
    };
    const Case cases[] = {
        // The chosen b is deleted, a gets picked: a is chosen.
        {"deleted, another picked", nullptr, {"0 http://a.test/", "1 http://c.test/"}, "0"},
        // The field names nothing listed: no row holds the choice any more.
        {"deleted, field unknown", "http://elsewhere.test/", {"0 http://a.test/", "1 http://c.test/"}, "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.Query("Delete from URLAddress");
        db.Query("INSERT INTO URLAddress (\"Index\", Url) VALUES (0, 'http://a.test/'), (1, 'http://b.test/'), "
                 "(2, 'http://c.test/')");
        StoreSetting(SettingKey::URL, "1");
        frmUrlAddress dialog;
        dialog.cmdDelete->click();
        if (c.field)
            Type(dialog, c.field);
        dialog.cmdOK->click();
        EXPECT_EQ(StoredRows(), c.rows);
        EXPECT_EQ(StoredSetting(SettingKey::URL), c.url);
    }
    // Moving the chosen address keeps the choice on it.
    db.Query("Delete from URLAddress");
    db.Query("INSERT INTO URLAddress (\"Index\", Url) VALUES (0, 'http://a.test/'), (1, 'http://b.test/')");
    StoreSetting(SettingKey::URL, "1");
    frmUrlAddress dialog;
    dialog.cmbUrl->setCurrentIndex(0);
    dialog.cmbUrl_Click();
    dialog.cmdDelete->click();  // a goes, b moves to 0
    Type(dialog, "typed but not added");
    dialog.cmdOK->click();
    EXPECT_EQ(StoredRows(), Rows{"0 http://b.test/"});
    EXPECT_EQ(StoredSetting(SettingKey::URL), "0");
}

TEST_F(Forms, AFailedSaveKeepsTheOldRowsAndChoice)
{
    db.Query("INSERT INTO URLAddress (\"Index\", Url) VALUES (0, 'http://a.test/'), (1, 'http://b.test/')");
    db.Query("CREATE TRIGGER refuse BEFORE INSERT ON URLAddress WHEN NEW.Url = 'http://refused.test/' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    StoreSetting(SettingKey::URL, "1");
    frmUrlAddress dialog;
    Type(dialog, "http://refused.test/");
    dialog.cmdAdd->click();
    dialog.cmdOK->click();
    EXPECT_EQ(StoredRows(), (Rows{"0 http://a.test/", "1 http://b.test/"}));
    EXPECT_EQ(StoredSetting(SettingKey::URL), "1");
    EXPECT_EQ(messages.messages.size(), 1u);
}

TEST_F(Forms, ListingBrowserListsTheIndexAndFetchesTheChosenFile)
{
    std::filesystem::create_directories(Served() / "synop" / "older");
    testfiles::WriteWholeFile(Served() / "synop" / "SMEU01.txt", "first");
    testfiles::WriteWholeFile(Served() / "synop" / "SNXX99", "second, no dot");
    testfiles::WriteWholeFile(Served() / "synop" / "..\\y", "hostile");
    testfiles::WriteWholeFile(Served() / "synop" / "big.txt", Bytes(300'000));
    START_SERVER(http, "http_server.py");
    // The stored-address road, with a sort query on the listing address.
    db.Query("INSERT INTO URLAddress (\"Index\", Url) VALUES (0, ?)", {http->Address("http") + "synop/?M=A"});
    StoreSetting(SettingKey::UrlType, "URL");
    StoreSetting(SettingKey::URL, "0");

    frmFtpForm browser;
    std::vector<std::string> decoded;
    browser.DecodeDownloaded = [&](const std::string& path) { decoded.push_back(path); };
    ASSERT_TRUE(RunUntil([&] { return browser.txtConnection->text() == "Ready"; }))
        << browser.txtConnection->text().toStdString();
    std::vector<std::string> names;
    for (int i = 0; i < browser.lstDirList->count(); ++i)
        names.push_back(listing::GetFirstWord(browser.lstDirList->item(i)->text().toStdString()));
    // Parent line, sort links and the sub-folder are left out.
    EXPECT_EQ(names, (Rows{"..\\y", "SMEU01.txt", "SNXX99", "big.txt"}));
    EXPECT_EQ(browser.lstDirList->currentRow(), 3);
    EXPECT_TRUE(browser.cmdDowload->isEnabled());

    // A hostile name is refused before any transfer.
    browser.lstDirList->setCurrentRow(0);
    browser.cmdDowload_Click();
    EXPECT_EQ(browser.Tag, "DIR");
    EXPECT_NE(testlog::Whole().find("Refused file name"), std::string::npos);
    EXPECT_EQ(OtherFiles(Downloads()), Rows{});

    // A name without a dot is fetched as listed and stored with ".txt".
    browser.lstDirList->setCurrentRow(2);
    browser.cmdDowload_Click();
    ASSERT_TRUE(RunUntil([&] { return !decoded.empty(); }));
    EXPECT_EQ(decoded, Rows{paths::MeteoFilesFolder() + "SNXX99.txt"});
    EXPECT_EQ(testfiles::ReadWholeFile(decoded[0]), "second, no dot");
    EXPECT_FALSE(browser.isVisible());
}

TEST_F(Forms, ListingBrowserReportsAFailedPageWithTheTransfersOwnCode)
{
    StoreSetting(SettingKey::ConnectionTimeout, "2");
    std::filesystem::create_directories(Served() / "endless");
    START_SERVER(http, "http_server.py");
    START_SERVER(ftp, "ftp_server.py");
    struct Case {
        const char* what;
        std::string address;
        const char* begins;  // the box's text
        const char* holds;
        int atLeastMs;
        const char* state;   // txtConnection
        int entries;         // listed: those read before a listing was cut
    };
    const Case cases[] = {
        {"missing page", http->Address("http") + "nothing/here.html", "Errore 22: ", "404", 0, "Connection Error", 0},
        // The browser waits ConnectionTimeout, not a fixed minute.
        {"page never answered", http->Address("http") + "stall.html", "Errore 28: ", " 2 s", 1800,
         "Connection Error", 0},
        {"page without end", http->Address("http") + "endless.html", "Errore 63: ",
         "Listing longer than 100000 entries", 0, "Listing cut", 100000},
        {"FTP listing without end", ftp->Address("ftp") + "endless/", "Errore 63: ",
         "Listing longer than 100000 entries", 0, "Listing cut", 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.messages.clear();
        StoreSetting(SettingKey::UrlType, "SynopWorldUrl");
        StoreSetting(SettingKey::SynopWorldUrl, c.address);
        QElapsedTimer clock;
        clock.start();
        frmFtpForm browser;
        ASSERT_TRUE(RunUntil([&] { return !messages.messages.empty(); }, 8000));
        EXPECT_GE(clock.elapsed(), c.atLeastMs);
        EXPECT_EQ(messages.messages[0].text.rfind(c.begins, 0), 0u) << messages.messages[0].text;
        EXPECT_NE(messages.messages[0].text.find(c.holds), std::string::npos) << messages.messages[0].text;
        EXPECT_TRUE(testlog::LoggedWith(c.holds)) << testlog::Whole();
        EXPECT_EQ(browser.txtConnection->text().toStdString(), c.state);
        ASSERT_EQ(browser.lstDirList->count(), c.entries);
        EXPECT_EQ(browser.cmdDowload->isEnabled(), c.entries > 0);
        if (c.entries > 0) {
            const std::string cut = Say("sono mostrate le prime 100000 voci", "the first 100000 entries are shown");
            EXPECT_NE(messages.messages[0].text.find(cut), std::string::npos)
                << messages.messages[0].text;
            EXPECT_EQ(listing::GetFirstWord(browser.lstDirList->item(c.entries - 1)->text().toStdString()), "SN.txt");
        }
    }
}

TEST_F(Forms, ListingBrowserListsAnFtpFolder)
{
    const auto folder = Served() / "pub";
    std::filesystem::create_directories(folder / "older");
    testfiles::WriteWholeFile(folder / "SMEU01.txt", "first");
    testfiles::WriteWholeFile(folder / "SN XX 99", "blanks, no dot");
    testfiles::WriteWholeFile(folder / "bad\x1b[2J.txt", "hostile");
    testfiles::WriteWholeFile(folder / "bidi\xE2\x80\xAEtxt.exe", "reversed");
    testfiles::WriteWholeFile(folder / "csi\xC2\x9B" "2J.txt", "hostile");
    START_SERVER(ftp, "ftp_server.py");
    StoreSetting(SettingKey::UrlType, "SynopWorldUrl");
    StoreSetting(SettingKey::SynopWorldUrl, ftp->Address("ftp") + "pub");

    frmFtpForm browser;
    std::vector<std::string> decoded;
    browser.DecodeDownloaded = [&](const std::string& path) { decoded.push_back(path); };
    ASSERT_TRUE(RunUntil([&] { return browser.txtConnection->text() == "Ready"; }))
        << browser.txtConnection->text().toStdString();
    std::vector<std::string> names;
    for (int i = 0; i < browser.lstDirList->count(); ++i)
        names.push_back(browser.lstDirList->item(i)->text().toStdString());
    // The sub-folder is left out; controls and characters that turn text around show as
    // escapes.
    EXPECT_EQ(names, (Rows{"SMEU01.txt", "SN XX 99", "bad\\x1B[2J.txt", "bidi\\u202Etxt.exe", "csi\\u009B2J.txt"}));

    // The hostile names are refused, and reach the log escaped.
    for (int row : {2, 3, 4}) {
        SCOPED_TRACE(names[static_cast<size_t>(row)]);
        browser.lstDirList->setCurrentRow(row);
        browser.cmdDowload_Click();
        EXPECT_EQ(browser.Tag, "DIR");
        EXPECT_TRUE(testlog::Logged("Refused file name from the listing: " + names[static_cast<size_t>(row)]))
            << testlog::Whole();
    }
    for (const char* raw : {"\x1b", "\xC2\x9B", "\xE2\x80\xAE"})
        EXPECT_EQ(testlog::Whole().find(raw), std::string::npos);
    EXPECT_EQ(OtherFiles(Downloads()), Rows{});

    browser.lstDirList->setCurrentRow(1);
    browser.cmdDowload_Click();
    ASSERT_TRUE(RunUntil([&] { return !decoded.empty(); }));
    EXPECT_EQ(decoded, Rows{paths::MeteoFilesFolder() + "SN XX 99.txt"});
    EXPECT_EQ(testfiles::ReadWholeFile(decoded[0]), "blanks, no dot");
}

TEST_F(Forms, APasswordTypedIntoAnAddressIsMaskedAndKeptInTheKeyring)
{
    auto owned = std::make_unique<MemoryPasswordStore>();
    MemoryPasswordStore* keyring = owned.get();
    SchedulerPasswords::UseStore(std::move(owned));
    std::filesystem::create_directories(Served() / "pub");
    testfiles::WriteWholeFile(Served() / "pub" / "SMEU01.txt", "first");
    START_SERVER(ftp, "ftp_server.py");
    std::string typed = ftp->Address("ftp") + "pub/";
    typed.insert(typed.find("//") + 2, "nimbrix:s3cret-pw@");
    std::string masked = typed;
    masked.replace(masked.find("s3cret-pw"), 9, "@keyring-<id>");
    std::string kept;
    {
        frmUrlAddress dialog;
        Type(dialog, QString::fromStdString(typed));
        dialog.cmdAdd->click();
        ASSERT_EQ(Entries(dialog).size(), 1u);
        kept = Entries(dialog)[0];
        EXPECT_EQ(testsupport::WithMarkerIdHidden(kept), masked);
        EXPECT_EQ(dialog.cmbUrl->currentText().toStdString(), kept);
        dialog.cmdOK->click();
    }
    masked = kept;
    EXPECT_EQ(StoredRows(), Rows{"0 " + masked});
    EXPECT_EQ(keyring->Entries[testsupport::KeyringEntryOf(masked)], "s3cret-pw");
    {
        frmUrlAddress dialog;
        EXPECT_EQ(dialog.cmbUrl->currentText().toStdString(), masked);
    }
    EXPECT_EQ(testlog::Whole().find("s3cret-pw"), std::string::npos);

    // The listing browser logs in with the password from the keyring.
    StoreSetting(SettingKey::UrlType, "URL");
    frmFtpForm browser;
    ASSERT_TRUE(RunUntil([&] { return browser.txtConnection->text() == "Ready"; }))
        << browser.txtConnection->text().toStdString();
    EXPECT_EQ(browser.lstDirList->count(), 1);
    EXPECT_EQ(browser.lblUrl->text().toStdString().find("s3cret-pw"), std::string::npos);
    SchedulerPasswords::UseStore(nullptr);
}

// An address that reads in more than one way is not added, and the user is told how to
// write it.
TEST_F(Forms, AnAddressThatReadsTwoWaysIsNotAdded)
{
    auto owned = std::make_unique<MemoryPasswordStore>();
    MemoryPasswordStore* keyring = owned.get();
    SchedulerPasswords::UseStore(std::move(owned));
    {
        frmUrlAddress dialog;
        Type(dialog, "ftp://joe:12/s3cret@files.test/pub/");
        dialog.cmdAdd->click();
        EXPECT_EQ(Entries(dialog), Rows{});
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_NE(messages.messages[0].text.find("%2F"), std::string::npos) << messages.messages[0].text;
        EXPECT_EQ(messages.messages[0].text.find("s3cret"), std::string::npos) << messages.messages[0].text;
        Type(dialog, "ftp://joe:12%2Fs3cret@files.test/pub/");
        dialog.cmdAdd->click();
        ASSERT_EQ(Entries(dialog).size(), 1u);
        EXPECT_EQ(keyring->Entries[testsupport::KeyringEntryOf(Entries(dialog)[0])], "12/s3cret");
    }
    SchedulerPasswords::UseStore(nullptr);
}

// Without a keyring a stored address keeps its password: saving the list must not put the
// marker in its place.
TEST_F(Forms, WithoutAKeyringStoredAddressesAreSavedAsTheyWere)
{
    auto owned = std::make_unique<MemoryPasswordStore>();
    owned->Available = false;
    SchedulerPasswords::UseStore(std::move(owned));
    db.Query("INSERT INTO URLAddress (\"Index\", Url) VALUES (0, 'ftp://bob:old-pw@files.test/pub/')");
    {
        frmUrlAddress dialog;
        dialog.cmdOK->click();
    }
    EXPECT_EQ(StoredRows(), Rows{"0 ftp://bob:old-pw@files.test/pub/"});
    SchedulerPasswords::UseStore(nullptr);
}

}  // namespace
