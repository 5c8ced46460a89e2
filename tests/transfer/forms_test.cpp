// The stored-address dialog and the listing browser.
#include <gtest/gtest.h>

#include <algorithm>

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
#include "core/TextUtility.h"
#include "scheduler/MemoryPasswordStore.h"
#include "scheduler/SchedulerPasswords.h"
#include "support/Benchmark.h"
#include "support/KeyringMarker.h"
#include "support/LogText.h"
#include "transfer/InternetTransfer.h"
#include "transfer/ListingParser.h"
#include "transfer/support/TransferFixture.h"

namespace {

using namespace transfertest;
using testsupport::StoreSetting;
using testsupport::StoredSetting;

using Rows = std::vector<std::string>;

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

    // The status of a listing read, in the language in force.
    static bool ListingRead(const frmFtpForm& browser)
    {
        return browser.txtConnection->text() == (Italian() ? "Pronto" : "Ready");
    }

    // The names the listed entries stand for, and the lines shown.
    static Rows Names(const frmFtpForm& browser)
    {
        Rows names;
        for (int i = 0; i < browser.lstDirList->count(); ++i)
            names.push_back(browser.EntryName(i));
        return names;
    }
    static Rows Shown(const frmFtpForm& browser)
    {
        Rows shown;
        for (int i = 0; i < browser.lstDirList->count(); ++i)
            shown.push_back(browser.lstDirList->item(i)->text().toStdString());
        return shown;
    }

    DBUtility db;
};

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
    ASSERT_TRUE(RunUntil([&] { return ListingRead(browser); }))
        << browser.txtConnection->text().toStdString();
    // Parent line, sort links and the sub-folder are left out. The file "..\y" of the folder
    // is listed as it reads, and refused when chosen.
    EXPECT_EQ(Names(browser), (Rows{"..\\y", "SMEU01.txt", "SNXX99", "big.txt"}));
    EXPECT_EQ(browser.lstDirList->currentRow(), 3);
    EXPECT_TRUE(browser.cmdDowload->isEnabled());
    browser.lstDirList->setCurrentRow(0);
    browser.cmdDowload_Click();
    EXPECT_EQ(browser.txtConnection->text(), browser.lblNameClimbs->text());
    EXPECT_TRUE(browser.cmdDowload->isEnabled());

    // A name without a dot is fetched as listed and stored with ".txt".
    browser.lstDirList->setCurrentRow(2);
    browser.cmdDowload_Click();
    ASSERT_TRUE(RunUntil([&] { return !decoded.empty(); }));
    EXPECT_EQ(decoded, Rows{paths::MeteoFilesFolder() + "SNXX99.txt"});
    EXPECT_EQ(testfiles::ReadWholeFile(decoded[0]), "second, no dot");
    EXPECT_FALSE(browser.isVisible());
}

