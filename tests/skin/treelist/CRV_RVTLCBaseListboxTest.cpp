/*
 * Drives the list box through mouse, key and focus messages on its tree-list control and checks
 * selection, listener events, deletion, painting and looks. Input reaches the control first; the
 * box turns it into selection changes in its view, events for its listeners and commands for the
 * owner window, which records them. Items and the control's elements have separate lifetimes:
 * DestroyWindow deletes the items and parts box and view, while the control's own delete key frees
 * elements and leaves the items to whoever holds them. Several cases make a box or view of their
 * own beside those of the fixture.
 */
#include "skin/treelist/CRV_RVTLCBaseListbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/templates/IRVTreeListViewTemplateTarget.h"
#include "skin/core/templates/tagsRVTVTemplate.h"
#include "skin/treelist/CRV_RVTLCBaseListboxListener.h"
#include "tests/skin/treelist/ListboxFixture.h"
#include "tests/skin/treelist/TestSurface.h"

namespace treelist_test {
namespace {

// Records the click timer's firing.
class ClickBox : public CRV_RVTLCBaseListbox {
 public:
  void OnClickTimer(CRV_RVTLCViewItem* item, POINT) override { timed.push_back(item); }
  std::vector<CRV_RVTLCViewItem*> timed;
};

using CRV_RVTLCBaseListboxTest = ListboxTest<ClickBox>;

TEST_F(CRV_RVTLCBaseListboxTest, ClicksSelectByTheKeysAndTellTheOwner) {
  auto items = AddItems({"a", "b", "c", "d"});
  const HWND control = Control()->GetSafeHwnd();

  // A plain click selects at button-down and sends code 1 from the control.
  Press(Centre(items[0]));
  EXPECT_EQ(Selected(), (std::vector<std::string>{"a"}));
  ASSERT_GE(owner_.CountOf(1), 1);
  // The command carries the id of the box but, as its sender, the window of the control.
  EXPECT_EQ(owner_.commands.back().id, kBoxId);
  EXPECT_EQ(owner_.commands.back().from, reinterpret_cast<LPARAM>(control));
  Release(Centre(items[0]));

  // CTRL adds at button-down.
  lumira::user::InjectKey(VK_CONTROL, true);
  Press(Centre(items[2]));
  EXPECT_EQ(Selected(), (std::vector<std::string>{"a", "c"}));
  Release(Centre(items[2]));
  // An injected key stays down until it is released, so without this the next click would add to
  // the selection instead of replacing it.
  lumira::user::InjectKey(VK_CONTROL, false);

  // A plain click on one of three selected keeps three until button-up.
  box_.SelectItem(items[1], true, true);
  Press(Centre(items[1]));
  EXPECT_EQ(Selected().size(), 3u);
  Release(Centre(items[1]));
  EXPECT_EQ(Selected(), (std::vector<std::string>{"b"}));

  // The click on a selected item starts the click timer; it fires once.
  clock_.AdvanceMilliseconds(::GetDoubleClickTime() + 250);
  Pump();
  EXPECT_EQ(box_.timed, std::vector<CRV_RVTLCViewItem*>{items[1]});

  // SHIFT selects in display order from the caret, both ends included.
  lumira::user::InjectKey(VK_SHIFT, true);
  // The last plain click left the caret on b, so the range runs from b to d and takes in c between
  // them.
  Click(items[3]);
  lumira::user::InjectKey(VK_SHIFT, false);
  EXPECT_EQ(Selected(), (std::vector<std::string>{"b", "c", "d"}));

  // A click on the empty space below the rows clears the selection.
  Click(items[0]);
  // Emptied after the click on a, so that the count below holds only what the click on the empty
  // space sends. That click changes the selection once and must send code 1 once.
  owner_.commands.clear();
  // 60 pixels below the middle of the last row, where no item is left to hit.
  const POINT below{20, Centre(items[3]).y + 60};
  Press(below);
  Release(below);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(owner_.CountOf(1), 1);

  // A double click posts code 2 from the box itself.
  owner_.commands.clear();
  ::SendMessage(control, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(Centre(items[2]).x, Centre(items[2]).y));
  EXPECT_EQ(owner_.CountOf(2), 0) << "posted, not sent";
  Pump();
  ASSERT_EQ(owner_.CountOf(2), 1);
  EXPECT_EQ(owner_.commands.back().from, reinterpret_cast<LPARAM>(box_.GetSafeHwnd()));
}

// Answers and counts by event; `handles` makes it answer true.
class Recorder : public CRV_RVTLCBaseListboxListener {
 public:
  explicit Recorder(bool handles = false) : m_handles(handles) {}
  bool OnListItemSelected(const CRV_Sender&, CRV_RVTLCViewItem*, bool, bool) override {
    ++selected;
    return false;
  }
  bool OnListItemSelectionChanged(const CRV_Sender&, CRV_RVTLCViewItem*, bool, bool) override {
    ++selectionChanged;
    return false;
  }
  bool OnListContextMenu(const CRV_Sender& sender, POINT) override {
    ++contextMenus;
    // The sender's extra value carries the control id of the box, which lets one listener serve
    // several boxes.
    lastExtra = sender.GetExtra();
    // True claims the event: listeners registered later are not asked.
    return m_handles;
  }
  int selected = 0, selectionChanged = 0, contextMenus = 0;
  UINT_PTR lastExtra = 0;

