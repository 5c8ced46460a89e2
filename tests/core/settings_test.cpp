#include "core/GenericUtility.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <ctime>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/AppPaths.h"
#include "core/Hooks.h"
#include "core/LogList.h"
#include "core/ProgramFolder.h"
#include "core/RegularFile.h"
#include "core/SettingKey.h"
#include "core/Settings.h"
#include "core/SettingsFile.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
#include "support/LogText.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// Bytes this process has read so far through read calls; -1 where the kernel keeps no count.
int64_t BytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string name;
    int64_t value = 0;
    while (io >> name >> value) {
        if (name == "rchar:")
            return value;
    }
    return -1;
}

// Waits until the file's last change lies far enough back for its times to tell a later change
// apart: a settings file as the user finds it, not one written a moment ago.
void WaitUntilSettled(const fs::path& path)
{
    struct stat status {};
    while (::stat(path.c_str(), &status) == 0 &&
           status.st_ctim.tv_sec + settingsfile::kSettleSeconds >= std::time(nullptr))
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// A temporary program folder with its own settings file; messages are recorded.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mFolder = testfiles::FreshTestFolder("nimbrix-settings");
        paths::SetAppFolder(mFolder.string());
        hooks::SetMessages(&mSink);
        TextUtility::Instance().SetLanguage(1);
    }
    void TearDown() override
    {
        hooks::SetMessages(nullptr);
        fs::remove_all(mFolder);
    }

    void Write(const std::string& name, const std::string& content)
    {
        std::ofstream(mFolder / name, std::ios::binary) << content;
    }
    std::string Read(const std::string& name)
    {
        std::ifstream file(mFolder / name, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    }

    fs::path mFolder;
    RecordingMessageSink mSink;
    GenericUtility mSettings;
};

TEST_F(SettingsTest, ReadsTheFirstLineOfTheWholeKey)
{
    Write("nimbrix.ini",
          "Language=1\r\n"
          "  Indented = 7\r\n"
          "Url = http://host/a=b \r\n"
          "MaxMessagesLimit = 9\r\n"
          "MaxMessagesOld = 1\r\n"
          "MaxMessages = 5000\r\n"
          "MaxMessages = 7\r\n"
          "Picture1Name\r\n"
          "Picture1Name =   Radar   \r\n"
          "Degree = 12 \xB0" "C\r\n"
          "Empty = \r\n"
          "LastLine = no line end");
    struct Case {
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"Language", "1"},                  // no blanks around "="
        {"Url", "http://host/a=b"},        // everything after the first "="
        {"MaxMessages", "5000"},           // longer keys that begin with it do not match
        {"MaxMessagesOld", "1"},
        {"Picture1Name", "Radar"},         // a line without "=" is passed over
        {"Degree", "12 \u00B0C"},          // a Latin-1 byte reads as its character
        {"Empty", ""},
        {"LastLine", "no line end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(mSettings.GetParameter(c.key), c.expected);
    }
    EXPECT_TRUE(mSink.messages.empty());
}

TEST_F(SettingsTest, MissingKeyShowsTheMessageUnlessADefaultIsGiven)
{
    Write("nimbrix.ini", "  Indented = 7\r\nLanguage = 1\r\n");
    EXPECT_EQ(mSettings.GetParameter("Indented"), "");  // a blank before the key never matches
    EXPECT_EQ(mSettings.GetParameter("Missing", "fallback"), "fallback");
    ASSERT_EQ(mSink.messages.size(), 1u);
    EXPECT_EQ(mSink.messages[0].text,
              "Parameter not Found in " + GenericUtility::SettingsPath() + ": [Indented]");
    EXPECT_EQ(mSink.messages[0].style, MsgBoxStyle::Critical);
}

TEST_F(SettingsTest, UnreadableFileOnReadShowsTheErrorAndTheKey)
{
    EXPECT_EQ(mSettings.GetParameter("NoSuchKey"), "");
    ASSERT_EQ(mSink.messages.size(), 1u);
    const std::string& text = mSink.messages[0].text;
    EXPECT_TRUE(text.ends_with(": [NoSuchKey]")) << text;
    EXPECT_FALSE(text.starts_with("Parameter not Found")) << text;
}