// The common forms of an index page: the table rows of Apache's table form, the
// pre-formatted lines of nginx, lighttpd's table with its own date form, the bare list of
// links of Python's http.server, which has no dates at all, and IIS's one line of links by
// absolute path; then a list on one line, and attributes in every case and order, on the
// tag's next line too, with names of any first character. Each entry is its link's target,
// shown with the texts after the link when there are any, and is what Download asks for.
TEST_F(Forms, ListingBrowserReadsTheCommonIndexPages)
{
    const auto fixture = [](const char* form) {
        return testfiles::ReadWholeFile(std::filesystem::path(NIMBRIX_FIXTURES_DIR) /
                                        ("index_" + std::string(form) + ".html"));
    };
    const struct {
        const char* form;
        Rows shown;
    } cases[] = {
        {"table",
         {"good_metar2.txt  14-Dec-2024 13:05  1.2K", "SN EU-01.txt  2024-12-14 13:10  12K"}},
        {"pre",
         {"SN EU-01.txt  14-Dec-2024 13:10   12288", "good_metar2.txt  14-Dec-2024 13:05    1234"}},
        {"lighttpd",
         {"SN EU-01.txt  2024-Dec-14 13:10:00  12.0K  text/plain",
          "good_metar2.txt  2024-Dec-14 13:05:00  1.2K  text/plain"}},
        {"list", {"good_metar2.txt", "SN EU-01.txt"}},
        // IIS writes date, time and size before each link, each line ending in "<br>".
        {"iis", {"good_metar2.txt", "SN EU-01.txt", "_under.txt"}},
        {"oneline", {"good_metar2.txt", "SN EU-01.txt", "\xC3\xA9t\xC3\xA9.txt"}},
        // Links into another folder or to another site are no entries.
        {"attributes",
         {"good_metar2.txt  14-Dec-2024 13:05    1234", "SN EU-01.txt  14-Dec-2024 13:10   12288",
          "+lead.txt  14-Dec-2024 13:15     567",
          "\xC3\xA9t\xC3\xA9.txt  14-Dec-2024 13:20      89"}},
    };
    const Rows files = {"good_metar2.txt", "SN EU-01.txt", "_under.txt", "+lead.txt",
                        "\xC3\xA9t\xC3\xA9.txt"};
    START_SERVER(
        http, "http_server.py",
        QStringList{"--auth-log", QString::fromStdString((Dir() / "requests.log").string())});
    // Each form on its own: a failing one leaves the others tried.
    for (const auto& c : cases) [&] {
        SCOPED_TRACE(c.form);
        const auto folder = Served() / c.form / "idx" / "good";
        std::filesystem::create_directories(folder);
        testfiles::WriteWholeFile(folder / ".page", fixture(c.form));
        for (const std::string& file : files)
            testfiles::WriteWholeFile(folder / file, "bulletin " + file);
        StoreSetting(SettingKey::UrlType, "SynopWorldUrl");
        StoreSetting(SettingKey::SynopWorldUrl, http->Address("http") + c.form + "/idx/good/");

        for (int row = 0; row < static_cast<int>(c.shown.size()); ++row) {
            frmFtpForm browser;
            std::vector<std::string> decoded;
            browser.DecodeDownloaded = [&](const std::string& path) { decoded.push_back(path); };
            ASSERT_TRUE(RunUntil([&] { return ListingRead(browser); }))
                << browser.txtConnection->text().toStdString();
            ASSERT_EQ(Shown(browser), c.shown);
            browser.lstDirList->setCurrentRow(row);
            const std::string name = Names(browser)[static_cast<size_t>(row)];
            browser.cmdDowload_Click();
            ASSERT_TRUE(RunUntil([&] {
                return !decoded.empty() || browser.txtConnection->text() == "Connection Error" ||
                       browser.txtConnection->text() == "Errore di connessione";
            })) << browser.txtConnection->text().toStdString();
            ASSERT_EQ(decoded, Rows{paths::MeteoFilesFolder() + name}) << testlog::Whole();
            EXPECT_EQ(testfiles::ReadWholeFile(decoded[0]), "bulletin " + name);
        }
    }();
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
}

