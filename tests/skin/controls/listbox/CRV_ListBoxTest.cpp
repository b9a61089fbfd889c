#include "skin/controls/listbox/CRV_ListBox.h"

#include <gtest/gtest.h>

#include <string>

#include "gfx/dib/CRV_DIB.h"
#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/user/InputInjection.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "skin/controls/hostbars/CRV_HostScrollBar.h"
#include "skin/controls/listbox/CRV_SpinButtonCtrl.h"

namespace {

class CRV_ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(parent_.CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  }
  void TearDown() override {
    parent_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  void MakeList(CRV_ListBox& list, DWORD listFlags) {
    tagsRVListBoxInit init;
    init.options = RVL_OPT_CREATE | RVL_OPT_INIT | RVL_OPT_RVSCROLLBARS | RVL_OPT_SETITEMHEIGHT;
    init.style = WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    init.rect = RECT{10, 10, 110, 110};
    init.listFlags = listFlags;
    init.itemHeight = 20;
    init.vScrollBar = &barSetup_;
    init.hScrollBar = &barSetup_;
    ASSERT_TRUE(list.Init(&parent_, 50, &init));
  }
  // The list's LBN_SELCHANGE as the dialog receives it.
  void SendSelChange(CRV_ListBox& list) {
    parent_.SendMessage(WM_COMMAND, MAKEWPARAM(list.GetDlgCtrlID(), LBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
  }
  static SCROLLINFO InfoOf(CRV_HostScrollBar* bar) { return bar->GetGivenScrollInfo(); }

  CWnd parent_;
  ScrollBarSetup barSetup_;
};

TEST_F(CRV_ListBoxTest, VerticalBarFollowsTheRows) {
  CRV_ListBox list;
  MakeList(list, RVL_FLG_RV_VSCROLLBAR);
  CRV_HostScrollBar* bar = list.GetScrollBarObject(true);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(list.GetScrollBarObject(false), nullptr);

  // An empty list: range 0 ... -1, page 1.
  list.UpdateScrollBars();
  SCROLLINFO info = InfoOf(bar);
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, -1);
  EXPECT_EQ(info.nPage, 1u);
  EXPECT_EQ(info.nPos, 0);

  // Twelve rows of 20 px in a 100 px list: page 5; the top row is the position.
  for (int i = 0; i < 12; ++i) list.AddString(("row " + std::to_string(i)).c_str());
  list.SetTopIndex(3);
  list.UpdateScrollBars();
  info = InfoOf(bar);
  EXPECT_EQ(info.nMax, 11);
  EXPECT_EQ(info.nPage, 5u);
  EXPECT_EQ(info.nPos, 3);
  // The bar's request scrolls the list.
  parent_.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(bar->GetSafeHwnd()));
  EXPECT_EQ(list.GetTopIndex(), 4);
  EXPECT_EQ(InfoOf(bar).nPos, 4);
  // A selection change moves the list and the bar with it.
  list.SetFocus();
  list.SetCurSel(0);
  SendSelChange(list);
  EXPECT_EQ(InfoOf(bar).nPos, list.GetTopIndex());
}

TEST_F(CRV_ListBoxTest, BarStripsAreFifteenPixelsBesideTheList) {
  CRV_ListBox list;
  MakeList(list, RVL_FLG_RV_VSCROLLBAR | RVL_FLG_RV_HSCROLLBAR);
  RECT vertical, horizontal;
  list.GetScrollBarRect(false, &vertical);
  list.GetScrollBarRect(true, &horizontal);
  EXPECT_EQ(vertical.left, 110);
  EXPECT_EQ(vertical.right, 125);
  EXPECT_EQ(vertical.top, 10);
  EXPECT_EQ(vertical.bottom, 110);
  EXPECT_EQ(horizontal.top, 110);
  EXPECT_EQ(horizontal.bottom, 125);
  // A resize puts the bars back into their strips.
  list.SetWindowPos(nullptr, 10, 10, 150, 80, SWP_NOZORDER | SWP_NOACTIVATE);
  CRect barRect;
  list.GetScrollBarObject(true)->GetWindowRect(&barRect);
  parent_.ScreenToClient(&barRect);
  EXPECT_EQ(barRect, CRect(160, 10, 175, 90));
}

TEST_F(CRV_ListBoxTest, BarWithoutSetupRecordFailsInit) {
  CRV_ListBox list;
  tagsRVListBoxInit init;
  init.options = RVL_OPT_CREATE | RVL_OPT_INIT | RVL_OPT_RVSCROLLBARS;
  init.style = WS_CHILD | WS_VISIBLE;
  init.rect = RECT{10, 10, 110, 110};
  init.listFlags = RVL_FLG_RV_VSCROLLBAR;
  EXPECT_FALSE(list.Init(&parent_, 50, &init));
  EXPECT_FALSE(list.Init(nullptr, 50, &init));
}

TEST_F(CRV_ListBoxTest, SelectedRowShowsHighlightColours) {
  CRV_ListBox list;
  MakeList(list, 0);
  list.AddString(std::string(300, 'W').c_str());
  CClientDC screen(&list);
  HDC memory = CreateCompatibleDC(screen.GetSafeHdc());
  HBITMAP bitmap = CreateCompatibleBitmap(screen.GetSafeHdc(), 100, 20);
  HGDIOBJ old = SelectObject(memory, bitmap);
  struct Row {
    const char* what;
    UINT state;
    COLORREF background;
    COLORREF text;
  };
  const Row rows[] = {{"selected", ODS_SELECTED, GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT)},
                      {"plain", 0, RGB(255, 255, 255), RGB(0, 0, 0)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_LISTBOX;
    draw.itemID = 0;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = row.state;
    draw.hDC = memory;
    draw.rcItem = RECT{0, 0, 100, 20};
    list.DrawItem(&draw);
    EXPECT_EQ(GetPixel(memory, 0, 0), row.background);
    bool textSeen = false;
    for (int x = 0; x < 100 && !textSeen; ++x)
      for (int y = 0; y < 20 && !textSeen; ++y) textSeen = GetPixel(memory, x, y) == row.text;
    // A long text is drawn across the whole row.
    bool textAtEnd = false;
    for (int y = 0; y < 20 && !textAtEnd; ++y) textAtEnd = GetPixel(memory, 97, y) != row.background;
    EXPECT_TRUE(textSeen);
    EXPECT_TRUE(textAtEnd);
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

class CRV_SpinButtonCtrlTest : public CRV_ListBoxTest {};

TEST_F(CRV_SpinButtonCtrlTest, HalvesSplitTheHeight) {
  struct Row {
    int height;
    int lastUpRow;
  };
  for (const Row& row : {Row{20, 9}, Row{21, 9}}) {
    SCOPED_TRACE(row.height);
    CRV_SpinButtonCtrl spin;
    tagsRVSpinInit init;
    init.options = RVSP_OPT_CREATE | RVSP_OPT_INIT;
    init.style = WS_CHILD | WS_VISIBLE;
    init.rect = RECT{10, 10, 26, 10 + row.height};
    init.spinFlags = RVSP_FLAG_OWNERDRAWN;
    ASSERT_TRUE(spin.Init(&parent_, 60, &init));
    POINT p{5, 0};
    EXPECT_EQ(spin.HitTest(&p), 1);
    p.y = row.lastUpRow;
    EXPECT_EQ(spin.HitTest(&p), 1);
    p.y = row.lastUpRow + 1;
    EXPECT_EQ(spin.HitTest(&p), 2);
    p.y = row.height - 1;
    EXPECT_EQ(spin.HitTest(&p), 2);
    p.y = row.height;
    EXPECT_EQ(spin.HitTest(&p), 0);
  }
}

TEST_F(CRV_SpinButtonCtrlTest, ImagePartsMustLieInTheSource) {
  CRV_SpinButtonCtrl spin;
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 26, 30}, &parent_, 60));
  spin.SetSpinFlags(RVSP_FLAG_OWNERDRAWN, nullptr);
  CRV_DIB source;
  ASSERT_TRUE(source.Create(32, 16, 24, 0));
  const RECT fits{16, 0, 32, 8};
  EXPECT_TRUE(spin.SetImage(CRV_SpinButtonCtrl::kUpNormal, &source, &fits, nullptr));
  ASSERT_NE(spin.GetImage(CRV_SpinButtonCtrl::kUpNormal), nullptr);
  EXPECT_EQ(spin.GetImage(CRV_SpinButtonCtrl::kUpNormal)->GetWidth(), 16);
  EXPECT_EQ(std::abs(spin.GetImage(CRV_SpinButtonCtrl::kUpNormal)->GetHeight()), 10);
  const RECT past{17, 0, 33, 8};
  EXPECT_FALSE(spin.SetImage(CRV_SpinButtonCtrl::kUpNormal, &source, &past, nullptr));
  const RECT kept = spin.GetPart(CRV_SpinButtonCtrl::kUpNormal);
  EXPECT_TRUE(EqualRect(&fits, &kept));
  // Without a source only the part is stored.
  EXPECT_TRUE(spin.SetImage(CRV_SpinButtonCtrl::kDownNormal, nullptr, &past, nullptr));
  EXPECT_FALSE(spin.SetImage(6, &source, &fits, nullptr));
}