TEST_F(SettingsTest, WriteRewritesEveryEqualKeyAndKeepsOtherLines)
{
    Write("nimbrix.ini",
          "Language = 0\n"
          "a comment without equals\r\n"
          "MaxMessagesLimit = 9\r\n"
          "  Language   =   old\r\n");
    mSettings.SetParameter(" Language ", "  1  ");
    mSettings.SetParameter("MaxMessages", "300");
    mSettings.SetParameter("Empty", "");
    EXPECT_EQ(Read("nimbrix.ini"),
              "Language = 1\r\n"
              "a comment without equals\r\n"
              "MaxMessagesLimit = 9\r\n"
              "Language = 1\r\n"
              "MaxMessages = 300\r\n"
              "Empty = \r\n");
    EXPECT_EQ(mSettings.GetParameter("Empty"), "");
    for (const auto& entry : fs::directory_iterator(mFolder))
        EXPECT_FALSE(IsReplacementName(entry.path().filename().string())) << entry.path();
    EXPECT_TRUE(mSink.messages.empty());
}

TEST_F(SettingsTest, ALineBreakInAValueCannotAddASetting)
{
    Write("nimbrix.ini", "Language = 1\r\nBrowserUrl = x\r\n");
    mSettings.SetParameter("BrowserUrl", "http://host/\r\nLanguage = 0");
    mSettings.SetParameter("New\nKey", "v");
    EXPECT_EQ(Read("nimbrix.ini"),
              "Language = 1\r\nBrowserUrl = http://host/  Language = 0\r\nNew Key = v\r\n");
    EXPECT_EQ(mSettings.GetParameter("Language"), "1");
}

TEST_F(SettingsTest, ValuesRoundTrip)
{
    Write("nimbrix.ini", "Language = 1\r\n");
    const std::vector<std::pair<std::string, std::string>> stored = {
        {"CountryFilter", "Italy, France, United States"},
        {"TemperUnit", "\u00B0F"},
        {"BrowserUrl", "file:///a b/c=d.htm"},
        {"PasswAddress0", GenericUtility::Encript2("se=cret")},
    };
    for (const auto& [key, value] : stored)
        mSettings.SetParameter(key, value);
    for (const auto& [key, value] : stored) {
        SCOPED_TRACE(key);
        EXPECT_EQ(mSettings.GetParameter(key), value);
    }
    EXPECT_EQ(GenericUtility::Decript2(mSettings.GetParameter("PasswAddress0")), "se=cret");
}

TEST_F(SettingsTest, WriteToAMissingOrEmptySettingsFileLoadsTheDefaults)
{
    struct Case {
        const char* name;
        bool create;
        uint8_t language;
        const char* suffix;
    };
    const Case cases[] = {
        {"empty, English", true, 1, "- Default values loaded"},
        {"empty, Italian", true, 0, "- Caricati Valori di Default"},
        {"missing, English", false, 1, "- Default values loaded"},
    };
    const std::string defaults = "Language = 1\r\nMaxMessages = 5000\r\n";
    Write("nimbrix.def", defaults);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(mFolder / "nimbrix.ini");
        if (c.create)
            Write("nimbrix.ini", "");
        TextUtility::Instance().SetLanguage(c.language);
        mSink.messages.clear();
        mSettings.SetParameter("MaxMessages", "10");
        ASSERT_EQ(mSink.messages.size(), 1u);
        EXPECT_TRUE(mSink.messages[0].text.ends_with(c.suffix)) << mSink.messages[0].text;
        EXPECT_EQ(Read("nimbrix.ini"), defaults);  // the value written is not stored
    }
}

