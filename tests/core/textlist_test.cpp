/*
 * Exercises TextList, a list of strings with a selected index, a Contains lookup and listeners
 * that receive a Change kind and an index. The first test checks that the selection stays in range
 * as entries go and that a removed listener hears nothing more. The second checks Contains through
 * duplicates, removals and clearing. The third drives a long random run of operations against a
 * std::vector kept alongside as the reference, and compares counts, both ends, full contents,
 * lookups and notifications as it goes.
 */
#include "core/TextList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

TEST(TextList, SelectionFollowsRemovalsAndListenersSeeEachChange)
{
    TextList list;
    std::vector<TextList::Change> seen;
    // Only the kinds are recorded and the index argument is ignored, so this test counts
    // notifications without checking their indices.
    const int id = list.AddListener([&](TextList::Change change, int) { seen.push_back(change); });
    list.Add("a");
    list.Add("b");
    list.Select(1);
    // Removing the selected entry when it is the last of two leaves entry 0 selected rather than
    // an index past the end.
    list.RemoveAt(1);
    EXPECT_EQ(list.Selected(), 0);
    // An index beyond the single remaining entry leaves no selection, reported as -1.
    list.Select(7);
    EXPECT_EQ(list.Selected(), -1);
    list.RemoveListener(id);
    list.Clear();
    // Five notifications arrived while the listener was attached; Clear runs after RemoveListener,
    // so it adds none to this count.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(list.Count(), 0);
}

// The hash index answers like a scan of the entries, whatever came before the first question.
TEST(TextList, ContainsFollowsAdditionsRemovalsAndClearing)
{
    TextList list;
    list.Add("Italy");
    list.Add("France");
    list.Add("Italy");
    EXPECT_TRUE(list.Contains("Italy"));
    // Contains compares case-sensitively.
    EXPECT_FALSE(list.Contains("italy"));
    list.RemoveAt(0);  // one "Italy" of two
    EXPECT_TRUE(list.Contains("Italy"));
    // After the first removal the list is France, Italy, so index 1 is the remaining Italy.
    list.RemoveAt(1);
    EXPECT_FALSE(list.Contains("Italy"));
    list.Add("Spain");
    EXPECT_TRUE(list.Contains("Spain"));
    EXPECT_TRUE(list.Contains("France"));
    list.Clear();
    EXPECT_FALSE(list.Contains("France"));
    list.Add("France");
    EXPECT_TRUE(list.Contains("France"));
}

// Whatever mix of additions and removals (first, middle, last entry), clearing and whole
// reads, the list holds what a plain vector would, in the same order, and tells its views each
// change with the index a plain vector gives.
TEST(TextList, AnswersLikeAPlainListThroughAnyMixOfChanges)
{
    TextList list;
    std::vector<std::string> expected;
    std::vector<std::pair<TextList::Change, int>> seen;
    list.AddListener([&](TextList::Change change, int index) { seen.emplace_back(change, index); });
    // A fixed seed makes every run replay the same sequence of steps.
    std::mt19937 random(20261215);
    for (int step = 0; step < 20000; ++step) {
        SCOPED_TRACE(step);
        // Emptied each step so that the check below sees only this step's single add or removal.
        seen.clear();
        // Out of 100, values 0 to 49 add, and so does any step on an empty list, since there is
        // nothing to remove. Values 50 to 87 remove the first entry, 88 to 93 the last, and 94 to
        // 99 a random one.
        const unsigned choice = random() % 100;
        const int count = static_cast<int>(expected.size());
        if (choice < 50 || count == 0) {
            const std::string text =
                "entry " + std::to_string(step % 700);  // repeats, for Contains
            list.Add(text);
            expected.push_back(text);
            ASSERT_EQ(seen, (std::vector<std::pair<TextList::Change, int>>{
                                {TextList::Change::Added, count}}));
        } else {
            const int index = choice < 88   ? 0
                              : choice < 94 ? count - 1
                                            : static_cast<int>(random() % static_cast<unsigned>(count));
            list.RemoveAt(index);
            expected.erase(expected.begin() + index);
            ASSERT_EQ(seen, (std::vector<std::pair<TextList::Change, int>>{
                                {TextList::Change::Removed, index}}));
        }
        // Clears at steps 4998, 9997, 14996 and 19995; the notifications from Clear are not
        // checked because seen was already compared for this step.
        if (step % 4999 == 4998) {
            list.Clear();
            expected.clear();
        }
        ASSERT_EQ(list.Count(), static_cast<int>(expected.size()));
        if (!expected.empty()) {
            ASSERT_EQ(list.Item(0), expected.front());
            ASSERT_EQ(list.Item(list.Count() - 1), expected.back());
        }
        // Count and both ends are checked after every step, but the full contents and a Contains
        // probe only every 97 steps.
        if (step % 97 == 0) {
            for (int i = 0; i < list.Count(); ++i)
                ASSERT_EQ(list.Item(i), expected[static_cast<size_t>(i)]);
            const std::string probe = "entry " + std::to_string(random() % 700);
            ASSERT_EQ(list.Contains(probe),
                      std::find(expected.begin(), expected.end(), probe) != expected.end());
        }
        if (step % 1013 == 0) {
            ASSERT_EQ(list.Items(), expected);
        }
    }
    // After the loop, one past the end and -1 must both throw std::out_of_range.
    EXPECT_THROW(list.Item(list.Count()), std::out_of_range);
    EXPECT_THROW(list.Item(-1), std::out_of_range);
}