 private:
  bool m_handles;
};

TEST_F(CRV_RVTLCBaseListboxTest, EventsFollowMasksAndTheFirstHandlerEndsTheAsking) {
  auto items = AddItems({"a", "b"});
  Recorder all, handler(true), late, masked;
  // The order of registration matters: one listener stands before the handler and one after it,
  // which shows on which side the asking stops.
  Listening l1(box_, &all), l2(box_, &handler), l3(box_, &late);
  Listening l4(box_, &masked, CRV_RVTLCBaseListboxListenerAccu::EVENT_ITEMSELECTIONCHANGED);

  box_.SelectItem(items[0], true, false);
  // Selecting the same item again still raises OnListItemSelected, so that count is 2, but not
  // OnListItemSelectionChanged, which stays at 1.
  box_.SelectItem(items[0], true, false);
  EXPECT_EQ(all.selected, 2);
  EXPECT_EQ(all.selectionChanged, 1) << "selecting a selected item changes nothing";
  EXPECT_EQ(masked.selected, 0);
  EXPECT_EQ(masked.selectionChanged, 1);

  // A handled context menu stops at the handler, and the box shows no menu.
  POINT screen = Screen(Centre(items[1]));
  // The answer is 0 when a listener has dealt with the menu.
  EXPECT_EQ(box_.OnContextMenu(screen), 0);
  EXPECT_EQ(all.contextMenus, 1);
  EXPECT_EQ(handler.contextMenus, 1);
  EXPECT_EQ(late.contextMenus, 0);
  EXPECT_EQ(all.lastExtra, kBoxId);
}

TEST_F(CRV_RVTLCBaseListboxTest, TheBoxIsNeverDisabledAndDestroyDeletesItsItems) {
  AddItems({"a", "b"});
  box_.EnableWindow(FALSE);
  EXPECT_TRUE(box_.IsWindowEnabled());
  EXPECT_EQ(box_.GetItemCount(), 2);
  box_.DestroyWindow();
  EXPECT_EQ(gone_.size(), 2u);
  EXPECT_EQ(box_.GetView(), nullptr);
  EXPECT_EQ(view_.GetListBox(), nullptr) << "the view no longer calls the box";
  // -1 means there is no view to count in, as distinct from 0 for an empty list.
  EXPECT_EQ(box_.GetItemCount(), -1);
}

TEST_F(CRV_RVTLCBaseListboxTest, TheMouseMakesTheRowItRestsOnTheHoverItem) {
  auto items = AddItems({"a", "b"});
  // The move goes to the control and not to the box, with the point in the control's client
  // coordinates.
  auto move = [&](POINT p) { ::SendMessage(Control()->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y)); };
  move(Centre(items[1]));
  EXPECT_EQ(box_.GetHoverItem(), items[1]);
  move(Centre(items[0]));
  EXPECT_EQ(box_.GetHoverItem(), items[0]);
  // 80 pixels below the last row there is no item, so the hover item must be cleared and not left
  // on the row passed last.
  move(POINT{20, Centre(items[1]).y + 80});
  EXPECT_EQ(box_.GetHoverItem(), nullptr);
}

TEST_F(CRV_RVTLCBaseListboxTest, MovingAndSizingTheBoxCarriesTheControlAlong) {
  box_.MoveWindow(12, 14, 250, 160, TRUE);
  RECT control{};
  Control()->GetWindowRect(&control);
  // GetWindowRect gives screen coordinates; they must be turned into those of the owner before
  // they can be compared with the 12 and 14 given to MoveWindow.
  owner_.ScreenToClient(&control);
  EXPECT_EQ(control.left, 12);
  EXPECT_EQ(control.top, 14);
  EXPECT_EQ(control.right - control.left, 250);
  EXPECT_EQ(control.bottom - control.top, 160);
}

TEST_F(CRV_RVTLCBaseListboxTest, DeletingTheSelectionTakesAParentAndItsSelectedChildOnce) {
  auto top = AddItems({"p", "q"});
  auto kids = AddItems({"p1", "p2"}, top[0]);
  view_.ExpandItem(top[0], true, false);
  box_.SelectItem(top[0], true, false);
  // p2 is now selected itself and is also a child of the selected p, so it could be reached for
  // deletion by two ways.
  box_.SelectItem(kids[1], true, true);
  box_.DeleteSelectedItems();
  // Children go before their parent, and p1 goes with it although it was not selected. p2 appears
  // once: a second delete would touch freed memory.
  EXPECT_EQ(gone_, (std::vector<std::string>{"p1", "p2", "p"}));
  EXPECT_EQ(Selected(), std::vector<std::string>{"q"}) << "the item that followed takes the selection";
  EXPECT_EQ(box_.GetItemCount(), 1);
}

// Takes the delete key when told to, as a list of files does.
class DeleteKeyTaker : public CRV_RVTLCBaseListboxListener {
 public:
  explicit DeleteKeyTaker(bool takes) : m_takes(takes) {}
  // True claims the key, and the control then keeps its rows.
  bool OnListDeleteKey(const CRV_Sender&, const tagsTLCNSelection*) override { return m_takes; }

