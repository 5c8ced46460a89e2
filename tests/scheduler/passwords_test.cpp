// Scheduler passwords: kept in a keyring, the settings file holding only "" or the marker.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <regex>

#include "core/DBUtility.h"
#include "core/GenericUtility.h"
#include "core/LogList.h"
#include "core/Settings.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
#include "scheduler/KeychainPasswordStore.h"
#include "scheduler/MemoryPasswordStore.h"
#include "scheduler/SchedulerPasswords.h"
#include "support/KeyringMarker.h"
#include "support/LogText.h"
#include "support/TestFiles.h"
#include "support/qt/WindowTest.h"
#include "transfer/TransferAddress.h"

namespace fs = std::filesystem;

namespace {

const std::string kProbe = "Pr0be-Secret-7731";

// The address a stored text is used as, the keyring's password in place; "" when it is
// refused.
std::string Revealed(SchedulerPasswords& passwords, const std::string& stored)
{
    const auto address =
        transferaddress::ReadStoredAddress(stored).Usable([](const std::string&) {});
    return address ? passwords.RevealAddress(*address) : std::string();
}

class Passwords : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        TextUtility::Instance().SetLanguage(1);
        DiagnosticList().Clear();
        auto owned = std::make_unique<MemoryPasswordStore>();
        store = owned.get();
        SchedulerPasswords::UseStore(std::move(owned));
    }
    void TearDown() override
    {
        SchedulerPasswords::UseStore(nullptr);
        WindowTest::TearDown();
    }
    static std::string Stored(SettingKey key, int number = -1)
    {
        return Settings::Text(key, number);
    }
    // Every file under the program folder that holds the probe.
    std::vector<std::string> FilesWithProbe()
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(Dir()))
            if (entry.is_regular_file() &&
                testfiles::ReadWholeFile(entry.path()).find(kProbe) != std::string::npos)
                found.push_back(entry.path().string());
        return found;
    }

    MemoryPasswordStore* store = nullptr;
};

