/*
 * Checks which history positions a back or forward menu offers, given the entry count, the current
 * index and the direction. The current entry is left out, and a direction with nothing to list
 * gives an empty result.
 */
#include "navigator/tabs/HistoryMenu.h"

#include <gtest/gtest.h>

namespace {

using historymenu::MenuIndexes;

// With four entries and index 2 current, back gives 1 then 0.
TEST(HistoryMenuTest, ListsTheEntriesTowardsEitherEnd) {
  struct Case {
    const char* what;
    int count, current;
    bool back;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"empty history", 0, -1, true, {}},
      {"back at the first entry", 3, 0, true, {}},
      {"forward at the last entry", 3, 2, false, {}},
      {"back from the middle, nearest first", 4, 2, true, {1, 0}},
      {"forward from the middle, nearest first", 4, 1, false, {2, 3}},
      {"a current index outside the list", 3, 5, true, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(MenuIndexes(c.count, c.current, c.back), c.expected) << c.what;
}

// Forty entries: each menu lists at most the 30 nearest, so that every item
// has a command of the range the tab handles.
TEST(HistoryMenuTest, ALongHistoryListsThe30NearestEntries) {
  const std::vector<int> back = MenuIndexes(40, 39, true);
  ASSERT_EQ(back.size(), 30u);
  EXPECT_EQ(back.front(), 38);
  // From 39 the nearest is 38, and thirty entries reach down to 9, leaving 0 to 8 out.
  EXPECT_EQ(back.back(), 9);
  const std::vector<int> forward = MenuIndexes(40, 0, false);
  ASSERT_EQ(forward.size(), 30u);
  EXPECT_EQ(forward.front(), 1);
  EXPECT_EQ(forward.back(), 30);
  EXPECT_EQ(historymenu::kFirstCommand + static_cast<UINT>(back.size()) - 1, historymenu::kLastCommand);
}

}  // namespace
