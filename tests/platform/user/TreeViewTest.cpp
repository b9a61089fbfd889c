/*
 * Exercises a tree view: the order of its items, selection and expansion by mouse, check boxes,
 * and the owner's right to refuse. A test first calls Tree(), because the other helpers send their
 * messages to tree_, then adds items and drives the control by messages or injected input. Each
 * notification to the parent is logged in codes_, with the cause of a selection change in
 * actions_, and is then answered by refuse_. The logs run on through a test unless it clears them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "UserTestSupport.h"
#include "platform/user/CommonControls.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;

class TreeViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheRecorder() = lumira::test::Recorder{};
    parent_ = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
    TheRecorder().handler = [this](HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
      if (window != parent_ || message != WM_NOTIFY) return false;
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      codes_.push_back(header->code);
      // Only after the code is known may lParam be read as the larger NMTREEVIEW.
      if (header->code == TVN_SELCHANGED) actions_.push_back(reinterpret_cast<const NMTREEVIEW*>(lParam)->action);
      // TRUE refuses a change about to happen, or marks a key as handled. With no refuse_ set the
      // answer is FALSE, and since logging comes first, refused notifications are in codes_ too.
      result = refuse_ && refuse_(header->code) ? TRUE : FALSE;
      return true;
    };
  }
  void TearDown() override {
    DestroyWindow(parent_);
    lumira::test::Pump();
  }
  // The tree fills the parent from its corner, and `style` is added to the buttons and root lines
  // that each test gets.
  HWND Tree(DWORD style) {
    tree_ = CreateWindowEx(0, WC_TREEVIEW, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT | style, 0, 0,
                           300, 300, parent_, reinterpret_cast<HMENU>(3), nullptr, nullptr);
    return tree_;
  }
  // `after` may be TVI_FIRST, TVI_LAST, TVI_SORT or the handle of a sibling to insert behind.
  HTREEITEM Add(HTREEITEM parent, const char* text, HTREEITEM after = TVI_LAST) {
    TVINSERTSTRUCT insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>(text);
    insert.item.lParam = static_cast<LPARAM>(text[0]);
    return reinterpret_cast<HTREEITEM>(SendMessage(tree_, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
  }
  HTREEITEM Next(HTREEITEM item, UINT how) const {
    return reinterpret_cast<HTREEITEM>(SendMessage(tree_, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
  }
  // `size` must be at least 1. The buffer starts zeroed, so a request that writes nothing gives an
  // empty string.
  std::string Text(HTREEITEM item, int size = 32) const {
    std::vector<char> buffer(static_cast<size_t>(size));
    TVITEM get{};
    get.mask = TVIF_TEXT;
    get.hItem = item;
    get.pszText = buffer.data();
    get.cchTextMax = size;
    SendMessage(tree_, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&get));
    return buffer.data();
  }
  // The middle of a part of an item's row, on the screen: the label, or
  // `x` pixels into the row.
  POINT At(HTREEITEM item, int x = -1) const {
    RECT r{};
    *reinterpret_cast<HTREEITEM*>(&r) = item;
    // The message takes the item handle from the start of the RECT that it then fills, and TRUE
    // limits the result to the label. The item must be visible, with its parents expanded, or
    // there is no rectangle to get.
    SendMessage(tree_, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    // Any negative x means the label, 3 pixels in from its left edge.
    POINT p{x < 0 ? r.left + 3 : x, (r.top + r.bottom) / 2};
    ClientToScreen(tree_, &p);
    return p;
  }
  static void Click(POINT p) {
    lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, true, p);
    lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, false, p);
    lumira::test::Pump();
  }
  // The state image index sits in the bits above the lowest twelve, so the shift gives a plain
  // number: 1 for an unchecked box and 2 for a checked one.
  UINT Checked(HTREEITEM item) const {
    return static_cast<UINT>(SendMessage(tree_, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_STATEIMAGEMASK)) >> 12;
  }
  HWND parent_ = nullptr;
  HWND tree_ = nullptr;
  std::vector<UINT> codes_;
  std::vector<UINT> actions_;
  // Empty until a test sets it; each assignment replaces the rule before it.
  std::function<bool(UINT)> refuse_;
};

TEST_F(TreeViewTest, ItemsAreNavigatedInTheirTreeOrder) {
  Tree(0);
  // The insertions are out of order on purpose of the checks: alpha goes in front of beta, a-one
  // is sorted in before a-two, and a-three goes behind a-one. The result is alpha (a-one, a-three,
  // a-two), then beta.
  HTREEITEM b = Add(TVI_ROOT, "beta");
  HTREEITEM a = Add(TVI_ROOT, "alpha", TVI_FIRST);
  HTREEITEM a2 = Add(a, "a-two");
  HTREEITEM a1 = Add(a, "a-one", TVI_SORT);
  HTREEITEM a3 = Add(a, "a-three", a1);
  EXPECT_EQ(SendMessage(tree_, TVM_GETCOUNT, 0, 0), 5);
  EXPECT_EQ(Text(a3, 4), "a-t") << "cut to the buffer, terminated";
  struct Case {
    const char* what;
    HTREEITEM from;
    UINT how;
    HTREEITEM expected;
  } cases[] = {
      {"root", nullptr, TVGN_ROOT, a},
      {"next root", a, TVGN_NEXT, b},
      {"first child, sorted in", a, TVGN_CHILD, a1},
      {"inserted after a1", a1, TVGN_NEXT, a3},
      {"last child", a3, TVGN_NEXT, a2},
      {"previous", a2, TVGN_PREVIOUS, a3},
      {"parent", a2, TVGN_PARENT, a},
      {"no parent at the top", a, TVGN_PARENT, nullptr},
      {"collapsed children are not visible", a, TVGN_NEXTVISIBLE, b},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Next(c.from, c.how), c.expected);
  }
  EXPECT_TRUE(SendMessage(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a)));
  EXPECT_EQ(Next(a, TVGN_NEXTVISIBLE), a1);
  // These two are the whole log so far, so neither the insertions nor the queries above may have
  // notified the parent.
  EXPECT_EQ(codes_, (std::vector<UINT>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));

  // Cleared so that the count below sees the deletion alone: alpha and its three children make 4,
  // and beta is the one item left.
  codes_.clear();
  EXPECT_TRUE(SendMessage(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a)));
  EXPECT_EQ(std::count(codes_.begin(), codes_.end(), TVN_DELETEITEM), 4) << "the item and its children";
  EXPECT_EQ(SendMessage(tree_, TVM_GETCOUNT, 0, 0), 1);
  // a1 went with its parent, so its old handle must be turned down.
  EXPECT_FALSE(SendMessage(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a1)));
}

TEST_F(TreeViewTest, ClicksSelectAndExpandUnlessTheOwnerRefuses) {
  Tree(0);
  HTREEITEM a = Add(TVI_ROOT, "alpha");
  HTREEITEM a1 = Add(a, "a-one");
  HTREEITEM b = Add(TVI_ROOT, "beta");
  Click(At(b));
  EXPECT_EQ(Next(nullptr, TVGN_CARET), b);
  // The click is reported before the selection changes, and the question comes before the fact.
  EXPECT_EQ(codes_, (std::vector<UINT>{NM_CLICK, TVN_SELCHANGING, TVN_SELCHANGED}));
  EXPECT_EQ(actions_, std::vector<UINT>{TVC_BYMOUSE});
  // The button sits in the indent before the label.
  RECT label{};
  *reinterpret_cast<HTREEITEM*>(&label) = a;
  SendMessage(tree_, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label));
  // Hit testing takes client coordinates, whereas At() returns screen coordinates for injected
  // clicks. The x of 5 is the same in both uses here.
  TVHITTESTINFO hit{{5, (label.top + label.bottom) / 2}, 0, nullptr};
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessage(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))), a);
  EXPECT_EQ(hit.flags, TVHT_ONITEMBUTTON);
  Click(At(a, 5));
  EXPECT_EQ(Next(a, TVGN_NEXTVISIBLE), a1) << "the button expanded it";

  refuse_ = [](UINT code) { return code == TVN_SELCHANGING; };
  // a1 can be clicked only because the button click above expanded its parent. That click left the
  // caret on beta, which is what the next check finds.
  Click(At(a1));
  EXPECT_EQ(Next(nullptr, TVGN_CARET), b) << "the owner kept the selection";
  refuse_ = [](UINT code) { return code == TVN_ITEMEXPANDING; };
  // The branch is open, so this click would close it; a1 still following alpha shows that the
  // refusal was kept.
  Click(At(a, 5));
  EXPECT_EQ(Next(a, TVGN_NEXTVISIBLE), a1) << "the owner refused to collapse";
}

TEST_F(TreeViewTest, CheckBoxesToggleByStateIconAndSpace) {
  Tree(TVS_CHECKBOXES);
  HTREEITEM leaf = Add(TVI_ROOT, "leaf");
  HTREEITEM other = Add(TVI_ROOT, "other");
  EXPECT_EQ(Checked(leaf), 1u) << "a new item is unchecked";
  RECT label{};
  *reinterpret_cast<HTREEITEM*>(&label) = leaf;
  SendMessage(tree_, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label));
  // The state icon stands just left of the label.
  const int stateX = label.left - 10;
  TVHITTESTINFO hit{{stateX, (label.top + label.bottom) / 2}, 0, nullptr};
  SendMessage(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  EXPECT_EQ(hit.flags, TVHT_ONITEMSTATEICON);
  Click(At(leaf, stateX));
  EXPECT_EQ(Checked(leaf), 2u);
  // Only the clicked row may change, so the second item serves as the control.
  EXPECT_EQ(Checked(other), 1u);
  // Space acts on the caret item, so the caret must be on `leaf` by now; the box goes from 2 back
  // to 1.
  lumira::user::InjectKey(VK_SPACE, true);
  lumira::user::InjectKey(VK_SPACE, false);
  lumira::test::Pump();
  EXPECT_EQ(Checked(leaf), 1u) << "Space toggles the caret item";
  // The owner now answers TRUE to TVN_KEYDOWN, so the same key must leave the box at 1 where it
  // would otherwise go to 2.
  refuse_ = [](UINT code) { return code == TVN_KEYDOWN; };
  lumira::user::InjectKey(VK_SPACE, true);
  lumira::user::InjectKey(VK_SPACE, false);
  lumira::test::Pump();
  EXPECT_EQ(Checked(leaf), 1u) << "a key the owner handled does nothing more";
  TVITEM bold{};
  bold.mask = TVIF_STATE;
  bold.hItem = other;
  // stateMask names the bits to change and state gives their values, so bold is set and the check
  // state is left alone.
  bold.state = bold.stateMask = TVIS_BOLD;
  SendMessage(tree_, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&bold));
  EXPECT_EQ(SendMessage(tree_, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(other), TVIS_BOLD), TVIS_BOLD);
  // Paints what is still pending at once, so the drawing of check boxes and a bold label is run as
  // well, though nothing is compared.
  UpdateWindow(tree_);
}

}  // namespace
