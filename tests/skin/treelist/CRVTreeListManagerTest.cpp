/*
 * Exercises the intrusive list that links tree nodes and the pool that hands out TreeElement
 * objects in blocks of 1024. The list case links stack nodes through static calls and reads the
 * order back with Next, Prev and Last. The pool cases watch the block, used and free counts while
 * elements are created and freed: a freed element is the first to be reused and comes back reset,
 * and blocks are released when the last used element goes. Refused calls are read back through
 * GetLastFailure. The final case checks where SetText cuts long text.
 */
#include "skin/treelist/CRVTreeListManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TreeListTest, ListPrimitivesLinkAndCount) {
  TreeList list;
  TreeListNode a, b, c, d;
  // An empty list gives null and its count stays at 0 instead of going negative.
  EXPECT_EQ(TreeList::RemHead(&list, nullptr), nullptr);
  EXPECT_EQ(list.count, 0);
  TreeList::AddTail(&list, &b, nullptr);
  TreeList::AddHead(&list, &a, nullptr);
  TreeList::AddTail(&list, &d, nullptr);
  // The new node comes first and the node it follows second, so c lands between b and d. Calls
  // that receive the list keep its count themselves, even with a null last argument.
  TreeList::InsertAfter(&list, &c, &b, nullptr);
  EXPECT_EQ(list.count, 4);
  std::vector<TreeListNode*> order;
  for (TreeListNode* n = list.First(); n; n = TreeList::Next(n)) order.push_back(n);
  EXPECT_EQ(order, (std::vector<TreeListNode*>{&a, &b, &c, &d}));
  EXPECT_EQ(TreeList::Prev(&a), nullptr);
  EXPECT_EQ(list.Last(), &d);

  // Remove changes only a counter that is given.
  TreeList::Remove(&c, nullptr);
  EXPECT_EQ(list.count, 4);
  // Only a and d are linked now, yet the count is 3, because the removal of c was not counted. It
  // stays one too high from here on: after RemHead takes a, the count is 2 with d alone in the
  // list.
  TreeList::Remove(&b, &list.count);
  EXPECT_EQ(list.count, 3);
  EXPECT_EQ(TreeList::Next(&a), &d);
  EXPECT_EQ(TreeList::RemHead(&list, nullptr), &a);
  EXPECT_EQ(list.count, 2);
}

TEST(CRVTreeListManagerTest, BlocksGrowPerThousandTwentyFourAndAllGoBackTogether) {
  CRVTreeListManager pool;
  std::vector<TreeElement*> elements;
  for (int i = 0; i < 1024; ++i) elements.push_back(pool.CreateTreeElement(1));
  EXPECT_EQ(pool.GetPoolCount(), 1);
  // 1024 elements use up the first block exactly, so the next one needs a second block.
  EXPECT_EQ(pool.GetFreeCount(), 0);
  elements.push_back(pool.CreateTreeElement(1));
  EXPECT_EQ(pool.GetPoolCount(), 2);
  EXPECT_EQ(pool.GetUsedCount(), 1025);

  // Starting at 1 leaves the first element in use. That one element also holds the second block,
  // which by then has no used element of its own.
  for (size_t i = 1; i < elements.size(); ++i) pool.FreeTreeElement(elements[i]);
  EXPECT_EQ(pool.GetPoolCount(), 2) << "a block stays while any element is in use";
  pool.FreeTreeElement(elements[0]);
  EXPECT_EQ(pool.GetPoolCount(), 0);
  EXPECT_EQ(pool.GetFreeCount(), 0);

  TreeElement* fresh = pool.CreateTreeElement(1);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(pool.GetPoolCount(), 1) << "a fresh block after all were released";
  pool.FreeTreeElement(fresh);
}

