/*
 * Exercises the tree-list view through its public calls on a headless parent window: first
 * colours, layout, view styles and hit areas, then items, selection, caret moves, check marks and
 * deletion. Items are allocated with new and handed to the view, which destroys them in
 * DeleteItem, DeleteSelectedItems or DeleteAllItems, so the pointers kept by a test are only for
 * looking at. Create comes before the first insertion, and an item's element is used only once the
 * item is inserted. Expected positions are worked out from the edges given to Create.
 */
#include "skin/treelist/CRV_RVTLCView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"
#include "tests/skin/treelist/TreeListFixture.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace treelist_test {
namespace {

using CRV_RVTLCViewTest = TreeListTest;

TEST_F(CRV_RVTLCViewTest, ColoursComeFromTheIniSection) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("crudini"), "crudini");
  lumira::test::TempDir folder;
  // The file starts empty; crudini then adds the section and its keys one call at a time.
  const std::string ini = folder.write("look.ini", "");
  const char* values[][2] = {{"TextCol", "10,20,30"},          {"BkgCol", "1,2,3"},
                             {"SelBkgCol", "200,100,50,128"},   {"SelPassiveBkgCol", "5,5,5"},
                             {"CmtCol", ""},                    {"LineCol", "x,1,2"}};
  for (const auto& value : values) lumira::test::RunProgram({"crudini", "--set", ini, "List", value[0], value[1]});
  CRV_RVTLCView view;
  // The section name passed here has to match the one crudini wrote to, and the path goes in as a
  // drive path because the view is given Windows-style names.
  ASSERT_EQ(view.Create(&parent_, 10, 10, 310, 210, 0, 0, 0, "List", platform::ToDrivePath(ini).c_str()), 0);
  // A COLORREF keeps red in its lowest byte, so 10,20,30 (0A,14,1E) reads back as 0x1E140A. The
  // two selection backgrounds also carry a fourth number in the top byte: 200,100,50,128 gives
  // 0x803264C8, and 5,5,5 gets FF there. Text and background have no such byte.
  struct Case {
    DWORD mask;
    COLORREF want;
    const char* what;
  } cases[] = {
      {0x1, 0x1E140A, "text"},
      {0x2, 0x030201, "background"},
      {0x3, 0x030201, "the later bit wins"},
      {0x8, 0x803264C8, "selection with its alpha"},
      {0x20, 0xFF050505, "a missing alpha is opaque"},
      {0x4, 0x525252, "an empty value keeps the default"},
      {0x40, 0x787878, "a field without a number keeps the default"},
      {0x10, 0x030201, "selection text defaults to the background"},
      {0x0, 0, "no bit"},
  };
  for (const Case& k : cases) EXPECT_EQ(view.GetColor(k.mask), k.want) << k.what;
  // One mask can set several colours at once. The background is also handed on to the control,
  // which is why the control is asked for it too.
  view.SetColor(0x3, 0x123456);
  EXPECT_EQ(view.GetColor(0x1), 0x123456u);
  EXPECT_EQ(view.GetControl()->GetBkColor(), 0x123456u);
}

TEST_F(CRV_RVTLCViewTest, CreateLaysOutTheAreasOfTheView) {
  CRV_RVTLCView view;
  // The four numbers are edges, not a size, so the view is 300 by 200. The scroll bars start 18
  // pixels before the far edges: 310 - 18 = 292 and 210 - 18 = 192.
  ASSERT_EQ(view.Create(&parent_, 10, 10, 310, 210, 0, 0, 0, nullptr, nullptr), 0);
  EXPECT_EQ(view.HeaderRect().left, 12);
  EXPECT_EQ(view.HeaderRect().right, 291);
  EXPECT_EQ(view.HeaderRect().bottom, 30);
  EXPECT_EQ(view.ListRect().left, 13);
  EXPECT_EQ(view.ListRect().right, 290);
  EXPECT_EQ(view.ListRect().bottom, 190);
  EXPECT_EQ(view.VScrollRect().left, 292);
  EXPECT_EQ(view.HScrollRect().top, 192);
  EXPECT_EQ(view.StyleWord(), 0x00F28707u);
  EXPECT_EQ(view.GetViewStyle(), 1);
  // 92 x 92 pictures in a cell of 100 x 134 with two text lines below.
  EXPECT_EQ(view.TileCell().cx, 100);
  EXPECT_EQ(view.TileCell().cy, 134);
  EXPECT_EQ(view.TileRect().right - view.TileRect().left, 92);
  // The text strip accounts for what the cell is higher than wide: 134 - 100 = 34.
  EXPECT_EQ(view.TileTextRect().bottom - view.TileTextRect().top, 34);
}