TEST_F(SettingsTest, FailedWriteLeavesTheOldFileWhole)
{
    const std::string before = "Language = 1\r\nMaxMessages = 5000\r\n";
    Write("nimbrix.ini", before);
    Write("nimbrix.def", "Language = 0\r\n");
    // No file of more than a few bytes can be written (root passes every permission check).
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    mSettings.SetParameter("MaxMessages", "10");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(Read("nimbrix.ini"), before);
    ASSERT_EQ(mSink.messages.size(), 1u);
    EXPECT_EQ(mSink.messages[0].text.find("Default values loaded"), std::string::npos);
    // The message names the file it could not write.
    EXPECT_NE(mSink.messages[0].text.find((mFolder / "nimbrix.ini").string()), std::string::npos) << mSink.messages[0].text;
    // The writer's own temporary file is gone again.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(mFolder))
        ++files;
    EXPECT_EQ(files, 2);
}

TEST_F(SettingsTest, UnreadableSettingsAreNotReplacedByTheDefaults)
{
    Write("nimbrix.def", "Language = 0\r\n");
    // A settings "file" that exists but cannot be read as one.
    fs::create_directory(mFolder / "nimbrix.ini");
    Write("nimbrix.ini/keep", "x");
    mSettings.SetParameter("Language", "1");
    ASSERT_EQ(mSink.messages.size(), 1u);
    EXPECT_EQ(mSink.messages[0].text.find("Default values loaded"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(mFolder / "nimbrix.ini"));
    EXPECT_EQ(Read("nimbrix.ini/keep"), "x");
}

TEST_F(SettingsTest, AValueAlreadyStoredLeavesTheFileUntouched)
{
    Write("nimbrix.ini", "Language = 1\r\nMaxMessages=300\r\n");
    const auto inode = [this] {
        struct stat info {};
        ::stat((mFolder / "nimbrix.ini").c_str(), &info);
        return info.st_ino;
    };
    const auto before = inode();
    mSettings.SetParameter("Language", " 1 ");
    EXPECT_EQ(inode(), before);
    // The same value in another spelling of the line is written in the program's form.
    mSettings.SetParameter("MaxMessages", "300");
    EXPECT_EQ(Read("nimbrix.ini"), "Language = 1\r\nMaxMessages = 300\r\n");
    EXPECT_TRUE(mSink.messages.empty());
}

TEST_F(SettingsTest, ReadOnlyFolderKeepsChangesInMemoryOnly)
{
    const std::string stored = "Language = 1\r\nMaxMessages = 300\r\n";
    Write("nimbrix.ini", stored);
    Write("nimbrix.def", "Language = 1\r\nMaxMessages = 5000\r\nStationType = 7\r\n");
    programfolder::SetReadOnly(true);
    mSettings.SetParameter("Language", "0");
    mSettings.SetParameter("NewKey", "x");
    EXPECT_EQ(mSettings.GetParameter("Language"), "0");
    EXPECT_EQ(mSettings.GetParameter("NewKey"), "x");
    EXPECT_EQ(mSettings.GetParameter("MaxMessages"), "300");
    EXPECT_EQ(Read("nimbrix.ini"), stored);
    // A folder that cannot be written may hold no settings file: the defaults are read quietly.
    fs::remove(mFolder / "nimbrix.ini");
    DiagnosticList().Clear();
    EXPECT_EQ(mSettings.GetParameter("StationType"), "7");
    EXPECT_EQ(DiagnosticList().Count(), 0);
    EXPECT_TRUE(mSink.messages.empty());
    EXPECT_FALSE(fs::exists(mFolder / "nimbrix.ini"));

    programfolder::SetReadOnly(false);
    Write("nimbrix.ini", stored);
    EXPECT_EQ(mSettings.GetParameter("Language"), "1");
}

TEST_F(SettingsTest, EnsureSettingsFileCopiesTheDefaultsOnlyWhenNeeded)
{
    Write("nimbrix.def", "Language = 0\r\n");
    EXPECT_TRUE(GenericUtility::EnsureSettingsFile());
    EXPECT_EQ(Read("nimbrix.ini"), "Language = 0\r\n");
    Write("nimbrix.ini", "Language = 1\r\n");
    EXPECT_TRUE(GenericUtility::EnsureSettingsFile());
    EXPECT_EQ(Read("nimbrix.ini"), "Language = 1\r\n");
    // Without a defaults file that can be read, the built-in defaults make the settings file.
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "a FIFO for defaults" : "no defaults file");
        fs::remove(mFolder / "nimbrix.ini");
        fs::remove(mFolder / "nimbrix.def");
        if (fifo) {
            ASSERT_EQ(::mkfifo((mFolder / "nimbrix.def").c_str(), 0600), 0);
        }
        DiagnosticList().Clear();
        EXPECT_TRUE(GenericUtility::EnsureSettingsFile());
        EXPECT_EQ(Read("nimbrix.ini"), BuiltInDefaultsText());
        ASSERT_EQ(DiagnosticList().Count(), 1);
        EXPECT_NE(DiagnosticList().Item(0).find(GenericUtility::DefaultsPath() + " - built-in defaults taken"),
                  std::string::npos);
    }
}

