// A tool bar sliding between its hidden and shown place on the test clock,
// a real child window on the headless display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/display/Display.h"
#include "platform/kernel/TestClock.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "video/fullscreen/CWindowMover.h"

namespace {

class MoverClockScope {
 public:
  explicit MoverClockScope(platform::TestClock& clock) { platform::Clock::Install(&clock); }
  ~MoverClockScope() { platform::Clock::Install(nullptr); }
};

// Counts arrivals, not starts: a slide that is turned back before its end must leave `shown` at 0.
class Listener : public IWindowMoverListener {
 public:
  void OnShown() override { ++shown; }
  void OnHidden() override { ++hidden; }
  int shown = 0, hidden = 0;
};

class Mover : public testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    parent.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
    // The parent stands at 0, 0, so the bar's place in the parent equals the screen rectangle Top
    // reads. The bar is created without WS_VISIBLE, so it becomes visible only through the mover.
    bar.CreateEx(0, AfxRegisterWndClass(0), "bar", WS_CHILD, RECT{0, 0, 800, 40}, &parent, 1);
    mover.AddListener(&listener);
  }
  void TearDown() override {
    // The listener leaves first, so destroying the windows can report nothing to it.
    mover.RemoveListener(&listener);
    bar.DestroyWindow();
    parent.DestroyWindow();
    lumira::display::StopDisplay();
  }
  LONG Top() {
    RECT rect{};
    bar.GetWindowRect(&rect);
    return rect.top;
  }
  // Runs the clock on in steps of `step` ms for `ms`, ticking the mover;
  // the bar's tops after each tick.
  std::vector<LONG> Run(int ms, int step = 10) {
    std::vector<LONG> tops;
    // The clock moves before the tick, so the first entry is the place after one step. Run(200)
    // gives 20 entries, the last of them at 200 ms.
    for (int t = 0; t < ms; t += step) {
      clock.AdvanceMilliseconds(step);
      mover.Tick();
      tops.push_back(Top());
    }
    return tops;
  }

  platform::TestClock clock{100000};
  MoverClockScope scope{clock};
  CWnd parent, bar;
  CWindowMover mover;
  Listener listener;
  const RECT hidden{0, -40, 800, 0}, shown{0, 0, 800, 40};
};

TEST_F(Mover, SetUpHidesAndASlideArrivesAfterItsDuration) {
  mover.SetUp(&bar, hidden, shown, 400);
  EXPECT_EQ(mover.GetState(), CWindowMover::kHidden);
  EXPECT_EQ(Top(), -40);
  EXPECT_FALSE(bar.IsWindowVisible());
  // SetUp itself reports the hidden state once, without any slide.
  EXPECT_EQ(listener.hidden, 1);
  EXPECT_TRUE(::EqualRect(&mover.GetTriggerRect(), &shown)) << "the trigger is the shown rectangle unless given";
  mover.Slide(CWindowMover::kShow);
  const std::vector<LONG> tops = Run(200);
  // 200 of 400 ms cover 20 of the 40 pixels, from -40 to -20.
  EXPECT_EQ(tops.back(), -20) << "half way after half the time";
  EXPECT_TRUE(bar.IsWindowVisible()) << "shown while it slides";
  Run(200);
  EXPECT_EQ(mover.GetState(), CWindowMover::kShown);
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(listener.shown, 1);
  EXPECT_TRUE(mover.IsShownWindowVisible());
}

// Reversed after 100 ms of 400, the bar turns where it stands and is back
// 100 ms later; no step is larger than a tick's share of the way.
TEST_F(Mover, AReversedSlideTurnsBackWithoutAJump) {
  mover.SetUp(&bar, hidden, shown, 400);
  mover.Slide(CWindowMover::kShow);
  std::vector<LONG> tops = Run(100);
  EXPECT_EQ(tops.back(), -30);
  mover.Slide(CWindowMover::kHide);
  // The second call asks for the direction already taken and must neither restart the slide nor
  // turn it round.
  mover.Slide(CWindowMover::kHide);
  // The bar has come 10 pixels, from -40 to -30, and goes back at the same speed, so it needs 100
  // ms and not the full 400.
  const std::vector<LONG> back = Run(100);
  tops.insert(tops.end(), back.begin(), back.end());
  EXPECT_EQ(mover.GetState(), CWindowMover::kHidden) << "100 ms back to where it started";
  EXPECT_EQ(Top(), -40);
  EXPECT_EQ(listener.shown, 0);
  LONG before = -40;
  for (LONG top : tops) {
    // 40 pixels in 400 ms make 1 pixel per tick, and the limit of 2 leaves room for rounding. A
    // slide that began again from the shown place would jump by 30.
    EXPECT_LE(std::abs(top - before), 2) << "a 10 ms tick moves the 40 pixels of 400 ms by one";
    before = top;
  }
}

TEST_F(Mover, SlidesThatCannotStartDoNothing) {
  const struct {
    int duration;
    bool setUp;
    CWindowMover::Direction direction;
    int state;
    const char* what;
  } rows[] = {
      {0, true, CWindowMover::kShow, CWindowMover::kMoving, "duration 0: the slide starts, the ticks leave it"},
      {400, false, CWindowMover::kShow, CWindowMover::kNone, "before SetUp nothing slides"},
      {400, true, CWindowMover::kHide, CWindowMover::kHidden, "hiding a hidden bar"},
  };
  for (const auto& row : rows) {
    if (row.setUp) mover.SetUp(&bar, hidden, shown, row.duration);
    mover.Slide(row.direction);
    Run(500);
    EXPECT_EQ(mover.GetState(), row.state) << row.what;
    // SetUp has put the bar at -40, and no row may move it from there. Without SetUp it stays
    // where it was created, at 0.
    EXPECT_EQ(Top(), row.setUp ? -40 : 0) << row.what;
    mover.Reset();
    // Reset lets go of the bar but does not move it back, and the row without SetUp expects it at
    // 0.
    bar.MoveWindow(0, 0, 800, 40, FALSE);
  }
}

TEST_F(Mover, ResetLetsGoOfTheWindow) {
  mover.SetUp(&bar, hidden, shown, 400);
  mover.Reset();
  RECT rect = mover.GetMovedWindowRect();
  EXPECT_TRUE(::IsRectEmpty(&rect));
  // Show must be harmless after Reset, when the mover has no window left to act on.
  mover.Show();
  EXPECT_FALSE(bar.IsWindowVisible()) << "a mover without window moves nothing";
}

}  // namespace
