#include "core/SettingKey.h"
#include "core/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/TestFiles.h"
#include "core/AppPaths.h"
#include "core/GenericUtility.h"
#include "core/Hooks.h"
#include "core/TextUtility.h"

namespace fs = std::filesystem;

namespace {

// Numbers each numbered family takes in the shipped defaults.
struct Family {
    SettingKey key;
    int first;
    int last;
};
constexpr Family kFamilies[] = {
    {SettingKey::PictureName, 1, 5},    {SettingKey::PictureFile, 1, 5},
    {SettingKey::TimeSched, 0, 7},      {SettingKey::EnableSched, 0, 7},
    {SettingKey::AddressSched, 0, 3},   {SettingKey::EnableDecoding, 0, 3},
    {SettingKey::EnableAddress, 0, 3},  {SettingKey::PasswAddress, 0, 3},
    {SettingKey::UserAddress, 0, 3},
};

TEST(SettingKey, TheListNamesExactlyTheShippedKeys)
{
    std::set<std::string> listed;
    for (size_t k = 0; k < kSettingKeyCount; ++k) {
        const auto key = static_cast<SettingKey>(k);
        bool numbered = false;
        for (const Family& family : kFamilies) {
            if (family.key != key)
                continue;
            numbered = true;
            for (int n = family.first; n <= family.last; ++n)
                listed.insert(SettingName(key, n));
        }
        if (!numbered)
            listed.insert(SettingName(key));
    }
    std::set<std::string> shipped;
    std::ifstream file(NIMBRIX_SOURCE_DIR "/data/nimbrix.def", std::ios::binary);
    ASSERT_TRUE(file);
    std::string line;
    while (std::getline(file, line))
        shipped.insert(line.substr(0, line.find(" = ")));
    EXPECT_EQ(listed, shipped);
    EXPECT_EQ(SettingName(SettingKey::PictureName, 2), "Picture2Name");
    EXPECT_EQ(SettingName(SettingKey::TimeSched, 0), "TimeSched0");
    EXPECT_EQ(SettingName(UnitSettingKey(UnitKind::Distance)), "DistUnit");
    EXPECT_EQ(SettingName(UnitSettingKey(UnitKind::Temperature)), "TemperUnit");
}

class SettingsReaders : public ::testing::Test {
protected:
    void SetUp() override
    {
        mFolder = testfiles::FreshTestFolder("nimbrix-settingkeys");
        paths::SetAppFolder(mFolder.string());
        hooks::SetMessages(&mSink);
        TextUtility::Instance().SetLanguage(1);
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
    Settings::StoreLanguage(7);
    EXPECT_EQ(Settings::Text(SettingKey::Language), "1");
    Settings::StoreLanguage(0);
    EXPECT_EQ(Settings::Text(SettingKey::Language), "0");
}

TEST_F(SettingsReaders, NumbersThatDoNotConvertGiveNoValue)
{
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

TEST_F(SettingsReaders, AMissingKeyIsToldUnlessAFallbackIsGiven)
{
    EXPECT_EQ(Settings::Text(SettingKey::MaxMessages, "5000"), "5000");
    EXPECT_TRUE(mSink.messages.empty());
    EXPECT_EQ(Settings::Language("1"), 1);
    EXPECT_EQ(Settings::Text(SettingKey::UserAddress, 2), "");
    ASSERT_EQ(mSink.messages.size(), 1u);
    EXPECT_NE(mSink.messages[0].text.find("[UserAddress2]"), std::string::npos);
}

}  // namespace