TEST_F(CRV_RVTLCViewTest, ViewStylesSetModeFlowAndStyleBits) {
  CRV_RVTLCView view;
  ASSERT_EQ(view.Create(&parent_, 0, 0, 300, 200, 0, 0, 0, nullptr, nullptr), 0);
  CRVTreeListBaseV1_15* c = view.GetControl();
  // Styles 0 to 3 share mode and flow and differ only in the bits 0x10000 and 0x400. Styles 4 to 6
  // use mode 1, 7 and 8 use mode 3, and the out-of-range 9 ends up like style 0.
  struct Case {
    int style;
    int mode;
    int flow;
    DWORD set;
    DWORD clear;
    DWORD exSet;
  } cases[] = {
      {0, 0, 1, 0, 0x10400, 0},     {1, 0, 1, 0x10000, 0x400, 0},     {2, 0, 1, 0x400, 0x10000, 0},
      {3, 0, 1, 0x10400, 0, 0},     {4, 1, 1, 0, 0x400, 0},           {5, 1, 2, 0, 0x400, 0},
      {6, 1, 2, 0x20000000, 0x400, 0x8000}, {7, 3, 1, 0x100, 0x10400, 0}, {8, 3, 1, 0x10100, 0x400, 0},
      {9, 0, 1, 0, 0x10400, 0},
  };
  // The styles run in order on one view, so the clear masks also catch bits left by the style
  // before: style 2 must remove the 0x10000 that style 1 set.
  for (const Case& k : cases) {
    view.SetViewStyle(k.style);
    EXPECT_EQ(c->GetViewMode(), k.mode) << k.style;
    EXPECT_EQ(c->GetTileFlow(), k.flow) << k.style;
    EXPECT_EQ(c->GetStyle() & k.set, k.set) << k.style;
    EXPECT_EQ(c->GetStyle() & k.clear, 0u) << k.style;
    // Compared for equality rather than by mask, so the bit must be gone again when style 7
    // follows style 6.
    EXPECT_EQ(c->GetExStyle() & 0x8000, k.exSet) << k.style;
  }
  view.SetNotifyTarget(kNotifyMessage, &parent_);
  // Styles 5 and 4 have the same mode and differ only in flow (2 against 1), so a plain comparison
  // of modes would see no change between them. The notices are cleared after this call so that
  // only the next switch is counted.
  view.SetViewStyle(5);
  parent_.notices.clear();
  view.SetViewStyle(4);
  EXPECT_EQ(parent_.CountOf(TLCN_VIEWCHANGED), 1) << "5 to 4 forces the mode change";
  parent_.notices.clear();
  view.SetViewStyle(4);
  EXPECT_EQ(parent_.CountOf(TLCN_VIEWCHANGED), 0);
}

TEST_F(CRV_RVTLCViewTest, LayoutFollowsTheClientSizeButNotBelowFivePixels) {
  CRV_RVTLCView view;
  ASSERT_EQ(view.Create(&parent_, 0, 0, 300, 200, 0, 0, 0, nullptr, nullptr), 0);
  CWnd* window = view.GetControl();
  // Only the window is resized here; the rectangles follow when Layout reads the new client size.
  // The distances to the far edges stay as they were: 340 - 18 = 322, 220 - 18 = 202 and 220 - 20
  // = 200.
  window->MoveWindow(0, 0, 340, 220, FALSE);
  view.Layout();
  EXPECT_EQ(view.ViewRect().right, 340);
  EXPECT_EQ(view.ListRect().bottom, 200);
  EXPECT_EQ(view.HScrollRect().top, 202);
  EXPECT_EQ(view.VScrollRect().left, 322);
  // A width that leaves the header 5 pixels wide changes nothing.
  window->MoveWindow(0, 0, 26, 220, FALSE);
  // The header would run from 2 to 26 - 19 = 7. The whole earlier layout is kept, not just the
  // header, so no mix of old and new rectangles can arise.
  view.Layout();
  EXPECT_EQ(view.ViewRect().right, 340);
  EXPECT_EQ(view.HeaderRect().right, 321);
}