 private:
  bool m_takes;
};

TEST_F(CRV_RVTLCBaseListboxTest, TheControlsDeleteKeyLeavesNoItemOnAFreedElement) {
  struct Case {
    bool taken;
    int rowsAfterKey;
    const char* what;
  } cases[] = {
      {true, 3, "a handler that takes the key keeps the rows"},
      {false, 1, "unclaimed, the control deletes the selected row and its child"},
  };
  for (const Case& k : cases) {
    box_.DeleteAllItems();
    // Cleared after DeleteAllItems, because the deletions made there are recorded as well.
    gone_.clear();
    // With this style the control handles the delete key itself, which the case without a taker
    // relies on.
    Control()->SetStyle(Control()->GetStyle() | TLCS_WANTKEYS);
    auto items = AddItems({"a", "old"});
    auto kids = AddItems({"kid"}, items[1]);
    DeleteKeyTaker taker(k.taken);
    Listening listening(box_, &taker);
    box_.SelectItem(items[1], true, false);
    ::SendMessage(Control()->GetSafeHwnd(), WM_KEYDOWN, VK_DELETE, 0);
    // Of a, old and kid, 3 remain when the key is taken; otherwise old goes together with its
    // child and a alone is left.
    EXPECT_EQ(box_.GetItemCount(), k.rowsAfterKey) << k.what;

    // The pool hands the last freed elements out first: the new rows must
    // not share them with the old items, whose deletion would take them.
    AddItems({"new", "newer"});
    // Both cases must end with 3 rows. With the key taken there are 5, and this removes old and
    // kid. Otherwise there are 1 + 2 = 3, and deleting an item that has no element any more must
    // not remove a row.
    box_.DeleteItem(items[1]);
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "new", "newer"})) << k.what;
    EXPECT_EQ(box_.GetItemCount(), 3) << k.what;
    // Items whose elements the control freed are left to their holder.
    const std::pair<CRV_RVTLCViewItem*, std::string> held[] = {{items[1], "old"}, {kids[0], "kid"}};
    for (const auto& [item, name] : held) {
      // An item that was deleted is known by its name in gone_. Its pointer may no longer be read,
      // so the name is kept beside it and looked up before the item is touched.
      if (std::find(gone_.begin(), gone_.end(), name) != gone_.end()) continue;
      EXPECT_FALSE(k.taken) << k.what;
      EXPECT_EQ(item->element, nullptr) << k.what;
      // The box has let go of this item, so the test is its owner now and must delete it.
      delete item;
    }
  }
}

