/*
 * Checks that SchedulerSettings::Load reads the numbered scheduler keys from the settings file.
 * Each test starts from a copy of the shipped defaults. It stores chosen values with
 * Settings::Store, calls Load on a new table object and checks its arrays and EnabledTimes. A
 * recording sink collects any messages, and the tests expect none. Load reads the slot switches
 * first, then the decoding switches, then the address switches and users. A switch value that is
 * not a boolean makes Load return false at that point.
 */
#include "core/SchedulerSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TestFiles.h"
#include "core/AppPaths.h"
#include "core/GenericUtility.h"
#include "core/Hooks.h"
#include "core/Settings.h"
#include "core/TextUtility.h"

namespace fs = std::filesystem;

namespace {

// A settings file made from the shipped defaults, with the scheduler switched off.
class SchedulerSettingsTest : public ::testing::Test {
protected:
    // The fresh folder becomes the application folder, so Settings reads and writes its copied
    // nimbrix.ini. The sink and language 1 are set before any test code can raise a message.
    void SetUp() override
    {
        mFolder = testfiles::FreshTestFolder("nimbrix-scheduler-settings");
        fs::copy_file(NIMBRIX_SOURCE_DIR "/data/nimbrix.def", mFolder / "nimbrix.ini");
        paths::SetAppFolder(mFolder.string());
        hooks::SetMessages(&mSink);
        TextUtility::Instance().SetLanguage(1);
    }
    void TearDown() override
    {
        // The sink is unhooked before the folder goes, so no later code writes into a member of a
        // test object that is being destroyed.
        hooks::SetMessages(nullptr);
        fs::remove_all(mFolder);
    }

    fs::path mFolder;
    RecordingMessageSink mSink;
};

TEST_F(SchedulerSettingsTest, TimesAndAddressesAreReadInTheirOwnForm)
{
    // The expected times are the first two characters, a point, then the last two characters. "6"
    // therefore reads "6.6" and an empty value reads ".".
    const struct {
        const char* stored;
        const char* time;
    } times[] = {{"0830", "08.30"}, {"08.30", "08.30"}, {"17.45", "17.45"}, {"6", "6.6"}, {"", "."}};
    // A local path gains a trailing '/' when it has none. The ftp address and the empty value are
    // kept unchanged.
    const struct {
        const char* stored;
        const char* address;
    } addresses[] = {
        {"/home/me/bulletins", "/home/me/bulletins/"},
        {"/home/me/", "/home/me/"},
        {"ftp://ftp.example.org/synop", "ftp://ftp.example.org/synop"},
        {"", ""},
    };
    for (size_t i = 0; i < std::size(times); ++i)
        Settings::Store(SettingKey::TimeSched, static_cast<int>(i), times[i].stored);
    for (size_t a = 0; a < std::size(addresses); ++a)
        Settings::Store(SettingKey::AddressSched, static_cast<int>(a), addresses[a].stored);
    Settings::Store(SettingKey::UserAddress, 2, "anonymous");
    // "True" and "-1" both count as on, so slots 1 and 3 are enabled.
    Settings::Store(SettingKey::EnableSched, 1, "True");
    Settings::Store(SettingKey::EnableSched, 3, "-1");

    SchedulerSettings tables;
    ASSERT_TRUE(tables.Load());
    for (size_t i = 0; i < std::size(times); ++i) {
        SCOPED_TRACE(times[i].stored);
        EXPECT_EQ(tables.mTimeSched[i], times[i].time);
    }
    for (size_t a = 0; a < std::size(addresses); ++a) {
        SCOPED_TRACE(addresses[a].stored);
        EXPECT_EQ(tables.mAddressSched[a], addresses[a].address);
    }
    EXPECT_EQ(tables.mUserAddress[2], "anonymous");
    // EnabledTimes lists the times of the enabled slots in slot order: slot 1 gives "08.30" and
    // slot 3 gives "6.6".
    EXPECT_EQ(tables.EnabledTimes(), (std::vector<std::string>{"08.30", "6.6"}));
    EXPECT_TRUE(mSink.messages.empty());
}

TEST_F(SchedulerSettingsTest, ASwitchThatIsNoBooleanEndsTheLoadThere)
{
    const struct {
        const char* name;
        SettingKey key;
        int number;
        // Each flag tells whether Load reached that field before the "maybe" stopped it. A field
        // it did not reach keeps its default of false or empty.
        bool sched;      // mEnableSched[0] read (slots before the failing one are)
        bool decoding;   // mEnableDecoding[0] read
        bool addresses;  // mEnableAddress and the users read
    } cases[] = {
        {"slot switch", SettingKey::EnableSched, 5, true, false, false},
        {"decoding switch", SettingKey::EnableDecoding, 2, true, true, false},
        {"address switch", SettingKey::EnableAddress, 0, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the defaults, so the "maybe" of the case before does not
        // stay in the file.
        fs::copy_file(NIMBRIX_SOURCE_DIR "/data/nimbrix.def", mFolder / "nimbrix.ini",
                      fs::copy_options::overwrite_existing);
        Settings::Store(SettingKey::EnableSched, 0, "1");
        Settings::Store(SettingKey::EnableDecoding, 0, "1");
        Settings::Store(SettingKey::EnableAddress, 3, "1");
        Settings::Store(SettingKey::UserAddress, 0, "me");
        // The bad value is written after the four good ones, so it replaces a good one when it
        // uses the same key and number.
        Settings::Store(c.key, c.number, "maybe");

        SchedulerSettings tables;
        EXPECT_FALSE(tables.Load());
        EXPECT_EQ(tables.mEnableSched[0], c.sched);
        EXPECT_EQ(tables.mEnableDecoding[0], c.decoding);
        EXPECT_EQ(tables.mEnableAddress[3], c.addresses);
        EXPECT_EQ(tables.mUserAddress[0], c.addresses ? "me" : "");
    }
    // A load that passes replaces what an earlier one left.
    fs::copy_file(NIMBRIX_SOURCE_DIR "/data/nimbrix.def", mFolder / "nimbrix.ini",
                  fs::copy_options::overwrite_existing);
    SchedulerSettings tables;
    // Set by hand to check that a passing Load overwrites the field with the defaults, which
    // enable no slot.
    tables.mEnableSched[4] = true;
    EXPECT_TRUE(tables.Load());
    EXPECT_TRUE(tables.EnabledTimes().empty());
}

}  // namespace
