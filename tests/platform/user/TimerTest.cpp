/*
 * Checks window and thread timers against a clock that moves when a test advances it. The usual
 * pattern is to set a timer, advance the clock and let Fired pump the queue and report which
 * timers went off, in order. Two further tests read the queue one message at a time, to see that
 * timers and paints cannot shut each other out. The test clock is installed before the window is
 * made and taken out after the last pump.
 */
#include <gtest/gtest.h>

#include "UserTestSupport.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/user/User.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheRecorder() = lumira::test::Recorder{};
    platform::Clock::Install(&clock_);
    window_ = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  }
  void TearDown() override {
    DestroyWindow(window_);
    lumira::test::Pump();
    platform::Clock::Install(nullptr);
  }
  // Empties the recorder on the way out, so a call reports what fired since the call before it.
  std::vector<WPARAM> Fired() {
    lumira::test::Pump();
    std::vector<WPARAM> ids;
    for (const auto& s : TheRecorder().seen)
      if (s.message == WM_TIMER) ids.push_back(s.wParam);
    TheRecorder().Clear();
    return ids;
  }
  platform::TestClock clock_{1000};
  HWND window_ = nullptr;
};

TEST_F(TimerTest, TimersFireInOrderAsTheClockRunsForward) {
  EXPECT_EQ(SetTimer(window_, 1, 100, nullptr), 1u);
  EXPECT_EQ(SetTimer(window_, 2, 30, nullptr), 2u);
  EXPECT_TRUE(Fired().empty()) << "the clock stands still";
  clock_.AdvanceMilliseconds(30);
  EXPECT_EQ(Fired(), (std::vector<WPARAM>{2}));
  clock_.AdvanceMilliseconds(30);
  EXPECT_EQ(Fired(), (std::vector<WPARAM>{2}));
  clock_.AdvanceMilliseconds(40);
  EXPECT_EQ(Fired(), (std::vector<WPARAM>{2, 1})) << "timer 2 was due at 90 ms, timer 1 at 100";
  // The clock now stands at 600 ms. Timer 2 was next due at 120 and timer 1 at 200, so 2 comes
  // first, and the periods missed since then are not made up.
  clock_.AdvanceMilliseconds(500);
  EXPECT_EQ(Fired(), (std::vector<WPARAM>{2, 1})) << "a late timer fires once, the longer-overdue first";
  EXPECT_TRUE(KillTimer(window_, 2));
  EXPECT_FALSE(KillTimer(window_, 2));
  clock_.AdvanceMilliseconds(100);
  EXPECT_EQ(Fired(), (std::vector<WPARAM>{1}));
}

TEST_F(TimerTest, ResettingReplacesAndDestroyingKills) {
  SetTimer(window_, 5, 100, nullptr);
  clock_.AdvanceMilliseconds(60);
  // Moves the due time from 100 ms to 160. At 120 nothing fires, though the first setting would
  // have; at 160 it does.
  SetTimer(window_, 5, 100, nullptr);  // counts again from now
  clock_.AdvanceMilliseconds(60);
  EXPECT_TRUE(Fired().empty());
  clock_.AdvanceMilliseconds(40);
  EXPECT_EQ(Fired(), (std::vector<WPARAM>{5}));
  DestroyWindow(window_);
  clock_.AdvanceMilliseconds(1000);
  EXPECT_TRUE(Fired().empty());
}

// A timer whose handler takes longer than its period is always due: it
// must not keep a window from ever being painted.
TEST_F(TimerTest, ATimerThatIsAlwaysDueLetsAPendingPaintThrough) {
  const HWND shown = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  // Lets the window's first paint go through, so the paint waited for below is the one asked for
  // after the timer came due.
  lumira::test::Pump();
  SetTimer(shown, 1, 10, nullptr);
  clock_.AdvanceMilliseconds(10);
  InvalidateRect(shown, nullptr, TRUE);
  int timers = 0;
  bool painted = false;
  MSG message{};
  // The limit of 50 turns a paint that never comes into a failed check instead of an endless loop.
  for (int i = 0; i < 50 && !painted && PeekMessage(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
    painted = message.message == WM_PAINT;
    if (message.message == WM_TIMER) {
      ++timers;
      // 20 ms is more than the 10 ms period, so the timer is due again before the next message is
      // fetched.
      clock_.AdvanceMilliseconds(20);  // the handler outlasted the period
    }
    DispatchMessage(&message);
  }
  EXPECT_TRUE(painted) << timers << " timers, no paint";
  KillTimer(shown, 1);
  DestroyWindow(shown);
}

// A window that asks to be painted again from each paint (an animation
// that outlasts its frame) must not keep a due timer from firing either.
LRESULT CALLBACK RepaintsForEver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
  PAINTSTRUCT paint{};
  BeginPaint(window, &paint);
  EndPaint(window, &paint);
  // Must come after BeginPaint, which marks the window as painted and would wipe out an earlier
  // request.
  InvalidateRect(window, nullptr, FALSE);
  return 0;
}

TEST_F(TimerTest, AWindowThatKeepsRepaintingLetsADueTimerFire) {
  const HWND shown = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  SetWindowLongPtr(shown, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RepaintsForEver));
  InvalidateRect(shown, nullptr, FALSE);
  SetTimer(shown, 1, 10, nullptr);
  clock_.AdvanceMilliseconds(10);
  int paints = 0;
  bool fired = false;
  MSG message{};
  for (int i = 0; i < 50 && !fired && PeekMessage(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
    // Counts the paints for the failure text; the comparison adds 1 or 0.
    paints += message.message == WM_PAINT;
    fired = message.message == WM_TIMER;
    DispatchMessage(&message);
  }
  EXPECT_TRUE(fired) << paints << " paints, no timer";
  KillTimer(shown, 1);
  DestroyWindow(shown);
}

// Global because Tick is a plain function with no way to reach the fixture. The test sets it to 0
// before use.
int g_callbacks = 0;
void CALLBACK Tick(HWND, UINT message, UINT_PTR, DWORD) {
  if (message == WM_TIMER) ++g_callbacks;
}

TEST_F(TimerTest, ThreadTimersCallTheirProcedure) {
  g_callbacks = 0;
  // Without a window the id passed in does not count. The timer gets a new one, and KillTimer
  // needs that one to stop it.
  const UINT_PTR id = SetTimer(nullptr, 0, 50, &Tick);
  EXPECT_NE(id, 0u);
  clock_.AdvanceMilliseconds(50);
  lumira::test::Pump();
  EXPECT_EQ(g_callbacks, 1);
  EXPECT_TRUE(KillTimer(nullptr, id));
  clock_.AdvanceMilliseconds(50);
  lumira::test::Pump();
  EXPECT_EQ(g_callbacks, 1);
}

}  // namespace
