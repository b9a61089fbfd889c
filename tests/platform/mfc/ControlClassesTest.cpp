/*
 * Creates each common control through its wrapper class under a host window and checks that the
 * wrapper's calls and the control's answers agree. Owner-draw requests are sent by a control to
 * its parent, and the CDrawn classes record how they come back to the control's object. The other
 * tests set a value through one call and read it back through another, often with an out-of-range
 * value to show the clamping. The colour dialog is worked by a message posted before its modal
 * loop starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/Mfc.h"

namespace {

class CDrawnButton : public CButton {
 public:
  std::vector<UINT> states;
  // Masked so that other state bits, such as focus, do not disturb the comparison.
  void DrawItem(LPDRAWITEMSTRUCT draw) override { states.push_back(draw->itemState & ODS_SELECTED); }
};

class CDrawnList : public CListBox {
 public:
  std::vector<ULONG_PTR> drawn;
  int measured = 0;
  void MeasureItem(LPMEASUREITEMSTRUCT measure) override {
    ++measured;
    // The control reads the height back from this structure; GetItemHeight later returns the same
    // 22.
    measure->itemHeight = 22;
  }
  void DrawItem(LPDRAWITEMSTRUCT draw) override { drawn.push_back(draw->itemData); }
};

class CDrawnCombo : public CComboBox {
 public:
  std::vector<UINT> measured;
  std::vector<UINT> drawnStates;
  void MeasureItem(LPMEASUREITEMSTRUCT measure) override {
    // An itemID of -1 stands for the selection field; list items are measured under ids from 0.
    measured.push_back(measure->itemID);
    measure->itemHeight = 24;
  }
  void DrawItem(LPDRAWITEMSTRUCT draw) override { drawnStates.push_back(draw->itemState & ODS_COMBOBOXEDIT); }
};

// Declared first in each test, so it is destroyed last, after the control objects whose windows
// are its children. It is visible because UpdateWindow on a child paints nothing while its parent
// is hidden.
struct Host {
  CWnd window;
  Host() { window.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr); }
};

TEST(ControlClasses, OwnerDrawingComesBackToTheControlObject) {
  Host host;
  CDrawnButton button;
  ASSERT_TRUE(button.Create("draw", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 80, 20), &host.window, 1));
  // UpdateWindow paints at once. Calling it before and after SetState gives one recorded entry for
  // each state, where a single call would merge the two.
  button.UpdateWindow();
  button.SetState(TRUE);
  button.UpdateWindow();
  EXPECT_EQ(button.states, (std::vector<UINT>{0, ODS_SELECTED}));

  CDrawnList list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, CRect(0, 30, 100, 100), &host.window, 2));
  EXPECT_EQ(list.measured, 1) << "the measuring request found the object by its id";
  EXPECT_EQ(list.GetItemHeight(0), 22);
  // An owner-drawn list without LBS_HASSTRINGS keeps the pointer value itself as item data and
  // does not read it as text, so 7 and 8 come back in itemData.
  list.AddString(reinterpret_cast<LPCSTR>(7));
  list.AddString(reinterpret_cast<LPCSTR>(8));
  list.UpdateWindow();
  EXPECT_EQ(list.drawn, (std::vector<ULONG_PTR>{7, 8}));

  CDrawnCombo combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                           CRect(120, 0, 250, 200), &host.window, 3));
  EXPECT_EQ(combo.measured.front(), static_cast<UINT>(-1)) << "the selection field first";
  EXPECT_EQ(combo.GetItemHeight(-1), 24);
  combo.AddString("one");
  combo.SetCurSel(0);
  combo.UpdateWindow();
  ASSERT_FALSE(combo.drawnStates.empty());
  // Only the last drawing is checked, since creating the control and adding items may cause
  // earlier ones.
  EXPECT_EQ(combo.drawnStates.back(), ODS_COMBOBOXEDIT);
}

TEST(ControlClasses, WrappersSpeakTheControlsMessages) {
  Host host;
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 200, 60), &host.window, 10));
  edit.SetWindowText("first\r\nsecond");
  EXPECT_EQ(edit.GetLineCount(), 2);
  char line[16] = "";
  EXPECT_EQ(edit.GetLine(1, line, sizeof line), 6);
  // EM_GETLINE does not promise a terminating zero, so the string is built from the returned
  // length.
  EXPECT_EQ(std::string(line, 6), "second");
  edit.SetSel(0, 5);
  int start = -1, end = -1;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 5);
  // Replaces the five selected characters, "first", with three. TRUE makes the change undoable,
  // which CanUndo then confirms.
  edit.ReplaceSel("1st", TRUE);
  CString text;
  edit.GetWindowText(text);
  EXPECT_STREQ(text, "1st\r\nsecond");
  EXPECT_TRUE(edit.CanUndo());
  // The text is already longer than four characters. The limit governs later typing and does not
  // cut what is there.
  edit.LimitText(4);
  EXPECT_EQ(edit.GetLimitText(), 4u);

  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | LBS_SORT, CRect(0, 70, 100, 150), &host.window, 11));
  list.AddString("b");
  list.AddString("a");
  // LBS_SORT puts "a" before "b" although it was added second.
  list.GetText(0, text);
  EXPECT_STREQ(text, "a");
  // text still holds "a" from the call above, so an empty result shows that the wrapper cleared
  // it.
  list.GetText(5, text);
  EXPECT_TRUE(text.IsEmpty()) << "a bad index gives no text";

  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 160, 100, 260), &host.window, 12));
  combo.AddString("x");
  combo.GetLBText(0, text);
  EXPECT_STREQ(text, "x");
  EXPECT_EQ(combo.SetCurSel(3), CB_ERR);

  CScrollBar bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | SBS_HORZ, CRect(120, 0, 300, 17), &host.window, 13));
  // The fields give a range of 0 to 50 and a page of 11, so the furthest position is 50 - 11 + 1 =
  // 40. The later request for 45 ends there too.
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 50, 11, 0, 0};
  bar.SetScrollInfo(&info);
  EXPECT_EQ(bar.GetScrollLimit(), 40);
  bar.SetScrollPos(45);
  EXPECT_EQ(bar.GetScrollPos(), 40);

  CButton check;
  ASSERT_TRUE(check.Create("check", WS_CHILD | BS_AUTOCHECKBOX, CRect(120, 30, 200, 50), &host.window, 14));
  check.SetCheck(BST_CHECKED);
  EXPECT_EQ(check.GetCheck(), BST_CHECKED);
  CSpinButtonCtrl spin;
  ASSERT_TRUE(spin.Create(WS_CHILD | UDS_SETBUDDYINT, CRect(210, 0, 226, 30), &host.window, 16));
  // With UDS_SETBUDDYINT the spin control writes its position into the buddy's text, so
  // SetPos32(-3) overwrites what the edit held.
  spin.SetBuddy(&edit);
  EXPECT_EQ(spin.GetBuddy(), &edit);
  spin.SetRange32(-5, 5);
  int lower = 0, upper = 0;
  spin.GetRange(lower, upper);
  EXPECT_EQ(lower, -5);
  EXPECT_EQ(upper, 5);
  spin.SetPos32(-3);
  edit.GetWindowText(text);
  EXPECT_STREQ(text, "-3");

  CSliderCtrl slider;
  ASSERT_TRUE(slider.Create(WS_CHILD | TBS_HORZ, CRect(230, 0, 390, 30), &host.window, 17));
  slider.SetRange(10, 20);
  // Above the range of 10 to 20, so the slider stops at 20.
  slider.SetPos(25);
  EXPECT_EQ(slider.GetPos(), 20);
  slider.SetPageSize(4);
  EXPECT_EQ(slider.GetPageSize(), 4);
  int low = 0, high = 0;
  slider.GetRange(low, high);
  EXPECT_EQ(low, 10);
  EXPECT_EQ(high, 20);

  CAnimateCtrl clip;
  ASSERT_TRUE(clip.Create(WS_CHILD, CRect(0, 200, 32, 232), &host.window, 18));
  EXPECT_FALSE(clip.Open(4242)) << "no such clip";
  EXPECT_FALSE(clip.Play(0, static_cast<UINT>(-1), static_cast<UINT>(-1))) << "nothing to play";
  EXPECT_FALSE(clip.IsPlaying());

  CStatic label;
  ASSERT_TRUE(label.Create("", WS_CHILD | SS_ICON | SS_CENTERIMAGE, CRect(120, 60, 200, 100), &host.window, 15));
  HICON icon = LoadIcon(nullptr, IDI_WARNING);
  // SetIcon returns the icon shown before, and the label was created with none.
  EXPECT_EQ(label.SetIcon(icon), nullptr);
  EXPECT_EQ(label.GetIcon(), icon);
}

class CDrawnHeader : public CHeaderCtrl {
 public:
  std::vector<UINT> drawn;
  void DrawItem(LPDRAWITEMSTRUCT draw) override { drawn.push_back(draw->itemID); }
};

TEST(ControlClasses, HeaderAndImageListWrappers) {
  Host host;
  CDrawnHeader header;
  ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS, CRect(0, 0, 300, 24), &host.window, 20));
  HDITEM item{};
  item.mask = HDI_WIDTH | HDI_FORMAT | HDI_TEXT;
  item.cxy = 80;
  item.fmt = HDF_OWNERDRAW;
  item.pszText = const_cast<char*>("drawn");
  EXPECT_EQ(header.InsertItem(0, &item), 0);
  // The same structure is reused with only the format changed, so the items differ in nothing but
  // who draws them.
  item.fmt = HDF_STRING;
  EXPECT_EQ(header.InsertItem(1, &item), 1);
  header.UpdateWindow();
  EXPECT_EQ(header.drawn, std::vector<UINT>{0}) << "only the owner-drawn item";
  int order[2] = {};
  ASSERT_TRUE(header.GetOrderArray(order));
  // No column has been moved, so the second position still holds the item with index 1.
  EXPECT_EQ(order[1], 1);

  CImageList images;
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 2));
  EXPECT_EQ(images.Add(LoadIcon(nullptr, IDI_QUESTION)), 0);
  EXPECT_EQ(images.GetImageCount(), 1);
  header.SetImageList(&images);
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(header.SendMessage(HDM_GETIMAGELIST)), images.m_hImageList);
  // The extracted icon is a new one that belongs to the caller and has to be destroyed separately
  // from the list.
  HICON extracted = images.ExtractIcon(0);
  EXPECT_NE(extracted, nullptr);
  DestroyIcon(extracted);
  // Copied before the list is deleted, because the handle is still needed to ask whether the list
  // is gone.
  HIMAGELIST handle = images.m_hImageList;
  EXPECT_TRUE(images.DeleteImageList());
  EXPECT_EQ(ImageList_GetImageCount(handle), 0) << "the list went with the object";
}

// Positive when b is larger, which places the larger item data first.
int CompareDescending(LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }

TEST(ControlClasses, ListCtrlWrapper) {
  Host host;
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &host.window, 30));
  EXPECT_EQ(list.InsertColumn(0, "Name", LVCFMT_LEFT, 120), 0);
  EXPECT_EQ(list.InsertColumn(1, "Size", LVCFMT_RIGHT, 60), 1);
  for (int i = 0; i < 3; ++i) {
    const int at = list.InsertItem(i, i == 1 ? "second" : "item");
    list.SetItemText(at, 1, "42");
    // SortItems hands the comparison this item data, not the text. The values 0, 1, 2 turn into 2,
    // 1, 0, so the first row then holds 2 and the row named "second" does not move.
    list.SetItemData(at, static_cast<DWORD_PTR>(i));
  }
  EXPECT_STREQ(list.GetItemText(1, 0), "second");
  EXPECT_STREQ(list.GetItemText(2, 1), "42");
  ASSERT_TRUE(list.SortItems(&CompareDescending, 0));
  EXPECT_EQ(list.GetItemData(0), 2u);
  EXPECT_STREQ(list.GetItemText(1, 0), "second") << "the middle stays in the middle";
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  EXPECT_EQ(list.GetExtendedStyle(), LVS_EX_FULLROWSELECT);
  list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  // Searching from -1 starts before the first row, so row 0 would be considered as well.
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
  EXPECT_EQ(list.GetColumnWidth(1), 60);
  CRect cell;
  ASSERT_TRUE(list.GetSubItemRect(0, 1, LVIR_BOUNDS, cell));
  // The first column is 120 wide, so the second begins at x = 120 while the list is not scrolled.
  EXPECT_EQ(cell.left, 120);
}

TEST(ControlClasses, TreeCtrlWrapper) {
  Host host;
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_CHECKBOXES | TVS_HASBUTTONS, CRect(0, 0, 200, 200), &host.window, 40));
  HTREEITEM parent = tree.InsertItem("parent");
  // The parent has not been expanded, so this item is hidden until SelectItem opens the branch.
  HTREEITEM child = tree.InsertItem("child", parent);
  tree.SetItemData(child, 99);
  EXPECT_EQ(tree.GetItemData(child), 99u);
  EXPECT_STREQ(tree.GetItemText(child), "child");
  EXPECT_TRUE(tree.ItemHasChildren(parent));
  EXPECT_FALSE(tree.ItemHasChildren(child));
  EXPECT_FALSE(tree.GetCheck(child));
  tree.SetCheck(child);
  EXPECT_TRUE(tree.GetCheck(child));
  EXPECT_TRUE(tree.SelectItem(child));
  EXPECT_EQ(tree.GetSelectedItem(), child);
  EXPECT_TRUE(tree.GetItemState(parent, TVIS_EXPANDED)) << "selecting a hidden item shows it";
  EXPECT_EQ(tree.GetParentItem(child), parent);
  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(tree.GetCount(), 0u);
}

class CDrawnStatus : public CStatusBarCtrl {
 public:
  std::vector<ULONG_PTR> drawn;
  void DrawItem(LPDRAWITEMSTRUCT draw) override { drawn.push_back(draw->itemData); }
};

TEST(ControlClasses, TabAndStatusBarWrappers) {
  Host host;
  CTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 150), &host.window, 50));
  EXPECT_EQ(tabs.InsertItem(0, "First"), 0);
  EXPECT_EQ(tabs.InsertItem(1, "Second"), 1);
  // SetCurSel returns the earlier selection, which is 0 because the first tab inserted became the
  // current one.
  EXPECT_EQ(tabs.SetCurSel(1), 0);
  EXPECT_EQ(tabs.GetCurSel(), 1);
  EXPECT_EQ(tabs.GetItemCount(), 2);

  CDrawnStatus status;
  ASSERT_TRUE(status.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &host.window, 51));
  // The values are right edges, not widths: the first part ends at 150, and -1 lets the second run
  // to the end of the bar.
  int edges[] = {150, -1};
  ASSERT_TRUE(status.SetParts(2, edges));
  status.SetText("left", 0, 0);
  // For an owner-drawn part the pointer is just a value handed back in itemData, so 33 is not read
  // as a string.
  status.SetText(reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(33)), 1, SBT_OWNERDRAW);
  EXPECT_STREQ(status.GetText(0), "left");
  status.UpdateWindow();
  EXPECT_EQ(status.drawn, std::vector<ULONG_PTR>{33}) << "the owner-drawn part came back to the object";
}

TEST(ControlClasses, DateWrappers) {
  Host host;
  CDateTimeCtrl picker;
  ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE | DTS_SHOWNONE, CRect(0, 0, 150, 22), &host.window, 60));
  // The third field is the day of the week, left at 0 here. The control works it out from the
  // date, and GetTime gives 1.
  SYSTEMTIME set{2020, 6, 0, 15, 0, 0, 0, 0};
  ASSERT_TRUE(picker.SetTime(&set));
  SYSTEMTIME got{};
  EXPECT_EQ(picker.GetTime(&got), GDT_VALID);
  EXPECT_EQ(got.wDay, 15);
  EXPECT_EQ(got.wDayOfWeek, 1) << "15 June 2020 was a Monday";
  ASSERT_TRUE(picker.SetTime(nullptr)) << "DTS_SHOWNONE allows no time";
  EXPECT_EQ(picker.GetTime(&got), GDT_NONE);

  CMonthCalCtrl calendar;
  ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 210, 190), &host.window, 61));
  EXPECT_TRUE(calendar.SetCurSel(&set));
  SYSTEMTIME chosen{};
  ASSERT_TRUE(calendar.GetCurSel(&chosen));
  EXPECT_EQ(chosen.wMonth, 6);
}

TEST(ControlClasses, ComboBoxExWrapper) {
  Host host;
  CComboBoxEx icons;
  ASSERT_TRUE(icons.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 150, 200), &host.window, 70));
  CImageList images;
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1));
  images.Add(LoadIcon(nullptr, IDI_WARNING));
  icons.SetImageList(&images);
  COMBOBOXEXITEM item{};
  item.mask = CBEIF_IMAGE | CBEIF_TEXT;
  item.iItem = 0;
  item.pszText = const_cast<char*>("warning");
  item.iImage = 0;
  EXPECT_EQ(icons.InsertItem(&item), 0);
  // The icon combo box holds an ordinary combo box as a child window, and that child keeps the
  // items being counted.
  EXPECT_EQ(icons.GetCount(), 1) << "CComboBox's functions reach the child";
  icons.SetCurSel(0);
  CString text;
  icons.GetLBText(0, text);
  EXPECT_STREQ(text, "warning");
  // Handles are compared, since the object returned for a handle need not be the one that was
  // passed in.
  EXPECT_EQ(icons.GetImageList()->m_hImageList, images.m_hImageList);
}

TEST(ControlClasses, ColorDialogAnswersTheChosenColour) {
  Host host;
  CColorDialog dialog(RGB(9, 8, 7), CC_FULLOPEN | CC_ANYCOLOR, &host.window);
  // The box is worked from a message posted before it runs.
  class CDriver : public CWnd {
   public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_APP) {
        // By the time this message is handled the dialog's own loop is running, so the active
        // window is the colour box.
        HWND box = ::GetActiveWindow();
        char text[8] = "";
        ::GetDlgItemText(box, kColorRed, text, sizeof text);
        seen = text;
        ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return 0;
      }
      return CWnd::WindowProc(message, wParam, lParam);
    }
    std::string seen;
  } driver;
  ASSERT_TRUE(driver.CreateEx(0, nullptr, "driver", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
  // Posted before DoModal, so it waits in the queue until the dialog's loop dispatches it. Sending
  // it would run the handler before the box existed.
  driver.PostMessage(WM_APP);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(driver.seen, "9") << "the initial colour was shown";
  EXPECT_EQ(dialog.GetColor(), RGB(9, 8, 7));
}

}  // namespace
