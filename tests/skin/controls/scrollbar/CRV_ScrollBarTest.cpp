#include "skin/controls/scrollbar/CRV_ScrollBar.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/controls/label/CRV_Static.h"
#include "tests/skin/controls/button/RecordingParent.h"

namespace {

using Scrolls = std::vector<std::pair<int, int>>;

RECT OuterInParent(CWnd* window, CWnd* parent) {
  RECT r;
  window->CWnd::GetWindowRect(&r);
  parent->ScreenToClient(&r);
  return r;
}

class CRV_ScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(parent_.Make(400, 300));
  }
  void TearDown() override {
    parent_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // A skinned bar with 16-pixel arrows, a track and (with `pieces`) two
  // 16 x 4 end pieces; vertical bars are 16 wide, horizontal ones 16 high.
  void Make(CRV_ScrollBar& bar, bool vertical, RECT rect, DWORD flags, bool pieces = false) {
    ScrollBarSetup setup;
    setup.options = RVSB_OPT_CREATE | RVSB_OPT_INIT | RVSB_OPT_CREATERVCONTROLS | RVSB_OPT_BUTTONLESS |
                    RVSB_OPT_BUTTONMORE | RVSB_OPT_FADERSCROLL | (pieces ? RVSB_OPT_STATICLESS : 0);
    setup.style = WS_CHILD | (vertical ? SBS_VERT : 0);
    setup.rect = rect;
    setup.barFlags = RVSB_FLAG_USERVCONTROLS | (vertical ? RVSB_FLAG_VERTICAL : RVSB_FLAG_HORIZONTAL) | flags;
    for (ScrollBarPartBlock& block : setup.parts) {
      block.style = WS_CHILD | WS_VISIBLE;
      block.rect = RECT{0, 0, 16, 16};
    }
    setup.parts[3].rect = setup.parts[4].rect = vertical ? RECT{0, 0, 16, 4} : RECT{0, 0, 4, 16};
    ASSERT_TRUE(bar.Setup(&parent_, 70, &setup));
    bar.ShowWindow(SW_SHOW);
  }
  static void Press(CWnd* button) {
    button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 8));
    button->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(8, 8));
  }
  static SCROLLINFO Info(int minimum, int maximum, UINT page, int pos) {
    SCROLLINFO s{};
    s.cbSize = sizeof s;
    s.fMask = SIF_ALL;
    s.nMin = minimum;
    s.nMax = maximum;
    s.nPage = page;
    s.nPos = pos;
    return s;
  }

  RecordingParent parent_;
};

