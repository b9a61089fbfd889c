#include <gtest/gtest.h>

#include "platform/display/Display.h"
#include "platform/user/User.h"
#include "skin/core/assistant/CRV_AssistantBase.h"
#include "skin/core/assistant/CRV_AssistantScrollWnd.h"

namespace {

// A part whose content is a rectangle of a given size that moves with the
// scroll origin.
class ContentPart : public CRV_AssistantBase {
 public:
  using CRV_AssistantBase::CRV_AssistantBase;
  SIZE content{0, 0};
  POINT origin{0, 0};
  int originCalls = 0;
  bool GetContentRect(RECT* rect) override {
    *rect = RECT{origin.x, origin.y, origin.x + content.cx, origin.y + content.cy};
    return true;
  }
  bool SetContentOrigin(POINT point) override {
    origin = point;
    ++originCalls;
    return true;
  }
};

class AssistantBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    LPCSTR cls = AfxRegisterWndClass(0);
    ASSERT_TRUE(top_.CreateEx(0, cls, "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  }
  void TearDown() override {
    top_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // A child part whose client area is exactly 200 x 100.
  void Make(ContentPart& part) {
    ASSERT_TRUE(part.CreateChild(RECT{10, 20, 210, 120}, &top_, true));
    RECT client;
    part.GetClientRect(&client);
    ASSERT_EQ(client.right, 200);
    ASSERT_EQ(client.bottom, 100);
  }
  static SCROLLINFO Info(CWnd& w, int bar) {
    SCROLLINFO s{};
    s.cbSize = sizeof s;
    s.fMask = SIF_ALL;
    w.CWnd::GetScrollInfo(bar, &s, SIF_ALL);
    return s;
  }
  CRV_AssistantOptions options_;
  CWnd top_;
};

TEST_F(AssistantBaseTest, StoresGeometryFromMovesAndSizes) {
  ContentPart part(&options_);
  Make(part);
  part.SetWindowPos(nullptr, 30, 40, 150, 60, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT target;
  ASSERT_EQ(part.GetTargetRect(&target), &target);
  EXPECT_EQ(target.left, 30);
  EXPECT_EQ(target.top, 40);
  EXPECT_EQ(target.right, 180);
  EXPECT_EQ(target.bottom, 100);
  EXPECT_EQ(part.GetTargetRect(nullptr), nullptr);
  EXPECT_EQ(part.GetAssistantWnd(), nullptr);
}

TEST_F(AssistantBaseTest, PressRecordsScreenPointAndRectangleInParent) {
  ContentPart part(&options_);
  Make(part);
  part.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
  RVAssistantDragState drag;
  part.GetDragState(&drag);
  EXPECT_TRUE(drag.pressed);
  POINT expected{5, 6};
  part.ClientToScreen(&expected);
  EXPECT_EQ(drag.pressPoint.x, expected.x);
  EXPECT_EQ(drag.pressPoint.y, expected.y);
  EXPECT_EQ(drag.rectAtPress.left, 10);
  EXPECT_EQ(drag.rectAtPress.top, 20);
  EXPECT_EQ(::GetCapture(), part.GetSafeHwnd());
  part.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 6));
  part.GetDragState(&drag);
  EXPECT_FALSE(drag.pressed);
  EXPECT_NE(::GetCapture(), part.GetSafeHwnd());
}

TEST_F(AssistantBaseTest, BarsAppearOnlyForContentLargerThanTheView) {
  struct Case {
    SIZE content;
    int flags;
    bool horizontal, vertical;
  };
  const Case cases[] = {
      {{200, 100}, 0, false, false},
      {{201, 100}, 0, true, false},
      {{200, 101}, 0, false, true},
      {{500, 500}, RVASSIST_NO_SCROLLBARS, false, false},
  };
  for (const Case& c : cases) {
    options_.ModifyFlags(c.flags, RVASSIST_NO_SCROLLBARS);
    ContentPart part(&options_);
    Make(part);
    part.content = c.content;
    part.UpdateScrollBars();
    const DWORD style = part.CWnd::GetStyle();
    EXPECT_EQ((style & WS_HSCROLL) != 0, c.horizontal) << c.content.cx;
    EXPECT_EQ((style & WS_VSCROLL) != 0, c.vertical) << c.content.cy;
    part.DestroyWindow();
  }
  options_.ModifyFlags(0, RVASSIST_NO_SCROLLBARS);
}

TEST_F(AssistantBaseTest, ScrollCodesMoveTheContentOriginWithinTheRange) {
  ContentPart part(&options_);
  Make(part);
  part.content = SIZE{100, 400};
  part.UpdateScrollBars();
  ASSERT_TRUE(part.CWnd::GetStyle() & WS_VSCROLL);
  RECT view;
  part.GetViewRect(&view);
  const int page = view.bottom - view.top;
  const SCROLLINFO range = Info(part, SB_VERT);
  EXPECT_EQ(range.nMax, 400);
  EXPECT_EQ(static_cast<int>(range.nPage), page);
  const int last = 400 - page + 1;

  struct Step {
    int code, pos, expected;
  };
  const Step steps[] = {
      {SB_LINEUP, 0, 0},              // at the top it stays there
      {SB_LINEDOWN, 0, 10},           // one line is the option's 10 pixels
      {SB_PAGEDOWN, 0, 10 + page},
      {SB_THUMBTRACK, 1000, last},    // beyond the end
      {SB_LINEDOWN, 0, last},         // stays at the last position
      {SB_THUMBPOSITION, 50, 50},
      {SB_PAGEUP, 0, 0},
  };
  for (const Step& s : steps) {
    part.SendMessage(WM_VSCROLL, MAKEWPARAM(s.code, s.pos), 0);
    EXPECT_EQ(part.origin.y, -s.expected) << s.code;
    EXPECT_EQ(Info(part, SB_VERT).nPos, s.expected) << s.code;
  }
  const int calls = part.originCalls;
  part.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
  EXPECT_EQ(part.originCalls, calls);
}

TEST_F(AssistantBaseTest, ViewportShrinksToLeaveRoomForItsBars) {
  options_.ModifyFlags(RVASSIST_SKINNED_SCROLLBARS, 0);
  ContentPart part(&options_);
  Make(part);
  CRV_AssistantScrollWnd viewport(&options_);
  viewport.SetView(&part);
  ASSERT_TRUE(viewport.CreateChild(RECT{0, 0, 200, 100}, &part, true));
  EXPECT_EQ(viewport.GetStyle(), 0u);
  ASSERT_NE(viewport.GetBar(SB_HORZ)->GetSafeHwnd(), nullptr);
  EXPECT_EQ(viewport.GetBar(SB_HORZ)->CWnd::GetParent(), &part);
  EXPECT_FALSE(viewport.GetBar(SB_VERT)->IsWindowVisible());

  EXPECT_TRUE(viewport.ShowScrollBars(viewport.GetStyle(), WS_HSCROLL | WS_VSCROLL, 0));
  EXPECT_EQ(viewport.GetStyle(), static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL));
  EXPECT_FALSE(viewport.ShowScrollBars(viewport.GetStyle(), WS_HSCROLL, 0));  // nothing to change
  viewport.GetBar(SB_HORZ)->CWnd::SetWindowPos(nullptr, 0, 0, 50, 16, SWP_NOZORDER);
  viewport.GetBar(SB_VERT)->CWnd::SetWindowPos(nullptr, 0, 0, 16, 50, SWP_NOZORDER);
  viewport.LayoutScrollBars(RECT{0, 0, 200, 100});
  RECT r;
  viewport.GetClientRect(&r);
  EXPECT_EQ(r.right, 184);
  EXPECT_EQ(r.bottom, 84);
  viewport.GetBar(SB_HORZ)->CWnd::GetWindowRect(&r);
  part.ScreenToClient(&r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 84);
  EXPECT_EQ(r.right, 184);
  viewport.GetBar(SB_VERT)->CWnd::GetWindowRect(&r);
  part.ScreenToClient(&r);
  EXPECT_EQ(r.left, 184);
  EXPECT_EQ(r.bottom, 84);

  EXPECT_TRUE(viewport.IsOwnScrollBar(SB_HORZ, viewport.GetBar(SB_HORZ)));
  EXPECT_FALSE(viewport.IsOwnScrollBar(SB_VERT, viewport.GetBar(SB_HORZ)));
  EXPECT_EQ(viewport.GetBar(2), nullptr);

  EXPECT_TRUE(viewport.ShowScrollBars(viewport.GetStyle(), 0, WS_HSCROLL));
  EXPECT_EQ(viewport.GetStyle(), static_cast<DWORD>(WS_VSCROLL));
  EXPECT_FALSE(viewport.GetBar(SB_HORZ)->IsWindowVisible());
  options_.ModifyFlags(0, RVASSIST_SKINNED_SCROLLBARS);
}

TEST_F(AssistantBaseTest, ViewportTakesItsViewsColour) {
  ContentPart part(&options_);
  part.SetBackgroundColor(RGB(1, 2, 3));
  CRV_AssistantScrollWnd viewport(&options_);
  EXPECT_EQ(viewport.SetView(&part), nullptr);
  EXPECT_EQ(viewport.GetBackgroundColor(), RGB(1, 2, 3));
  EXPECT_EQ(viewport.SetView(nullptr), &part);
  EXPECT_EQ(viewport.GetBackgroundColor(), RGB(255, 0, 0));
}

}  // namespace
