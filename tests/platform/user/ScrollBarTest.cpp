/*
 * Checks scroll bars in their two forms: the bars a window carries itself, reached with SB_VERT
 * and SB_HORZ, and ScrollBar controls, reached with SB_CTL or SBM_ messages. The plain tests set
 * ranges, pages and positions and read back what was kept. The click tests inject mouse input and
 * pump it, while RecordScrolling collects the WM_VSCROLL and WM_HSCROLL requests that reach the
 * owner. They also install a test clock, so that the repeats of a held arrow depend on the test
 * and not on real time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UserTestSupport.h"
#include "platform/base/WinError.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/user/Controls.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;
using lumira::user::InjectMouseButton;
using lumira::user::InjectMouseMove;
using lumira::user::MouseButton;

// One scroll request taken apart: the code from the low word of wParam, the position from the high
// word, and the control's handle from lParam, which is 0 for a window's own bar.
struct Request {
  UINT message;
  int code;
  int pos;
  LPARAM control;
};

// Records the scroll requests `window` receives.
std::vector<Request>& RecordScrolling(HWND window, std::function<void(const Request&)> also = nullptr) {
  // The list is shared by all calls and emptied by each one. A reference from an earlier call
  // therefore shows the newer recording, so check the first results before calling again.
  static std::vector<Request> requests;
  requests.clear();
  // The handler outlives this call, so it holds its own copies of `window` and `also`; the static
  // list needs no capture.
  TheRecorder().handler = [window, also](HWND w, UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
    if (w == window && (message == WM_VSCROLL || message == WM_HSCROLL)) {
      // The cast to SHORT keeps the sign of the 16-bit position, so 0xFFFF reads as -1 and not as
      // 65535.
      requests.push_back(Request{message, LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)), lParam});
      // Runs while the request is still being handled. A test can use this to move the clock or
      // release the button in the middle of a scroll.
      if (also) also(requests.back());
    }
    return false;
  };
  return requests;
}

// Keeps just the codes in order of arrival, so one comparison covers a whole gesture.
std::vector<int> Codes(const std::vector<Request>& requests) {
  std::vector<int> out;
  for (const Request& r : requests) out.push_back(r.code);
  return out;
}

class ScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override { TheRecorder() = lumira::test::Recorder{}; }
  void TearDown() override {
    // A test that stopped before it made its window leaves window_ null, and IsWindow turns that
    // down.
    if (IsWindow(window_)) DestroyWindow(window_);
    lumira::test::Pump();
  }
  HWND window_ = nullptr;
};

// Fills in cbSize, which the calls check. The mask says which of the other values count, so the
// rest may be passed as 0.
SCROLLINFO Info(UINT mask, int min, int max, UINT page, int pos) {
  return SCROLLINFO{sizeof(SCROLLINFO), mask, min, max, page, pos, 0};
}

TEST_F(ScrollBarTest, WindowBarsKeepPositionsInsideRangeAndPage) {
  window_ = MakeWindow(WS_POPUP | WS_VSCROLL, 0, 0, 50, 50);
  int min = -1;
  int max = -1;
  ASSERT_TRUE(GetScrollRange(window_, SB_VERT, &min, &max));
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 100) << "a standard bar starts with 0 to 100";

  struct Case {
    SCROLLINFO set;
    int pos;
    UINT page;
  };
  // One bar goes through all the rows, and what a row's mask leaves out stays as it was. After the
  // first row the highest position is 99 - 10 + 1 = 90, so 95 becomes 90. A page of 500 is cut to
  // the 100 values of 0..99, which leaves 0 as the one possible position.
  const Case cases[] = {
      {Info(SIF_ALL, 0, 99, 10, 20), 20, 10},
      {Info(SIF_POS, 0, 0, 0, 95), 90, 10},      // the page leaves room up to max - page + 1
      {Info(SIF_POS, 0, 0, 0, -5), 0, 10},       // below the range
      {Info(SIF_PAGE, 0, 0, 500, 0), 0, 100},    // a page is never larger than the range
      {Info(SIF_ALL, 10, 20, 0, 30), 20, 0},     // without a page the position reaches max
      {Info(SIF_RANGE, 30, 5, 0, 0), 0, 0},      // a reversed range leaves nothing to scroll
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set.fMask);
    // The answer is the position after it was fitted in, not the one asked for.
    EXPECT_EQ(SetScrollInfo(window_, SB_VERT, &c.set, FALSE), c.pos);
    SCROLLINFO got = Info(SIF_ALL, 0, 0, 0, 0);
    ASSERT_TRUE(GetScrollInfo(window_, SB_VERT, &got));
    EXPECT_EQ(got.nPos, c.pos);
    // With no drag under way the tracking position equals the position.
    EXPECT_EQ(got.nTrackPos, c.pos);
    EXPECT_EQ(got.nPage, c.page);
  }

  SetScrollRange(window_, SB_VERT, 0, 50, FALSE);
  // SetScrollPos answers the old position, here the 0 left by the table, unlike SetScrollInfo
  // above.
  EXPECT_EQ(SetScrollPos(window_, SB_VERT, 40, TRUE), 0);
  EXPECT_EQ(GetScrollPos(window_, SB_VERT), 40);
  EXPECT_EQ(GetScrollPos(window_, SB_HORZ), 0);
}

TEST_F(ScrollBarTest, MissingBarsAndBadRequestsFail) {
  window_ = MakeWindow(WS_POPUP, 0, 0, 50, 50);
  SCROLLINFO got = Info(SIF_ALL, 0, 0, 0, 0);
  // Clears the error first, so that the code read below must come from GetScrollInfo.
  SetLastError(0);
  EXPECT_FALSE(GetScrollInfo(window_, SB_HORZ, &got)) << "no bar and no information given";
  EXPECT_EQ(GetLastError(), ERROR_NO_SCROLLBARS);
  // The window has no WS_HSCROLL style, yet setting the information succeeds and later reads find
  // it.
  const SCROLLINFO set = Info(SIF_ALL, 0, 10, 2, 4);
  EXPECT_EQ(SetScrollInfo(window_, SB_HORZ, &set, TRUE), 4);
  EXPECT_TRUE(GetScrollInfo(window_, SB_HORZ, &got)) << "information once given is kept";
  EXPECT_EQ(got.nMax, 10);

  SCROLLINFO bad = set;
  // 3 is not a size SCROLLINFO can have, so both setting and getting turn the structure down.
  bad.cbSize = 3;
  EXPECT_EQ(SetScrollInfo(window_, SB_HORZ, &bad, FALSE), 0);
  EXPECT_FALSE(GetScrollInfo(window_, SB_HORZ, &bad));
  EXPECT_EQ(SetScrollInfo(window_, 7, &set, FALSE), 0);
  EXPECT_EQ(SetScrollInfo(nullptr, SB_VERT, &set, FALSE), 0);
  EXPECT_EQ(SetScrollInfo(window_, SB_VERT, nullptr, FALSE), 0);
  // An empty mask asks for nothing, and that fails even though this bar has information by now.
  SCROLLINFO none = Info(0, 0, 0, 0, 0);
  EXPECT_FALSE(GetScrollInfo(window_, SB_HORZ, &none));
}

TEST_F(ScrollBarTest, ControlBarsAreAskedThroughTheirMessages) {
  window_ = MakeWindow(WS_POPUP, 0, 0, 50, 50);
  SCROLLINFO stored = Info(SIF_ALL, 0, 0, 0, 0);
  // The window plays the part of a control here: it answers the SBM_ messages itself and keeps the
  // values in `stored`.
  TheRecorder().handler = [&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
    if (message == SBM_SETSCROLLINFO) {
      stored = *info;
      result = stored.nPos;
      return true;
    }
    if (message == SBM_GETSCROLLINFO) {
      if (info->fMask & SIF_POS) info->nPos = stored.nPos;
      result = TRUE;
      return true;
    }
    return false;
  };
  const SCROLLINFO set = Info(SIF_ALL, 0, 10, 2, 6);
  EXPECT_EQ(SetScrollInfo(window_, SB_CTL, &set, TRUE), 6);
  EXPECT_EQ(stored.nMax, 10);
  EXPECT_EQ(GetScrollPos(window_, SB_CTL), 6);
  // The handler answers a set with the new position, 3. The old 6 therefore cannot be the reply to
  // that message, and SetScrollPos must have it from before the set.
  EXPECT_EQ(SetScrollPos(window_, SB_CTL, 3, FALSE), 6);
  EXPECT_EQ(stored.nPos, 3);
}

class ScrollBarClickTest : public ScrollBarTest {
 protected:
  void SetUp() override {
    ScrollBarTest::SetUp();
    platform::Clock::Install(&clock_);
  }
  // The window goes and the queue is emptied while the test clock is still installed. The clock is
  // taken out last, because clock_ ends with the fixture.
  void TearDown() override {
    ScrollBarTest::TearDown();
    platform::Clock::Install(nullptr);
  }
  platform::TestClock clock_{1000};
};

TEST_F(ScrollBarClickTest, WindowBarTakesItsWidthAndItsDownArrowStepsOnce) {
  window_ = MakeWindow(WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 100, 100);
  RECT client;
  GetClientRect(window_, &client);
  EXPECT_EQ(client.right, 100 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(client.bottom, 100);
  // The window's corner is at 0,0, so screen points and window points are the same numbers here.
  // At 95 across the point lies on the bar, at 50 in the client area.
  EXPECT_EQ(SendMessage(window_, WM_NCHITTEST, 0, MAKELPARAM(95, 50)), HTVSCROLL);
  EXPECT_EQ(SendMessage(window_, WM_NCHITTEST, 0, MAKELPARAM(50, 50)), HTCLIENT);
  SetScrollRange(window_, SB_VERT, 0, 10, FALSE);
  lumira::test::Pump();

  auto& requests = RecordScrolling(window_);
  // Press and release are both queued before the pump, and the clock stands still meanwhile. The
  // arrow therefore steps once and has no time to repeat.
  InjectMouseButton(MouseButton::Left, true, POINT{95, 95});
  InjectMouseButton(MouseButton::Left, false, POINT{95, 95});
  lumira::test::Pump();
  EXPECT_EQ(Codes(requests), (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}));
  EXPECT_EQ(requests[0].control, 0) << "a window's own bar names no control";
  EXPECT_EQ(GetCapture(), nullptr);

  ShowScrollBar(window_, SB_VERT, FALSE);
  GetClientRect(window_, &client);
  EXPECT_EQ(client.right, 100) << "a hidden bar gives its room back";
  // SB_BOTH also brings up a horizontal bar, which the window was not created with, and the client
  // area loses its height.
  ShowScrollBar(window_, SB_BOTH, TRUE);
  GetClientRect(window_, &client);
  EXPECT_EQ(client.bottom, 100 - GetSystemMetrics(SM_CYHSCROLL));
  EXPECT_EQ(SendMessage(window_, WM_NCHITTEST, 0, MAKELPARAM(50, 95)), HTHSCROLL);
}

TEST_F(ScrollBarClickTest, HeldArrowRepeatsOnTheClockAndDisabledArrowDoesNothing) {
  window_ = MakeWindow(WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 100, 100);
  SetScrollRange(window_, SB_VERT, 0, 10, FALSE);
  lumira::test::Pump();
  platform::TestClock& clock = clock_;
  int steps = 0;
  // The pump does not return while the button is held, so the requests themselves move the test
  // on. The first step advances the clock 400 ms, the second 50 ms, and the third releases the
  // button. That makes three steps and the closing SB_ENDSCROLL.
  auto& requests = RecordScrolling(window_, [&](const Request& r) {
    if (r.code != SB_LINEDOWN) return;
    ++steps;
    if (steps == 1) clock.AdvanceMilliseconds(400);  // the first repeat waits longer
    if (steps == 2) clock.AdvanceMilliseconds(50);
    if (steps == 3) InjectMouseButton(MouseButton::Left, false, POINT{95, 95});
  });
  InjectMouseButton(MouseButton::Left, true, POINT{95, 95});
  lumira::test::Pump();
  EXPECT_EQ(Codes(requests), (std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}));

  EXPECT_TRUE(EnableScrollBar(window_, SB_VERT, ESB_DISABLE_DOWN));
  EXPECT_FALSE(EnableScrollBar(window_, SB_VERT, ESB_DISABLE_DOWN)) << "already in that state";
  // Reuses the list behind `requests`, whose contents were checked above. This time no callback
  // moves the clock.
  auto& none = RecordScrolling(window_);
  InjectMouseButton(MouseButton::Left, true, POINT{95, 95});
  InjectMouseButton(MouseButton::Left, false, POINT{95, 95});
  lumira::test::Pump();
  EXPECT_TRUE(none.empty());
}

TEST_F(ScrollBarClickTest, DraggingAControlThumbTracksThenSetsThePosition) {
  window_ = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
  HWND bar = CreateWindowEx(0, "ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 10, 10, 17, 117, window_,
                            reinterpret_cast<HMENU>(5), nullptr, nullptr);
  ASSERT_NE(bar, nullptr);
  // The mask leaves out SIF_POS, so the position stays at 0.
  const SCROLLINFO set = Info(SIF_RANGE | SIF_PAGE, 0, 100, 10, 0);
  SetScrollInfo(bar, SB_CTL, &set, TRUE);
  lumira::test::Pump();
  std::vector<int> trackSeen;
  // Reads the bar from inside the request, as an owner would while the thumb moves. The owner here
  // never sets a position, so nPos stays 0 while nTrackPos follows the mouse.
  auto& requests = RecordScrolling(window_, [&](const Request& r) {
    if (r.code != SB_THUMBTRACK) return;
    SCROLLINFO now = Info(SIF_POS | SIF_TRACKPOS, 0, 0, 0, 0);
    GetScrollInfo(bar, SB_CTL, &now);
    trackSeen.push_back(now.nTrackPos);
    EXPECT_EQ(now.nPos, 0) << "the position is the owner's to set";
  });
  // The thumb (8 pixels, the smallest) starts below the 17-pixel arrow.
  InjectMouseButton(MouseButton::Left, true, POINT{18, 10 + 17 + 4});
  // Of the 117 pixels the two arrows take 34, leaving 83, and the 8-pixel thumb leaves 75 to
  // travel. Moving 25 is a third of the way, which gives 30.
  InjectMouseMove(POINT{18, 10 + 17 + 4 + 25});
  // 190 lies below the bar, which ends at 127. The drag goes on outside it and the position stops
  // at its highest value.
  InjectMouseMove(POINT{18, 190});
  InjectMouseButton(MouseButton::Left, false, POINT{18, 190});
  lumira::test::Pump();
  ASSERT_EQ(Codes(requests), (std::vector<int>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
  EXPECT_EQ(requests[0].pos, 30) << "25 of 75 pixels of room over 90 positions";
  EXPECT_EQ(requests[1].pos, 91) << "the page leaves room up to 100 - 10 + 1";
  EXPECT_EQ(requests[2].pos, 91);
  EXPECT_EQ(requests[0].control, reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(trackSeen, (std::vector<int>{30, 91}));
  SCROLLINFO after = Info(SIF_POS | SIF_TRACKPOS, 0, 0, 0, 0);
  GetScrollInfo(bar, SB_CTL, &after);
  EXPECT_EQ(after.nTrackPos, 0) << "tracking ended";
}

TEST_F(ScrollBarTest, ControlKeepsRangeAndPositionAndAlignsToItsEdge) {
  window_ = MakeWindow(WS_POPUP, 0, 0, 200, 200);
  HWND bar = CreateWindowEx(0, "ScrollBar", "", WS_CHILD | SBS_VERT | SBS_RIGHTALIGN, 0, 0, 50, 80, window_,
                            nullptr, nullptr, nullptr);
  ASSERT_NE(bar, nullptr);
  RECT r;
  GetWindowRect(bar, &r);
  // The bar was asked to be 50 wide. SBS_RIGHTALIGN gives it the standard width instead, set
  // against the right edge of that space, and leaves the height alone.
  EXPECT_EQ(r.left, 50 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(r.bottom - r.top, 80);

  int min = -1, max = -1;
  SendMessage(bar, SBM_GETRANGE, reinterpret_cast<WPARAM>(&min), reinterpret_cast<LPARAM>(&max));
  EXPECT_EQ(max, 0) << "a control's range is empty until set";
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT answer;
    int pos;
  };
  // The rows build on one another. SBM_SETPOS and SBM_SETRANGE answer the position from before the
  // call: setting 80 answers 20 and leaves 50, and the range 0..30 then answers 50 and leaves 30.
  const Case cases[] = {
      {SBM_SETRANGE, 0, 50, 0, 0},
      {SBM_SETPOS, 20, TRUE, 0, 20},
      {SBM_SETPOS, 80, FALSE, 20, 50},  // kept inside the range
      {SBM_SETRANGE, 0, 30, 50, 30},    // a smaller range pulls the position in
      {SBM_GETPOS, 0, 0, 30, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(SendMessage(bar, c.message, c.wParam, c.lParam), c.answer);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.pos);
  }
  // The answer tells whether the arrows changed, so the same request a second time gives FALSE.
  EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH));
  EXPECT_FALSE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH));
}

}  // namespace