TEST_F(CRV_RVTLCViewTest, AreasUnderAScreenPoint) {
  CRV_RVTLCView view;
  // Asked before Create, so there is neither a point nor a control yet.
  EXPECT_EQ(view.GetAreaAt(nullptr), -1);
  ASSERT_EQ(view.Create(&parent_, 0, 0, 300, 200, 0, 0, 0, nullptr, nullptr), 0);
  // The point (100,10) is tried twice because its area depends on the style: it is area 6 in style
  // 2 and falls to the list, area 2, in style 1. The scroll bars begin at 300 - 18 = 282 and 200 -
  // 18 = 182, so x 295 and y 190 lie inside them.
  struct Case {
    POINT client;
    int style;
    int area;
  } cases[] = {
      {{100, 10}, 2, 6}, {{100, 10}, 1, 2}, {{100, 190}, 1, 5}, {{295, 100}, 1, 4}, {{100, 100}, 1, 2},
  };
  for (const Case& k : cases) {
    view.SetViewStyle(k.style);
    // A copy, because ClientToScreen converts in place and the message below prints the client
    // point. The parent can do the conversion since the view sits at its origin.
    POINT screen = k.client;
    ::ClientToScreen(parent_.GetSafeHwnd(), &screen);
    EXPECT_EQ(view.GetAreaAt(&screen), k.area) << k.client.x << "," << k.client.y;
  }
}

}  // namespace
}  // namespace treelist_test

namespace treelist_test {
namespace {

// Counts its destructions in the order they happen.
class CountedItem : public CRV_RVTLCViewItem {
 public:
  // The log is borrowed and must outlive the item, whose destructor writes to it.
  CountedItem(const char* name, std::vector<std::string>* log) : m_log(log) { text = name; }
  ~CountedItem() override { m_log->push_back(text); }