TEST_F(CRV_RVTLCBaseListboxTest, ANameListMakesAndOwnsItsView) {
  CRV_RVTLCBaseListbox names;
  ASSERT_EQ(names.CreateNameListView(&owner_, 77, 0, 160, 200, 290, 0, 0, 0), 0);
  ASSERT_NE(names.GetView(), nullptr);
  EXPECT_NE(names.GetView(), &view_);
  EXPECT_EQ(names.GetControlId(), 77u);
  // The box takes the item over: it is not deleted here but by DestroyWindow below, which puts x
  // into gone_.
  EXPECT_TRUE(names.AddItem(new NamedItem("x", &gone_)));
  EXPECT_EQ(names.GetItemCount(), 1);
  names.DestroyWindow();
  EXPECT_EQ(gone_, std::vector<std::string>{"x"});

  // Boxes are also made through their run-time class.
  CObject* made = RUNTIME_CLASS(CRV_RVTLCBaseListbox)->CreateObject();
  EXPECT_NE(dynamic_cast<CRV_RVTLCBaseListbox*>(made), nullptr);
  EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, "CRV_RVTLCBaseListbox");
  // CreateObject hands over a new object that its caller must delete.
  delete made;
}

TEST_F(CRV_RVTLCBaseListboxTest, NavigationKeysInTheListStyles) {
  auto top = AddItems({"p", "q"});
  auto kids = AddItems({"p1", "p2"}, top[0]);
  // Each case sets the caret and the open state of p before the key, so the cases do not depend on
  // their order.
  struct Case {
    CRV_RVTLCViewItem* caret;
    bool expandFirst;
    UINT key;
    const char* wantCaret;
    bool wantExpanded;  // p, after the key
    const char* what;
  } cases[] = {
      {top[0], true, VK_LEFT, "p", false, "LEFT collapses an open item"},
      {kids[1], true, VK_LEFT, "p", true, "LEFT on a closed child goes to the parent"},
      {top[0], false, VK_RIGHT, "p", true, "RIGHT opens a closed item"},
      {top[0], true, VK_RIGHT, "p1", true, "RIGHT on an open item goes to its first child"},
      {top[1], false, VK_LEFT, "p", false, "LEFT on a closed top-level item moves up"},
  };
  for (const Case& k : cases) {
    view_.ExpandItem(top[0], k.expandFirst, false);
    box_.SelectItem(k.caret, true, false);
    // The answer 1 means the key was used; a letter gives 0 and is left to others.
    EXPECT_EQ(box_.OnNavigationKey(k.key, 0, 0, false), 1) << k.what;
    ASSERT_NE(box_.GetCaretItem(), nullptr) << k.what;
    EXPECT_EQ(box_.GetCaretItem()->text, k.wantCaret) << k.what;
    EXPECT_EQ((view_.GetItemState(top[0]) & TLCIS_EXPANDED) != 0, k.wantExpanded) << k.what;
  }
  EXPECT_EQ(box_.OnNavigationKey('A', 0, 0, false), 0);

  // The control's key notices reach the owner as key messages.
  tagsTLCNKey key;
  key.kind = 1;
  key.virtualKey = VK_DELETE;
  key.repeat = 3;
  key.keyData = 0x53;
  box_.OnTreeListNotify(TLCN_KEY, reinterpret_cast<LPARAM>(&key));
  ASSERT_EQ(owner_.keys.size(), 1u);
  EXPECT_EQ(owner_.keys[0].first, static_cast<UINT>(VK_DELETE));
  // The key data goes into the high word and the repeat count into the low one, as in the lParam
  // of a key message: 0x53 and 3 give 0x530003.
  EXPECT_EQ(owner_.keys[0].second, (0x53 << 16) | 3);
}

