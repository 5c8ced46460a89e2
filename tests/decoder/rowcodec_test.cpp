// The packed form of a result row: texts that repeat the row's message.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "decoder/records/RowCodec.h"

namespace {

template <typename Row>
std::string Json(const Row& row)
{
    std::string out;
    AppendJson(out, row);
    return out;
}

template <typename Row>
class RowCodecTest : public ::testing::Test {};
using RowKinds = ::testing::Types<SynopRecord, MetarRecord>;
TYPED_TEST_SUITE(RowCodecTest, RowKinds);

// Room that is never more than a text needs: every text past it moves the row's bytes to a new
// buffer, and the old bytes are overwritten.
struct TightRoom {
    std::vector<std::unique_ptr<char[]>> buffers;
    char* start = nullptr;
    char* end = nullptr;

    char* End() const { return end; }
    char* Grow(char* at, size_t need)
    {
        const size_t written = start == nullptr ? 0 : static_cast<size_t>(at - start);
        auto buffer = std::make_unique<char[]>(written + need);
        if (written > 0) {
            std::memcpy(buffer.get(), start, written);
            std::memset(start, 0x5a, written);
        }
        start = buffer.get();
        end = start + written + need;
        buffers.push_back(std::move(buffer));
        return start + written;
    }
};

// A long text that repeats parts of the row's message keeps them once, also with words of the
// message left out between them; a text of 256 bytes or one the message does not hold is kept
// whole. Either reads back as written.
TYPED_TEST(RowCodecTest, ALongTextThatRepeatsTheMessageIsKeptOnce)
{
    std::string message;
    for (int group = 0; message.size() < 60000; ++group)
        message.append(1, 'G').append(std::to_string(100000 + group)).append(1, ' ');
    const std::string other(300, 'x');
    // The message's words but every fourth, and a word it does not hold at the end.
    std::string someWords;
    for (size_t word = 0; word * 8 < message.size(); ++word) {
        if (word % 4 != 3)
            someWords += message.substr(word * 8, 8);
    }
    someWords += "XXXX";
    struct Case {
        const char* name;
        std::string text;
        bool kept;   // as a repeat of the message
        bool value;  // in a station value rather than a text field
    };
    const Case cases[] = {
        {"the message's end", message.substr(message.size() - 257), true, false},
        {"its middle", message.substr(20000, 30000), true, false},
        {"all of it", message, true, false},
        {"in a station value", message.substr(7, 5000), true, true},
        {"its words with others left out", someWords, true, false},
        {"256 bytes of it", message.substr(1000, 256), false, false},
        {"a text it does not hold", other, false, false},
        {"a station value it does not hold", other, false, true},
    };
    auto packed = [](TypeParam row, std::string& json) {
        TightRoom room;
        char* const at = RowCodec::Take(row, room.Grow(nullptr, 0), room);
        const size_t size = static_cast<size_t>(at - room.start);
        TypeParam read;
        RowCodec::Unpack(room.start, read);
        json = Json(read);
        return size;
    };
    TypeParam plain;
    plain.MessageText = message;
    std::string json;
    const size_t plainSize = packed(plain, json);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeParam row = plain;
        if (c.value)
            row.Station.StationHT.SetText(c.text);
        else
            row.Station.Station = c.text;
        const std::string expected = Json(row);
        const size_t size = packed(row, json);
        EXPECT_EQ(json, expected);
        if (c.kept)
            EXPECT_LE(size, plainSize + c.text.size() / 4);
        else
            EXPECT_GE(size, plainSize + c.text.size());
    }
}

}  // namespace
