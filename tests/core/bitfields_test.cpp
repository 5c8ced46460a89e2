#include "core/GenericUtility.h"

#include <gtest/gtest.h>

#include "core/Hooks.h"

namespace {

class BitFieldsTest : public ::testing::Test {
protected:
    void SetUp() override { hooks::SetMessages(&mSink); }
    void TearDown() override { hooks::SetMessages(nullptr); }
    RecordingMessageSink mSink;
};

TEST_F(BitFieldsTest, SetFlagsChangesOnlyItsFieldAndRefusesBadArguments)
{
    struct Case {
        const char* name;
        int32_t flags;
        int position;
        int width;
        int64_t value;
        int32_t expected;
        bool error;
    };
    const Case cases[] = {
        {"bit 30 is the highest reachable", 0, 30, 1, 1, 0x40000000, false},
        {"bit 31 is out of reach", 0, 31, 1, 1, 0, true},
        {"field ending past bit 30", 0x12, 28, 4, 1, 0x12, true},
        {"value wider than its field", 0x0F, 4, 2, 5, 0x0F, true},
        {"negative value", 0, 0, 4, -1, 0, true},
        {"negative position", 0, -1, 2, 1, 0, true},
        {"zero clears exactly the field", -1, 4, 3, 0, static_cast<int32_t>(0xFFFFFF8F), false},
        {"old field bits are replaced", 0x70, 4, 3, 5, 0x50, false},
        {"bit 31 of the word survives", static_cast<int32_t>(0x80000000), 0, 8, 200,
         static_cast<int32_t>(0x800000C8), false},
        {"empty field takes only 0", 7, 3, 0, 0, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mSink.messages.clear();
        int32_t flags = c.flags;
        GenericUtility::SetFlags(flags, c.position, c.width, c.value);
        EXPECT_EQ(flags, c.expected);
        if (c.error) {
            ASSERT_EQ(mSink.messages.size(), 1u);
            EXPECT_EQ(mSink.messages[0].text, "SetFlags Error");
            EXPECT_EQ(mSink.messages[0].style, MsgBoxStyle::Critical);
        } else {
            EXPECT_TRUE(mSink.messages.empty());
        }
    }
}

TEST_F(BitFieldsTest, ReadFlagsGivesTheFieldAsANonNegativeNumber)
{
    struct Case {
        const char* name;
        int32_t flags;
        int position;
        int width;
        int32_t expected;
        bool error;
    };
    const Case cases[] = {
        {"one bit", 0x40000000, 30, 1, 1, false},
        {"field in the middle", 0x00000350, 4, 6, 0x35, false},
        {"widest field ignores bit 31", -1, 0, 31, 0x7FFFFFFF, false},
        {"past bit 30", -1, 1, 31, 0, true},
        {"negative width", -1, 3, -2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mSink.messages.clear();
        EXPECT_EQ(GenericUtility::ReadFlags(c.flags, c.position, c.width), c.expected);
        if (c.error) {
            ASSERT_EQ(mSink.messages.size(), 1u);
            EXPECT_EQ(mSink.messages[0].text, "ReadFlags Error");
        } else {
            EXPECT_TRUE(mSink.messages.empty());
        }
    }
}

// Every field of every width and position reads back what was stored and leaves the bits
// around it alone.
TEST_F(BitFieldsTest, EveryFieldRoundTrips)
{
    for (int position = 0; position <= 30; ++position) {
        for (int width = 1; position + width <= 31; ++width) {
            const int64_t largest = (int64_t{1} << width) - 1;
            for (const int64_t value : {int64_t{0}, largest / 3, largest}) {
                for (const int32_t background : {0, -1, 0x2AAAAAAA}) {
                    int32_t flags = background;
                    GenericUtility::SetFlags(flags, position, width, value);
                    ASSERT_EQ(GenericUtility::ReadFlags(flags, position, width), value)
                        << position << "/" << width;
                    const uint32_t mask = static_cast<uint32_t>(largest) << position;
                    ASSERT_EQ(static_cast<uint32_t>(flags) & ~mask,
                              static_cast<uint32_t>(background) & ~mask)
                        << position << "/" << width;
                }
            }
        }
    }
    EXPECT_TRUE(mSink.messages.empty());
}

TEST(Scrambling, RoundTripsAndKeepsItsLength)
{
    const std::string texts[] = {
        "",
        "a",
        "password",
        "P@ss w0rd!~",
        "p\u00E4ssw\u00F6rd",        // bytes of UTF-8 above 127
        std::string("tab\there\x01", 9),  // control characters too
        std::string(40, 'z'),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string once = GenericUtility::Encript(text);
        const std::string twice = GenericUtility::Encript2(text);
        EXPECT_EQ(once.size(), 2 * text.size());
        EXPECT_EQ(twice.size(), 4 * text.size());
        EXPECT_EQ(twice.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        EXPECT_EQ(GenericUtility::Decript(once), text);
        EXPECT_EQ(GenericUtility::Decript2(twice), text);
    }
}

TEST(Scrambling, StoredTextsStayReadable)
{
    // Passwords already stored must read back: the position offsets are fixed.
    EXPECT_EQ(GenericUtility::Encript("AB"), "9314");
    EXPECT_EQ(GenericUtility::Decript("9314"), "AB");
    EXPECT_EQ(GenericUtility::Decript2(GenericUtility::Encript("9314")), "AB");
    EXPECT_NE(GenericUtility::Encript("AA").substr(0, 2), GenericUtility::Encript("AA").substr(2, 2));
}

TEST(Scrambling, TextThatIsNotScrambledGivesNothing)
{
    for (const char* text : {"123", "G0", "9 14", "93-4"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(GenericUtility::Decript(text), "");
    }
}

}  // namespace
