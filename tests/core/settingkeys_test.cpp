/*
 * Checks the list of setting keys and the Settings readers and writers. SettingLines parses a
 * settings text into a map. The first two tests use it to show that the built-in defaults match
 * the shipped defaults file, and that names which are not keys have no default. The
 * SettingsReaders fixture points the application at a fresh folder with a one-line nimbrix.ini,
 * which leaves almost every key missing. Its tests cover how Language, numbers and flags are read,
 * how stored values are written and what a missing key returns.
 */
#include "core/SettingKey.h"
#include "core/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "support/TestFiles.h"
#include "core/AppPaths.h"
#include "core/GenericUtility.h"
#include "core/Hooks.h"
#include "core/LogList.h"
#include "core/TextList.h"
#include "core/TextUtility.h"

namespace fs = std::filesystem;

namespace {

// "Key = Value" lines of a settings text, by key.
std::map<std::string, std::string> SettingLines(const std::string& text)
{
    // Every line must end in "\r" and contain " = ". A key seen twice is a failure, because
    // emplace does not replace an existing entry.
    std::map<std::string, std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        EXPECT_TRUE(line.ends_with("\r")) << line;
        // The view drops the "\r" before the key is split from its value. It is checked above, but
        // the line is still parsed when it is missing.
        const std::string_view entry(line.data(), line.size() - (line.ends_with("\r") ? 1 : 0));
        const size_t equals = entry.find(" = ");
        if (equals == std::string_view::npos) {
            ADD_FAILURE() << "no \" = \": " << line;
            continue;
        }
        EXPECT_TRUE(lines.emplace(entry.substr(0, equals), entry.substr(equals + 3)).second) << "twice: " << line;
    }
    return lines;
}

// The built-in defaults and the shipped defaults file are one list: the same keys, the same
// values.
TEST(SettingKey, TheBuiltInDefaultsAreTheShippedOnes)
{
    // Comparing the two maps checks both the key set and every value in one step.
    const auto builtIn = SettingLines(BuiltInDefaultsText());
    const auto shipped = SettingLines(testfiles::ReadWholeFile(NIMBRIX_SOURCE_DIR "/data/nimbrix.def"));
    EXPECT_EQ(builtIn, shipped);
    for (const auto& [key, value] : shipped) {
        SCOPED_TRACE(key);
        EXPECT_EQ(BuiltInDefault(key), std::optional<std::string_view>(value));
    }
    // The number goes where the key's name places it: inside "Picture2Name", but at the end of
    // "TimeSched0".
    EXPECT_EQ(SettingName(SettingKey::PictureName, 2), "Picture2Name");
    EXPECT_EQ(SettingName(SettingKey::TimeSched, 0), "TimeSched0");
    EXPECT_EQ(SettingName(UnitSettingKey(UnitKind::Distance)), "DistUnit");
    EXPECT_EQ(SettingName(UnitSettingKey(UnitKind::Temperature)), "TemperUnit");
}

