// The news collection: its cursor and look-ups at the edges, its three sort
// orders and the marking of the first unread item of a type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/news/CRV_NewsFeedItem.h"
#include "online/news/CRV_NewsFeedItemsCollection.h"

namespace {

INewsFeedItem* Item(int32_t id, const std::string& title, int64_t start, int32_t type, uint32_t flags = 0) {
  auto* item = new CRV_NewsFeedItem;
  item->SetId(id);
  item->SetTitle(title);
  item->SetStart(start);
  item->SetType(type);
  item->SetFlags(flags);
  return item;
}

std::vector<int32_t> Ids(const CRV_NewsFeedItemsCollection& collection) {
  std::vector<int32_t> ids;
  for (int i = 0; i < collection.GetCount(); ++i) ids.push_back(collection.GetAt(i)->GetId());
  return ids;
}

TEST(CRV_NewsFeedItemsCollection, WalksAndFindsAtTheEdges) {
  CRV_NewsFeedItemsCollection collection;
  INewsFeedItem* item = nullptr;
  EXPECT_FALSE(collection.GetFirst(item));
  EXPECT_FALSE(collection.GetNext(item));
  EXPECT_FALSE(collection.Add(nullptr));
  EXPECT_EQ(collection.GetCount(), 0);

  ASSERT_TRUE(collection.Add(Item(7, "first", 10, 1)));
  ASSERT_TRUE(collection.Add(Item(8, "second", 20, 1)));
  ASSERT_TRUE(collection.Add(Item(7, "twin", 30, 1)));
  EXPECT_EQ(collection.GetAt(3), nullptr);
  EXPECT_EQ(collection.GetAt(-1), nullptr);
  EXPECT_EQ(collection.FindById(7)->GetTitle(), "first");
  EXPECT_EQ(collection.FindById(99), nullptr);

  ASSERT_TRUE(collection.GetFirst(item));
  EXPECT_EQ(item->GetTitle(), "first");
  ASSERT_TRUE(collection.GetNext(item));
  ASSERT_TRUE(collection.GetNext(item));
  EXPECT_EQ(item->GetTitle(), "twin");
  // After the last the cursor stays on it.
  EXPECT_FALSE(collection.GetNext(item));
  EXPECT_EQ(item->GetTitle(), "twin");

  collection.RemoveAll();
  EXPECT_EQ(collection.GetCount(), 0);
  EXPECT_FALSE(collection.GetFirst(item));
}

TEST(CRV_NewsFeedItemsCollection, SortsByTheOrderCode) {
  const struct Case {
    const char* what;
    int order;
    std::vector<int32_t> ids;
  } cases[] = {
      // Titles compare as unsigned bytes; a title that begins another first.
      {"by title", INewsFeedItemsCollection::kByTitle, {3, 4, 1, 2}},
      {"latest start first, then the larger type", INewsFeedItemsCollection::kByStartThenType, {2, 4, 1, 3}},
  };
  for (const Case& c : cases) {
    CRV_NewsFeedItemsCollection collection;
    collection.Add(Item(1, "b", 100, 1));
    collection.Add(Item(2, "\xC3\xA4", 200, 2));
    collection.Add(Item(3, "a", 50, 3));
    collection.Add(Item(4, "ab", 100, 3));
    collection.Sort(c.order);
    EXPECT_EQ(Ids(collection), c.ids) << c.what;
  }
  // By start alone the two items of one start keep no promised order, but
  // every other one stands in place.
  CRV_NewsFeedItemsCollection collection;
  collection.Add(Item(1, "x", 100, 1));
  collection.Add(Item(2, "y", 300, 1));
  collection.Add(Item(3, "z", 200, 1));
  collection.Sort(0);
  EXPECT_EQ(Ids(collection), (std::vector<int32_t>{2, 3, 1}));
  CRV_NewsFeedItemsCollection empty;
  empty.Sort(INewsFeedItemsCollection::kByStartThenType);
  EXPECT_EQ(empty.GetCount(), 0);
}

TEST(CRV_NewsFeedItemsCollection, MarksOnlyTheFirstUnreadOfAType) {
  CRV_NewsFeedItemsCollection collection;
  collection.Add(Item(1, "read", 1, 2, INewsFeedItem::kRead));
  collection.Add(Item(2, "other type", 1, 1));
  collection.Add(Item(3, "first unread", 1, 2));
  collection.Add(Item(4, "second unread", 1, 2));
  EXPECT_EQ(collection.FindFirstUnreadOfType(2)->GetId(), 3);
  EXPECT_TRUE(collection.MarkFirstUnreadOfType(2));
  EXPECT_TRUE(collection.FindById(3)->IsRead());
  EXPECT_FALSE(collection.FindById(4)->IsRead());
  EXPECT_FALSE(collection.FindById(2)->IsRead());
  EXPECT_TRUE(collection.MarkFirstUnreadOfType(2));
  EXPECT_FALSE(collection.MarkFirstUnreadOfType(2));
  EXPECT_EQ(collection.FindFirstUnreadOfType(3), nullptr);
  // Read and deleted are bits of the flags; the others stay as given.
  INewsFeedItem* item = collection.FindById(2);
  item->SetFlags(0x40);
  item->SetDeleted(true);
  item->SetRead(true);
  item->SetRead(false);
  EXPECT_EQ(item->GetFlags(), 0x42u);
}

}  // namespace
