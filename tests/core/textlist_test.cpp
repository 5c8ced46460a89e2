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