// A page of 16 MB on one line, the most a page may be, is listed whole. With
// NIMBRIX_BENCHMARK=1 the time from its last bytes to its list (the reading of the page and
// the filling of the list) is measured, and the time from opening the window.
TEST_F(Forms, ListingBrowserListsAOneLinePageOfTheLongestLength)
{
    const auto folder = Served() / "long";
    std::filesystem::create_directories(folder);
    std::string page = "<html><body><pre>";
    const std::string end = "</pre></body></html>";
    char link[256];
    size_t links = 0;
    // Links long enough that the page holds fewer than the 100,000 entries a listing shows.
    const std::string title(100, 't');
    for (;; ++links) {
        const int length = std::snprintf(
            link, sizeof link, "<a title=\"%s\" href=\"SN%07zu.txt\">SN%07zu.txt</a>  14-Dec-2026 13:05  1k ",
            title.c_str(), links, links);
        if (page.size() + static_cast<size_t>(length) + end.size() >
            InternetTransfer::kMaxListingBytes)
            break;
        page += link;
    }
    page += end;
    testfiles::WriteWholeFile(folder / ".page", page);
    START_SERVER(http, "http_server.py");
    StoreSetting(SettingKey::UrlType, "SynopWorldUrl");
    StoreSetting(SettingKey::SynopWorldUrl, http->Address("http") + "long/");

    QElapsedTimer opened;
    opened.start();
    frmFtpForm browser;
    // The last bytes of the page, and its list: this runs after the window's own handler.
    int64_t received = 0;
    int64_t listed = 0;
    QObject::connect(browser.FtpConnection, &InternetTransfer::StateChanged, [&](TransferState state) {
        if (state == TransferState::ResponseReceived)
            received = opened.nsecsElapsed();
        else if (state == TransferState::ResponseCompleted)
            listed = opened.nsecsElapsed();
    });
    const auto over = [&] {
        const QString text = browser.txtConnection->text();
        return ListingRead(browser) || text == "Connection Error" || text == "Errore di connessione" ||
               text == "Elenco troncato" ||
               text == "Listing cut" ||
               text == browser.lblNoFiles->text();
    };
    ASSERT_TRUE(RunUntil(over)) << browser.txtConnection->text().toStdString();
    EXPECT_TRUE(ListingRead(browser)) << browser.txtConnection->text().toStdString();
    ASSERT_LT(links, InternetTransfer::kMaxListingEntries);
    ASSERT_EQ(browser.lstDirList->count(), static_cast<int>(links));
    EXPECT_EQ(browser.lstDirList->item(0)->text().toStdString(),
              "SN0000000.txt  14-Dec-2026 13:05  1k");
    char last[32];
    std::snprintf(last, sizeof last, "SN%07zu.txt", links - 1);
    EXPECT_EQ(Names(browser).back(), last);
    const std::string what =
        "listing browser, a one-line index page of 16 MB (" + std::to_string(links) + " links)";
    benchmarks::Figure(what + ", from its last bytes to its list",
                       static_cast<double>(listed - received) / 1e9, "s", 1.5);
    benchmarks::Figure(what + ", from opening the window to its list",
                       static_cast<double>(listed) / 1e9, "s", 2.0);
}

// A listing with no file in it (links to the parent, a sub-folder and sort orders only) says
// so, in the user's language, over HTTP and FTP alike.
TEST_F(Forms, ListingBrowserSaysWhenAListingHoldsNoFile)
{
    std::filesystem::create_directories(Served() / "page" / "sub");
    testfiles::WriteWholeFile(Served() / "page" / ".page",
                              "<pre><a href=\"?C=N;O=D\">Name</a>\n"
                              "<a href=\"../\">Parent Directory</a>\n"
                              "<a href=\"sub/\">sub/</a>   14-Dec-2026 13:05  -\n</pre>\n");
    std::filesystem::create_directories(Served() / "ftp" / "sub");
    START_SERVER(http, "http_server.py");
    START_SERVER(ftp, "ftp_server.py");
    for (const std::string& address : {http->Address("http") + "page/", ftp->Address("ftp") + "ftp/"}) {
        for (const uint8_t language : {uint8_t{1}, uint8_t{0}}) {
            SCOPED_TRACE(address + (language == 0 ? ", Italian" : ", English"));
            TextUtility::Instance().SetLanguage(language);
            StoreSetting(SettingKey::UrlType, "SynopWorldUrl");
            StoreSetting(SettingKey::SynopWorldUrl, address);
            frmFtpForm browser;
            const std::string says = language == 0 ? "Nessun file in questo elenco" : "No files in this listing";
            const auto text = [&] { return browser.txtConnection->text().toStdString(); };
            const std::string ready = language == 0 ? "Pronto" : "Ready";
            EXPECT_TRUE(RunUntil([&] { return text() == says || text() == ready || text() == "Connection Error" ||
                                         text() == "Errore di connessione"; }));
            EXPECT_EQ(text(), says);
            EXPECT_EQ(browser.lstDirList->count(), 0);
            EXPECT_FALSE(browser.cmdDowload->isEnabled());
        }
    }
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
}