 private:
  std::vector<std::string>* m_log;
};

using CRV_RVTLCViewItemsTest = TreeListTest;

TEST_F(CRV_RVTLCViewItemsTest, InsertFindAndDeleteItems) {
  // Declared before the view and therefore destroyed after it, even when an ASSERT leaves the test
  // early.
  std::vector<std::string> destroyed;
  CRV_RVTLCView view;
  ASSERT_EQ(view.Create(&parent_, 0, 0, 300, 200, 0, 0, 0, nullptr, nullptr), 0);
  auto* a = new CountedItem("a", &destroyed);
  auto* b = new CountedItem("b", &destroyed);
  auto* a1 = new CountedItem("a1", &destroyed);
  auto* a1x = new CountedItem("a1x", &destroyed);
  auto* first = new CountedItem("first", &destroyed);
  ASSERT_TRUE(view.AddItem(a));
  ASSERT_TRUE(view.AddItem(b));
  // The second argument is the parent and the third the sibling to go in front of; a null sibling
  // appends at the end of the parent's children.
  ASSERT_TRUE(view.InsertItemBefore(a1, a, nullptr));
  ASSERT_TRUE(view.InsertItemBefore(a1x, a1, nullptr));
  // A null parent means the top level. The rows are now first, a, a1, a1x, b, which gives a1x row
  // 3 and b row 4 although nothing has been expanded.
  ASSERT_TRUE(view.InsertItemAt(first, nullptr, 0));
  EXPECT_EQ(view.GetItemAt(0), first);
  EXPECT_EQ(view.GetItemAt(3), a1x) << "rows count through the whole tree";
  EXPECT_EQ(view.GetRowIndex(b), 4);
  EXPECT_EQ(view.GetParentItem(a1), a);
  EXPECT_EQ(view.FindItemByText("a1x", nullptr, true), a1x);
  // The last argument decides whether sub-trees are searched. a1x lies two levels down, so the
  // search of the top level alone misses it.
  EXPECT_EQ(view.FindItemByText("a1x", nullptr, false), nullptr);
  EXPECT_EQ(view.FindItemByText("B", nullptr, false), nullptr) << "letter case counts";

  // Moving an inserted item puts it in front of the other.
  ASSERT_TRUE(view.InsertItemBefore(b, nullptr, first));
  EXPECT_EQ(view.GetItemAt(0), b);

  view.DeleteItem(a);  // collapsed, with a sub-tree
  // Descendants go before their ancestors, deepest first. b is not in the log, which also shows
  // that moving it did not destroy it.
  EXPECT_EQ(destroyed, (std::vector<std::string>{"a1x", "a1", "a"}));
  EXPECT_EQ(view.GetControl()->GetCount(), 2);
  EXPECT_EQ(first->element != nullptr, true);
  view.DeleteAllItems();
  // The three logged above plus b and first.
  EXPECT_EQ(destroyed.size(), 5u);
  EXPECT_EQ(view.GetControl()->GetCount(), 0);
}

TEST_F(CRV_RVTLCViewItemsTest, SelectionAndCaret) {
  CRV_RVTLCView view;
  ASSERT_EQ(view.Create(&parent_, 0, 0, 300, 200, 0, 0, 0, nullptr, nullptr), 0);
  std::vector<CRV_RVTLCViewItem*> items;
  for (const char* name : {"x", "y", "z"}) {
    items.push_back(new CRV_RVTLCViewItem);
    items.back()->text = name;
    view.AddItem(items.back());
  }
  // The last argument chooses between replacing the selection (false) and adding to it (true); the
  // caret follows in this case.
  view.SelectItem(items[1]->element, true, false);
  EXPECT_EQ(view.GetCaretItem(), items[1]);
  view.SelectItem(items[2]->element, true, true);
  EXPECT_TRUE(view.IsItemSelected(items[1])) << "extending keeps the others";
  // A null element without extending clears the selection instead of being ignored.
  view.SelectItem(nullptr, true, false);
  for (CRV_RVTLCViewItem* item : items) EXPECT_FALSE(view.IsItemSelected(item));
  EXPECT_EQ(view.GetCaret(), items[0]->element) << "nothing selected, the caret on the first item";
  view.SetItemChecked(items[0], true);
  EXPECT_TRUE(view.IsItemChecked(items[0]));
  view.SetItemChecked(items[0], false);
  // Unchecked is a state with a bit of its own, 0x40, and not merely the absence of a check mark.
  // An item whose check state was never set differs from one set to false.
  EXPECT_EQ(view.GetControl()->GetState(items[0]->element) & 0x60, 0x40u);
  view.DeleteAllItems();
}

// Answers false to IsSelectable when its text starts with '-'.
class RowItem : public CRV_RVTLCViewItem {
 public:
  explicit RowItem(const char* name) { text = name; }
  // An empty text counts as selectable, because text[0] of an empty std::string is the terminating
  // zero.
  bool IsSelectable() override { return text[0] != '-'; }
};

TEST_F(CRV_RVTLCViewItemsTest, LineMovesPassOverUnselectableItems) {
  CRV_RVTLCView view;
  ASSERT_EQ(view.Create(&parent_, 0, 0, 300, 200, 0, 0, 0, nullptr, nullptr), 0);
  std::vector<CRV_RVTLCViewItem*> items;
  for (const char* name : {"a", "-b", "-c", "d", "-e"}) {
    items.push_back(new RowItem(name));
    view.AddItem(items.back());
  }
  view.SelectItem(items[0]->element, true, false);
  // The arguments are up, extend and skip. From a, the move passes -b and -c and lands on d.
  EXPECT_EQ(view.MoveCaretLine(false, false, true), items[3]);
  EXPECT_EQ(view.GetCaretItem(), items[3]);
  // A move without a target leaves the caret alone: the next call starts from d again and reaches
  // -c.
  EXPECT_EQ(view.MoveCaretLine(false, false, true), nullptr) << "only unselectable items below";
  // Without skipping, the caret may stop on an unselectable item, and that item can be selected as
  // well.
  EXPECT_EQ(view.MoveCaretLine(true, false, false), items[2]);
  // SHIFT-down adds the next line to the selection.
  EXPECT_EQ(view.MoveCaretLine(false, true, false), items[3]);
  EXPECT_TRUE(view.IsItemSelected(items[2]));
  EXPECT_TRUE(view.IsItemSelected(items[3]));
  // False for the first argument goes to the first row, and without extending the two selected
  // rows are replaced by that one.
  view.MoveCaretHomeEnd(false, false);
  EXPECT_EQ(view.GetCaretItem(), items[0]);
  EXPECT_EQ(view.GetControl()->GetSelectedCount(), 1);
  view.DeleteAllItems();
}

TEST_F(CRV_RVTLCViewItemsTest, CheckedChildrenAreCounted) {
  CRV_RVTLCView view;
  ASSERT_EQ(view.Create(&parent_, 0, 0, 300, 200, 0, 0, 0, nullptr, nullptr), 0);
  auto* folder = new RowItem("folder");
  view.AddItem(folder);
  std::vector<CRV_RVTLCViewItem*> children;
  for (const char* name : {"1", "2", "3"}) {
    children.push_back(new RowItem(name));
    view.InsertItemBefore(children.back(), folder, nullptr);
  }
  view.SetItemChecked(children[0], true);
  // Set to false on purpose, while the third child is left without any check state.
  view.SetItemChecked(children[1], false);
  int total = 0;
  EXPECT_EQ(view.CountCheckedChildren(folder, true, &total), 1);
  EXPECT_EQ(total, 3);
  // Only the child explicitly set to false is counted. The third child is in the total of 3 but in
  // neither of the two counts.
  EXPECT_EQ(view.CountCheckedChildren(folder, false, &total), 1);
  EXPECT_EQ(view.GetCheckedCount(), 1);
  // Marked and greyed are separate bits, 0x180 together, so taking away the mark below must leave
  // the greying in place.
  view.SetItemMarked(children[2], true);
  view.SetItemGreyed(children[2], true);
  EXPECT_EQ(view.GetItemState(children[2]) & 0x180, 0x180u);
  view.SetItemMarked(children[2], false);
  EXPECT_FALSE(view.IsItemMarked(children[2]));
  EXPECT_TRUE(view.IsItemGreyed(children[2]));
  view.DeleteAllItems();
}

// DELETE with a parent and its child selected deletes the parent's
// sub-tree once (descendants first) and selects what followed it.
TEST_F(CRV_RVTLCViewItemsTest, DeletingSelectedParentAndChildSelectsTheFollower) {
  std::vector<std::string> destroyed;
  CRV_RVTLCView view;
  ASSERT_EQ(view.Create(&parent_, 0, 0, 300, 200, 0, 0, 0, nullptr, nullptr), 0);
  auto* a = new CountedItem("a", &destroyed);
  auto* a1 = new CountedItem("a1", &destroyed);
  auto* a2 = new CountedItem("a2", &destroyed);
  auto* b = new CountedItem("b", &destroyed);
  auto* c = new CountedItem("c", &destroyed);
  view.AddItem(a);
  view.InsertItemBefore(a1, a, nullptr);
  view.InsertItemBefore(a2, a, nullptr);
  view.AddItem(b);
  view.AddItem(c);
  view.ExpandItem(a, true, false);
  view.SelectItem(a->element, true, false);
  // Extends the selection, so parent and child are both selected. a2 is not, yet it goes too
  // because its parent does.
  view.SelectItem(a1->element, true, true);
  view.DeleteSelectedItems();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"a1", "a2", "a"}));
  EXPECT_EQ(view.GetControl()->GetCount(), 2);
  // The follower is looked for past the whole sub-tree. a2 comes right after a1 but is deleted
  // along with a, so the selection lands on b.
  EXPECT_EQ(view.GetFirstSelectedItem(), b);
  EXPECT_EQ(view.GetCaretItem(), b);
  EXPECT_EQ(view.GetNextSelectedItem(b), nullptr);

  // c is the last row, so the other branch is taken and the selection falls back to the start of
  // the list.
  view.SelectItem(c->element, true, false);
  view.DeleteSelectedItems();
  EXPECT_EQ(view.GetCaretItem(), b) << "nothing followed: the first item";
  view.DeleteAllItems();
}