TEST_F(Passwords, OldValuesMoveIntoTheKeyringOnce)
{
    struct Case {
        const char* entry;  // the keyring entry, named as the settings file names the key
        SettingKey key;
        int number;
        std::string stored;
        std::string clear;
    };
    const Case cases[] = {
        {"PasswAddress0", SettingKey::PasswAddress, 0, GenericUtility::Encript2("scrambled-pw"),
         "scrambled-pw"},
        // does not unscramble: taken as typed
        {"PasswAddress1", SettingKey::PasswAddress, 1, "plain-pw", "plain-pw"},
        {"PasswFtpForCSV", SettingKey::PasswFtpForCSV, -1, "upload-pw", "upload-pw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        testsupport::StoreSetting(c.key, c.number, c.stored);
        EXPECT_EQ(SchedulerPasswords::Instance().Read(c.key, c.number), c.clear);
        EXPECT_EQ(Stored(c.key, c.number), "@keyring");
        EXPECT_EQ(store->Entries[c.entry], c.clear);
        EXPECT_EQ(SchedulerPasswords::Instance().Read(c.key, c.number), c.clear);
    }
    EXPECT_EQ(SchedulerPasswords::Instance().Read(SettingKey::PasswAddress, 2), "")
        << "none stored";
}

TEST_F(Passwords, WritingStoresTheMarkerAndAnEmptyPasswordRemovesIt)
{
    SchedulerPasswords& passwords = SchedulerPasswords::Instance();
    EXPECT_TRUE(passwords.Write(SettingKey::PasswAddress, 3, kProbe));
    EXPECT_EQ(Stored(SettingKey::PasswAddress, 3), "@keyring");
    EXPECT_EQ(passwords.Read(SettingKey::PasswAddress, 3), kProbe);
    EXPECT_TRUE(passwords.Write(SettingKey::PasswAddress, 3, ""));
    EXPECT_EQ(Stored(SettingKey::PasswAddress, 3), "");
    EXPECT_EQ(store->Entries.count("PasswAddress3"), 0u);

    EXPECT_TRUE(FilesWithProbe().empty());
    EXPECT_EQ(testlog::Whole().find(kProbe), std::string::npos);
    const auto mode = fs::status(Dir() / "nimbrix.ini").permissions();
    EXPECT_EQ(mode & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST_F(Passwords, AMarkerWhoseEntryIsGoneReadsAsUnreadable)
{
    testsupport::StoreSetting(SettingKey::PasswAddress, 0, "@keyring");
    EXPECT_EQ(SchedulerPasswords::Instance().Read(SettingKey::PasswAddress, 0), std::nullopt);
}

TEST_F(Passwords, WithoutAKeyringNothingIsWrittenInClearAndTheUserIsToldOnce)
{
    store->Available = false;
    const std::string scrambled = GenericUtility::Encript2("old-pw");
    testsupport::StoreSetting(SettingKey::PasswAddress, 0, scrambled);
    SchedulerPasswords& passwords = SchedulerPasswords::Instance();

    EXPECT_EQ(passwords.Read(SettingKey::PasswAddress, 0), "old-pw");
    EXPECT_EQ(Stored(SettingKey::PasswAddress, 0), scrambled) << "the stored value stays as it is";
    EXPECT_TRUE(passwords.TakeUnavailableNotice());

    EXPECT_FALSE(passwords.Write(SettingKey::PasswAddress, 1, kProbe));
    EXPECT_EQ(passwords.Read(SettingKey::PasswAddress, 1), kProbe) << "kept while the program runs";
    EXPECT_EQ(Stored(SettingKey::PasswAddress, 1), "");
    EXPECT_FALSE(passwords.TakeUnavailableNotice()) << "told once";
    testsupport::StoreSetting(SettingKey::PasswAddress, 2, "@keyring");
    EXPECT_EQ(passwords.Read(SettingKey::PasswAddress, 2), std::nullopt);

    EXPECT_TRUE(FilesWithProbe().empty());
    const std::string logged = testlog::Whole();
    EXPECT_EQ(logged.find(kProbe), std::string::npos);
    size_t notices = 0;
    for (size_t at = logged.find("keyring"); at != std::string::npos; at = logged.find("keyring", at + 1))
        ++notices;
    EXPECT_EQ(notices, 1u) << logged;
}

// The desktop keyring itself, in a private session bus with an unlocked gnome-keyring. The
// test program runs itself again inside that session.
TEST(DesktopKeyring, StoresReadsAndRemovesAPassword)
{
    if (qEnvironmentVariableIsSet("NIMBRIX_IN_KEYRING_SESSION")) {
        KeychainPasswordStore keyring(20000);
        ASSERT_EQ(keyring.Write("nimbrix-test", kProbe), PasswordStore::Status::Ok);
        std::string read;
        ASSERT_EQ(keyring.Read("nimbrix-test", read), PasswordStore::Status::Ok);
        EXPECT_EQ(read, kProbe);
        EXPECT_EQ(keyring.Remove("nimbrix-test"), PasswordStore::Status::Ok);
        EXPECT_EQ(keyring.Read("nimbrix-test", read), PasswordStore::Status::NotFound);
        return;
    }
    const QString session = QStandardPaths::findExecutable("dbus-run-session");
    const QString daemon = QStandardPaths::findExecutable("gnome-keyring-daemon");
    if (session.isEmpty() || daemon.isEmpty())
        GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon missing (run tools/setup/deps.sh)";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NIMBRIX_IN_KEYRING_SESSION", "1");
    environment.insert("HOME", home.path());
    environment.insert("XDG_DATA_HOME", home.path() + "/data");
    environment.insert("XDG_RUNTIME_DIR", home.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString script =
        "echo unlock | \"$0\" --unlock --components=secrets >/dev/null 2>&1 && exec \"$1\" "
        "--gtest_filter=DesktopKeyring.StoresReadsAndRemovesAPassword";
    child.start(session, {"--", "sh", "-c", script, daemon, QCoreApplication::applicationFilePath()});
    ASSERT_TRUE(child.waitForFinished(60000)) << "the keyring session did not end";
    const QString output = QString::fromUtf8(child.readAll());
    ASSERT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// A bus that is not there, or none at all ("disabled:", as a start without a session bus sets
// it): the keyring is unavailable.
TEST(DesktopKeyring, NoSessionBusCountsAsUnavailableWithinTheTimeOut)
{
    const QByteArray saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    for (const char* address : {"unix:path=/nonexistent/nimbrix-no-bus", "disabled:"}) {
        SCOPED_TRACE(address);
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        KeychainPasswordStore keyring(3000);
        std::string read;
        EXPECT_EQ(keyring.Read("nimbrix-test", read), PasswordStore::Status::Unavailable);
        EXPECT_EQ(keyring.Write("nimbrix-test", kProbe), PasswordStore::Status::Unavailable);
    }
    if (saved.isNull())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", saved);
}

TEST_F(Passwords, PasswordsWrittenIntoAddressesMoveToTheKeyring)
{
    const std::string database = (Dir() / "ICAOData.db").string();
    {
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase(database));
        db.Query("INSERT INTO URLAddress (\"Index\", Url) VALUES (0, ?), (1, 'http://a.test/')",
                 {"ftp://bob:" + kProbe + "@files.test:2121/pub/"});
    }
    Settings::Store(SettingKey::CyclesUrl, "http://joe:" + kProbe + "@cycles.test/");
    Settings::Store(SettingKey::AddressSched, 2, "ftp://ann%40x:" + kProbe + "@Host.test/in/");
    for (const fs::path& path : {Dir() / "nimbrix.ini", fs::path(database)})
        fs::permissions(path, fs::perms(0644), fs::perm_options::replace);

    SchedulerPasswords& passwords = SchedulerPasswords::Instance();
    passwords.SecureStoredAddresses(database);

    // The stored texts keep the user and a marker; the keyring holds the password under it.
    struct Case {
        std::string stored;
        std::string revealed;
    };
    const Case cases[] = {
        {"http://joe:@keyring-<id>@cycles.test/", "http://joe:" + kProbe + "@cycles.test/"},
        {"ftp://ann%40x:@keyring-<id>@Host.test/in/", "ftp://ann%40x:" + kProbe + "@Host.test/in/"},
        {"ftp://bob:@keyring-<id>@files.test:2121/pub/", "ftp://bob:" + kProbe + "@files.test:2121/pub/"},
    };
    DBUtility db;
    ASSERT_TRUE(db.ConnectDatabase(database));
    Recordset rows;
    db.OpenRecord("Select Url from URLAddress order by \"Index\"", rows);
    ASSERT_FALSE(rows.EndOfFile());
    const std::string row = rows.Field("Url").ToText();
    db.MoveNextRecord(rows);
    EXPECT_EQ(rows.Field("Url").ToText(), "http://a.test/");
    const std::string found[] = {Stored(SettingKey::CyclesUrl), Stored(SettingKey::AddressSched, 2), row};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].stored);
        EXPECT_EQ(testsupport::WithMarkerIdHidden(found[i]), cases[i].stored);
        EXPECT_EQ(store->Entries[testsupport::KeyringEntryOf(found[i])], kProbe);
        EXPECT_EQ(Revealed(passwords, found[i]), cases[i].revealed);
    }
    EXPECT_EQ(store->Entries.size(), 3u);
    EXPECT_EQ(passwords.ProtectAddress("http://a.test/"), "http://a.test/");
    EXPECT_EQ(FilesWithProbe(), std::vector<std::string>{});
    for (const fs::path& path : {Dir() / "nimbrix.ini", fs::path(database)}) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    }

    // An account the keyring does not know: the address goes out with its user alone.
    EXPECT_EQ(Revealed(passwords, "ftp://zed:@keyring@h.test/p/"), "ftp://zed@h.test/p/");
    EXPECT_TRUE(testlog::LoggedWith("Password cannot be read for ftp://h.test/p/")) << testlog::Whole();

    // Without a keyring the password stays in memory only.
    store->Available = false;
    const std::string kept = passwords.ProtectAddress("ftp://kim:" + kProbe + "x@k.test/");
    EXPECT_EQ(testsupport::WithMarkerIdHidden(kept), "ftp://kim:@keyring-<id>@k.test/");
    EXPECT_EQ(Revealed(passwords, kept), "ftp://kim:" + kProbe + "x@k.test/");
    EXPECT_EQ(FilesWithProbe(), std::vector<std::string>{});
}

