// The check-box tree: clicks on a leaf's box toggle it and tell the parent,
// the label does not; parents turn bold with a checked child; only state
// images 1 and 2 are ever toggled.
#include <gtest/gtest.h>

#include <vector>

#include "platform/user/User.h"
#include "ui/controls/CCheckBoxTree.h"

namespace {

// The parent records the tree's notes.
class Parent : public CWnd {
 public:
  // Both notes carry the item in wParam. They are recorded and then still passed to the base class
  // like other messages.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CCheckBoxTree::kCheckChanged || message == CCheckBoxTree::kLeafRightClicked)
      notes.push_back({message, reinterpret_cast<HTREEITEM>(wParam), lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
  struct Note {
    UINT message;
    HTREEITEM item;
    LPARAM lParam;
  };
  std::vector<Note> notes;
};

void PumpTreeMessages() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

// The state image index sits in bits 12 to 15, so state 0x2000 gives 2; the value 0 means no
// image.
UINT StateImage(const CTreeCtrl& tree, HTREEITEM item) { return (tree.GetItemState(item, TVIS_STATEIMAGEMASK) >> 12); }

// Clicks `item` on its check box or on its label.
void ClickAt(CCheckBoxTree& tree, HTREEITEM item, bool onBox, UINT message) {
  RECT label{};
  tree.GetItemRect(item, &label, TRUE);
  // The middle of the label, where a left click must not toggle.
  int x = (label.left + label.right) / 2;
  if (onBox) {
    // Left of the label: step back until the hit test finds the box.
    for (x = label.left - 1; x > 0; --x) {
      UINT flags = 0;
      if (tree.HitTest(CPoint(x, (label.top + label.bottom) / 2), &flags) == item && (flags & TVHT_ONITEMSTATEICON))
        break;
    }
  }
  POINT screen{x, (label.top + label.bottom) / 2};
  ::ClientToScreen(tree.m_hWnd, &screen);
  ::SetCursorPos(screen.x, screen.y);
  // Posted, so the tree finds the position of the message it handles.
  tree.PostMessage(message, 0, MAKELPARAM(x, (label.top + label.bottom) / 2));
  // The release is queued before anything is dispatched, because a tree control may wait for it
  // inside its handling of the press.
  tree.PostMessage(message == WM_LBUTTONDOWN ? WM_LBUTTONUP : WM_RBUTTONUP, 0,
                   MAKELPARAM(x, (label.top + label.bottom) / 2));
  PumpTreeMessages();
}

TEST(CCheckBoxTree, BoxesToggleLeavesAndParentsFollow) {
  Parent parent;
  ASSERT_TRUE(parent.CreateEx(0, "Static", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, 0));
  CCheckBoxTree tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_CHECKBOXES | TVS_HASBUTTONS, RECT{0, 0, 300, 300}, &parent, 7));
  HTREEITEM group = tree.InsertItem("Effects");
  HTREEITEM sharpen = tree.InsertItem("Sharpen", group);
  HTREEITEM blur = tree.InsertItem("Blur", group);
  HTREEITEM fixed = tree.InsertItem("Fixed", group);
  // GetItemRect needs a visible item, and the leaves show only while their group is expanded.
  tree.Expand(group, TVE_EXPAND);
  // Image 1 is the unchecked box and 2 the checked one. The item fixed gets 3, outside that pair,
  // to show that it is left alone.
  tree.SetItemState(sharpen, INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);
  tree.SetItemState(blur, INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);
  tree.SetItemState(fixed, INDEXTOSTATEIMAGEMASK(3), TVIS_STATEIMAGEMASK);

  ClickAt(tree, sharpen, false, WM_LBUTTONDOWN);
  EXPECT_EQ(StateImage(tree, sharpen), 1u) << "a click on the label does not toggle";
  ClickAt(tree, sharpen, true, WM_LBUTTONDOWN);
  EXPECT_EQ(StateImage(tree, sharpen), 2u);
  EXPECT_TRUE(tree.GetItemState(group, TVIS_BOLD) & TVIS_BOLD) << "a checked child makes the parent bold";
  ASSERT_EQ(parent.notes.size(), 1u);
  EXPECT_EQ(parent.notes[0].message, CCheckBoxTree::kCheckChanged);
  EXPECT_EQ(parent.notes[0].item, sharpen);
  // lParam is the new state, 1 for checked.
  EXPECT_EQ(parent.notes[0].lParam, 1);

  tree.SelectItem(blur);
  // The key acts on the caret item, hence the selection just before.
  tree.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  PumpTreeMessages();
  EXPECT_EQ(StateImage(tree, blur), 2u) << "Space toggles the caret leaf";

  // Both leaves are at image 2 here, so each Toggle unchecks one and the parent loses its bold
  // with the second.
  for (HTREEITEM leaf : {sharpen, blur}) tree.Toggle(leaf);
  PumpTreeMessages();
  EXPECT_FALSE(tree.GetItemState(group, TVIS_BOLD) & TVIS_BOLD) << "unchecking the last child ends the bold";
  // One note from the click, one from Space and two from these toggles.
  ASSERT_GE(parent.notes.size(), 4u);
  EXPECT_EQ(parent.notes.back().lParam, 0) << "unchecked now";

  const size_t before = parent.notes.size();
  tree.Toggle(fixed);
  ClickAt(tree, group, true, WM_LBUTTONDOWN);
  EXPECT_EQ(StateImage(tree, fixed), 3u) << "state image 3 is never toggled";
  EXPECT_EQ(parent.notes.size(), before) << "and an item with children is not either";

  ClickAt(tree, blur, false, WM_RBUTTONDOWN);
  // Exactly one more note, so the right click reports the leaf once and sends no check change.
  ASSERT_EQ(parent.notes.size(), before + 1);
  EXPECT_EQ(parent.notes.back().message, CCheckBoxTree::kLeafRightClicked);
  EXPECT_EQ(parent.notes.back().item, blur);
  tree.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