// Notes the column cells the box is asked to paint and the measures.
class CellRecorder : public CRV_RVTLCBaseListboxListener {
 public:
  bool OnListDrawColumn(const CRV_Sender&, CDC*, const RECT&, int column, bool, CRV_RVTLCViewItem* item) override {
    // Stores the column's data value, so row a in the Size column is noted as a:9.
    cells.push_back(item->text + ":" + std::to_string(column));
    return true;
  }
  bool OnListMeasureItem(const CRV_Sender&, tagsTLCNMeasure* record) override {
    // Written even when the answer is false. In that case the view must replace the 99 with its
    // own height, which the first measuring case checks.
    record->height = 99;
    return measures;
  }
  std::vector<std::string> cells;
  bool measures = false;
};

TEST_F(CRV_RVTLCBaseListboxTest, TheViewPaintsMeasuresAndFocusesThroughItsBox) {
  auto items = AddItems({"a", "b"});
  EXPECT_EQ(view_.GetListBox(), &box_);

  // The view hands the cells of further columns to the box, by data value.
  view_.SetViewStyle(3);
  view_.SetColumnLayout("0,1,9", "1,100,60", "\"\",\"Name\",\"Size\"");
  CellRecorder recorder;
  Listening listening(box_, &recorder);
  RECT client{};
  Control()->GetClientRect(&client);
  // As large as the client area, so that the cells of the last column are not cut off.
  Surface out(client.right, client.bottom);
  Control()->DrawControl(out.dc(), client);
  // Columns 0 and 1 are missing because the view paints them itself; only the one with data 9 is
  // passed on to the listeners, once for each row.
  EXPECT_EQ(recorder.cells, (std::vector<std::string>{"a:9", "b:9"}));

  // Measuring: the view answers unless a listener did.
  view_.SetViewStyle(0);
  struct Case {
    bool listenerMeasures;
    LRESULT answer;
    // Without a listener's answer a row is one pixel higher than the item's icon.
    int height;
  } cases[] = {{false, 0, static_cast<int>(items[0]->GetIconSize().cy) + 1}, {true, 0, 99}};
  for (const Case& k : cases) {
    recorder.measures = k.listenerMeasures;
    tagsTLCNMeasure measure;
    measure.element = items[0]->element;
    EXPECT_EQ(box_.OnTreeListNotify(TLCN_MEASURE, reinterpret_cast<LPARAM>(&measure)), k.answer);
    EXPECT_EQ(measure.height, k.height) << k.listenerMeasures;
  }
  recorder.measures = false;
  tagsTLCNMeasure nobody;  // no element, so no item to measure
  EXPECT_EQ(box_.OnTreeListNotify(TLCN_MEASURE, reinterpret_cast<LPARAM>(&nobody)), E_FAIL);

  // The control's focus reaches the view, which paints a passive selection
  // without it.
  Control()->SetFocus();
  EXPECT_TRUE(view_.IsFocused());
  owner_.SetFocus();
  EXPECT_FALSE(view_.IsFocused());
}

TEST_F(CRV_RVTLCBaseListboxTest, LooksGoToTheViewAndNeedOne) {
  tagsRVTVTemplate look;
  // Names the colours as the part of the look that is to be applied.
  look.appliedMask = RVTVT_COLORS;
  look.textColor = RGB(1, 2, 3);
  // ApplyLook answers 0 for success and 1 for failure, while ApplyLookChecked answers true for
  // success, so the two results must not be tested alike.
  EXPECT_EQ(box_.ApplyLook(nullptr), 1);
  EXPECT_FALSE(box_.ApplyLookChecked(nullptr));
  EXPECT_EQ(box_.ApplyLook(&look), 0);
  EXPECT_EQ(view_.GetColor(CRV_RVTLCView::kText), RGB(1, 2, 3));
  // The colour changes before every way of applying it; with the old value a call that did nothing
  // would still pass.
  look.textColor = RGB(4, 5, 6);
  EXPECT_TRUE(box_.ApplyLookChecked(&look));
  EXPECT_EQ(view_.GetColor(CRV_RVTLCView::kText), RGB(4, 5, 6));
  // Skin templates reach the box through the template target.
  look.textColor = RGB(7, 8, 9);
  static_cast<IRVTreeListViewTemplateTarget&>(box_).ApplyTemplate(look);
  EXPECT_EQ(view_.GetColor(CRV_RVTLCView::kText), RGB(7, 8, 9));

  // A box without a view has nothing to hand the look to, so both calls report failure even for a
  // valid look.
  CRV_RVTLCBaseListbox viewless;
  EXPECT_EQ(viewless.ApplyLook(&look), 1);
  EXPECT_FALSE(viewless.ApplyLookChecked(&look));
}