// Without a keyring a password already stored in an address stays there: writing the marker
// would lose it when the program ends.
TEST_F(Passwords, WithoutAKeyringStoredAddressesKeepTheirPasswords)
{
    store->Available = false;
    const std::string database = (Dir() / "ICAOData.db").string();
    const std::string address = "ftp://bob:old-pw@files.test/pub/";
    {
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase(database));
        db.Query("INSERT INTO URLAddress (\"Index\", Url) VALUES (0, ?)", {address});
    }
    Settings::Store(SettingKey::CyclesUrl, address);
    Settings::Store(SettingKey::AddressSched, 1, address);

    SchedulerPasswords& passwords = SchedulerPasswords::Instance();
    passwords.SecureStoredAddresses(database);

    EXPECT_EQ(Stored(SettingKey::CyclesUrl), address);
    EXPECT_EQ(Stored(SettingKey::AddressSched, 1), address);
    DBUtility db;
    ASSERT_TRUE(db.ConnectDatabase(database));
    Recordset rows;
    db.OpenRecord("Select Url from URLAddress", rows);
    ASSERT_FALSE(rows.EndOfFile());
    EXPECT_EQ(rows.Field("Url").ToText(), address);
    EXPECT_TRUE(passwords.TakeUnavailableNotice());
}