TEST_F(SettingsTest, ShippedDefaultsHoldEveryKeyOnce)
{
    paths::SetAppFolder(NIMBRIX_SOURCE_DIR "/data");
    std::ifstream file(GenericUtility::DefaultsPath(), std::ios::binary);
    ASSERT_TRUE(file) << GenericUtility::DefaultsPath();
    std::string line;
    std::vector<std::string> keys;
    while (std::getline(file, line)) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(line.ends_with("\r"));
        const size_t equals = line.find(" = ");
        ASSERT_NE(equals, std::string::npos);
        keys.push_back(line.substr(0, equals));
    }
    // A key twice is read from its first line only.
    for (size_t first = 0; first < keys.size(); ++first) {
        for (size_t later = first + 1; later < keys.size(); ++later) {
            EXPECT_NE(keys[first], keys[later]);
        }
    }
}

TEST_F(SettingsTest, LanguageFileEntriesInFileOrder)
{
    Write("frmTest.eng", "x = Test window\r\nno equals here\r\n  lblName  =  Name = first \r\nmnuMetar(5)=12:00Z\r\n");
    Write("frmTest.ita", "x = Finestra\r\n");
    bool found = false;
    const auto english = GenericUtility::ReadLabelFileIn("frmTest", 1, &found);
    EXPECT_TRUE(found);
    const std::vector<GenericUtility::LabelEntry> expected = {
        {"x", "Test window"}, {"lblName", "Name = first"}, {"mnuMetar(5)", "12:00Z"}};
    EXPECT_EQ(english, expected);
    EXPECT_EQ(GenericUtility::ReadLabelFileIn("frmTest", 0).at(0).second, "Finestra");
    EXPECT_TRUE(GenericUtility::ReadLabelFileIn("frmMissing", 1, &found).empty());
    EXPECT_FALSE(found);

    ASSERT_TRUE(GenericUtility::WriteLabelFile("frmOut", "Caption", {{"lblA", "A"}}));
    EXPECT_EQ(Read("frmOut.eng"), "frmOut = Caption\r\nlblA = A\r\n");
}

// Reading many keys reads the settings and defaults files once; a change on disk, or a write
// of the program's own, is read at the next key.
TEST_F(SettingsTest, SettingsAreReadOnceUntilTheFileChanges)
{
    if (BytesRead() < 0)
        GTEST_SKIP() << "the kernel keeps no count of the bytes read here (/proc/self/io)";
    // Lines without "=" are passed over: files of some length, for a count of bytes to tell.
    std::string padding;
    for (int line = 0; line < 2000; ++line)
        padding += "a line of text without an equals sign, passed over by every read\r\n";
    const std::string ini = "Language = 1\r\nMaxMessages = 300\r\n" + padding;
    const std::string def = "Language = 1\r\nMaxMessages = 5000\r\nStationType = 7\r\n" + padding;
    Write("nimbrix.ini", ini);
    Write("nimbrix.def", def);
    WaitUntilSettled(mFolder / "nimbrix.ini");
    WaitUntilSettled(mFolder / "nimbrix.def");

    const int64_t before = BytesRead();
    for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(Settings::Text(SettingKey::MaxMessages), "300");
        EXPECT_EQ(Settings::Whole(SettingKey::StationType, 0, 255), 7);  // from the defaults file
    }
    EXPECT_LT(BytesRead() - before, static_cast<int64_t>(2 * (ini.size() + def.size())));

    // Changed in place behind the program's back, to a text of the same size.
    std::string changed = ini;
    changed.replace(changed.find("300"), 3, "400");
    Write("nimbrix.ini", changed);
    EXPECT_EQ(Settings::Text(SettingKey::MaxMessages), "400");
    // Written by the program.
    Settings::Store(SettingKey::MaxMessages, "500");
    EXPECT_EQ(Settings::Text(SettingKey::MaxMessages), "500");
    EXPECT_TRUE(mSink.messages.empty());
}