// A listed name that cannot name a local file is not fetched, and the status says why, in
// the user's language, as the status of a listing read and the buttons do.
TEST_F(Forms, ListingBrowserSaysWhyANameIsRefused)
{
    const auto folder = Served() / "synop";
    std::filesystem::create_directories(folder);
    // Listed as they read once their escapes are decoded.
    testfiles::WriteWholeFile(
        folder / ".page", "<pre>\n"
                          "<a href=\"x%2F..%2F..%2Fnimbrix.ini\">x</a>   14-Dec-2026 13:05  1k\n"
                          "<a href=\"sub%2FSN.txt\">sub</a>   14-Dec-2026 13:05  1k\n"
                          "<a href=\"c%3ASN.txt\">c</a>   14-Dec-2026 13:05  1k\n"
                          "<a href=\"bad%1B%5B2J.txt\">bad</a>   14-Dec-2026 13:05  1k\n"
                          "</pre>\n");
    START_SERVER(http, "http_server.py");
    StoreSetting(SettingKey::UrlType, "SynopWorldUrl");
    StoreSetting(SettingKey::SynopWorldUrl, http->Address("http") + "synop/");
    struct Case {
        int row;
        const char* english;
        const char* italian;
    };
    const Case cases[] = {
        {0, "Name refused: it climbs out of the folder", "Nome rifiutato: esce dalla cartella"},
        {1, "Name refused: it names another folder", "Nome rifiutato: indica un'altra cartella"},
        {2, "Name refused: it holds a colon (a drive or stream name)",
         "Nome rifiutato: contiene i due punti (un disco o uno stream)"},
        {3, "Name refused: it holds control or hidden characters",
         "Nome rifiutato: contiene caratteri di controllo o nascosti"},
    };
    for (const uint8_t language : {uint8_t{1}, uint8_t{0}}) {
        TextUtility::Instance().SetLanguage(language);
        frmFtpForm browser;
        EXPECT_EQ(browser.txtConnection->text(), language == 0 ? "Attendere ..." : "Waiting ...");
        // The states shown while waiting speak the user's language too.
        std::vector<std::string> shown;
        QObject::connect(browser.txtConnection, &QLineEdit::textChanged,
                         [&shown](const QString& text) { shown.push_back(text.toStdString()); });
        const QString ready = language == 0 ? "Pronto" : "Ready";
        ASSERT_TRUE(RunUntil([&] { return browser.txtConnection->text() == ready; }))
            << browser.txtConnection->text().toStdString();
        const auto seen = [&shown](const char* text) { return std::find(shown.begin(), shown.end(), text) != shown.end(); };
        EXPECT_TRUE(seen(language == 0 ? "Richiesta inviata" : "Request Sent"));
        EXPECT_TRUE(seen(language == 0 ? "Risposta ricevuta" : "Response Received"));
        EXPECT_EQ(seen("Request Sent") || seen("Connecting ..."), language != 0);
        EXPECT_EQ(browser.cmdDowload->text(), language == 0 ? "Scarica" : "Download");
        EXPECT_EQ(browser.cmdClose->text(), language == 0 ? "Chiudi" : "Close");
        ASSERT_EQ(browser.lstDirList->count(), 4);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.english) + (language == 0 ? ", Italian" : ", English"));
            browser.lstDirList->setCurrentRow(c.row);
            browser.cmdDowload_Click();
            EXPECT_EQ(browser.Tag, "DIR");
            EXPECT_EQ(browser.txtConnection->text().toStdString(),
                      language == 0 ? c.italian : c.english);
            EXPECT_TRUE(browser.cmdDowload->isEnabled());
        }
        browser.lstDirList->setCurrentRow(-1);
        browser.cmdDowload_Click();
        EXPECT_EQ(browser.txtConnection->text().toStdString(),
                  language == 0 ? "Nessun file scelto" : "No file chosen");
    }
    TextUtility::Instance().SetLanguage(1);
    EXPECT_TRUE(testlog::Logged("Refused file name from the listing: x/../../nimbrix.ini"))
        << testlog::Whole();
    EXPECT_EQ(OtherFiles(Downloads()), Rows{});
}