// Addresses of one account, each with its own password: each keeps it, whatever else of the
// address is edited later.
TEST_F(Passwords, EachAddressOfOneAccountKeepsItsOwnPassword)
{
    const std::string database = (Dir() / "ICAOData.db").string();
    {
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase(database));
        db.Query("INSERT INTO URLAddress (\"Index\", Url) VALUES (0, 'http://wxuser:C@127.0.0.1:29501/idx/')");
    }
    Settings::Store(SettingKey::AddressSched, 1, "http://wxuser:A@127.0.0.1:29501/sched/");
    Settings::Store(SettingKey::CyclesUrl, "http://wxuser:B@127.0.0.1:29501/");
    SchedulerPasswords& passwords = SchedulerPasswords::Instance();
    passwords.SecureStoredAddresses(database);

    DBUtility db;
    ASSERT_TRUE(db.ConnectDatabase(database));
    Recordset rows;
    db.OpenRecord("Select Url from URLAddress", rows);
    ASSERT_FALSE(rows.EndOfFile());
    const std::pair<std::string, std::string> cases[] = {
        {Stored(SettingKey::AddressSched, 1), "http://wxuser:A@127.0.0.1:29501/sched/"},
        {Stored(SettingKey::CyclesUrl), "http://wxuser:B@127.0.0.1:29501/"},
        {rows.Field("Url").ToText(), "http://wxuser:C@127.0.0.1:29501/idx/"},
    };
    for (const auto& [stored, revealed] : cases) {
        SCOPED_TRACE(revealed);
        EXPECT_NE(testsupport::KeyringEntryOf(stored), "") << stored;
        EXPECT_EQ(Revealed(passwords, stored), revealed);
    }
    EXPECT_EQ(store->Entries.size(), 3u);

    // The user edits the path and the port of a stored address: the password stays with it.
    std::string edited = Stored(SettingKey::AddressSched, 1);
    edited.replace(edited.find(":29501/sched/"), 13, ":8080/other/");
    EXPECT_EQ(Revealed(passwords, edited), "http://wxuser:A@127.0.0.1:8080/other/");
    // The same address typed twice gets two entries: replacing one password keeps the other.
    const std::string first = passwords.ProtectAddress("ftp://kim:one@k.test/");
    const std::string second = passwords.ProtectAddress("ftp://kim:two@k.test/");
    EXPECT_NE(first, second);
    EXPECT_EQ(Revealed(passwords, first), "ftp://kim:one@k.test/");
    EXPECT_EQ(Revealed(passwords, second), "ftp://kim:two@k.test/");
}

