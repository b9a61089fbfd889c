/*
 * Checks that the list hands out its entries by ascending number whatever order they went in, and
 * that its cursor stays usable when the entry under it is removed. The first test compares whole
 * walks from a table; the second is one sequence in which each call builds on the cursor the calls
 * before it left.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "acquire/lists/CNumberedTextList.h"

namespace {

using Walk = std::vector<std::pair<int, std::string>>;

// Moves the list's own cursor to the end, so a caller in the middle of a walk would lose its
// place.
Walk WalkAll(CNumberedTextList& list) {
  Walk walk;
  for (auto* e = list.First(); e; e = list.Next()) walk.emplace_back(e->number, e->text);
  return walk;
}

TEST(CNumberedTextList, KeepsTheNumbersInOrder) {
  struct Step {
    const char* text;
    int number;
    // 1 where the number is new to the list, 0 where its text is replaced or the number is 0.
    int result;
  };
  const struct {
    const char* what;
    std::vector<Step> steps;
    Walk walk;
  } cases[] = {
      {"5, 2, 9", {{"a", 5, 1}, {"b", 2, 1}, {"c", 9, 1}}, {{2, "b"}, {5, "a"}, {9, "c"}}},
      {"a number again replaces its text", {{"a", 5, 1}, {"b", 2, 1}, {"x", 5, 0}}, {{2, "b"}, {5, "x"}}},
      {"number 0 stores nothing", {{"a", 0, 0}, {"b", 3, 1}}, {{3, "b"}}},
      {"descending", {{"c", 65535, 1}, {"b", 2, 1}, {"a", 1, 1}}, {{1, "a"}, {2, "b"}, {65535, "c"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CNumberedTextList list;
    for (const Step& s : c.steps) EXPECT_EQ(list.SetText(s.text, static_cast<uint16_t>(s.number)), s.result);
    EXPECT_EQ(WalkAll(list), c.walk);
    EXPECT_EQ(list.GetCount(), c.walk.size());
  }
}

TEST(CNumberedTextList, CursorSurvivesRemovalAndStopsAtTheEnd) {
  CNumberedTextList list;
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Next(), nullptr);
  for (int n : {1, 2, 3}) list.SetText(std::to_string(n), static_cast<uint16_t>(n));
  ASSERT_EQ(list.First()->number, 1);
  ASSERT_EQ(list.Next()->number, 2);
  EXPECT_EQ(list.RemoveEntry(2), 1);
  EXPECT_EQ(list.RemoveEntry(2), 0);
  // FindEntry must leave the cursor alone: if it moved to 3 here, the Next below would give null
  // instead of 3.
  ASSERT_NE(list.FindEntry(3), nullptr);
  EXPECT_EQ(list.FindEntry(2), nullptr);
  EXPECT_EQ(list.Next()->number, 3);
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.GetCount(), 2);
  // Removing the first entry under the cursor: Next gives the new first.
  list.First();
  EXPECT_EQ(list.RemoveEntry(1), 1);
  EXPECT_EQ(list.Next()->number, 3);
}

}  // namespace
