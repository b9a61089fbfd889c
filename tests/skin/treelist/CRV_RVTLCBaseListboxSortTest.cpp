/*
 * Checks sorting, check marks, column layouts and the header menu of the list box by sending
 * window messages and reading rows, states and header items back. HookedBox counts sort hooks and
 * comparisons, supplies the header menu and ends it from the idle message; SortTest builds a
 * header in view style 3 and clicks its columns. A header click or SetSortColumn stores a column
 * and direction and sorts at once, and later sorts and insert positions follow what is stored.
 * Columns are told apart by the data value in their lParam, which is also the number a menu entry
 * carries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CHeadCtrlEx.h"
#include "skin/treelist/CRV_RVTLCBaseListboxListener.h"
#include "tests/skin/treelist/ListboxFixture.h"

namespace treelist_test {
namespace {

// Counts its hooks, offers a header menu and closes the menu as soon as it
// is shown, noting which positions were checked.
class HookedBox : public CRV_RVTLCBaseListbox {
 public:
  void BeginSortHook() override { ++begins; }
  void EndSortHook() override { ++ends; }
  void OnItemCheckChanged(CRV_RVTLCViewItem* item) override { changed.push_back(item->text); }
  int CompareItems(CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b, int column, bool descending) override {
    // Counts and then leaves the answer to the base class, so the order is the same as without the
    // counter.
    ++compares;
    return CRV_RVTLCBaseListbox::CompareItems(a, b, column, descending);
  }
  int compares = 0;
  // Makes a new menu on each call. The number given to an entry is the data value of its column,
  // while the commands sent in the menu test go by position: 1026 for Size at 0, up to 1029 for
  // Artist at 3.
  CRV_Menu* GetHeaderMenu() override {
    auto* menu = new CRV_Menu;
    menu->AppendItem(10, "Size", 0);
    menu->AppendItem(11, "Date", 0);
    menu->AppendItem(1, "Name", 0);
    // Of the value the tree column's header carries too.
    menu->AppendItem(0, "Artist", 0);
    // WindowProc reads the menu through this pointer while it is open, so it must be set before
    // the menu is returned and shown.
    shown = menu;
    return menu;
  }
  int begins = 0, ends = 0;
  std::vector<std::string> changed;
  CRV_Menu* shown = nullptr;
  std::vector<bool> checkedOnShow;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Windows sends this message to the menu's owner while the menu waits for input, inside the
    // call that shows it. Reading the ticks and ending the menu here lets that call return;
    // without it the test would hang. The empty test limits this to the first idle message.
    if (message == WM_ENTERIDLE && shown && checkedOnShow.empty()) {
      // Read by position, so that the ticks line up with the order in which GetHeaderMenu appends
      // its entries.
      for (UINT pos = 0; pos < shown->GetMenuItemCount(); ++pos)
        checkedOnShow.push_back((shown->GetMenuState(pos, MF_BYPOSITION) & MF_CHECKED) != 0);
      ::EndMenu();
      return 0;
    }
    return CRV_RVTLCBaseListbox::WindowProc(message, wParam, lParam);
  }
};

class SortTest : public ListboxTest<HookedBox> {
 protected:
  // The header of view style 3 with the tree column (data 0) and `extra`.
  CHeadCtrlEx* ShowHeader(std::vector<std::pair<const char*, int>> extra) {
    // The style comes first, because the header is fetched from the control afterwards. A null
    // result means there is no header of the expected class, and callers assert on it before going
    // on.
    view_.SetViewStyle(3);
    auto* header = dynamic_cast<CHeadCtrlEx*>(Control()->GetHeader());
    if (!header) return nullptr;
    header->SetBackgroundBitmap(nullptr, nullptr, 0, 0, 1);  // the look with sort arrows
    for (const auto& [title, data] : extra) {
      HDITEM column{};
      column.mask = HDI_TEXT | HDI_WIDTH | HDI_LPARAM | HDI_FORMAT;
      column.fmt = HDF_LEFT | HDF_STRING;
      column.cxy = 80;
      column.pszText = const_cast<char*>(title);
      column.lParam = data;
      // Inserting at the current item count appends, so the tree column keeps index 0 and the
      // extra ones follow in the order given.
      view_.InsertColumn(header->GetItemCount(), &column);
    }
    return header;
  }
  // Lists the data values from left to right, so one comparison covers which columns exist and
  // where they stand.
  std::vector<int> ColumnData() {
    std::vector<int> out;
    for (int i = 0; i < view_.GetColumnCount(); ++i) {
      HDITEM column{};
      column.mask = HDI_LPARAM;
      view_.GetColumn(i, &column);
      out.push_back(static_cast<int>(column.lParam));
    }
    return out;
  }
  static std::string TitleAndWidth(CHeadCtrlEx* header, int index) {
    HDITEM item{};
    char title[32] = {};
    item.mask = HDI_TEXT | HDI_WIDTH;
    item.pszText = title;
    // The buffer is of char, so its size in bytes is also the character limit, the closing zero
    // included.
    item.cchTextMax = sizeof title;
    header->GetItem(index, &item);
    return std::string(title) + " " + std::to_string(item.cxy);
  }
  void ClickHeader(CHeadCtrlEx* header, int index) {
    RECT r{};
    header->GetItemRect(index, &r);
    // The centre keeps the click off the dividers, where a press would start sizing a column
    // instead of clicking it. The rectangle is in the header's client coordinates, which the mouse
    // messages also use; since they are sent and not posted, the sort is done when this returns.
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ::SendMessage(header->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessage(header->GetSafeHwnd(), WM_LBUTTONUP, 0, at);
  }
};

TEST_F(SortTest, HeaderClicksSortAscendingDescendingAscending) {
  // The capital C tests the comparison too: by byte value it would come before both small letters,
  // while here it belongs after b.
  AddItems({"b", "C", "a"});
  CHeadCtrlEx* header = ShowHeader({{"Name", 1}});
  ASSERT_NE(header, nullptr);
  struct Step {
    std::vector<std::string> order;
    // What DrawState must report for the clicked column: 2 once it is sorted ascending, 1 once
    // descending.
    int arrow;
  } steps[] = {{{"a", "b", "C"}, 2}, {{"C", "b", "a"}, 1}, {{"a", "b", "C"}, 2}};
  for (const Step& step : steps) {
    // Reset for every click, so that the pairing of the hooks is checked for each sort and not
    // just for the sum.
    box_.begins = box_.ends = 0;
    ClickHeader(header, 1);
    EXPECT_EQ(Order(), step.order);
    EXPECT_EQ(header->DrawState(1), step.arrow);
    EXPECT_EQ(box_.GetSortColumn(), 1);
    EXPECT_GE(box_.begins, 1);
    EXPECT_EQ(box_.begins, box_.ends);
  }
  // Another column starts ascending.
  ClickHeader(header, 0);
  // Column 1 was left ascending, so simply flipping the stored direction would have made this
  // descending.
  EXPECT_FALSE(box_.IsSortDescending());
  EXPECT_EQ(box_.GetSortColumn(), 0);
}

// Rows that arrive in batches take the places a sort of the whole list
// would give them.
TEST_F(SortTest, RowsSortedInTakeThePlacesOfAWholeSort) {
  using Names = std::vector<std::string>;
  const struct {
    const char* what;
    bool descending;
    std::vector<Names> batches;
    Names order;
  } cases[] = {
      {"before, between and after the rows shown", false, {{"m", "c", "x"}, {"a", "n", "z", "d"}, {"b", "y"}},
       {"a", "b", "c", "d", "m", "n", "x", "y", "z"}},
      {"descending", true, {{"m", "c", "x"}, {"a", "n", "z", "d"}}, {"z", "x", "n", "m", "d", "c", "a"}},
      {"a shown row stays before an equal one added", false, {{"b", "a"}, {"B", "A", "a"}},
       {"a", "A", "a", "b", "B"}},
  };
  for (const auto& c : cases) {
    // Emptied before the order is set, so each case starts without rows from the one before.
    box_.DeleteAllItems();
    box_.SetSortColumn(1, c.descending);
    // AddItems puts the batch into the list first, then SortInRows places those rows among the
    // ones shown. In the first case c, m, x becomes a, c, d, m, n, x, z after the second batch,
    // and b and y fall into their gaps with the third.
    for (const Names& batch : c.batches) box_.SortInRows(AddItems(batch));
    EXPECT_EQ(Order(), c.order) << c.what;
    // The texts alone cannot tell which "a" came first; a stable sort of
    // the whole list keeps whatever order of equals it is given.
    const Names sorted = Order();
    // Sorts everything by the same stored order. Any row that SortInRows had left in a wrong place
    // would move here and change the texts.
    box_.SortItems(nullptr);
    EXPECT_EQ(Order(), sorted) << c.what;
  }
}

// Each batch of a folder being filled used to sort every row again.
TEST_F(SortTest, SortingInAFewRowsPassesOverTheOthersOnce) {
  constexpr int kShown = 4000, kAdded = 16;
  std::vector<std::string> names;
  // Shown rows get even numbers and added rows odd ones, so no two texts are equal. The numbers
  // run from 100000 to 107999, all of six digits, so that text order equals number order.
  for (int i = 0; i < kShown; ++i) names.push_back("row" + std::to_string(100000 + 2 * i));
  AddItems(names);
  box_.SetSortColumn(1, false);
  std::vector<std::string> added;
  // Steps of 997 scatter the new rows over the whole list instead of bunching them: i = 1 gives
  // 101995 and i = 5 wraps round to 101971. As 997 and 4000 share no factor, the 16 values differ.
  for (int i = 0; i < kAdded; ++i) added.push_back("row" + std::to_string(100000 + 2 * ((i * 997) % kShown) + 1));
  // Set to zero after the first fill and SetSortColumn, whose own comparisons must not count.
  box_.compares = 0;
  box_.SortInRows(AddItems(added));
  // The limit is 4000 + 16 * 8 = 4128: one pass over the shown rows plus a few comparisons to
  // order each new one. Sorting 4016 rows from scratch takes about 4016 * 12, or some 48000.
  EXPECT_LE(box_.compares, kShown + kAdded * 8) << "compares";
  const std::vector<std::string> order = Order();
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  EXPECT_EQ(order.size(), static_cast<size_t>(kShown + kAdded));
}

TEST_F(SortTest, AForcedSortGivesWayToTheStoredOrderWithPairedHooks) {
  AddItems({"b", "c", "a"});
  box_.SetSortColumn(1, true);
  EXPECT_EQ(Order(), (std::vector<std::string>{"c", "b", "a"}));
  // The forced column 2, ascending, is used for this one sort and is not stored: GetSortColumn
  // still gives 1, and the next SortItems returns to column 1 descending.
  box_.SetSortColumnEx(2, false, true);
  EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b", "c"})) << "sorted once by the forced order";
  EXPECT_EQ(box_.GetSortColumn(), 1);
  box_.begins = box_.ends = 0;
  box_.SortItems(nullptr);
  EXPECT_EQ(Order(), (std::vector<std::string>{"c", "b", "a"}));
  // A single SortItems call runs the pair of hooks twice here, so hook code must bear being
  // entered more than once for one request.
  EXPECT_EQ(box_.begins, 2);
  EXPECT_EQ(box_.ends, 2) << "every BeginSortHook has its EndSortHook";
}

TEST_F(SortTest, OpenBranchesAreSortedAndOthersWhenTheyOpen) {
  auto top = AddItems({"q", "p"});
  AddItems({"z", "y"}, top[1]);
  AddItems({"k", "j"}, top[0]);
  // Opens p alone. The sort then orders the top level and the children of p, while k and j under
  // the closed q keep the order they were added in.
  view_.ExpandItem(top[1], true, false);
  box_.SortItems(nullptr);
  EXPECT_EQ(Order(), (std::vector<std::string>{"p", "q"}));
  EXPECT_EQ(Order(top[1]), (std::vector<std::string>{"y", "z"}));
  EXPECT_EQ(Order(top[0]), (std::vector<std::string>{"k", "j"})) << "closed until opened";
  // The branch is opened on the control itself, without a call on the box, and its children still
  // come out sorted.
  Control()->Expand(top[0]->element, 2);
  EXPECT_EQ(Order(top[0]), (std::vector<std::string>{"j", "k"}));
  // Expanding everything sorts once, below the given parent.
  box_.ExpandAll(false, nullptr);
  EXPECT_EQ(view_.GetItemState(top[0]) & TLCIS_EXPANDED, 0u);
}

// Closing every branch moves a caret left on a row that is now hidden to
// the first selected row, which can still be seen.
TEST_F(SortTest, ClosingEverythingTakesTheCaretOutOfTheClosedBranches) {
  auto top = AddItems({"p", "q"});
  auto below = AddItems({"y", "z"}, top[0]);
  box_.ExpandAll(true, nullptr);
  // Makes sure the branch really was open; otherwise the check after closing would prove nothing.
  ASSERT_NE(view_.GetItemState(top[0]) & TLCIS_EXPANDED, 0u);
  view_.SelectItem(top[0]->element, true, false);
  // Adds y to the selected p and moves the caret onto it, so that the caret sits on a row the
  // closing will hide.
  view_.SelectItem(below[0]->element, true, true);
  ASSERT_EQ(view_.GetCaretItem(), below[0]);
  box_.ExpandAll(false, nullptr);
  EXPECT_EQ(view_.GetItemState(top[0]) & TLCIS_EXPANDED, 0u);
  EXPECT_EQ(view_.GetCaretItem(), top[0]);
}

// The results are compared as exact values, -1, 0 and 1, and not just by sign. The accented pair
// differs in its second byte, C3 89 against C3 A9, so a comparison byte by byte, or one that folds
// ASCII letters alone, would not give 0.
TEST_F(SortTest, TextsCompareWithoutLetterCaseAccentedOnesToo) {
  struct Case {
    const char* a;
    const char* b;
    int want;
  } cases[] = {{"a", "B", -1}, {"b", "A", 1}, {"Name", "nAME", 0}, {"\xC3\x89lan", "\xC3\xA9lan", 0}, {"", "a", -1}};
  for (const Case& k : cases) {
    // The items are not added to the list: comparing needs nothing but their texts.
    NamedItem a(k.a), b(k.b);
    EXPECT_EQ(box_.CompareItems(&a, &b, 0, false), k.want) << k.a << " " << k.b;
  }
}

TEST_F(SortTest, SortedInsertPositions) {
  AddItems({"a", "c", "e"});
  struct Case {
    const char* text;
    bool descending;
    const char* before;  // null: at the end
  } cases[] = {{"d", false, "e"}, {"f", false, nullptr}, {"A", false, "c"}, {"0", false, "a"},
               {"d", true, "c"},  {"0", true, nullptr}};
  for (const Case& k : cases) {
    // This also sorts the rows again, so the descending cases search e, c, a: d belongs before c,
    // and 0 after a, which gives null. In the ascending case A equals a and goes behind it, hence
    // before c.
    box_.SetSortColumn(0, k.descending);
    // The probe stays outside the list; the search reports a place and inserts nothing, so the
    // cases do not affect each other.
    NamedItem probe(k.text);
    CRV_RVTLCViewItem* found = box_.FindSortedInsertPosition(&probe, nullptr);
    if (!k.before) {
      EXPECT_EQ(found, nullptr) << k.text;
    } else {
      ASSERT_NE(found, nullptr) << k.text;
      EXPECT_EQ(found->text, k.before) << k.text;
    }
  }
}

class CheckCounter : public CRV_RVTLCBaseListboxListener {
 public:
  bool OnListItemChecked(const CRV_Sender&, CRV_RVTLCViewItem*, bool, bool) override {
    ++count;
    return false;
  }
  // Counts every notice, also those for a check that changed nothing.
  int count = 0;
};

TEST_F(SortTest, TriStateChecksPropagateThroughTheTree) {
  auto top = AddItems({"P", "Q"});
  auto kids = AddItems({"A", "B"}, top[0]);
  box_.SetPropagateChecks(true);
  enum : int { kOff = 0, kOn = 1, kGrey = 2 };
  auto stateOf = [&](CRV_RVTLCViewItem* item) {
    // Grey is asked first because a greyed parent is checked as well; in the other order it would
    // be taken for fully checked.
    return view_.IsItemGreyed(item) ? kGrey : (view_.IsItemChecked(item) ? kOn : kOff);
  };
  // The steps build on each other, so their order matters: p, a and b are the states of P, A and B
  // after the call, and the next step starts from them. The second step, for example, turns P from
  // grey to on only because A was checked in the first.
  struct Step {
    CRV_RVTLCViewItem* item;
    bool checked;
    bool withChildren;
    int p, a, b;
    const char* what;
  } steps[] = {
      {kids[0], true, false, kGrey, kOn, kOff, "a checked leaf checks its parent, greyed"},
      {kids[1], true, false, kOn, kOn, kOn, "all children checked: not greyed"},
      {kids[0], false, false, kGrey, kOff, kOn, "one child left: greyed again"},
      {kids[1], false, false, kOff, kOff, kOff, "the last child unchecks the parent"},
      {top[0], true, true, kOn, kOn, kOn, "with children checks the branch"},
      {top[0], false, true, kOff, kOff, kOff, "and unchecks it"},
      {top[0], true, false, kOff, kOff, kOff, "a parent without a checked child stays unchecked"},
  };
  for (const Step& s : steps) {
    box_.SetItemCheck(s.item, s.checked, s.withChildren);
    EXPECT_EQ(stateOf(top[0]), s.p) << s.what;
    EXPECT_EQ(stateOf(kids[0]), s.a) << s.what;
    EXPECT_EQ(stateOf(kids[1]), s.b) << s.what;
  }
  EXPECT_FALSE(view_.IsItemChecked(top[1])) << "the neighbour branch stays";

  // Checking a checked item changes nothing but is still announced.
  CheckCounter counter;
  {
    Listening listening(box_, &counter);
    box_.SetPropagateChecks(false);
    box_.SetItemCheck(top[1], true, false);
    // Forgets the change made by the first call. The repeated one must leave this empty, while the
    // listener, told both times, has counted 2.
    box_.changed.clear();
    box_.SetItemCheck(top[1], true, false);
    EXPECT_TRUE(box_.changed.empty());
    EXPECT_EQ(counter.count, 2);
  }

  // Check marks that follow the selection.
  box_.SetCheckFollowsSelection(true);
  box_.SelectItem(top[1], true, false);
  EXPECT_TRUE(view_.IsItemChecked(top[1]));
  EXPECT_FALSE(view_.IsItemChecked(top[0]));
}

TEST_F(SortTest, ColumnLayoutsReachTheHeaderAndColumnsAreFoundByPosition) {
  AddItems({"a"});
  // Starts with the tree column alone, so what is read back below comes from the layout string.
  CHeadCtrlEx* header = ShowHeader({});
  ASSERT_NE(header, nullptr);
  // Two widths for three columns: the walk stops when the widths run out.
  view_.SetColumnLayout("0,1,7", "1,180", "\"\",\"Name\",\"X\"");
  // The value 7 finds no third width, so neither it nor its title X makes a column.
  EXPECT_EQ(ColumnData(), (std::vector<int>{0, 1}));
  EXPECT_EQ(TitleAndWidth(header, 1), "Name 180");

  RECT column{};
  ASSERT_TRUE(header->GetItemRect(1, &column));
  int data = -1;
  RECT found{};
  ASSERT_TRUE(box_.GetColumnAt((column.left + column.right) / 2, &data, &found));
  EXPECT_EQ(data, 1);
  EXPECT_EQ(found.right - found.left, 180);
  // The two columns are 1 and 180 wide, so 5000 lies far past the last one and no column is
  // reported.
  EXPECT_FALSE(box_.GetColumnAt(5000, &data, &found));
}

TEST_F(SortTest, TheHeaderMenuShowsAndTogglesOptionalColumns) {
  AddItems({"a"});
  CHeadCtrlEx* header = ShowHeader({{"Name", 1}, {"Size", 10}});
  ASSERT_NE(header, nullptr);
  RECT area = view_.HeaderRect();
  POINT screen{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  // OnContextMenu takes screen coordinates, while the header rectangle is turned into them through
  // the owner window.
  owner_.ClientToScreen(&screen);
  // Returns after HookedBox has ended the menu, so checkedOnShow is filled by the next line.
  EXPECT_EQ(box_.OnContextMenu(screen), 1);
  // In menu order: Size has a column and is ticked, Date has none. Name is shown but cannot be
  // switched off, and Artist carries 0 like the tree column without being that column, so both
  // stay unticked.
  EXPECT_EQ(box_.checkedOnShow, (std::vector<bool>{true, false, false, false}))
      << "only optional columns shown are ticked";

  const HWND box = box_.GetSafeHwnd();
  ::SendMessage(box, WM_COMMAND, 1026, 0);  // Size: shown, so removed
  EXPECT_EQ(ColumnData(), (std::vector<int>{0, 1}));
  ::SendMessage(box, WM_COMMAND, 1027, 0);  // Date: appended
  EXPECT_EQ(ColumnData(), (std::vector<int>{0, 1, 11}));
  // A column added from the menu takes its title from the entry and gets a width of 100.
  EXPECT_EQ(TitleAndWidth(header, 2), "Date 100");
  ::SendMessage(box, WM_COMMAND, 1028, 0);  // Name: column 1 is never removed
  ::SendMessage(box, WM_COMMAND, 1040, 0);  // outside the menu
  EXPECT_EQ(ColumnData(), (std::vector<int>{0, 1, 11}));
  // The tree column is no optional column, whatever value it carries.
  ::SendMessage(box, WM_COMMAND, 1029, 0);
  // Two columns now carry 0. The second command must take out the one at index 3; a search by
  // value from the left would hit the tree column first.
  EXPECT_EQ(ColumnData(), (std::vector<int>{0, 1, 11, 0})) << "Artist appended";
  EXPECT_EQ(TitleAndWidth(header, 3), "Artist 100");
  ::SendMessage(box, WM_COMMAND, 1029, 0);
  EXPECT_EQ(ColumnData(), (std::vector<int>{0, 1, 11})) << "Artist removed again";
}

}  // namespace
}  // namespace treelist_test