TEST_F(CRV_RVTLCViewItemsTest, TreeOrderWalksBothWays) {
  CRV_RVTLCView view;
  ASSERT_EQ(view.Create(&parent_, 0, 0, 300, 200, 0, 0, 0, nullptr, nullptr), 0);
  auto* a = new RowItem("a");
  auto* a1 = new RowItem("a1");
  auto* a1x = new RowItem("a1x");
  auto* a2 = new RowItem("a2");
  auto* b = new RowItem("b");
  auto* b1 = new RowItem("b1");
  // Never inserted, so it has no predecessor and index -1, and the test has to delete it itself.
  auto* loose = new RowItem("loose");
  view.AddItem(a);
  view.InsertItemBefore(a1, a, nullptr);
  view.InsertItemBefore(a1x, a1, nullptr);
  view.InsertItemBefore(a2, a, nullptr);
  view.AddItem(b);
  view.InsertItemBefore(b1, b, nullptr);
  struct Case {
    CRV_RVTLCViewItem* item;
    CRV_RVTLCViewItem* previous;
    // Indexes count depth first and include rows hidden under collapsed parents, as nothing is
    // expanded yet. The predecessor of a2 is a1x, the last descendant of its previous sibling, and
    // not a1.
    int index;
  } cases[] = {{a, nullptr, 0}, {a1, a, 1}, {a1x, a1, 2}, {a2, a1x, 3}, {b, a2, 4}, {b1, b, 5}, {loose, nullptr, -1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.item->text);
    EXPECT_EQ(view.GetPrevItem(k.item), k.previous);
    EXPECT_EQ(view.GetTreeIndex(k.item), k.index);
  }
  // Unlike the tree index, the last item depends on expansion: b1 counts only once b is open.
  EXPECT_EQ(view.GetLastItem(), b) << "b is collapsed";
  view.ExpandItem(b, true, false);
  EXPECT_EQ(view.GetLastItem(), b1);
  EXPECT_TRUE(view.IsExpanded(b));
  EXPECT_FALSE(view.IsExpanded(b1)) << "no children";

  tagsTLCNMeasure measure;
  measure.element = a1x->element;
  ASSERT_EQ(view.MeasureItem(&measure), 0);
  EXPECT_EQ(measure.height, 16 + 1);
  // a1x is two levels deep, so the fixed part is 16 + 3 + 30 = 49 pixels and any text must push
  // the width beyond that.
  EXPECT_GT(measure.width, 16 + 3 + 2 * 15) << "icon, two indent steps and the text";
  measure.element = nullptr;
  EXPECT_EQ(view.MeasureItem(&measure), E_FAIL);
  delete loose;
  view.DeleteAllItems();
}