// A change in the same tick of the file system's clock leaves the file's times as they were:
// a file whose last change lies less than the settle time back when it is read is read again
// at the next look-up, one changed before that is kept. The file's times are given here.
TEST_F(SettingsTest, AFileChangedJustBeforeItWasReadIsReadAgain)
{
    const std::string path = GenericUtility::SettingsPath();
    Write("nimbrix.ini", "MaxMessages = 300\r\n");
    struct stat first {};
    ASSERT_EQ(::stat(path.c_str(), &first), 0);
    time_t changed = std::time(nullptr);
    settingsfile::SetStatusSource([&](const std::string& name, struct stat& status) {
        const int result = ::stat(name.c_str(), &status);
        if (result == 0 && name == path) {
            status.st_mtim = first.st_mtim;
            status.st_ctim = {changed, 0};
        }
        return result;
    });
    struct Step {
        int changedSecondsAgo;
        const char* written;  // in place, the same size: the times stay as given
        const char* read;
    };
    const Step steps[] = {
        {0, nullptr, "300"},
        {0, "400", "400"},  // changed in the tick in which it was read
        {1, "500", "500"},
        {settingsfile::kSettleSeconds + 1, nullptr, "500"},  // a new change time: read again
        {settingsfile::kSettleSeconds + 1, "600", "500"},    // settled: the kept text
    };
    const time_t now = std::time(nullptr);
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.changedSecondsAgo) + (step.written ? step.written : ""));
        changed = now - step.changedSecondsAgo;
        if (step.written)
            Write("nimbrix.ini", std::string("MaxMessages = ") + step.written + "\r\n");
        EXPECT_EQ(Settings::Text(SettingKey::MaxMessages), step.read);
    }
    settingsfile::SetStatusSource(nullptr);
    settingsfile::Forget(path);
    EXPECT_TRUE(mSink.messages.empty());
}

// The program's own writes and mode changes are no change from outside: the text it wrote is
// kept, not read again at every look-up while the change is recent; a mode that is right
// already is not set again (that would move the change time).
TEST_F(SettingsTest, OwnWritesAndModeChangesKeepTheText)
{
    if (BytesRead() < 0)
        GTEST_SKIP() << "the kernel keeps no count of the bytes read here (/proc/self/io)";
    std::string padding;
    for (int line = 0; line < 2000; ++line)
        padding += "a line of text without an equals sign, passed over by every read\r\n";
    const fs::path ini = mFolder / "nimbrix.ini";
    Write("nimbrix.ini", "Language = 1\r\nMaxMessages = 300\r\n" + padding);
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WaitUntilSettled(ini);
    EXPECT_EQ(Settings::Text(SettingKey::MaxMessages), "300");

    const auto readsOf = [](const std::function<void()>& look) {
        const int64_t before = BytesRead();
        for (int round = 0; round < 20; ++round)
            look();
        return BytesRead() - before;
    };
    const int64_t size = static_cast<int64_t>(fs::file_size(ini));
    // A mode change by the program.
    ASSERT_TRUE(settingsfile::MakePrivate(ini.string()));
    EXPECT_EQ(fs::status(ini).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_LT(readsOf([] { EXPECT_EQ(Settings::Text(SettingKey::MaxMessages), "300"); }), size);
    struct stat before {};
    struct stat after {};
    ASSERT_EQ(::stat(ini.c_str(), &before), 0);
    ASSERT_TRUE(settingsfile::MakePrivate(ini.string()));
    ASSERT_EQ(::stat(ini.c_str(), &after), 0);
    EXPECT_EQ(after.st_ctim.tv_sec, before.st_ctim.tv_sec);
    EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);

    // A write by the program.
    Settings::Store(SettingKey::MaxMessages, "500");
    EXPECT_LT(readsOf([] { EXPECT_EQ(Settings::Text(SettingKey::MaxMessages), "500"); }), size);
    EXPECT_EQ(Read("nimbrix.ini").find("MaxMessages = 500\r\n"), 14u);

    // A change from outside after them is still seen.
    Write("nimbrix.ini", "Language = 1\r\nMaxMessages = 700\r\n");
    EXPECT_EQ(Settings::Text(SettingKey::MaxMessages), "700");
    EXPECT_TRUE(mSink.messages.empty());
}