TEST_F(CRV_ScrollBarTest, PartsLineUpAlongTheBarAndMoveWithIt) {
  CRV_ScrollBar bar;
  Make(bar, false, RECT{0, 100, 200, 116}, 0);
  ASSERT_NE(bar.GetTrack(), nullptr);
  const RECT less = OuterInParent(bar.GetButton(true), &parent_);
  const RECT more = OuterInParent(bar.GetButton(false), &parent_);
  const RECT track = OuterInParent(bar.GetTrack(), &parent_);
  EXPECT_EQ(less.left, 0);
  EXPECT_EQ(more.left, 184);
  EXPECT_EQ(track.left, 16);
  EXPECT_EQ(track.right - track.left, 168);
  EXPECT_FALSE(bar.CWnd::IsWindowVisible()) << "the native bar stays hidden";
  EXPECT_TRUE(bar.IsWindowVisible());

  bar.SetWindowPos(nullptr, 10, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(OuterInParent(bar.GetButton(false), &parent_).left, 194);
  EXPECT_EQ(OuterInParent(bar.GetTrack(), &parent_).top, 120);
}

TEST_F(CRV_ScrollBarTest, ScrollInfoIsMirroredOntoAnInvertedTrack) {
  CRV_ScrollBar bar;
  Make(bar, true, RECT{300, 0, 316, 200}, 0);
  SCROLLINFO s = Info(0, 99, 10, 20);
  bar.SetScrollInfo(&s, TRUE);
  CRV_Fader* track = bar.GetTrack();
  EXPECT_EQ(track->GetMinimum(), 0);
  EXPECT_EQ(track->GetMaximum(), 90);
  EXPECT_EQ(track->GetDefaultValue(), 45);
  EXPECT_EQ(track->GetValue(), 70);
  EXPECT_FLOAT_EQ(track->GetThumbPercent(), 10.0f);
  EXPECT_EQ(track->GetStep(), 10);
  SCROLLINFO back{};
  back.cbSize = sizeof back;
  bar.GetScrollInfo(&back, SIF_ALL);
  EXPECT_EQ(back.nTrackPos, 20);
  EXPECT_EQ(back.nPos, 20) << "the native bar keeps the information";
}

TEST_F(CRV_ScrollBarTest, DynamicHideHidesEveryPartWhileThePageFillsTheTrack) {
  CRV_ScrollBar bar;
  Make(bar, true, RECT{300, 20, 316, 220}, RVSB_FLAG_DYNAMICHIDE, true);
  std::vector<CWnd*> parts{bar.GetButton(true), bar.GetButton(false), bar.GetTrack(), bar.GetEndPiece(true),
                           bar.GetEndPiece(false)};
  for (CWnd* part : parts) ASSERT_TRUE(part && part->GetSafeHwnd());
  auto visible = [&] {
    std::vector<bool> v;
    for (CWnd* part : parts) v.push_back(part->CWnd::IsWindowVisible() != 0);
    return v;
  };
  SCROLLINFO full = Info(0, 5, 50, 0);
  bar.SetScrollInfo(&full, TRUE);
  EXPECT_EQ(bar.GetTrack()->GetMaximum(), 0);
  EXPECT_EQ(visible(), std::vector<bool>(5, false));
  SCROLLINFO part = Info(0, 5, 2, 0);
  bar.SetScrollInfo(&part, TRUE);
  EXPECT_EQ(visible(), std::vector<bool>(5, true));
}

TEST_F(CRV_ScrollBarTest, ArrowsSendLineMessagesOrMoveTheTrack) {
  struct Case {
    const char* what;
    bool vertical;
    DWORD flags;
    int pos;     // scroll position before the press
    bool less;   // which arrow
    Scrolls expected;
  } const cases[] = {
      {"down arrow, owner scrolls", true, RVSB_FLAG_NOINTERNALUPDATE, 30, false, {{SB_LINEDOWN, 0}}},
      {"up arrow at the top sends nothing", true, RVSB_FLAG_NOINTERNALUPDATE, 0, true, {}},
      {"up arrow below the top", true, RVSB_FLAG_NOINTERNALUPDATE, 30, true, {{SB_LINEUP, 0}}},
      {"left arrow always sends", false, RVSB_FLAG_NOINTERNALUPDATE, 0, true, {{SB_LINELEFT, 0}}},
      {"down arrow moves the track", true, RVSB_FLAG_NO_RVCONTROL_MESSAGES, 30, false, {{SB_THUMBPOSITION, 31}}},
      {"right arrow moves the track", false, RVSB_FLAG_NO_RVCONTROL_MESSAGES, 30, false, {{SB_THUMBPOSITION, 31}}},
      {"no messages at all", true, RVSB_FLAG_NO_MESSAGES | RVSB_FLAG_NO_RVCONTROL_MESSAGES, 30, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRV_ScrollBar bar;
    Make(bar, c.vertical, c.vertical ? RECT{300, 0, 316, 200} : RECT{0, 250, 200, 266}, c.flags);
    SCROLLINFO s = Info(0, 99, 10, c.pos);
    bar.SetScrollInfo(&s, TRUE);
    RecordingParent::Pump();
    parent_.scrolls.clear();
    Press(bar.GetButton(c.less));
    RecordingParent::Pump();
    EXPECT_EQ(parent_.scrolls, c.expected);
  }
}

TEST_F(CRV_ScrollBarTest, SetScrollPosMovesThumbAndNativePositionQuietly) {
  CRV_ScrollBar bar;
  Make(bar, true, RECT{300, 0, 316, 200}, RVSB_FLAG_NO_MESSAGES | RVSB_FLAG_NO_RVCONTROL_MESSAGES);
  SCROLLINFO s = Info(0, 99, 10, 20);
  bar.SetScrollInfo(&s, TRUE);
  RecordingParent::Pump();
  parent_.scrolls.clear();
  EXPECT_EQ(bar.SetScrollPos(40, TRUE), 20);
  RecordingParent::Pump();
  EXPECT_TRUE(parent_.scrolls.empty());
  EXPECT_EQ(bar.GetTrack()->GetValue(), 50);
  EXPECT_EQ(bar.CScrollBar::GetScrollPos(), 40);
}

TEST_F(CRV_ScrollBarTest, LayoutKeepsTheCornerFreeAndClippingCutsTheMargins) {
  CRV_ScrollBar horizontal, vertical;
  ASSERT_TRUE(horizontal.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 16}, &parent_, 81));
  ASSERT_TRUE(vertical.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, RECT{0, 0, 12, 50}, &parent_, 82));
  RECT client{10, 10, 210, 110};
  ASSERT_TRUE(LayoutScrollBars(&horizontal, &vertical, &client));
  EXPECT_EQ(client.right, 198);
  EXPECT_EQ(client.bottom, 94);
  const RECT h = OuterInParent(&horizontal, &parent_);
  const RECT v = OuterInParent(&vertical, &parent_);
  EXPECT_EQ((std::vector<LONG>{h.left, h.top, h.right, h.bottom}), (std::vector<LONG>{10, 94, 198, 110}));
  EXPECT_EQ((std::vector<LONG>{v.left, v.top, v.right, v.bottom}), (std::vector<LONG>{198, 10, 210, 94}));
  EXPECT_FALSE(LayoutScrollBars(nullptr, nullptr, &client));
  EXPECT_FALSE(LayoutScrollBars(&horizontal, nullptr, nullptr));

  struct Case {
    int which;
    RECT box;
  } const cases[] = {
      {0, {-2, -3, 104, 50}},  // no bottom margin
      {1, {-2, -3, 100, 55}},  // no right margin
      {2, {-2, -3, 104, 55}},
      {3, {-2, -3, 100, 50}},
  };
  CRV_Static host;
  ASSERT_TRUE(host.Create("", WS_CHILD | WS_VISIBLE, RECT{20, 20, 120, 70}, &parent_, 83));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.which);
    ASSERT_TRUE(ClipWindowToClient(&host, c.which, RECT{2, 3, 4, 5}));
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(host.GetSafeHwnd(), region), ERROR);
    RECT box;
    ::GetRgnBox(region, &box);
    ::DeleteObject(region);
    EXPECT_EQ((std::vector<LONG>{box.left, box.top, box.right, box.bottom}),
              (std::vector<LONG>{c.box.left, c.box.top, c.box.right, c.box.bottom}));
  }
}

}  // namespace
