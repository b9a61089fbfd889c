// Item navigation of the list-box base and the fan-out of its events, as the
// browser's lists and their background work rely on them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/core/listeners/CRV_Sender.h"
#include "skin/treelist/CRV_RVTLCBaseListboxListener.h"
#include "tests/skin/treelist/ListboxFixture.h"

namespace treelist_test {
namespace {

using NavigationTest = ListboxTest<>;

TEST_F(NavigationTest, IndexesAndSteppingThroughTheTree) {
  auto top = AddItems({"a", "b"});
  auto children = AddItems({"b1", "b2"}, top[1]);
  // The tree order is a, b, b1, b2, so index 2 is the first child of b and index 4 is one past the
  // last item.
  EXPECT_EQ(box_.GetItemAt(0), top[0]);
  EXPECT_EQ(box_.GetItemAt(2), children[0]) << "tree order runs through the children";
  EXPECT_EQ(box_.GetItemAt(4), nullptr) << "past the end";
  EXPECT_EQ(box_.GetItemCount(), 4);
  EXPECT_EQ(box_.GetTreeIndex(children[1]), 3);
  EXPECT_EQ(box_.GetRowIndex(children[1]), 3);
  NamedItem stranger("x");
  // An item that was not added gives -1 as tree index but 0 as row index, so it is the tree index
  // that tells it is missing.
  EXPECT_EQ(box_.GetTreeIndex(&stranger), -1);
  EXPECT_EQ(box_.GetRowIndex(&stranger), 0);
  EXPECT_EQ(box_.GetPrevItem(children[0]), top[1]) << "the parent before its first child";
  EXPECT_EQ(box_.GetNextItem(children[1]), nullptr);
}

TEST_F(NavigationTest, TheSelectedItemMovesTheCaretToTheSelection) {
  auto items = AddItems({"a", "b", "c"});
  EXPECT_EQ(box_.GetSelectedItem(), nullptr) << "no caret";
  // The last argument decides whether the earlier selection is kept. Here c is selected alone; the
  // next call adds a, which takes the caret while c stays selected.
  box_.SelectItem(items[2], true, false);
  box_.SelectItem(items[0], true, true);
  ASSERT_EQ(box_.GetCaretItem(), items[0]);
  EXPECT_EQ(box_.GetSelectedItem(), items[0]);
  // Unselecting the caret leaves c selected: the caret moves there.
  view_.SelectItem(items[0]->element, false, true);
  EXPECT_EQ(box_.GetSelectedItem(), items[2]);
  EXPECT_EQ(box_.GetCaretItem(), items[2]);
}

// Records the order of the listeners that heard an event and can remove a
// listener, or raise the same event again, from inside its handler.
class Ordered : public CRV_RVTLCBaseListboxListener {
 public:
  Ordered(std::string name, std::vector<std::string>* heard) : m_name(std::move(name)), m_heard(heard) {}
  bool OnListSelectionChanged(const CRV_Sender&, int) override {
    m_heard->push_back(m_name);
    if (removeOther) {
      box->UnregisterListener(removeOther);
      // Cleared after use, so that a later delivery does not unregister the same listener again.
      removeOther = nullptr;
    }
    // Raises the event from inside its own delivery. This would recurse without end if the box
    // passed the inner event on.
    if (reenter) box->FireListSelectionChanged(CRV_Sender(), 9);
    // Returning false leaves the event open for the listeners that follow.
    return false;
  }
  bool OnListContextMenu(const CRV_Sender&, POINT) override {
    m_heard->push_back(m_name + ":menu");
    return false;
  }
  // Must be set before removeOther or reenter is used, since the handler calls through it.
  CRV_RVTLCBaseListbox* box = nullptr;
  CRV_Listener* removeOther = nullptr;
  bool reenter = false;

 private:
  std::string m_name;
  // Borrowed and shared by the listeners of a test, so that one vector shows the order across
  // them.
  std::vector<std::string>* m_heard;
};

TEST_F(NavigationTest, ListenersHearTheirEventsInRegistrationOrder) {
  std::vector<std::string> heard;
  Ordered first("first", &heard), menuOnly("menu", &heard), last("last", &heard);
  first.box = &box_;
  first.reenter = true;
  Listening a(box_, &first);
  // Registered for context menus alone: it is missing from the selection delivery and comes
  // second, by its place of registration, in the menu delivery.
  Listening b(box_, &menuOnly, CRV_RVTLCBaseListboxListenerAccu::EVENT_CONTEXTMENU);
  Listening c(box_, &last);
  box_.FireListSelectionChanged(CRV_Sender(), 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "last"})) << "the inner delivery does nothing";
  heard.clear();
  box_.FireListContextMenu(CRV_Sender(), POINT{0, 0});
  EXPECT_EQ(heard, (std::vector<std::string>{"first:menu", "menu:menu", "last:menu"}));
}

TEST_F(NavigationTest, AListenerRemovedDuringADeliveryIsNotCalledAfterwards) {
  std::vector<std::string> heard;
  Ordered first("first", &heard), second("second", &heard);
  first.box = &box_;
  // first runs before second and unregisters it while the delivery that would reach it is under
  // way. Two events therefore leave "first" twice: second is skipped in the running delivery as
  // well as in the next.
  first.removeOther = &second;
  box_.RegisterListener(&first);
  box_.RegisterListener(&second);
  box_.FireListSelectionChanged(CRV_Sender(), 1);
  box_.FireListSelectionChanged(CRV_Sender(), 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "first"}));
  // second was unregistered during the first delivery, so first is the one left to take out before
  // it goes out of scope.
  box_.UnregisterListener(&first);
}

}  // namespace
}  // namespace treelist_test
