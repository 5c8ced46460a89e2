#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "decoder/records/RowTable.h"

namespace {

// Gives every field of a record its own value: texts named after their field (one of them
// longer than a one-byte length holds), whole numbers counted up, station values of all kinds.
struct Filler {
    int next = 1;

    void operator()(std::string_view key, std::string& text)
    {
        text = std::string(key) + std::to_string(next++);
        if (key == "MessageText")
            text += std::string(300, 'M');
    }
    template <std::integral T>
    void operator()(std::string_view, T& value)
    {
        value = static_cast<T>(next++);
    }
    template <size_t N>
    void operator()(std::string_view key, std::array<std::string, N>& texts)
    {
        for (std::string& text : texts)
            (*this)(key, text);
    }
    void operator()(std::string_view key, StationValue& value)
    {
        const int kind = next++ % 3;
        if (kind == 0)
            value.SetNumber(-12.5 * next);
        else if (kind == 1)
            value.SetText(std::string(key) + "°");
        else
            value.Clear();
    }
    void operator()(std::string_view, StationRecord& station) { VisitStationFields(station, *this); }
    void operator()(std::string_view, TrendParts& parts)
    {
        parts.Hold(3);
        VisitTrendFields(parts[0], *this);
        parts[2].WindSpeed = "12 KTS";
        parts[2].Weather[9] = "last";
    }
};

// Gives every text `length` bytes (ASCII, UTF-8, a zero byte and bytes above 0x7f, shifted
// field by field), whole numbers at the ends of their range, station values of every kind with
// extreme numbers, and all fifteen trend parts.
struct ExtremeFiller {
    size_t length;
    int next = 0;

    void operator()(std::string_view, std::string& text)
    {
        static constexpr std::string_view bytes("a\0\xc2\xb0Z\xff\x80 9\t\"\\", 13);
        text.resize(length);
        for (size_t i = 0; i < length; ++i)
            text[i] = bytes[(i + static_cast<size_t>(next)) % bytes.size()];
        ++next;
    }
    template <std::integral T>
    void operator()(std::string_view, T& value)
    {
        static constexpr std::array values{std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), T(-1), T(1)};
        value = values[static_cast<size_t>(next++) % values.size()];
    }
    template <size_t N>
    void operator()(std::string_view key, std::array<std::string, N>& texts)
    {
        for (std::string& text : texts)
            (*this)(key, text);
    }
    void operator()(std::string_view key, StationValue& value)
    {
        static constexpr std::array numbers{-0.0, 1e308, -4.9e-324, 123.456};
        const int kind = next++ % 5;
        if (kind < 4) {
            value.SetNumber(numbers[static_cast<size_t>(kind)]);
        } else {
            std::string text;
            (*this)(key, text);
            value.SetText(text);
        }
    }
    void operator()(std::string_view, StationRecord& station) { VisitStationFields(station, *this); }
    void operator()(std::string_view, TrendParts& parts)
    {
        parts.Hold(TrendParts::kCount);
        for (size_t i = 0; i < TrendParts::kCount; ++i)
            VisitTrendFields(parts[i], *this);
    }
};

template <typename Row>
std::string Json(const Row& row)
{
    std::string out;
    AppendJson(out, row);
    return out;
}

template <typename Row>
Row Filled(int start)
{
    Row row;
    Filler filler{start};
    if constexpr (std::is_same_v<Row, SynopRecord>)
        VisitSynopFields(row, filler);
    else
        VisitMetarFields(row, filler);
    return row;
}

template <typename Row>
class RowTableTest : public ::testing::Test {};
using RowKinds = ::testing::Types<SynopRecord, MetarRecord>;
TYPED_TEST_SUITE(RowTableTest, RowKinds);

// Every field, of every kind, reads back as it was written, in and across the table's blocks.
TYPED_TEST(RowTableTest, RowsReadBackFieldForField)
{
    RowTable<TypeParam> table;
    std::vector<std::string> expected;
    for (int i = 0; i < 1500; ++i) {  // more than one block of packed rows
        TypeParam& row = table.Open(static_cast<size_t>(i));
        row = Filled<TypeParam>(i * 1000);
        expected.push_back(Json(row));
    }
    table.Commit();
    ASSERT_EQ(table.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Json(table[i]), expected[i]);
    }
    EXPECT_EQ(Json(table.at(3)), expected[3]);
    EXPECT_THROW(table.at(expected.size()), std::out_of_range);
}

