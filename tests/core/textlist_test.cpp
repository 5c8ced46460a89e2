#include "core/TextList.h"

#include <gtest/gtest.h>

TEST(TextList, SelectionFollowsRemovalsAndListenersSeeEachChange)
{
    TextList list;
    std::vector<TextList::Change> seen;
    const int id = list.AddListener([&](TextList::Change change, int) { seen.push_back(change); });
    list.Add("a");
    list.Add("b");
    list.Select(1);
    list.RemoveAt(1);
    EXPECT_EQ(list.Selected(), 0);
    list.Select(7);
    EXPECT_EQ(list.Selected(), -1);
    list.RemoveListener(id);
    list.Clear();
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
    EXPECT_FALSE(list.Contains("italy"));
    list.RemoveAt(0);  // one "Italy" of two
    EXPECT_TRUE(list.Contains("Italy"));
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
