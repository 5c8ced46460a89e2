#include "core/ListUtility.h"
#include "core/LogList.h"
#include "core/TextList.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace {

class LogListTest : public ::testing::Test {
protected:
    void SetUp() override { DiagnosticList().Clear(); }
    void TearDown() override { DiagnosticList().Clear(); }
};

TEST_F(LogListTest, LineIsDateTimeDashTextAndBecomesSelected)
{
    LogList log;
    log.Log("Fronts Database Updated!");
    ASSERT_EQ(DiagnosticList().Count(), 1);
    const std::string& line = DiagnosticList().Item(0);
    // "14/12/2026 10:05:31 - Fronts Database Updated!"
    ASSERT_EQ(line.size(), 19u + 3u + 24u) << line;
    for (const size_t digit : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u, 11u, 12u, 14u, 15u, 17u, 18u})
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line[digit]))) << line;
    EXPECT_EQ(line.substr(19), " - Fronts Database Updated!");
    EXPECT_EQ(DiagnosticList().Selected(), 0);
}

TEST_F(LogListTest, ControlCharactersAreWrittenAsEscapes)
{
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"Download file: SN.txt\r\nFAKE LINE ...", "Download file: SN.txt\\r\\nFAKE LINE ..."},
        {"File \x1b[31mred\x1b[0m", "File \\x1B[31mred\\x1B[0m"},
        {std::string("a\tb\x7f") + '\0' + "c", "a\\tb\\x7F\\x00c"},
        {"D:\\data\\ 20 \u00b0C", "D:\\data\\ 20 \u00b0C"},  // backslashes and UTF-8 stay
        {"\xE2\x82\xAC 5, \xE4\xB8\xAD", "\xE2\x82\xAC 5, \xE4\xB8\xAD"},
        // C1 controls: 8-bit CSI in UTF-8 and as a byte that is not UTF-8
        {"a\xC2\x9B" "31mb", "a\\u009B31mb"},
        {"a\x9B" "31mb", "a\\x9B31mb"},
        // Marks, embeddings, overrides and isolates that turn the line around
        {"bidi\xE2\x80\xAEtxt.exe", "bidi\\u202Etxt.exe"},
        {"\xE2\x81\xA6x\xE2\x81\xA9 \xE2\x80\xAAy\xE2\x80\xAC", "\\u2066x\\u2069 \\u202Ay\\u202C"},
        {"\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C", "\\u200E\\u200F\\u061C"},
        {"one\xE2\x80\xA8two\xE2\x80\xA9", "one\\u2028two\\u2029"},
        // Bytes that are not UTF-8: a cut sequence, an overlong form, a lone continuation byte
        {"cut \xE2\x80", "cut \\xE2\\x80"},
        {"\xC0\xAF \xBF", "\\xC0\\xAF \\xBF"},
    };
    LogList log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        log.Log(c.text);
        EXPECT_EQ(DiagnosticList().Item(DiagnosticList().Count() - 1).substr(22), c.shown);
    }
    // Plain text is passed over in runs: a hidden byte is found at any place of a long line.
    for (const char hidden : {'\x1b', '\x7f', '\x1f'})
        for (size_t at = 0; at < 20; ++at) {
            std::string text(20, '~');
            text[at] = hidden;
            std::string shown = text.substr(0, at) + "\\x" + (hidden == '\x7f' ? "7F" : hidden == '\x1b' ? "1B" : "1F") +
                                text.substr(at + 1);
            log.Log(text);
            EXPECT_EQ(DiagnosticList().Item(DiagnosticList().Count() - 1).substr(22), shown) << at;
        }
}

TEST_F(LogListTest, KeepsTheNewest1000Lines)
{
    LogList log;
    for (int i = 1; i <= 1001; ++i)
        log.Log("line " + std::to_string(i));
    ASSERT_EQ(DiagnosticList().Count(), 1000);
    EXPECT_TRUE(DiagnosticList().Item(0).ends_with(" - line 2"));
    EXPECT_TRUE(DiagnosticList().Item(999).ends_with(" - line 1001"));
    // Duplicates are logged too: the log is never searched.
    log.Log("line 1001");
    EXPECT_TRUE(DiagnosticList().Item(999).ends_with(" - line 1001"));
    EXPECT_TRUE(DiagnosticList().Item(998).ends_with(" - line 1001"));
}

