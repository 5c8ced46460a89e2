#include "core/GenericUtility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/AppPaths.h"
#include "core/Hooks.h"
#include "core/TextUtility.h"
#include "common/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// A temporary program folder with its own settings file; messages are recorded.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = testfiles::FreshTestFolder("nimbrix-settings");
        paths::SetAppFolder(folder_.string());
        hooks::SetMessages(&sink_);
        TextUtility::Instance().SetLanguage(1);
    }
    void TearDown() override
    {
        hooks::SetMessages(nullptr);
        fs::remove_all(folder_);
    }

    void Write(const std::string& name, const std::string& content)
    {
        std::ofstream(folder_ / name, std::ios::binary) << content;
    }
    std::string Read(const std::string& name)
    {
        std::ifstream file(folder_ / name, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    }

    fs::path folder_;
    RecordingMessageSink sink_;
    GenericUtility settings_;
};

TEST_F(SettingsTest, ReadsTheFirstLineThatBeginsWithTheKey)
{
    Write("nimbrix.ini",
          "Language=1\r\n"
          "  Indented = 7\r\n"
          "Url = http://host/a=b \r\n"
          "MaxMessagesLimit = 9\r\n"
          "MaxMessages = 5000\r\n"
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
        {"MaxMessages", "9"},              // prefix match: the longer key stands first
        {"Picture1Name", "Radar"},         // a line without "=" is passed over
        {"Degree", "12 \u00B0C"},          // a Latin-1 byte reads as its character
        {"Empty", ""},
        {"LastLine", "no line end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(settings_.GetParameter(c.key), c.expected);
    }
    EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(SettingsTest, MissingKeyShowsTheMessageUnlessADefaultIsGiven)
{
    Write("nimbrix.ini", "  Indented = 7\r\nLanguage = 1\r\n");
    EXPECT_EQ(settings_.GetParameter("Indented"), "");  // a blank before the key never matches
    EXPECT_EQ(settings_.GetParameter("Missing", "fallback"), "fallback");
    ASSERT_EQ(sink_.messages.size(), 1u);
    EXPECT_EQ(sink_.messages[0].text,
              "Parameter not Found in " + GenericUtility::SettingsPath() + ": [Indented]");
    EXPECT_EQ(sink_.messages[0].style, MsgBoxStyle::Critical);
}

TEST_F(SettingsTest, UnreadableFileOnReadShowsTheErrorAndTheKey)
{
    EXPECT_EQ(settings_.GetParameter("Language"), "");
    ASSERT_EQ(sink_.messages.size(), 1u);
    const std::string& text = sink_.messages[0].text;
    EXPECT_TRUE(text.ends_with(": [Language]")) << text;
    EXPECT_FALSE(text.starts_with("Parameter not Found")) << text;
}

TEST_F(SettingsTest, WriteRewritesEveryEqualKeyAndKeepsOtherLines)
{
    Write("nimbrix.ini",
          "Language = 0\n"
          "a comment without equals\r\n"
          "MaxMessagesLimit = 9\r\n"
          "  Language   =   old\r\n");
    settings_.SetParameter(" Language ", "  1  ");
    settings_.SetParameter("MaxMessages", "300");
    settings_.SetParameter("Empty", "");
    EXPECT_EQ(Read("nimbrix.ini"),
              "Language = 1\r\n"
              "a comment without equals\r\n"
              "MaxMessagesLimit = 9\r\n"
              "Language = 1\r\n"
              "MaxMessages = 300\r\n"
              "Empty = \r\n");
    EXPECT_EQ(settings_.GetParameter("Empty"), "");
    EXPECT_FALSE(fs::exists(folder_ / "nimbrix.ini.new"));
    EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(SettingsTest, ALineBreakInAValueCannotAddASetting)
{
    Write("nimbrix.ini", "Language = 1\r\nBrowserUrl = x\r\n");
    settings_.SetParameter("BrowserUrl", "http://host/\r\nLanguage = 0");
    settings_.SetParameter("New\nKey", "v");
    EXPECT_EQ(Read("nimbrix.ini"),
              "Language = 1\r\nBrowserUrl = http://host/  Language = 0\r\nNew Key = v\r\n");
    EXPECT_EQ(settings_.GetParameter("Language"), "1");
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
        settings_.SetParameter(key, value);
    for (const auto& [key, value] : stored) {
        SCOPED_TRACE(key);
        EXPECT_EQ(settings_.GetParameter(key), value);
    }
    EXPECT_EQ(GenericUtility::Decript2(settings_.GetParameter("PasswAddress0")), "se=cret");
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
        fs::remove(folder_ / "nimbrix.ini");
        if (c.create)
            Write("nimbrix.ini", "");
        TextUtility::Instance().SetLanguage(c.language);
        sink_.messages.clear();
        settings_.SetParameter("MaxMessages", "10");
        ASSERT_EQ(sink_.messages.size(), 1u);
        EXPECT_TRUE(sink_.messages[0].text.ends_with(c.suffix)) << sink_.messages[0].text;
        EXPECT_EQ(Read("nimbrix.ini"), defaults);  // the value written is not stored
    }
}

TEST_F(SettingsTest, FailedWriteLeavesTheOldFileWhole)
{
    const std::string before = "Language = 1\r\nMaxMessages = 5000\r\n";
    Write("nimbrix.ini", before);
    Write("nimbrix.def", "Language = 0\r\n");
    // The new file cannot be made where it would be written.
    fs::create_directory(folder_ / "nimbrix.ini.new");
    settings_.SetParameter("MaxMessages", "10");
    EXPECT_EQ(Read("nimbrix.ini"), before);
    ASSERT_EQ(sink_.messages.size(), 1u);
    EXPECT_EQ(sink_.messages[0].text.find("Default values loaded"), std::string::npos);
}

TEST_F(SettingsTest, UnreadableSettingsAreNotReplacedByTheDefaults)
{
    Write("nimbrix.def", "Language = 0\r\n");
    // A settings "file" that exists but cannot be read as one.
    fs::create_directory(folder_ / "nimbrix.ini");
    Write("nimbrix.ini/keep", "x");
    settings_.SetParameter("Language", "1");
    ASSERT_EQ(sink_.messages.size(), 1u);
    EXPECT_EQ(sink_.messages[0].text.find("Default values loaded"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(folder_ / "nimbrix.ini"));
    EXPECT_EQ(Read("nimbrix.ini/keep"), "x");
}

TEST_F(SettingsTest, EnsureSettingsFileCopiesTheDefaultsOnlyWhenNeeded)
{
    Write("nimbrix.def", "Language = 0\r\n");
    EXPECT_TRUE(GenericUtility::EnsureSettingsFile());
    EXPECT_EQ(Read("nimbrix.ini"), "Language = 0\r\n");
    Write("nimbrix.ini", "Language = 1\r\n");
    EXPECT_TRUE(GenericUtility::EnsureSettingsFile());
    EXPECT_EQ(Read("nimbrix.ini"), "Language = 1\r\n");
    fs::remove(folder_ / "nimbrix.ini");
    fs::remove(folder_ / "nimbrix.def");
    EXPECT_FALSE(GenericUtility::EnsureSettingsFile());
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
    // Reads match by prefix: a longer key standing before a key it begins with would answer
    // for that key, and a key twice is read from its first line only.
    for (size_t first = 0; first < keys.size(); ++first) {
        for (size_t later = first + 1; later < keys.size(); ++later) {
            EXPECT_FALSE(keys[first].starts_with(keys[later])) << keys[first] << " / " << keys[later];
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

}  // namespace