TEST_F(Forms, ListingBrowserReportsAFailedPageWithTheTransfersOwnCode)
{
    std::filesystem::create_directories(Served() / "endless");
    START_SERVER(http, "http_server.py");
    START_SERVER(ftp, "ftp_server.py");
    struct Case {
        const char* what;
        std::string address;
        const char* timeout;  // ConnectionTimeout, seconds
        const char* begins;   // the box's text
        const char* holds;
        int atLeastMs;
        int atMostMs;        // a wait many times the expected time
        const char* state;   // txtConnection
        int entries;         // listed: those read before a listing was cut
        uint8_t language = 0;
    };
    // Only the page that never answers meets a short time-out: a loaded machine may hold the
    // other servers for seconds.
    const Case cases[] = {
        {"missing page", http->Address("http") + "nothing/here.html", "60", "Errore 22: ",
         "il server ha risposto con l'errore: 404", 0, 120000, "Errore di connessione", 0},
        // The box's words follow the language of the user.
        {"missing page, English", http->Address("http") + "nothing/here.html", "60",
         "Error 22: ", "The requested URL returned error: 404", 0, 120000, "Connection Error", 0, 1},
        // The browser waits ConnectionTimeout, not a fixed minute.
        {"page never answered", http->Address("http") + "stall.html", "2", "Errore 28: ", " 2 s",
         1800, 30000, "Errore di connessione", 0},
        {"page without end", http->Address("http") + "endless.html", "60",
         "Errore 63: ", "Listing longer than 100000 entries", 0, 120000, "Elenco troncato", 100000},
        {"FTP listing without end", ftp->Address("ftp") + "endless/", "60",
         "Errore 63: ", "Listing longer than 100000 entries", 0, 120000, "Elenco troncato", 100000},
        {"FTP listing without end, English", ftp->Address("ftp") + "endless/", "60",
         "Error 63: ", "Listing longer than 100000 entries", 0, 120000, "Listing cut", 100000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextUtility::Instance().SetLanguage(c.language);
        StoreSetting(SettingKey::ConnectionTimeout, c.timeout);
        messages.messages.clear();
        StoreSetting(SettingKey::UrlType, "SynopWorldUrl");
        StoreSetting(SettingKey::SynopWorldUrl, c.address);
        QElapsedTimer clock;
        clock.start();
        frmFtpForm browser;
        ASSERT_TRUE(RunUntil([&] { return !messages.messages.empty(); }, c.atMostMs));
        EXPECT_GE(clock.elapsed(), c.atLeastMs);
        EXPECT_EQ(messages.messages[0].text.rfind(c.begins, 0), 0u) << messages.messages[0].text;
        EXPECT_NE(messages.messages[0].text.find(c.holds), std::string::npos) << messages.messages[0].text;
        // The log line says what the box says, in the same language.
        EXPECT_TRUE(testlog::LoggedWith(c.begins)) << testlog::Whole();
        EXPECT_TRUE(testlog::LoggedWith(c.holds)) << testlog::Whole();
        EXPECT_EQ(browser.txtConnection->text().toStdString(), c.state);
        ASSERT_EQ(browser.lstDirList->count(), c.entries);
        EXPECT_EQ(browser.cmdDowload->isEnabled(), c.entries > 0);
        if (c.entries > 0) {
            const std::string cut = Say("sono mostrate le prime 100000 voci", "the first 100000 entries are shown");
            EXPECT_NE(messages.messages[0].text.find(cut), std::string::npos)
                << messages.messages[0].text;
            EXPECT_EQ(Names(browser).back(), "SN.txt");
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
    ASSERT_TRUE(RunUntil([&] { return ListingRead(browser); }))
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
    ASSERT_TRUE(RunUntil([&] { return ListingRead(browser); }))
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