// Texts of every length, numbers at their extremes and all trend parts read back as written,
// whatever the place of a row in the blocks; a message text longer than a block too. Each row
// is written field by field into the row the table opens, so a field the last row left behind
// would show.
TYPED_TEST(RowTableTest, ExtremeRowsReadBackInEveryPlace)
{
    // The length of every text of a full row, and of the message text of the row after it.
    const std::vector<std::pair<size_t, size_t>> lengths{
        {0, 0},   {1, 127}, {2, 128}, {3, 16383}, {4, 16384}, {7, 300000}, {8, 1},  {15, 2},  {16, 15},
        {17, 16}, {31, 31}, {32, 32}, {33, 129},  {127, 3},   {128, 0},    {129, 7}, {300, 8}, {1000, 17}};
    RowTable<TypeParam> table;
    std::vector<std::string> expected;
    size_t index = 0;
    for (int round = 0; round < 3; ++round) {
        for (const auto& [length, messageLength] : lengths) {
            TypeParam fresh;
            TypeParam& row = table.Open(index++);
            for (TypeParam* target : {&fresh, &row}) {
                ExtremeFiller filler{length, round};
                if constexpr (std::is_same_v<TypeParam, SynopRecord>)
                    VisitSynopFields(*target, filler);
                else
                    VisitMetarFields(*target, filler);
            }
            expected.push_back(Json(fresh));
            // A row with its message text only, after a full one.
            table.Open(index++).MessageText = std::string(messageLength, 'm');
            TypeParam sparse;
            sparse.MessageText = std::string(messageLength, 'm');
            expected.push_back(Json(sparse));
        }
    }
    table.Commit();
    ASSERT_EQ(table.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Json(table[i]), expected[i]);
    }
}

// Opening and dropping: rows added on the way are empty, an opened row keeps what it had, a
// row opened past the count is dropped unwritten, and an emptied table has no rows left.
TYPED_TEST(RowTableTest, OpenCommitAndDropKeepTheRowsInUse)
{
    RowTable<TypeParam> table;
    table.reserve(10);
    table.Open(0).MessageText = "first";
    table.Open(2).MessageText = "third";  // row 0 is packed, row 1 added empty
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].MessageText, "first");
    EXPECT_EQ(table[1].MessageText, "");
    EXPECT_EQ(table[2].MessageText, "third");  // the open row itself

    EXPECT_EQ(table.Open(0).MessageText, "first");  // opened again with its content
    table.Open(0).Station.Country = "Italy";
    table.Open(1) = Filled<TypeParam>(7);
    table.DropPast(1);  // the open row 1 is past the count: dropped unwritten
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].MessageText, "first");
    EXPECT_EQ(table[0].Station.Country, "Italy");
    EXPECT_EQ(Json(table.Open(1)), Json(TypeParam{}));  // a new row again, every field as new

    table.clear(10);
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.Open(0).MessageText, "");
}

// A reader may hold several rows at once; a row pushed out of the cache and read again is
// unpacked anew, and a row written again is not read from a stale cache.
TYPED_TEST(RowTableTest, HeldRowsStayValidWhileOthersAreRead)
{
    RowTable<TypeParam> table;
    const size_t rows = 3 * RowTable<TypeParam>::kCachedRows;
    for (size_t i = 0; i < rows; ++i)
        table.Open(i).MessageText = "row " + std::to_string(i);
    table.Commit();

    const TypeParam& first = table[0];
    const TypeParam& last = table[rows - 1];
    for (size_t i = 1; i + 1 < RowTable<TypeParam>::kCachedRows; ++i)
        EXPECT_EQ(table[i].MessageText, "row " + std::to_string(i));
    EXPECT_EQ(first.MessageText, "row 0");
    EXPECT_EQ(last.MessageText, "row " + std::to_string(rows - 1));

    for (size_t i = 0; i < rows; ++i)
        EXPECT_EQ(table[rows - 1 - i].MessageText, "row " + std::to_string(rows - 1 - i));
    table.Open(5).MessageText = "changed";
    table.Commit();
    EXPECT_EQ(table[5].MessageText, "changed");
}

}  // namespace

namespace {

// Parts given up stay allocated for the next row but read empty, in the row and in its copies,
// and a part held again starts empty.
TEST(TrendPartsTest, PartsGivenUpReadEmptyInCopiesAndWhenHeldAgain)
{
    TrendParts parts;
    parts.Hold(TrendParts::kCount);
    for (size_t i = 0; i < TrendParts::kCount; ++i)
        parts[i].WindSpeed = "part " + std::to_string(i);
    parts.Clear();
    parts[2].Gust = "20 KTS";
    ASSERT_EQ(parts.Held(), 3u);

    TrendParts copy(parts);
    TrendParts assigned;
    assigned.Hold(TrendParts::kCount);
    assigned[14].Weather[9] = "stale";
    assigned = parts;
    TrendParts moved(std::move(copy));
    copy = parts;  // a part set moved from takes a new value
    for (const TrendParts* set : {&parts, &copy, &assigned, &moved}) {
        EXPECT_EQ(set->Held(), 3u);
        std::string json;
        AppendJson(json, *set);
        TrendParts expected;
        expected[2].Gust = "20 KTS";
        std::string expectedJson;
        AppendJson(expectedJson, expected);
        EXPECT_EQ(json, expectedJson);
    }
    EXPECT_EQ(std::as_const(parts)[14].WindSpeed, "");
    parts.Hold(TrendParts::kCount);
    EXPECT_EQ(parts[14].WindSpeed, "");  // held again: empty, not the text it had before
}

}  // namespace