// At its cap the log drops its oldest line for each new one, however often it wraps: the newest
// 1000 lines in order, the newest selected, and the views told of the addition at the end and
// the removal at the front.
TEST_F(LogListTest, KeepsItsCapAndOrderAfterWrappingManyTimes)
{
    LogList log;
    for (int i = 1; i <= 5500; ++i)
        log.Log("line " + std::to_string(i));
    std::vector<std::pair<TextList::Change, int>> seen;
    const int id = DiagnosticList().AddListener(
        [&seen](TextList::Change change, int index) { seen.emplace_back(change, index); });
    log.Log("line 5501");
    DiagnosticList().RemoveListener(id);
    EXPECT_EQ(seen,
              (std::vector<std::pair<TextList::Change, int>>{{TextList::Change::Added, 1000},
                                                             {TextList::Change::Selected, 1000},
                                                             {TextList::Change::Removed, 0}}));
    ASSERT_EQ(DiagnosticList().Count(), LogList::MaxEntries);
    EXPECT_EQ(DiagnosticList().Selected(), LogList::MaxEntries - 1);
    for (int i = 0; i < LogList::MaxEntries; ++i)
        ASSERT_TRUE(DiagnosticList().Item(i).ends_with(" - line " + std::to_string(4502 + i))) << i;
    const std::vector<std::string>& items = DiagnosticList().Items();
    ASSERT_EQ(items.size(), 1000u);
    EXPECT_TRUE(items.front().ends_with(" - line 4502"));
    EXPECT_TRUE(items.back().ends_with(" - line 5501"));
    // After a whole read it goes on the same way.
    log.Log("line 5502");
    EXPECT_TRUE(DiagnosticList().Item(0).ends_with(" - line 4503"));
    EXPECT_TRUE(DiagnosticList().Item(999).ends_with(" - line 5502"));
}

TEST_F(LogListTest, DisabledObjectAddsNothingButStillTrims)
{
    for (int i = 0; i < 1002; ++i)
        DiagnosticList().Add("old " + std::to_string(i));
    LogList quiet;
    LogList other;
    quiet.Enabled = false;
    quiet.Log("not shown");
    EXPECT_EQ(DiagnosticList().Count(), 1001);
    EXPECT_EQ(DiagnosticList().Item(0), "old 1");
    other.Log("shown");  // switching one object off does not silence the others
    EXPECT_EQ(DiagnosticList().Count(), 1001);
    EXPECT_TRUE(DiagnosticList().Item(1000).ends_with(" - shown"));
}

TEST_F(LogListTest, RefreshReachesTheListViews)
{
    int refreshes = 0;
    const int id = DiagnosticList().AddListener([&](TextList::Change change, int) {
        refreshes += change == TextList::Change::Refresh ? 1 : 0;
    });
    LogList().Refresh();
    DiagnosticList().RemoveListener(id);
    EXPECT_EQ(refreshes, 1);
}

TEST(ListUtility, AddLineOnList)
{
    struct Case {
        const char* name;
        std::string line;
        bool itemPresent;
        std::string trimmedLine;
        bool itemPresentAfter;
        int countAfter;  // the list starts with "Italy" and "France"
    };
    const Case cases[] = {
        {"padded name already there", "  France  ", false, "France", true, 2},
        {"new name added", " Spain", false, "Spain", false, 3},
        {"present name added when told it is present", "France", true, "France", true, 3},
        {"Unknow never enters", " Unknow ", false, "Unknow", false, 2},
        {"empty line", "   ", false, "", false, 2},
        {"comparison is case-sensitive", "france", false, "france", false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextList list;
        list.Add("Italy");
        list.Add("France");
        list.Select(0);
        std::string line = c.line;
        bool itemPresent = c.itemPresent;
        ListUtility::AddLineOnList(list, line, itemPresent);
        EXPECT_EQ(line, c.trimmedLine);
        EXPECT_EQ(itemPresent, c.itemPresentAfter);
        ASSERT_EQ(list.Count(), c.countAfter);
        EXPECT_EQ(list.Selected(), c.countAfter == 3 ? 2 : 0);
        if (c.countAfter == 3) {
            EXPECT_EQ(list.Item(2), c.trimmedLine);
        }
    }
}

TEST(ListUtility, RemoveLineOnListRemovesTheFirstEqualEntry)
{
    TextList list;
    for (const char* item : {"Italy", "France", "Italy", "Unknow"})
        list.Add(item);
    std::string line = " Italy ";
    ListUtility::RemoveLineOnList(list, line);
    EXPECT_EQ(line, "Italy");
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"France", "Italy", "Unknow"}));
    std::string unknown = "Unknow";
    ListUtility::RemoveLineOnList(list, unknown);
    std::string absent = "Spain";
    ListUtility::RemoveLineOnList(list, absent);
    EXPECT_EQ(list.Count(), 3);
}

TEST(ListUtility, FillListSplitsAtCommasAndDropsTheNextCharacter)
{
    struct Case {
        std::string param;
        std::vector<std::string> elements;
    };
    const Case cases[] = {
        {"Italy, France, United States", {"Italy", "France", "United States"}},
        {"", {""}},
        {"Italy", {"Italy"}},
        {"A,B", {"A", ""}},            // the character after the comma goes, whatever it is
        {"A,", {"A", ""}},
        {"A ,  B", {"A ", " B"}},      // elements are not trimmed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        std::string param = c.param;
        EXPECT_EQ(ListUtility::FillList(param), c.elements);
        EXPECT_EQ(param, c.elements.back());  // consumed down to the last element
    }
}

}  // namespace
