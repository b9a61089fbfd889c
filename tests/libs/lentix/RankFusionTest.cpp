// Similarity lists (bounded, ordered, trimmed by cumulative key) and their
// fusion by rank.

#include <gtest/gtest.h>

#include <vector>

#include "libs/lentix/Aggregator.h"
#include "libs/lentix/SimilarityList.h"
#include "libs/lentix/zorm/StandardException.h"

namespace {

std::vector<uint64_t> Ids(const SimilarityList& l) {
  std::vector<uint64_t> ids;
  for (const auto& [key, item] : l.entries()) ids.push_back(item.id);
  return ids;
}

std::vector<float> Keys(const SimilarityList& l) {
  std::vector<float> keys;
  for (const auto& [key, item] : l.entries()) keys.push_back(key);
  return keys;
}

void Fill(SimilarityList& l, const std::vector<std::pair<float, uint64_t>>& entries) {
  for (auto [key, id] : entries) l.insert(key, SimilarityListItem{id, 0.0f, -1});
}

TEST(SimilarityListTest, BoundedAndOrderedWithEqualKeysInInsertionOrder) {
  SimilarityList list("", 1000);
  for (int i = 1001; i >= 1; --i) list.insert(static_cast<float>(i), SimilarityListItem{static_cast<uint64_t>(i)});
  ASSERT_EQ(list.entries().size(), 1000u);
  EXPECT_EQ(list.entries().begin()->first, 1.0f);
  EXPECT_EQ(std::prev(list.entries().end())->first, 1000.0f);

  SimilarityList full("", 3);
  Fill(full, {{2, 1}, {1, 2}, {2, 3}, {2, 4}, {9, 5}});
  EXPECT_EQ(Ids(full), (std::vector<uint64_t>{2, 1, 3}));  // the last 2 and the 9 are not kept
  EXPECT_EQ(full.appendList()->maximum(), 1000);
  full.appendList();
  EXPECT_EQ(full.chainLength(), 2);
}

TEST(SimilarityListTest, TrimCumulativeKeepsTheNearestShare) {
  struct Case {
    const char* what;
    std::vector<float> keys;
    std::size_t kept;
  } cases[] = {
      {"five equal keys", {1, 1, 1, 1, 1}, 1},
      {"rising keys", {0.5f, 1, 1, 1, 1.5f}, 2},
      {"all keys 0", {0, 0, 0}, 0},
      {"one key", {3}, 1},
  };
  for (const Case& c : cases) {
    SimilarityList list("", 1000);
    for (std::size_t i = 0; i < c.keys.size(); ++i) list.insert(c.keys[i], SimilarityListItem{i});
    list.trimCumulative(0.2f);
    EXPECT_EQ(list.entries().size(), c.kept) << c.what;
    EXPECT_EQ(list.maximum(), static_cast<int32_t>(c.kept)) << c.what;
  }
}

TEST(AggregatorTest, FusedKeysRewardItemsFoundOftenAndHigh) {
  // Ids 1 .. 4 by two descriptors: 1 first in both; 2 second in the first
  // list only; 3 tied with 1 in the second.
  SimilarityList head("", 1000);
  Fill(head, {{0.1f, 1}, {0.2f, 2}, {0.3f, 4}, {0.4f, 5}});
  Fill(*head.appendList(), {{0.1f, 1}, {0.1f, 3}, {0.3f, 4}});
  SimilarityList output("old", 1000);
  Fill(output, {{0.5f, 99}});
  Aggregator::instance().aggregate(head, output);
  EXPECT_EQ(output.name(), "");
  EXPECT_EQ(Ids(output), (std::vector<uint64_t>{1, 4, 3, 2, 5}));
  const std::vector<float> keys = Keys(output);
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_FLOAT_EQ(keys[0], 0.0f);                                   // first in both lists
  EXPECT_FLOAT_EQ(keys[1], 1 - (0.5f + 0.5f * (0.5f + 1 - 1.0f / 3) / 2));  // third, and second of ties
  EXPECT_FLOAT_EQ(keys[2], 1 - (0.25f + 0.5f));                    // tied first of three
  EXPECT_FLOAT_EQ(keys[3], 0.375f);                                 // rank 1 of 4, one list
  EXPECT_FLOAT_EQ(keys[4], 1 - (0.25f + 0.5f * 0.25f));            // rank 3 of 4
  EXPECT_FLOAT_EQ(output.entries().begin()->second.value, 1.0f);
}

TEST(AggregatorTest, OneContributingListIsRefusedBeforeTheOutputIsTouched) {
  SimilarityList head("", 1000);
  head.appendList();
  Fill(*head.appendList(), {{0.1f, 1}});
  head.appendList();
  SimilarityList output("kept", 1000);
  Fill(output, {{0.5f, 9}});
  try {
    Aggregator::instance().aggregate(head, output);
    ADD_FAILURE();
  } catch (const StandardException& e) {
    EXPECT_STREQ(e.what(),
                 "Aggregator::aggregate() need more than one list to apply aggregation, or contributing lists");
  }
  EXPECT_EQ(output.name(), "kept");
  EXPECT_EQ(Ids(output), std::vector<uint64_t>{9});
}

}  // namespace
