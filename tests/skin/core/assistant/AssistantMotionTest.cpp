#include <gtest/gtest.h>

#include <algorithm>

#include "platform/display/Display.h"
#include "platform/kernel/TestClock.h"
#include "platform/user/User.h"
#include "skin/core/assistant/AssistantMotion.h"
#include "skin/core/assistant/CRV_AssistantBase.h"

namespace {

TEST(AssistantMotionTest, ResizeAcceleratesAndEndsExactlyOnTheTarget) {
  struct Case {
    int start, target;
    bool shrinking;
    uint32_t elapsed;
    int extent;
    bool done;
  };
  const Case cases[] = {
      {30, 130, false, 0, 30, false},
      {30, 130, false, 100, 48, false},    // 0.5 * 0.00375 * 100² = 18.75
      {30, 130, false, 230, 129, false},  // opening by 100 takes 231 ms
      {30, 130, false, 231, 130, true},
      {30, 230, false, 326, 229, false},  // by 200: 327 ms
      {30, 230, false, 327, 230, true},
      {130, 30, true, 230, 31, false},
      {130, 30, true, 400, 30, true},     // shrinking past the closed extent ends on it
  };
  for (const Case& c : cases) {
    bool done = !c.done;
    EXPECT_EQ(ResizeExtentAt(c.start, c.target, c.shrinking, 0.00375, c.elapsed, &done), c.extent) << c.elapsed;
    EXPECT_EQ(done, c.done) << c.elapsed;
  }
}

TEST(AssistantMotionTest, FadeLevelFollowsTheExtentAndEndsAtItsLimits) {
  struct Case {
    int extent, closed, open;
    bool closing;
    int level;
    bool done;
  };
  const Case cases[] = {
      {30, 30, 130, false, 0, false},
      {80, 30, 130, false, 127, false},
      {129, 30, 130, false, 252, false},
      {130, 30, 130, false, 255, true},
      {80, 30, 130, true, 127, false},
      {30, 30, 130, true, 0, true},
      // Nothing to fade: ends at once at the end level (was a division by zero).
      {30, 30, 30, false, 255, true},
      {30, 30, 30, true, 0, true},
  };
  for (const Case& c : cases) {
    bool done = !c.done;
    EXPECT_EQ(FadeLevel(c.extent, c.closed, c.open, c.closing, &done), c.level) << c.extent << " " << c.closing;
    EXPECT_EQ(done, c.done) << c.extent << " " << c.closing;
  }
}

TEST(AssistantMotionTest, FollowerOvershootsAndSettlesOnItsTarget) {
  // A topic 100 pixels below its new place moves up in 30 ms ticks.
  SpringState state;
  state.position = 100;
  const SpringParams params;
  double lowest = state.position;
  uint32_t steps = 0;
  while (!state.atRest && steps < 5000) {
    StepSpring(&state, 0, 30, params);
    steps += 30;
    lowest = std::min(lowest, state.position);
    EXPECT_GE(state.position, -20.0);  // never more than the spacing past it upwards
  }
  ASSERT_TRUE(state.atRest);
  EXPECT_NEAR(lowest, -10, 3);
  EXPECT_NEAR(static_cast<double>(steps), 450, 60);
  EXPECT_EQ(state.position, 0);
  EXPECT_EQ(state.velocity, 0);
}

TEST(AssistantMotionTest, FollowerNeverLagsMoreThanTheSpacingBeforeItsTarget) {
  SpringState state;
  state.position = 0;
  const SpringParams params;
  StepSpring(&state, 100, 30, params);
  EXPECT_GE(state.position, 80.0);
  // No time passed: it does not move and keeps animating.
  const SpringState before = state;
  StepSpring(&state, 100, 0, params);
  EXPECT_EQ(state.position, before.position);
  EXPECT_FALSE(state.atRest);
}

TEST(AssistantMotionTest, SheetInertiaCreepsTheLastPixelAndRests) {
  InertiaState state;
  state.position = 9;
  StepInertia(&state, 10, 0, 50, 0.00005, 0.6);
  EXPECT_EQ(state.position, 10);
  EXPECT_TRUE(state.atRest);

  state = InertiaState{};
  state.position = 300;
  int ticks = 0;
  while (!state.atRest && ticks < 1000) {
    StepInertia(&state, 0, 0, 50, 0.00005, 0.6);
    ++ticks;
  }
  EXPECT_TRUE(state.atRest);
  EXPECT_EQ(state.position, 0);
}

// A part that animates for a given number of ticks.
class TickingPart : public CRV_AssistantBase {
 public:
  using CRV_AssistantBase::CRV_AssistantBase;
  int ticksLeft = 0;
  int steps = 0;
  int applied = 0;
  bool Animate(DWORD) override {
    ++steps;
    ModifyFlags(RVASSISTPART_GEOMETRY_PENDING, 0);
    return --ticksLeft > 0;
  }
  void ApplyTargetRect(UINT) override { ++applied; }
};

class AssistantSchedulingTest : public ::testing::Test {
 protected:
  AssistantSchedulingTest() : clock_(1000) { platform::Clock::Install(&clock_); }
  ~AssistantSchedulingTest() override { platform::Clock::Install(nullptr); }
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    LPCSTR cls = AfxRegisterWndClass(0);
    ASSERT_TRUE(top_.CreateEx(0, cls, "top", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr, nullptr));
    ASSERT_TRUE(panel_.CreateChild(RECT{0, 0, 200, 200}, &top_, true));
  }
  void TearDown() override {
    panel_.DestroyWindow();
    top_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  void Tick() {
    clock_.AdvanceMilliseconds(30);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  platform::TestClock clock_;
  CRV_AssistantOptions options_;
  CWnd top_;
  CRV_AssistantBase panel_{&options_};
};

TEST_F(AssistantSchedulingTest, TimerRunsFromTheRequestUntilATickWithoutMotion) {
  TickingPart part(&options_);
  part.ticksLeft = 3;
  panel_.RegisterAnimated(&part);
  panel_.RegisterAnimated(&part);
  panel_.RequestAnimation(&part);
  RVAssistantTimerEntry entry;
  panel_.GetTimerEntry(0, &entry);
  EXPECT_NE(entry.id, 0u);
  EXPECT_EQ(entry.startTime, 1000u);
  EXPECT_TRUE(panel_.GetFlags() & RVASSISTPART_SWALLOW_TIMER);
  EXPECT_TRUE(part.GetFlags() & RVASSISTPART_ANIMATING);

  Tick();  // swallowed, but stamped
  EXPECT_EQ(part.steps, 0);
  panel_.GetTimerEntry(0, &entry);
  EXPECT_EQ(entry.lastTick, 1030u);
  Tick();
  Tick();
  EXPECT_EQ(part.steps, 2);
  EXPECT_EQ(part.applied, 2);  // geometry applied once per tick
  EXPECT_EQ(part.GetFlags() & RVASSISTPART_GEOMETRY_PENDING, 0);
  Tick();  // last step: the part ends, nothing animates any more
  EXPECT_EQ(part.steps, 3);
  EXPECT_EQ(part.GetFlags() & RVASSISTPART_ANIMATING, 0);
  EXPECT_EQ(panel_.GetFlags() & RVASSISTPART_TIMER, 0);
  panel_.GetTimerEntry(0, &entry);
  EXPECT_NE(entry.id, 0u);
  Tick();  // the next tick stops the timer
  panel_.GetTimerEntry(0, &entry);
  EXPECT_EQ(entry.id, 0u);
  EXPECT_EQ(part.steps, 3);
  panel_.UnregisterAnimated(&part);
  EXPECT_FALSE(panel_.IsRegistered(&part));
}

}  // namespace