TEST(CRVTreeListManagerTest, LastFreedComesBackFirstAndClean) {
  CRVTreeListManager pool;
  // Holds the block: without a second element in use, freeing e would release its memory and there
  // would be nothing to reuse.
  TreeElement* keep = pool.CreateTreeElement(1);
  TreeElement* e = pool.CreateTreeElement(1);
  e->SetText("old");
  e->image = 3;
  e->selectedImage = 4;
  e->data = 9;
  e->measuredHeight = 20;
  pool.FreeTreeElement(e);
  // The argument becomes the new element's state, so 0x22 must come back with nothing left of the
  // earlier 1.
  TreeElement* again = pool.CreateTreeElement(0x22);
  EXPECT_EQ(again, e);
  EXPECT_STREQ(again->text, "");
  EXPECT_EQ(again->ChildCount(), 0);
  EXPECT_EQ(again->FirstChild(), nullptr);
  EXPECT_EQ(again->image, -1);
  EXPECT_EQ(again->selectedImage, -1);
  EXPECT_EQ(again->data, 0);
  EXPECT_EQ(again->measuredHeight, -1);
  EXPECT_EQ(again->state, 0x22u);
  pool.FreeTreeElement(again);
  pool.FreeTreeElement(keep);
}

TEST(CRVTreeListManagerTest, SecondFreeIsRefusedAndReported) {
  CRVTreeListManager pool;
  TreeElement* keep = pool.CreateTreeElement(1);
  TreeElement* e = pool.CreateTreeElement(1);
  pool.FreeTreeElement(e);
  const int32_t freeCount = pool.GetFreeCount();
  // The used count stands at 1 for keep. Counting this free as well would bring it to 0 and
  // release the block under keep.
  pool.FreeTreeElement(e);
  EXPECT_EQ(pool.GetFreeCount(), freeCount);
  EXPECT_EQ(pool.GetPoolCount(), 1) << "the block of an element still in use stays";
  EXPECT_NE(pool.GetLastFailure().find("freed twice"), std::string::npos) << pool.GetLastFailure();
  // The free list holds e once: two new elements are distinct.
  TreeElement* a = pool.CreateTreeElement(1);
  TreeElement* b = pool.CreateTreeElement(1);
  EXPECT_NE(a, b);
  for (TreeElement* x : {a, b, keep}) pool.FreeTreeElement(x);
  EXPECT_EQ(pool.GetPoolCount(), 0);
}

TEST(CRVTreeListManagerTest, NullFreeAndEarlyFreeAllPools) {
  CRVTreeListManager pool;
  TreeElement* e = pool.CreateTreeElement(1);
  pool.FreeTreeElement(nullptr);
  EXPECT_EQ(pool.GetUsedCount(), 1);
  EXPECT_NE(pool.GetLastFailure().find("No TreeElement in FreeTreeElement"), std::string::npos);
  pool.FreeAllPools();
  EXPECT_EQ(pool.GetPoolCount(), 1) << "nothing is released while an element is in use";
  EXPECT_NE(pool.GetLastFailure().find("(count=1)"), std::string::npos);
  // The refused calls have left the counts intact, so this ordinary free still releases the block.
  pool.FreeTreeElement(e);
  EXPECT_EQ(pool.GetPoolCount(), 0);
}

// The limit counts bytes. 66 letters and a two-byte character need 68, so the character is dropped
// and 66 remain; 65 letters and the same character fill exactly 67, and just the b behind it is
// lost.
TEST(TreeElementTest, TextKeepsSixtySevenBytesOfWholeCharacters) {
  struct Case {
    std::string input;
    size_t kept;
    const char* what;
  } cases[] = {
      {std::string(100, 'a'), 67, "ASCII is cut at 67"},
      {std::string(66, 'a') + "\xC3\xA9" + "b", 66, "a two-byte character across the limit goes whole"},
      {std::string(65, 'a') + "\xC3\xA9" + "b", 67, "a two-byte character that fits stays"},
      {"short", 5, "short text unchanged"},
  };
  for (const Case& c : cases) {
    TreeElement e;
    e.SetText(c.input.c_str());
    EXPECT_EQ(std::string(e.text), c.input.substr(0, c.kept)) << c.what;
  }
}

}  // namespace