// A settings file past its cap fails every read and write: the user is told once a run, and
// every failure is logged.
TEST_F(SettingsTest, ASettingsFilePastItsCapIsToldOnce)
{
    Write("nimbrix.ini", "Language = 1\r\nQuadrantFilter = 15\r\n");
    fs::resize_file(mFolder / "nimbrix.ini", static_cast<uintmax_t>(settingsfile::kMaxBytes + 1));
    DiagnosticList().Clear();
    for (int quadrant = 0; quadrant < 4; ++quadrant)
        Settings::Store(SettingKey::QuadrantFilter, std::to_string(quadrant));
    EXPECT_EQ(mSettings.GetParameter("NoSuchKey"), "");
    ASSERT_EQ(mSink.messages.size(), 1u);
    const std::string refusal = "file too large (" + std::to_string(settingsfile::kMaxBytes + 1) +
                                " bytes, at most " + std::to_string(settingsfile::kMaxBytes) + ")";
    EXPECT_EQ(mSink.messages[0].text, refusal + ": " + GenericUtility::SettingsPath());
    EXPECT_EQ(mSink.messages[0].style, MsgBoxStyle::Critical);
    const std::vector<std::string> log = testlog::Texts();
    EXPECT_EQ(std::count(log.begin(), log.end(), refusal + ": " + GenericUtility::SettingsPath()), 4)
        << testlog::Whole();
    EXPECT_TRUE(testlog::Logged(refusal + ": [NoSuchKey]")) << testlog::Whole();
    EXPECT_EQ(fs::file_size(mFolder / "nimbrix.ini"), static_cast<uintmax_t>(settingsfile::kMaxBytes + 1));

    // Another file that cannot be read is shown at each failure, as before.
    fs::remove(mFolder / "nimbrix.ini");
    fs::create_directory(mFolder / "nimbrix.ini");
    mSink.messages.clear();
    EXPECT_EQ(mSettings.GetParameter("NoSuchKey"), "");
    EXPECT_EQ(mSettings.GetParameter("NoSuchKey"), "");
    EXPECT_EQ(mSink.messages.size(), 2u);
}