// Texts of older versions name their account's entry: each gets an entry of its own with
// that password, and the account's entry stays for any other text that still names it.
TEST_F(Passwords, AnAccountEntryOfAnOlderVersionBecomesAnEntryPerAddress)
{
    store->Entries["http://joe@cycles.test"] = kProbe;
    Settings::Store(SettingKey::CyclesUrl, "http://joe:@keyring@cycles.test/");
    Settings::Store(SettingKey::AddressSched, 0, "http://joe:@keyring@Cycles.test/sched/");
    Settings::Store(SettingKey::AddressSched, 1, "ftp://gone:@keyring@h.test/");  // no entry left
    SchedulerPasswords& passwords = SchedulerPasswords::Instance();
    EXPECT_EQ(Revealed(passwords, Stored(SettingKey::CyclesUrl)),
              "http://joe:" + kProbe + "@cycles.test/");

    passwords.SecureStoredAddresses((Dir() / "ICAOData.db").string());
    const std::string cycles = Stored(SettingKey::CyclesUrl);
    const std::string sched = Stored(SettingKey::AddressSched, 0);
    EXPECT_EQ(testsupport::WithMarkerIdHidden(cycles), "http://joe:@keyring-<id>@cycles.test/");
    EXPECT_EQ(testsupport::WithMarkerIdHidden(sched), "http://joe:@keyring-<id>@Cycles.test/sched/");
    EXPECT_NE(testsupport::KeyringEntryOf(cycles), testsupport::KeyringEntryOf(sched));
    EXPECT_EQ(Revealed(passwords, sched), "http://joe:" + kProbe + "@Cycles.test/sched/");
    EXPECT_EQ(store->Entries["http://joe@cycles.test"], kProbe);
    EXPECT_EQ(Stored(SettingKey::AddressSched, 1), "ftp://gone:@keyring@h.test/");

    // Without a keyring the old text stays, and still works once the keyring is back.
    Settings::Store(SettingKey::CyclesUrl, "http://joe:@keyring@cycles.test/");
    store->Available = false;
    passwords.SecureStoredAddresses((Dir() / "ICAOData.db").string());
    EXPECT_EQ(Stored(SettingKey::CyclesUrl), "http://joe:@keyring@cycles.test/");
}

