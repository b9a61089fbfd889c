// The cursor list: order of insertion, where the cursor goes on each step and
// removal, nested walks with saved cursors, a walk on two threads, and the
// small intrusive node lists.
#include "audio/buffer/CMRList.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "audio/buffer/NodeList.h"

namespace {

// Collects the values from first to last. GetNext answers null after the last element, which ends
// the loop.
std::vector<int> Walk(CMRList<int>& list) {
  std::vector<int> seen;
  list.Lock();
  for (int* item = list.GetFirst(); item; item = list.GetNext()) seen.push_back(*item);
  list.Unlock();
  return seen;
}

TEST(CMRList, OrderCursorAndRemoval) {
  // The list keeps the addresses of these variables and hands the same pointers back, so they have
  // to outlive it.
  int one = 1, two = 2, three = 3, four = 4;
  CMRList<int> list;
  EXPECT_EQ(list.GetFirst(), nullptr);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetCurrent(), nullptr);

  list.AddTail(&one);
  list.AddTail(&two);
  list.AddTail(&three);
  EXPECT_EQ(*list.GetCurrent(), 3) << "the cursor follows the new element";
  list.AddHead(&four);
  EXPECT_EQ(Walk(list), (std::vector<int>{4, 1, 2, 3}));
  EXPECT_EQ(*list.GetLast(), 3);
  EXPECT_EQ(*list.GetPrev(), 2);
  EXPECT_EQ(list.GetNext(), &three);
  // Stepping past the end returns null but does not move the cursor, so a finished walk still has
  // a current element.
  EXPECT_EQ(list.GetNext(), nullptr);
  EXPECT_EQ(list.GetCurrent(), &three) << "the cursor stays on the last element";

  // GetFirst is called for its effect on the cursor: it stands on 4, and that element is removed.
  // The same pattern with GetNext then removes 2.
  list.GetFirst();
  list.RemoveCurrent();
  EXPECT_EQ(list.GetCurrent(), &one) << "removing the first leaves the cursor on the new first";
  list.GetNext();
  list.RemoveCurrent();
  EXPECT_EQ(list.GetCurrent(), &one) << "otherwise on the previous element";
  // The cursor is on 1, so 2 returns to its old place before 3.
  list.InsertAfterCursor(&two);
  EXPECT_EQ(Walk(list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(list.GetCount(), 3);

  CMRList<int> single;
  single.AddTail(&one);
  single.RemoveCurrent();
  EXPECT_EQ(single.GetCurrent(), nullptr) << "on the sentinel";
  EXPECT_EQ(single.GetCount(), 0);
  single.RemoveCurrent();
  EXPECT_EQ(single.GetCount(), 0) << "nothing to remove at the sentinel";
}

TEST(CMRList, NestedWalksKeepTheOuterCursor) {
  // The list holds pointers into this vector, which must not grow while the list is in use.
  std::vector<int> items{10, 20, 30, 40};
  CMRList<int> list(true);
  for (int& item : items) list.AddTail(&item);

  std::vector<std::string> pairs;
  list.Lock();
  for (int* outer = list.GetFirst(); outer; outer = list.GetNext()) {
    // The same thread locks a second time. This saves the outer cursor, and the matching Unlock
    // puts it back. Otherwise the inner walk would leave the cursor on the last element and the
    // outer walk would end after 10.
    list.Lock();
    for (int* inner = list.GetFirst(); inner; inner = list.GetNext()) {
      if (*inner > *outer) pairs.push_back(std::to_string(*outer) + "<" + std::to_string(*inner));
    }
    list.Unlock();
  }
  list.Unlock();
  // The values 10, 20 and 30 have 3, 2 and 1 larger ones, which makes 6.
  EXPECT_EQ(pairs.size(), 6u) << "every outer step continued from the outer position";

  // The inner walk removes the element the outer walk stands on.
  list.Lock();
  ASSERT_EQ(*list.GetFirst(), 10);
  // The outer walk now stands on 20, the element that the inner walk is about to remove.
  list.GetNext();
  list.Lock();
  for (int* inner = list.GetFirst(); inner; inner = list.GetNext()) {
    if (*inner == 20) {
      list.RemoveCurrent();
      break;
    }
  }
  list.Unlock();
  EXPECT_EQ(*list.GetCurrent(), 10) << "the saved cursor is gone: it stays where the inner walk left it";
  // Since the cursor fell back to 10, the next step reaches 30 and the outer walk skips nothing.
  EXPECT_EQ(*list.GetNext(), 30);
  list.Unlock();
  EXPECT_EQ(Walk(list), (std::vector<int>{10, 30, 40}));

  list.Unlock();
  EXPECT_EQ(Walk(list), (std::vector<int>{10, 30, 40})) << "an Unlock without its Lock changes nothing";
}

// Both threads move the one cursor of the same list. Unless Lock kept the other thread out for a
// whole walk, they would take steps from each other and the counts would differ from 100.
TEST(CMRList, WalksOnTwoThreadsWithTheLockFlag) {
  std::vector<int> items(100);
  CMRList<int> list(true);
  for (int& item : items) list.AddTail(&item);
  auto walker = [&list] {
    for (int round = 0; round < 200; ++round) {
      int count = 0;
      list.Lock();
      for (int* item = list.GetFirst(); item; item = list.GetNext()) ++count;
      list.Unlock();
      ASSERT_EQ(count, 100);
    }
  };
  std::thread one(walker);
  std::thread two(walker);
  one.join();
  two.join();
}

TEST(NodeList, AppendAndPrependThroughThePseudoNodes) {
  NodeListHead head;
  // Starting at -1 shows that InitNodeList sets the count itself.
  int count = -1;
  InitNodeList(&head, &count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(head.zero, nullptr);
  EXPECT_EQ(head.first->next, nullptr) << "an empty list's first node is the end";

  ListNode a{}, b{}, c{};
  AppendNode(&head, &b, &count);
  AppendNode(&head, &c, &count);
  // With a null count the node is linked but not counted, so three nodes stand against a count of
  // 2.
  PrependNode(&head, &a, nullptr);
  EXPECT_EQ(count, 2) << "the count is optional";

  std::vector<ListNode*> forward;
  // The loop tests n->next rather than n, because the list ends in a pseudo node and not in null.
  // That node must not be collected. The backward walk does the same with prev.
  for (ListNode* n = head.first; n->next; n = n->next) forward.push_back(n);
  EXPECT_EQ(forward, (std::vector<ListNode*>{&a, &b, &c}));
  std::vector<ListNode*> backward;
  for (ListNode* n = head.last; n->prev; n = n->prev) backward.push_back(n);
  EXPECT_EQ(backward, (std::vector<ListNode*>{&c, &b, &a}));
}

}  // namespace
