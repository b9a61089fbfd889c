/*
 * Checks where a tree list places its elements and how its offset follows the wheel, arrow areas,
 * scroll bars and sliders. The tests fill a list with fixed-size rows or tiles and compare
 * rectangles and offsets with sums worked out from a 200 by 150 window, 15-px rows and 64-px
 * tiles. Where bars or sliders take part, their rectangles are set first, the last one together
 * with the layout flag, and a forced paint brings them up to date before they are read. Repeats
 * and glides advance with the test clock and the message pump.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "skin/controls/scrollbar/CRV_ScrollBar.h"
#include "tests/skin/treelist/TreeListFixture.h"

namespace treelist_test {
namespace {

using CRVTreeListCtrlLayoutTest = TreeListTest;

// The elements keep the order in which they are inserted, which the tables of expected places
// below rely on.
std::vector<TreeElement*> Fill(CRVTreeListCtrl* c, int count, TreeElement* parent = nullptr) {
  std::vector<TreeElement*> out;
  for (int i = 0; i < count; ++i) out.push_back(c->InsertTextOnly(("e" + std::to_string(i)).c_str(), parent, nullptr));
  return out;
}

// The rectangle follows the shown offset, so its top turns negative once the element has scrolled
// out above.
RECT Rect(CRVTreeListCtrl* c, TreeElement* e) {
  RECT r{};
  c->GetElementRect(e, &r);
  return r;
}

TEST_F(CRVTreeListCtrlLayoutTest, TilesFillRowsOrColumnsOfTheList) {
  struct Case {
    int flow;
    // Three tiles fit a row, since 200 / 64 is 3, and two fit a column, since 150 / 64 is 2. The
    // fourth tile therefore starts a new row at (0, 64) in the first flow, and the third starts a
    // new column at (64, 0) in the second.
    std::vector<POINT> corners;
    const char* what;
  } cases[] = {
      {1, {{0, 0}, {64, 0}, {128, 0}, {0, 64}, {64, 64}}, "three 64-px tiles per 200-px row"},
      {2, {{0, 0}, {0, 64}, {64, 0}, {64, 64}, {128, 0}}, "two 64-px tiles per 150-px column"},
  };
  for (const Case& k : cases) {
    CRVTreeListCtrl* c = Make(0);
    c->SetViewMode(1);
    c->SetTileFlow(k.flow);
    std::vector<TreeElement*> tiles = Fill(c, 5);
    for (size_t i = 0; i < tiles.size(); ++i) {
      const RECT r = Rect(c, tiles[i]);
      EXPECT_EQ(r.left, k.corners[i].x) << k.what << " tile " << i;
      EXPECT_EQ(r.top, k.corners[i].y) << k.what << " tile " << i;
      EXPECT_EQ(r.right - r.left, 64);
    }
  }
  CRVTreeListCtrl* c = Make(0);
  c->SetViewMode(1);
  c->SetTileFlow(5);
  Fill(c, 1);
  SIZE content;
  // The size is not compared; the error is read after the control has been asked for a layout.
  c->GetContentSize(&content);
  EXPECT_EQ(c->GetLastError(0), E_INVALIDARG) << "an unknown flow places nothing";
}

TEST_F(CRVTreeListCtrlLayoutTest, GroupsAreRowsWithTheirChildrenAsTiles) {
  CRVTreeListCtrl* c = Make(0);
  c->SetViewMode(3);
  TreeElement* g1 = c->InsertTextOnly("g1", nullptr, nullptr);
  std::vector<TreeElement*> t1 = Fill(c, 4, g1);
  TreeElement* g2 = c->InsertTextOnly("g2", nullptr, nullptr);
  std::vector<TreeElement*> t2 = Fill(c, 1, g2);
  c->Expand(g1, 2);
  c->Expand(g2, 2);
  const int row = c->GetItemHeight();
  EXPECT_EQ(Rect(c, g1).top, 0);
  EXPECT_EQ(Rect(c, t1[0]).top, row);
  EXPECT_EQ(Rect(c, t1[2]).left, 128);
  EXPECT_EQ(Rect(c, t1[3]).left, 0) << "the tile x restarts on the next line";
  EXPECT_EQ(Rect(c, t1[3]).top, row + 64);
  // Four tiles at three to a line take two lines of 64, so the second group begins 128 px below
  // the first group's row.
  EXPECT_EQ(Rect(c, g2).top, row + 128);
  EXPECT_EQ(Rect(c, t2[0]).left, 0) << "each group starts its tiles at x 0";
}

TEST_F(CRVTreeListCtrlLayoutTest, RowsIndentAndOffsetsClampAndSnap) {
  CRVTreeListCtrl* c = Make(0);
  std::vector<TreeElement*> top = Fill(c, 20);
  TreeElement* child = c->InsertTextOnly("child", top[0], nullptr);
  c->Expand(top[0], 2);
  const int row = c->GetItemHeight();
  ASSERT_EQ(row, 15) << "9-point font height plus 3";
  EXPECT_EQ(Rect(c, child).left, 10);
  EXPECT_EQ(Rect(c, child).top, row);
  EXPECT_EQ(Rect(c, top[1]).top, 2 * row);
  SIZE content;
  c->GetContentSize(&content);
  // The opened child counts as a row of its own: 20 + 1 rows of 15 make 315 px.
  EXPECT_EQ(content.cy, 21 * row);

  // The largest offset is 315 - 150 = 165. Without the free-scrolling style an offset of 20 lies
  // between the row tops at 15 and 30 and goes on to 30, while 45 is the top of the fourth row.
  struct Case {
    DWORD exStyle;
    int wanted;
    int expected;
    const char* what;
  } cases[] = {
      {0, 20, 30, "inside a row snaps to the next row's top"},
      {0, 45, 45, "a row top stays"},
      {TLCXS_FREEVSCROLL, 20, 20, "free scrolling does not snap"},
      {0, -40, 0, "never above the content"},
      {0, 100000, 21 * 15 - 150, "never past the end"},
  };
  for (const Case& k : cases) {
    c->SetExStyle(k.exStyle);
    c->SetScrollPos(POINT{0, k.wanted}, TRUE);
    EXPECT_EQ(c->GetScrollPos()->y, k.expected) << k.what;
    // Back to the top, so that each case starts from the same offset.
    c->SetScrollPos(POINT{0, 0}, TRUE);
  }
}

TEST_F(CRVTreeListCtrlLayoutTest, FastWheelTurnsScrollFurther) {
  CRVTreeListCtrl* c = Make(0);
  Fill(c, 200);
  struct Step {
    int millisecondsBefore;
    int lines;
  } steps[] = {{0, 1}, {5, 4}, {5, 4}, {29, 1}, {28, 2}, {1000, 1}};
  // The wanted offset is summed up over the steps: 1 + 4 + 4 + 1 + 2 + 1 = 13 lines, or 195 px at
  // the end.
  int y = 0;
  for (const Step& s : steps) {
    clock_.AdvanceMilliseconds(static_cast<uint64_t>(s.millisecondsBefore));
    // A notch is 120, and a negative one scrolls down. The cast to WORD keeps the sign bits within
    // the high word.
    c->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    y += s.lines * 15;
    EXPECT_EQ(c->GetScrollPos()->y, y) << s.millisecondsBefore << " ms after the previous notch";
  }
  // Half notches add up before anything moves.
  c->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(60)), 0);
  EXPECT_EQ(c->GetScrollPos()->y, y);
  // The long pause rules out the speed-up, so the two halves together make one notch of one line.
  clock_.AdvanceMilliseconds(1000);
  c->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(60)), 0);
  EXPECT_EQ(c->GetScrollPos()->y, y - 15);
}

TEST_F(CRVTreeListCtrlLayoutTest, HeldArrowAreaRepeatsFasterAndFaster) {
  CRVTreeListCtrl* c = Make(0);
  Fill(c, 300);
  // The press at (190, 140) hits the middle of this area.
  const RECT arrow{180, 130, 200, 150};
  c->SetPartRect(TLCP_ARROWDOWN, &arrow);
  c->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(190, 140));
  parent_.notices.clear();  // the move asks the owner for a cursor
  c->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(190, 140));
  EXPECT_EQ(c->GetScrollPos()->y, 15) << "one step at the press";
  EXPECT_EQ(parent_.Codes(), std::vector<int>{TLCN_SCROLLBUTTON});
  int pressed = 0;
  EXPECT_EQ(c->GetScrollButtonState(&pressed, nullptr), 4);
  EXPECT_EQ(pressed, 1);

  std::vector<int> intervals;
  int last = 0, y = 15;
  // The clock moves one millisecond at a time with a pump after each, so each repeat is seen in
  // the millisecond it falls due. The ten expected intervals add up to 1461 ms and fit into the
  // 1500.
  for (int ms = 1; ms <= 1500; ++ms) {
    clock_.AdvanceMilliseconds(1);
    Pump();
    if (c->GetScrollPos()->y != y) {
      y = c->GetScrollPos()->y;
      intervals.push_back(ms - last);
      last = ms;
    }
  }
  ASSERT_GE(intervals.size(), 10u);
  intervals.resize(10);
  // The pauses are 600 divided by 1, 2, 4, 6, 8, 10, 12 and 14 in whole numbers, and they stay at
  // 42 from there on.
  EXPECT_EQ(intervals, (std::vector<int>{600, 300, 150, 100, 75, 60, 50, 42, 42, 42}));
  EXPECT_EQ(parent_.CountOf(TLCN_SCROLLBUTTON), 1) << "repeats send no notification";

  c->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(190, 140));
  // 200 ms is several times the last interval of 42, so a repeat that went on would show.
  for (int ms = 0; ms < 200; ++ms) {
    clock_.AdvanceMilliseconds(1);
    Pump();
  }
  EXPECT_EQ(c->GetScrollPos()->y, y) << "released: no more steps";
}

TEST_F(CRVTreeListCtrlLayoutTest, AutoHidingBarLeavesItsSpaceToTheList) {
  CRVTreeListCtrl* c = Make(TLCS_SYSSCROLLBARS | TLCS_VSCROLL | TLCS_HSCROLL | TLCS_AUTOHIDESCROLL);
  // The bars are 16 px thick and lie to the right of the list and below it.
  const RECT list{0, 0, 184, 134}, vbar{184, 0, 200, 134}, hbar{0, 134, 184, 150};
  c->SetPartRect(TLCP_LIST, &list);
  c->SetPartRect(TLCP_VSCROLL, &vbar);
  // The layout flag comes with the last part, when the other two rectangles are already set.
  c->SetPartRect(TLCP_HSCROLL | TLCP_APPLYLAYOUT, &hbar);
  Fill(c, 3);
  c->Invalidate(FALSE);
  // The paint is forced here, so the bars and the list have their final places before they are
  // read.
  c->UpdateWindow();
  RECT r{};
  c->GetPartRect(TLCP_LIST, &r);
  EXPECT_EQ(r.right, 200) << "the content fits: the list widens to the bar's right edge";
  c->GetPartRect(TLCP_HSCROLL, &r);
  EXPECT_EQ(r.right, 200);
  ASSERT_NE(c->GetScrollBar(1), nullptr);
  EXPECT_FALSE(c->GetScrollBar(1)->IsWindowVisible());
  EXPECT_EQ(c->GetScrollPos()->y, 0);

  // 23 rows of 15 make 345 px, more than the 134 of the list, so the bar comes back.
  Fill(c, 20);
  c->Invalidate(FALSE);
  c->UpdateWindow();
  c->GetPartRect(TLCP_LIST, &r);
  EXPECT_EQ(r.right, 184);
  EXPECT_TRUE(c->GetScrollBar(1)->IsWindowVisible());
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  c->GetScrollBar(1)->GetScrollInfo(&info, SIF_ALL);
  EXPECT_EQ(info.nMax, 23 * 15);
  EXPECT_EQ(info.nPage, 134u);

  c->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(c->GetScrollPos()->y, 15);
  c->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  // The end is at 345 - 134 = 211, which is no row top: the last offset is kept as it is and not
  // snapped to a row.
  EXPECT_EQ(c->GetScrollPos()->y, 23 * 15 - 134) << "the end of the content";
}

TEST_F(CRVTreeListCtrlLayoutTest, EnsureVisibleExpandsAndScrollsWithAMargin) {
  CRVTreeListCtrl* c = Make(0);
  TreeElement* parent = c->InsertTextOnly("parent", nullptr, nullptr);
  std::vector<TreeElement*> children = Fill(c, 30, parent);
  // Under the closed parent the child has no row. Opened, it is the 22nd row with its top at 315,
  // below the 150 px of the window, so the call both expands and scrolls.
  EXPECT_TRUE(c->EnsureVisibleEx(children[20], FALSE));
  EXPECT_TRUE(parent->state & TLCIS_EXPANDED);
  const RECT r = Rect(c, children[20]);
  // At least 3 px stay free above and below the row.
  EXPECT_GE(r.top, 3);
  EXPECT_LE(r.bottom, 150 - 3);
  EXPECT_FALSE(c->EnsureVisibleEx(children[20], FALSE)) << "already in view";
}

}  // namespace
}  // namespace treelist_test

namespace treelist_test {
namespace {

using CRVTreeListCtrlScrollTest = TreeListTest;

TEST_F(CRVTreeListCtrlScrollTest, SmoothScrollingGlidesOnTheGlideTimer) {
  CRVTreeListCtrl* c = Make(TLCS_SMOOTHSCROLL);
  std::vector<TreeElement*> rows = Fill(c, 100);
  c->SetScrollPos(POINT{0, 300}, TRUE);
  EXPECT_EQ(c->GetScrollPos()->y, 300) << "the wanted offset is set at once";
  EXPECT_EQ(Rect(c, rows[0]).top, 0) << "the shown offset has not moved yet";
  std::vector<int> shown;
  // 20 ticks of 30 ms give the glide 600 ms to arrive.
  for (int tick = 0; tick < 20; ++tick) {
    clock_.AdvanceMilliseconds(30);
    Pump();
    // The first row's top is minus the shown offset, so the sign is turned.
    shown.push_back(-Rect(c, rows[0]).top);
  }
  EXPECT_GT(shown[0], 0);
  EXPECT_LT(shown[0], 300);
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]) << "the glide never turns back";
  EXPECT_EQ(shown.back(), 300);
  // The glide over, its timer stops: an idle list never wakes the program.
  clock_.AdvanceMilliseconds(1000);
  MSG message;
  // PM_NOREMOVE looks without taking the message; a timer still running would be due after the
  // second that has passed.
  EXPECT_FALSE(PeekMessage(&message, c->GetSafeHwnd(), WM_TIMER, WM_TIMER, PM_NOREMOVE));
}

TEST_F(CRVTreeListCtrlScrollTest, PagingMovesByWholeRowsOfAListHeight) {
  CRVTreeListCtrl* c = Make(0);
  Fill(c, 100);
  // The list shows ten rows of 15. A page moves by nine of them, 135 px, so the row at the bottom
  // edge becomes the one at the top.
  struct Step {
    int code;
    int expected;
    const char* what;
  } steps[] = {
      {SB_PAGEDOWN, 135, "down to the row that reaches the list's bottom"},
      {SB_PAGEDOWN, 270, "and again"},
      {SB_PAGEUP, 135, "up by the same rows"},
      {SB_PAGEUP, 0, "not above the top"},
      {SB_BOTTOM, 100 * 15 - 150, "the end"},
  };
  for (const Step& s : steps) {
    c->SendMessage(WM_VSCROLL, static_cast<WPARAM>(s.code), 0);
    EXPECT_EQ(c->GetScrollPos()->y, s.expected) << s.what;
  }
}

}  // namespace
}  // namespace treelist_test

#include "gfx/dib/CRV_DIB.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/render/CRV_FaderGUIBase.h"

namespace treelist_test {
namespace {

using CRVTreeListCtrlSliderTest = TreeListTest;

TEST_F(CRVTreeListCtrlSliderTest, VerticalSliderRunsUpwardsAndScrollsTheList) {
  CRVTreeListCtrl* c = Make(TLCS_VSCROLL);
  const RECT list{0, 0, 184, 150}, slider{184, 0, 200, 150};
  c->SetPartRect(TLCP_LIST, &list);
  c->SetPartRect(TLCP_VSCROLL | TLCP_APPLYLAYOUT, &slider);
  // The cast gives null both when there is no such child and when it is of another type.
  auto* fader = dynamic_cast<CRV_Fader*>(c->GetDlgItem(CRVTreeListCtrl::kVSliderId));
  ASSERT_NE(fader, nullptr);
  EXPECT_TRUE(c->GetScrollBarStyle(0, 0) & 0x400000) << "marked as set up";
  Fill(c, 100);
  c->SetScrollPos(POINT{0, 300}, TRUE);
  c->Invalidate(FALSE);
  // The slider takes over range and value with the paint, so it is forced before they are read.
  c->UpdateWindow();
  EXPECT_EQ(fader->GetMaximum(), 100 * 15 - 150);
  // An offset of 300 leaves 1050 to the bottom, and that is the value; at the top of the list the
  // slider stands at its maximum of 1350.
  EXPECT_EQ(fader->GetValue(), 1350 - 300) << "the slider's value counts from the bottom";

  // The way back uses the same rule: the value 750 gives the offset 1350 - 750 = 600.
  fader->SetValue(1350 - 600, true, true);
  EXPECT_EQ(c->GetScrollPos()->y, 600);
}

// The window gives up the slider's space while the content fits and takes
// it back when the content grows; part 19 tells the amount.
TEST_F(CRVTreeListCtrlSliderTest, AutoSizeGivesUpTheSliderWhileTheContentFits) {
  struct Case {
    const char* name;
    DWORD exStyle;
    LONG reserved;  // part 18's right edge, 0 for none
    LONG width;     // window width while 3 rows fit
  } cases[] = {
      {"slider's space", TLCXS_AUTOSIZE, 0, 184},
      {"reserved width", TLCXS_AUTOSIZE, 20, 180},
      {"fixed width", TLCXS_AUTOSIZE | TLCXS_FIXEDWIDTH, 0, 200},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CRVTreeListCtrl* c = Make(TLCS_VSCROLL);
    c->SetExStyle(k.exStyle);
    const RECT list{0, 0, 184, 150}, slider{184, 0, 200, 150}, reserve{0, 0, k.reserved, 0};
    c->SetPartRect(TLCP_LIST, &list);
    // The part is left unset where the case reserves nothing, so the slider's own width applies
    // there.
    if (k.reserved) c->SetPartRect(TLCP_AUTOSIZE, &reserve);
    c->SetPartRect(TLCP_VSCROLL | TLCP_APPLYLAYOUT, &slider);
    Fill(c, 3);
    c->Invalidate(FALSE);
    c->UpdateWindow();
    RECT window{}, taken{};
    c->GetWindowRect(&window);
    EXPECT_EQ(window.right - window.left, k.width);
    ASSERT_TRUE(c->GetPartRect(TLCP_AUTOSIZED, &taken));
    // The amount given up is 16, 20 and 0 px in the three cases.
    EXPECT_EQ(taken.right, 200 - k.width);
    EXPECT_EQ(taken.bottom, 0);

    // 53 rows of 15 make 795 px, far more than the 150 of the window.
    Fill(c, 50);
    c->Invalidate(FALSE);
    c->UpdateWindow();
    c->GetWindowRect(&window);
    EXPECT_EQ(window.right - window.left, 200) << "the slider is needed again";
    c->GetPartRect(TLCP_AUTOSIZED, &taken);
    EXPECT_EQ(taken.right, 0);
    EXPECT_EQ(parent_.CountOf(TLCN_SIZE), 0) << "the control's own resizing is no size change";
    // The control is destroyed before the next case builds its own with another style.
    control_.reset();
  }
}

// The slider track shows the normal look and the thumb the second look,
// both as the owner drew them at the slider's place.
TEST_F(CRVTreeListCtrlSliderTest, OwnerDrawnLooksBecomeTheSliderImages) {
  int drawn = 0;
  // The handler is in place before the control exists, because the looks are asked for while the
  // layout creates the slider.
  parent_.onNotice = [&](int code, LPARAM lParam) {
    if (code != TLCN_CUSTOMDRAW) return;
    const auto* draw = reinterpret_cast<const tagsTLCNDraw*>(lParam);
    // The flags tell the two looks apart: 4 asks for the second, painted blue, and the other is
    // painted red.
    HBRUSH brush = ::CreateSolidBrush(draw->flags == 4 ? RGB(0, 0, 255) : RGB(255, 0, 0));
    ::FillRect(draw->hdc, &draw->itemRect, brush);
    ::DeleteObject(brush);
    ++drawn;
  };
  CRVTreeListCtrl* c = Make(TLCS_VSCROLL | TLCS_OWNERBACKGROUND);
  const RECT list{0, 0, 184, 150}, slider{184, 0, 200, 150};
  c->SetPartRect(TLCP_LIST, &list);
  c->SetPartRect(TLCP_VSCROLL | TLCP_APPLYLAYOUT, &slider);
  EXPECT_EQ(drawn, 2) << "the normal and the second look";
  auto* fader = dynamic_cast<CRV_Fader*>(c->GetDlgItem(CRVTreeListCtrl::kVSliderId));
  ASSERT_NE(fader, nullptr);
  SmartPointer<CRV_DIB> track = fader->GetRenderer()->GetBackgroundDib();
  SmartPointer<CRV_DIB> thumb = fader->GetRenderer()->GetThumbDib();
  ASSERT_TRUE(track);
  ASSERT_TRUE(thumb);
  EXPECT_EQ(track->GetWidth(), 16);
  // A DIB stored from the top down has a negative height, so the size is compared without its
  // sign.
  EXPECT_EQ(std::abs(track->GetHeight()), 150);
  // The point is the centre of the 16 by 150 slider, so the colour read is the one the handler
  // filled in.
  EXPECT_EQ(track->GetPixelColor(POINT{8, 75}) & 0xFFFFFF, RGB(255, 0, 0));
  EXPECT_EQ(thumb->GetPixelColor(POINT{8, 75}) & 0xFFFFFF, RGB(0, 0, 255));

  drawn = 0;
  // The layout is applied again with the slider already there.
  c->SetPartRect(TLCP_APPLYLAYOUT, nullptr);
  EXPECT_EQ(drawn, 0) << "drawn only while the slider did not exist";
}

}  // namespace
}  // namespace treelist_test