TEST(SettingKey, ANameThatIsNoKeyHasNoDefault)
{
    // Each of these fails some part of a name: the exact case, a number outside the key's range, a
    // sign or leading zero, a missing or misplaced number, trailing text, and the empty name.
    for (const char* name : {"MaxMessagesOld", "maxmessages", "TimeSched8", "TimeSched-1", "TimeSched07",
                             "TimeSched", "Picture0Name", "Picture6File", "PictureName", "Picture1", "Picture1Names",
                             "Picture 1Name", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(BuiltInDefault(name).has_value());
    }
}

class SettingsReaders : public ::testing::Test {
protected:
    void SetUp() override
    {
        mFolder = testfiles::FreshTestFolder("nimbrix-settingkeys");
        paths::SetAppFolder(mFolder.string());
        hooks::SetMessages(&mSink);
        TextUtility::Instance().SetLanguage(1);
        // Binary mode keeps the "\r\n" ending exactly, which matches what the writers append in
        // the units test.
        std::ofstream(mFolder / "nimbrix.ini", std::ios::binary) << "Language = 1\r\n";
    }
    void TearDown() override
    {
        hooks::SetMessages(nullptr);
        fs::remove_all(mFolder);
    }

    fs::path mFolder;
    RecordingMessageSink mSink;
};

TEST_F(SettingsReaders, LanguageIsItalianOnlyForAStoredZero)
{
    // The stored text is read as a leading number and rounded half to even, so "0.5" and "-0.4"
    // give 0 and "1.5" gives 2. Text with no number, or a value outside 0 to 255, gives 1.
    const struct {
        const char* stored;
        uint8_t language;
    } cases[] = {
        {"0", 0},  {" 0 ", 0}, {"-0.4", 0}, {"0.5", 0}, {"1", 1},   {"2", 2}, {"255", 255},
        {"256", 1}, {"-1", 1}, {"", 1},      {"abc", 1}, {"x0", 1}, {"1.5", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.stored + "\"");
        Settings::Store(SettingKey::Language, c.stored);
        EXPECT_EQ(Settings::Language(), c.language);
    }
    // StoreLanguage(7) writes "1", while 0 is written as "0".
    Settings::StoreLanguage(7);
    EXPECT_EQ(Settings::Text(SettingKey::Language), "1");
    Settings::StoreLanguage(0);
    EXPECT_EQ(Settings::Text(SettingKey::Language), "0");
}

TEST_F(SettingsReaders, NumbersThatDoNotConvertGiveNoValue)
{
    // Numbers are read as leading numbers rounded half to even, and an out-of-range value gives no
    // value. Text with no number reads as 0, not as no value. A flag is true for "True" or any
    // nonzero number, false for "false" or 0, and missing for other text.
    const struct {
        const char* stored;
        std::optional<uint8_t> byte;
        std::optional<int32_t> longValue;
        std::optional<bool> flag;
    } cases[] = {
        {"7", 7, 7, true},
        {"0", 0, 0, false},
        {"True", 0, 0, true},
        {"false", 0, 0, false},
        {"2.5 days", 2, 2, std::nullopt},
        {"255", 255, 255, true},
        {"256", std::nullopt, 256, true},
        {"-1", std::nullopt, -1, true},
        {"3000000000", std::nullopt, std::nullopt, true},
        {"", 0, 0, std::nullopt},
        {"yes", 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.stored + "\"");
        // The same text goes into a numeric key and a numbered switch, so one row checks all three
        // readers.
        Settings::Store(SettingKey::DayForDeleteFiles, c.stored);
        Settings::Store(SettingKey::EnableSched, 3, c.stored);
        EXPECT_EQ(Settings::Byte(SettingKey::DayForDeleteFiles), c.byte);
        EXPECT_EQ(Settings::Long(SettingKey::DayForDeleteFiles), c.longValue);
        EXPECT_EQ(Settings::Flag(SettingKey::EnableSched, 3), c.flag);
    }
    EXPECT_TRUE(mSink.messages.empty());
}

TEST_F(SettingsReaders, UnitsAndTheConversionSwitchAreStoredAsTheMenuWritesThem)
{
    // Each store appends a "Key = Value" line with CRLF after the existing Language line. The
    // conversion switch is written as "No".
    Settings::StoreUnit(UnitKind::Speed, "KTS");
    Settings::StoreUnitConversion(false);
    std::ifstream file(mFolder / "nimbrix.ini", std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "Language = 1\r\nSpeedUnit = KTS\r\nUnitConversion = No\r\n");
    EXPECT_EQ(Settings::Unit(UnitKind::Speed), "KTS");
    EXPECT_FALSE(Settings::UnitConversion());
    Settings::StoreUnitConversion(true);
    EXPECT_TRUE(Settings::UnitConversion());
}

// Without the key in either file: the caller's fallback when it gives one, else the key's
// built-in default, logged and never a message.
TEST_F(SettingsReaders, AMissingKeyTakesTheFallbackOrItsBuiltInDefault)
{
    // The list is cleared first, so the count below is only what this call logs.
    DiagnosticList().Clear();
    // With a fallback given, the fallback is returned and nothing is logged.
    EXPECT_EQ(Settings::Text(SettingKey::MaxMessages, "300"), "300");
    EXPECT_EQ(DiagnosticList().Count(), 0);
    const struct {
        SettingKey key;
        // -1 marks a key that has no number.
        int number;
        const char* value;
    } cases[] = {
        {SettingKey::MaxMessages, -1, "5000"},
        {SettingKey::UserAddress, 2, ""},
        {SettingKey::EnableSched, 7, "0"},
        {SettingKey::TemperUnit, -1, "°C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SettingName(c.key, c.number));
        DiagnosticList().Clear();
        EXPECT_EQ(Settings::Text(c.key, c.number), c.value);
        // Exactly one diagnostic line per missing key. It names the key, is followed by "] -
        // built-in default:" and ends with the value used.
        ASSERT_EQ(DiagnosticList().Count(), 1);
        const std::string line = DiagnosticList().Item(0);
        const std::string said = SettingName(c.key, c.number) + "] - built-in default:";
        EXPECT_NE(line.find(said), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with(c.value)) << line;
    }
    // The quadrant filter key is missing from the file, and Whole returns 15 for it.
    EXPECT_EQ(Settings::Whole(SettingKey::QuadrantFilter, 0, 255), 15);
    // None of these missing keys raised a message to the sink; they were only logged.
    EXPECT_TRUE(mSink.messages.empty());
}

}  // namespace