TEST_F(CRV_SpinButtonCtrlTest, PressMarksTheHalfAndCapturesTheMouse) {
  CRV_SpinButtonCtrl spin;
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 26, 30}, &parent_, 60));
  spin.SetSpinFlags(RVSP_FLAG_OWNERDRAWN, nullptr);
  spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 15));
  EXPECT_EQ(spin.GetSpinState() & 0x3, CRV_SpinButtonCtrl::kDownPressedState);
  EXPECT_EQ(GetCapture(), spin.GetSafeHwnd());
  spin.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(4, 15));
  EXPECT_EQ(spin.GetSpinState() & 0x3, 0u);
  EXPECT_NE(GetCapture(), spin.GetSafeHwnd());
}

TEST_F(CRV_SpinButtonCtrlTest, NoOverlapClipsTheBuddy) {
  CEdit buddy;
  ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 30}, &parent_, 70));
  CRV_SpinButtonCtrl spin;
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT, RECT{94, 10, 110, 30}, &parent_, 60));
  spin.SetBuddy(&buddy);
  CRect spinRect;
  spin.GetWindowRect(&spinRect);
  parent_.ScreenToClient(&spinRect);
  spin.SetSpinFlags(RVSP_FLAG_NOOVERLAP, nullptr);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(buddy.GetSafeHwnd(), region), ERROR);
  RECT box;
  GetRgnBox(region, &box);
  DeleteObject(region);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, spinRect.left - 10);
}

TEST_F(CRV_SpinButtonCtrlTest, HoverFollowsTheCursorAndEndsWhenItLeaves) {
  platform::TestClock clock(1000);
  platform::Clock::Install(&clock);
  CRV_SpinButtonCtrl spin;
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 26, 30}, &parent_, 60));
  spin.SetSpinFlags(RVSP_FLAG_OWNERDRAWN, nullptr);
  auto at = [&](int x, int y) {
    POINT p{x, y};
    spin.ClientToScreen(&p);
    lumira::user::InjectMouseMove(p);
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  };
  auto tick = [&](int ms) {
    clock.AdvanceMilliseconds(static_cast<uint64_t>(ms));
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  };
  at(5, 3);
  EXPECT_EQ(spin.GetSpinState() & 0xC, CRV_SpinButtonCtrl::kUpHoverState);
  // Over the other half the timer moves the mark.
  at(5, 15);
  tick(45);
  EXPECT_EQ(spin.GetSpinState() & 0xC, CRV_SpinButtonCtrl::kDownHoverState);
  // Outside both halves the next tick clears it.
  at(60, 60);
  tick(45);
  EXPECT_EQ(spin.GetSpinState() & 0xC, 0u);
  platform::Clock::Install(nullptr);
}

}  // namespace