// A password typed with "/", "\\", "?" or "#" in it moves to the keyring like any other; an
// address that reads in more than one way stays as it is, unused, and says how to write it.
TEST_F(Passwords, ReservedCharactersTypedIntoAPasswordMoveToTheKeyring)
{
    struct Case {
        const char* address;  // "<pw>" stands for the password
        const char* secret;   // its end, as typed
        const char* encoded;  // and as the address to use writes it
    };
    const Case cases[] = {
        {"ftp://wxuser:<pw>@127.0.0.1:29510/pub/metar/", "#probe", "%23probe"},
        {"ftp://wxuser:<pw>@h.test/in/", "/probe", "%2Fprobe"},
        {"http://wxuser:<pw>@h.test/", "?probe", "%3Fprobe"},
        {"http://wxuser:<pw>@h.test/x", "\\probe", "%5Cprobe"},
    };
    SchedulerPasswords& passwords = SchedulerPasswords::Instance();
    const auto with = [](std::string address, const std::string& password) {
        return address.replace(address.find("<pw>"), 4, password);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secret);
        const std::string password = "S4cr3t" + kProbe + c.secret;
        Settings::Store(SettingKey::AddressSched, 0, with(c.address, password));
        passwords.SecureStoredAddresses((Dir() / "ICAOData.db").string());
        const std::string stored = Stored(SettingKey::AddressSched, 0);
        EXPECT_EQ(store->Entries[testsupport::KeyringEntryOf(stored)], password) << stored;
        EXPECT_EQ(Revealed(passwords, stored), with(c.address, "S4cr3t" + kProbe + c.encoded));
        EXPECT_EQ(FilesWithProbe(), std::vector<std::string>{});
    }
}

// "<scheme>://user:@keyring-<id>-ambiguous@..." with the id written "<id>", and the keyring
// entry such a text names ("" without one).
std::string WithHeldIdHidden(const std::string& stored)
{
    static const std::regex marker(":@keyring-[0-9a-f]{16}-ambiguous@");
    return std::regex_replace(stored, marker, ":@keyring-<id>-ambiguous@");
}

std::string HeldEntryOf(const std::string& stored)
{
    static const std::regex marker(":@keyring-([0-9a-f]{16})-ambiguous@");
    std::smatch found;
    return std::regex_search(stored, found, marker) ? "address:" + found[1].str() + "-ambiguous"
                                                    : std::string();
}