TEST_F(CRV_RVTLCBaseListboxTest, AViewAwayFromItsParentsOriginPaintsAndHitsTheSameRows) {
  constexpr COLORREF kSelection = RGB(200, 30, 40);
  // The origins differ from 0,0 so that mixing up the owner's and the control's coordinates would
  // shift the rows, and growing the box checks that the layout is renewed after a change of size.
  struct Case {
    POINT origin;
    int grow;  // the box's window grows by this after creation
  } cases[] = {{{0, 0}, 0}, {{30, 40}, 0}, {{9, 8}, 0}, {{25, 12}, 60}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "view at " << k.origin.x << "," << k.origin.y << " grown by " << k.grow);
    CRV_RVTLCView view;
    ASSERT_EQ(view.Create(&owner_, k.origin.x, k.origin.y, k.origin.x + 300, k.origin.y + 200, 0, 0, 0, nullptr,
                          nullptr),
              0);
    view.SetViewStyle(0);
    // Both selection colours are set, so the painted row has the same colour whether or not the
    // control has the focus.
    view.SetColor(CRV_RVTLCView::kSelBackground | CRV_RVTLCView::kPassiveSelBackground, 0xFF000000 | kSelection);
    CRV_RVTLCBaseListbox box;
    // AttachView answers 1 for success, whereas Create above answers 0.
    ASSERT_EQ(box.AttachView(&view, 60, &owner_), 1);
    if (k.grow) box.MoveWindow(k.origin.x, k.origin.y, 300 + k.grow, 200 + k.grow, TRUE);
    std::vector<CRV_RVTLCViewItem*> items;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
      items.push_back(new NamedItem(name));
      box.AddItem(items.back());
    }
    auto* control = static_cast<CRVTreeListCtrl*>(view.GetControl());
    RECT list{};
    control->GetPartRect(TLCP_LIST, &list);
    EXPECT_TRUE(::EqualRect(&list, &view.GetVisibleRect())) << "the control's item area is the view's";
    // At a width of 300 the item area is 277 wide, 23 less than the view. In the last case the
    // width is 360, so the area must be 337.
    EXPECT_EQ(list.right - list.left, 277 + k.grow) << "a resized control lays its view out again";

    // A press in the middle of row c, as the view places it, selects c.
    RECT row{};
    // The row is taken from the view while the press goes to the control, so the right item is
    // selected only if both use the same coordinates.
    ASSERT_TRUE(view.GetItemRect(items[2], &row));
    const POINT centre{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    ::SendMessage(control->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    ::SendMessage(control->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    ASSERT_EQ(box.GetFirstSelectedItem(), items[2]);
    // No other item is selected, so the shifted press did not touch a neighbour as well.
    EXPECT_EQ(box.GetNextSelectedItem(items[2]), nullptr);
    EXPECT_EQ(box.HitTest(centre.x, centre.y), items[2]);

    // And the selection is painted inside that row, not in its neighbours.
    RECT client{};
    control->GetClientRect(&client);
    Surface out(client.right, client.bottom);
    control->DrawControl(out.dc(), client);
    // The middle line of each row: filled in row c only.
    auto middleLine = [&](CRV_RVTLCViewItem* item) {
      RECT r{};
      view.GetItemRect(item, &r);
      const int y = (r.top + r.bottom) / 2;
      // Counts the selection-coloured pixels on a strip one pixel high. The middle of a row keeps
      // clear of the edges it shares with its neighbours.
      return out.Count(kSelection, RECT{r.left, y, r.right, y + 1});
    };
    // More than half the width is enough, as text and icon may cover part of the line. The
    // neighbours must have no such pixel at all, which would show a selection painted a row too
    // high or too low.
    EXPECT_GT(middleLine(items[2]), (row.right - row.left) / 2);
    EXPECT_EQ(middleLine(items[1]), 0);
    EXPECT_EQ(middleLine(items[3]), 0);
    // Deletes the items and separates box and view before both go out of scope and the next case
    // starts on the same owner.
    box.DestroyWindow();
  }
}

}  // namespace
}  // namespace treelist_test