// A settings, defaults or language file past its cap is refused unread, with a log line that
// names it: each key takes the defaults file's value, else its built-in default, and a window
// its built-in captions. A file at the cap is read.
TEST_F(SettingsTest, FilesPastTheirCapAreRefusedUnread)
{
    if (BytesRead() < 0)
        GTEST_SKIP() << "the kernel keeps no count of the bytes read here (/proc/self/io)";
    constexpr int64_t kCap = settingsfile::kMaxBytes;
    // A text and a long run of zero bytes after it, taking no room on the disk.
    const auto sized = [this](const std::string& name, const std::string& text, int64_t size) {
        Write(name, text);
        fs::resize_file(mFolder / name, static_cast<uintmax_t>(size));
    };
    struct Case {
        const char* name;
        int64_t iniSize;
        int64_t defSize;
        int64_t stationType;
        std::vector<std::string> refused;
    };
    const Case cases[] = {
        {"the settings file past its cap", kCap + 1, 100, 9, {"nimbrix.ini"}},
        {"the settings file at its cap", kCap, 100, 3, {}},
        {"the defaults file past its cap", 20, kCap + 1, 7, {"nimbrix.def"}},
        {"both past their caps", kCap + 1, kCap + 1, 7, {"nimbrix.ini", "nimbrix.def"}},
        {"a file of 8 GiB", int64_t{8} << 30, 100, 9, {"nimbrix.ini"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings file holds StationType only when it is longer than its first line.
        sized("nimbrix.ini",
              c.iniSize > 20 ? "Language = 1\r\nStationType = 3\r\n" : "Language = 1\r\n",
              c.iniSize);
        sized("nimbrix.def", "Language = 1\r\nStationType = 9\r\n", c.defSize);
        DiagnosticList().Clear();
        const int64_t before = BytesRead();
        EXPECT_EQ(Settings::Whole(SettingKey::StationType, 0, 255), c.stationType);
        EXPECT_EQ(Settings::Language(), 1);
        const int64_t read = BytesRead() - before;
        for (const std::string& file : c.refused) {
            SCOPED_TRACE(file);
            EXPECT_TRUE(testlog::LoggedWith((mFolder / file).string() + ": file too large"))
                << testlog::Whole();
        }
        if (c.refused.empty())
            EXPECT_FALSE(testlog::LoggedWith("file too large")) << testlog::Whole();
        else
            EXPECT_LT(read, kCap);
        EXPECT_TRUE(mSink.messages.empty());
    }

    constexpr int64_t kLabelCap = GenericUtility::kMaxLabelFileBytes;
    for (const int64_t size : {kLabelCap + 1, kLabelCap}) {
        SCOPED_TRACE(size);
        sized("frmTest.eng", "x = Test window\r\nlblName = Name\r\n", size);
        DiagnosticList().Clear();
        bool found = false;
        const auto entries = GenericUtility::ReadLabelFileIn("frmTest", 1, &found);
        EXPECT_EQ(found, size <= kLabelCap);
        EXPECT_EQ(entries.size(), size <= kLabelCap ? 2u : 0u);
        EXPECT_EQ(testlog::LoggedWith((mFolder / "frmTest.eng").string() + ": file too large"),
                  size > kLabelCap)
            << testlog::Whole();
    }
}

}  // namespace

// Damaged settings files: every key the file cannot give is taken from the defaults file, and a
// number that does not fit its field is out of range (the default, with a log line), never 0.
TEST_F(SettingsTest, DamagedSettingsTakeTheShippedDefaults)
{
    Write("nimbrix.def", "Language = 1\r\nMaxMessages = 5000\r\nQuadrantFilter = 15\r\nStationType = 7\r\n");
    struct Case {
        const char* name;
        std::string ini;
        int64_t maxMessages;
        int64_t quadrants;
    };
    const Case cases[] = {
        {"cut short", "Language = 1\r\nMaxMess", 5000, 15},
        {"junk", std::string("\x7f" "ELF\0\x01\xff=\xfe\0\0", 12), 5000, 15},
        {"CR inside a key", "Max\rMessages = 9\r\nQuadrant\rFilter = 3\r\n", 5000, 15},
        {"lone CR line ends", "Language = 1\rMaxMessages = 40\rQuadrantFilter = 3\r", 40, 3},
        {"309 digits", "MaxMessages = " + std::string(309, '9') + "\r\nQuadrantFilter = 99999999999999999999\r\n", 5000, 15},
        {"past 32 bits", "MaxMessages = 4294967296\r\nQuadrantFilter = 256\r\n", 5000, 15},
        {"negative", "MaxMessages = -3\r\nQuadrantFilter = -1\r\n", 5000, 15},
        {"no number", "MaxMessages = many\r\nQuadrantFilter = \r\n", 5000, 15},
        {"a longer key first", "MaxMessagesOld = 1\r\nMaxMessages = 300\r\nQuadrantFilter = 2\r\n", 300, 2},
        {"whole and in range", "MaxMessages = 2.5\r\nQuadrantFilter = 0\r\n", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("nimbrix.ini", c.ini);
        mSink.messages.clear();
        DiagnosticList().Clear();
        EXPECT_EQ(mSettings.GetWholeNumber("MaxMessages", 0, INT32_MAX), c.maxMessages);
        EXPECT_EQ(mSettings.GetWholeNumber("QuadrantFilter", 0, 255), c.quadrants);
        EXPECT_EQ(mSettings.GetParameter("StationType"), "7");
        EXPECT_TRUE(mSink.messages.empty());
        // Every value taken from the defaults is logged.
        EXPECT_GE(DiagnosticList().Count(), 1);
    }
}

// Without the defaults file, whether the settings file is missing, lacks the keys or holds
// values out of range: each key's built-in default, logged, never a message or a 0 in its place.
TEST_F(SettingsTest, WithoutTheDefaultsFileEveryKeyTakesItsBuiltInDefault)
{
    struct Case {
        const char* name;
        const char* ini;  // null: no settings file
    };
    const Case cases[] = {
        {"no settings file", nullptr},
        {"keys missing", "Language = 1\r\n"},
        {"out of range", "MaxMessages = many\r\nQuadrantFilter = 256\r\nStationType = -1\r\n"},
        {"a defaults file out of range too", "MaxMessages = 4294967296\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(mFolder / "nimbrix.ini");
        fs::remove(mFolder / "nimbrix.def");
        if (c.ini)
            Write("nimbrix.ini", c.ini);
        if (std::string(c.name).starts_with("a defaults file"))
            Write("nimbrix.def", "MaxMessages = -1\r\n");
        mSink.messages.clear();
        DiagnosticList().Clear();
        EXPECT_EQ(mSettings.GetWholeNumber("MaxMessages", 0, INT32_MAX), 5000);
        EXPECT_EQ(mSettings.GetWholeNumber("QuadrantFilter", 0, 255), 15);
        EXPECT_EQ(mSettings.GetWholeNumber("StationType", 0, 255), 7);
        EXPECT_EQ(mSettings.GetParameter("IcaoIdKeyWMOStation"), "ICAOStations.txt");
        EXPECT_EQ(mSettings.GetParameter("TimeSched7"), "");
        EXPECT_TRUE(mSink.messages.empty());
        EXPECT_GE(DiagnosticList().Count(), 5);
    }
    // A name that is no key has no default: the message.
    EXPECT_EQ(mSettings.GetParameter("TimeSched8"), "");
    ASSERT_EQ(mSink.messages.size(), 1u);
    EXPECT_NE(mSink.messages[0].text.find("[TimeSched8]"), std::string::npos);
}

// Programs starting at once on a folder without settings each copy the defaults: no reader
// may see a settings file another writer is still writing.
TEST_F(SettingsTest, ConcurrentFirstStartsNeverSeeAHalfWrittenFile)
{
    std::string defaults;
    for (int key = 0; key < 400; ++key)
        defaults += "Key" + std::to_string(key) + " = value of key " + std::to_string(key) + "\r\n";
    Write("nimbrix.def", defaults);
    const fs::path ini = mFolder / "nimbrix.ini";
    for (int round = 0; round < 20; ++round) {
        fs::remove(ini);
        std::vector<pid_t> children;
        for (int child = 0; child < 6; ++child) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                bool whole = GenericUtility::EnsureSettingsFile();
                for (int read = 0; read < 20 && whole; ++read)
                    whole = Read("nimbrix.ini") == defaults && GenericUtility::EnsureSettingsFile();
                ::_exit(whole ? 0 : 1);
            }
            children.push_back(pid);
        }
        for (pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
    }
    int leftovers = 0;
    for (const auto& entry : fs::directory_iterator(mFolder))
        leftovers += IsReplacementName(entry.path().filename().string()) ? 1 : 0;
    EXPECT_EQ(leftovers, 0);
}
