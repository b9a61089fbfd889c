/*
 * Checks the list that listeners are kept in: null and repeated pointers leave it unchanged,
 * removal goes by address, and assignment replaces the old content in the source's order.
 */
#include "foundation/listeners/CListenerAccu.h"

#include <gtest/gtest.h>

namespace {

struct IPing {
  virtual ~IPing() = default;
};
struct Ping : IPing {};

TEST(CListenerAccu, AddIgnoresNullAndDuplicatesRemoveDropsEveryEntry) {
  CListenerAccu<IPing> list;
  Ping a, b;
  list.AddListener(nullptr);
  EXPECT_TRUE(list.IsEmpty());
  list.AddListener(&a);
  list.AddListener(&a);
  list.AddListener(&b);
  ASSERT_EQ(list.GetListeners().size(), 2u);
  EXPECT_EQ(list.GetListeners().front(), &a);
  list.RemoveListener(&a);
  list.RemoveListener(nullptr);
  ASSERT_EQ(list.GetListeners().size(), 1u);
  EXPECT_EQ(list.GetListeners().front(), &b);
  list.RemoveAllListeners();
  EXPECT_TRUE(list.IsEmpty());
}

TEST(CListenerAccu, AssignCopiesInOrderAndSelfAssignKeepsTheList) {
  CListenerAccu<IPing> one, two;
  Ping a, b, c;
  one.AddListener(&a);
  one.AddListener(&b);
  two.AddListener(&c);
  two.Assign(one);
  EXPECT_EQ(two.GetListeners(), (std::list<IPing*>{&a, &b}));
  // A copy that empties its target before reading the source would leave this list empty, so the
  // expected a, b proves that self-assignment is handled apart.
  one.Assign(one);
  EXPECT_EQ(one.GetListeners(), (std::list<IPing*>{&a, &b}));
}

}  // namespace