// An address stored before it was refused where typed, whose user part reads in more than
// one way: at the start the whole text that any reading takes for the password goes to the
// keyring as written, the stored address keeps a marked place for it, and the address stays
// unused until it is written anew. Both stores: the settings file and the URL rows.
TEST_F(Passwords, AnAddressThatReadsInTwoWaysPutsItsWholePasswordAwayAndStaysUnused)
{
    const std::string database = (Dir() / "ICAOData.db").string();
    struct Case {
        std::string where;    // the log's name of the store
        std::string address;  // as stored by an older version
        std::string kept;     // as stored after the start
        std::string secret;   // the keyring entry, as written
        std::string shown;    // the address as logged
    };
    const Case cases[] = {
        {"AddressSched2", "http://wxuser:p@ss/w?rd#1" + kProbe + "@127.0.0.1:2201/sched/goodC/",
         "http://wxuser:@keyring-<id>-ambiguous@127.0.0.1:2201/sched/goodC/",
         "p@ss/w?rd#1" + kProbe, "http://127.0.0.1:2201/sched/goodC/"},
        {"CyclesUrl", "ftp://joe:12/" + kProbe + "@h.test/in/",
         "ftp://joe:@keyring-<id>-ambiguous@h.test/in/", "12/" + kProbe, "ftp://h.test/in/"},
        // Port 12 of the host "joe" or the password "12/x...": the row keeps neither text.
        {"URL 0", "ftp://joe:12/x" + kProbe + "@files.test/pub/",
         "ftp://joe:@keyring-<id>-ambiguous@files.test/pub/", "12/x" + kProbe,
         "ftp://files.test/pub/"},
        // An "@" typed raw in the path: the password may run up to it.
        {"URL 1", "ftp://bob:pw" + kProbe + "@host.test/pub/x@y.txt",
         "ftp://bob:@keyring-<id>-ambiguous@y.txt", "pw" + kProbe + "@host.test/pub/x",
         "ftp://y.txt"},
    };
    Settings::Store(SettingKey::AddressSched, 2, cases[0].address);
    Settings::Store(SettingKey::CyclesUrl, cases[1].address);
    {
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase(database));
        db.Query("INSERT INTO URLAddress (\"Index\", Url) VALUES (0, ?), (1, ?)",
                 {cases[2].address, cases[3].address});
    }
    const auto rows = [&database] {
        DBUtility db;
        std::vector<std::string> urls;
        if (!db.ConnectDatabase(database))
            return urls;
        Recordset found;
        db.OpenRecord("Select Url from URLAddress order by \"Index\"", found);
        for (; !found.EndOfFile(); db.MoveNextRecord(found))
            urls.push_back(found.Field("Url").ToText());
        return urls;
    };
    SchedulerPasswords& passwords = SchedulerPasswords::Instance();
    passwords.SecureStoredAddresses(database);

    std::vector<std::string> stored = {Stored(SettingKey::AddressSched, 2),
                                       Stored(SettingKey::CyclesUrl)};
    for (const std::string& row : rows())
        stored.push_back(row);
    ASSERT_EQ(stored.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.where);
        EXPECT_EQ(WithHeldIdHidden(stored[i]), c.kept);
        EXPECT_EQ(store->Entries[HeldEntryOf(stored[i])], c.secret);
        EXPECT_TRUE(testlog::LoggedWith(
            c.where + ": Address not used, it reads in more than one way: " + c.shown +
            ". Write / \\ ? # @ of the user name or password as %2F %5C %3F %23 %40"))
            << testlog::Whole();
        // Still refused wherever it would be used.
        EXPECT_TRUE(transferaddress::ReadStoredAddress(stored[i]).Refused());
        EXPECT_EQ(Revealed(passwords, stored[i]), "");
        EXPECT_EQ(passwords.ProtectAddress(stored[i]), stored[i]);
    }
    EXPECT_EQ(store->Entries.size(), std::size(cases));
    EXPECT_EQ(FilesWithProbe(), std::vector<std::string>{});
    EXPECT_EQ(testlog::Whole().find(kProbe), std::string::npos) << testlog::Whole();

    // The next start finds nothing more to move and says the same again.
    DiagnosticList().Clear();
    passwords.SecureStoredAddresses(database);
    EXPECT_EQ(Stored(SettingKey::AddressSched, 2), stored[0]);
    EXPECT_EQ(rows(), std::vector<std::string>(stored.begin() + 2, stored.end()));
    EXPECT_EQ(store->Entries.size(), std::size(cases));
    EXPECT_EQ(testlog::LinesWith("Address not used").size(), std::size(cases)) << testlog::Whole();

    // Written anew with the escapes, it is an address like any other.
    const std::string rewritten =
        passwords.ProtectAddress("ftp://joe:12%2F" + kProbe + "@h.test/in/");
    EXPECT_EQ(testsupport::WithMarkerIdHidden(rewritten), "ftp://joe:@keyring-<id>@h.test/in/");
    EXPECT_EQ(Revealed(passwords, rewritten), "ftp://joe:12%2F" + kProbe + "@h.test/in/");
}

// Without a keyring such an address stays as it is at the start, and unused: the marker would
// lose its password when the program ends.
TEST_F(Passwords, WithoutAKeyringAnAddressThatReadsInTwoWaysStaysAsItIs)
{
    store->Available = false;
    const std::string ambiguous = "ftp://joe:12/" + kProbe + "@h.test/in/";
    Settings::Store(SettingKey::AddressSched, 3, ambiguous);
    SchedulerPasswords& passwords = SchedulerPasswords::Instance();
    passwords.SecureStoredAddresses((Dir() / "ICAOData.db").string());
    EXPECT_EQ(Stored(SettingKey::AddressSched, 3), ambiguous);
    EXPECT_TRUE(testlog::LoggedWith(
        "AddressSched3: Address not used, it reads in more than one way: ftp://h.test/in/"))
        << testlog::Whole();
    EXPECT_EQ(Revealed(passwords, ambiguous), "");
    EXPECT_EQ(testlog::Whole().find(kProbe), std::string::npos) << testlog::Whole();
}

}  // namespace