// In the tile styles a page is a row of tiles; SHIFT extends from the
// caret over the page.
TEST_F(CRV_RVTLCViewItemsTest, IconRowsTakeTheSizeOfTheLargestRow) {
  CRV_RVTLCView view;
  ASSERT_EQ(view.Create(&parent_, 0, 0, 330, 300, 0, 0, 0, nullptr, nullptr), 0);
  // Reads the size from the control, so the test sees what is really used for placing the tiles.
  auto tileWidth = [&] {
    SIZE tile{0, 0};
    view.GetControl()->GetTileSize(&tile);
    return static_cast<int>(tile.cx);
  };
  view.AddItem(new RowItem("a long row that sets the width"));
  view.AddItem(new RowItem("b"));
  // The rows are added before the switch, so their widths can only come from measuring during the
  // switch itself.
  view.SetViewStyle(5);
  const int measured = tileWidth();
  EXPECT_GT(measured, 100) << "switching to style 5 measures every row";

  // In style 5 adding a row measures it too, and the tile width is the largest seen so far.
  view.AddItem(new RowItem("an even longer row that widens every tile of the view"));
  EXPECT_GT(tileWidth(), measured) << "a new wider row widens the tiles";
  const int widest = tileWidth();
  view.AddItem(new RowItem("c"));
  EXPECT_EQ(tileWidth(), widest) << "a narrow row changes nothing";

  view.DeleteAllItems();
  // The largest width must be forgotten with the rows; otherwise the short row added next would
  // still get the wide tile.
  EXPECT_LT(tileWidth(), 40) << "an empty view measures again";
  view.AddItem(new RowItem("b"));
  EXPECT_LT(tileWidth(), 40);
  view.DeleteAllItems();
}

TEST_F(CRV_RVTLCViewItemsTest, TilePagesStepAWholeRow) {
  CRV_RVTLCView view;
  ASSERT_EQ(view.Create(&parent_, 0, 0, 330, 300, 0, 0, 0, nullptr, nullptr), 0);
  view.SetViewStyle(4);
  std::vector<CRV_RVTLCViewItem*> items;
  // Twelve items leave further rows below the first, so the page move has a tile to land on.
  for (int i = 0; i < 12; ++i) {
    items.push_back(new RowItem(std::to_string(i).c_str()));
    view.AddItem(items.back());
  }
  RECT content{};
  view.GetContentRect(&content);
  // The division drops a tile that fits only partly: a content width of 310 with cells of 100
  // would give 3.
  const int perRow = (content.right - content.left) / view.TileCell().cx;
  // With one tile per row a page would be the same as a single step, and the test would prove
  // nothing.
  ASSERT_GE(perRow, 2);
  view.SelectItem(items[0]->element, true, false);
  EXPECT_EQ(view.MoveCaretPage(false, false, false), items[static_cast<size_t>(perRow)]);
  EXPECT_EQ(view.GetControl()->GetSelectedCount(), 1);
  // Going back up with extend selects both ends and what lies between: with 3 per row, tiles 0 to
  // 3, which is 4 items.
  EXPECT_EQ(view.MoveCaretPage(true, true, false), items[0]);
  EXPECT_EQ(view.GetControl()->GetSelectedCount(), perRow + 1) << "the page between is selected too";
  view.DeleteAllItems();
}

}  // namespace
}  // namespace treelist_test
