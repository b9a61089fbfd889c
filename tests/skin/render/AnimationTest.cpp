/*
 * Runs animations of a short property on a test clock and checks the value after each tick against
 * fixed numbers. The fixture's Start configures an animation through a short-lived handle,
 * registers the shared listener and returns the underlying animation; Run then ticks the
 * singleton's timer and samples the target. Most expectations follow from the 30 ms tick: a run
 * takes steps until its duration is reached, and one further tick ends it with the exact end
 * value. The listener's counts add up over the animations of a test, so table loops reset them for
 * each case.
 */
#include "skin/render/Animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/skin/render/AnimationTicks.h"

namespace {

using rvlibs::animation::Animation;
using rvlibs::animation::AnimationBaseEventSender;
using rvlibs::animation::AnimationEvent;
using rvlibs::animation::ECyclingBehavior;
using rvlibs::animation::IAnimationBaseEventListener;

// An object with one short property, standing for a window's opacity.
class Target {
 public:
  // The body runs after the member initialisers, so Value has already been given the address of
  // self by the time self is pointed at this object.
  explicit Target(short start = 0) : value(start) { self = this; }
  ~Target() { self = nullptr; }
  short Get() const {
    ++reads;
    return value;
  }
  // Keeps a record of each write, so a test can tell "never written" from "written with the value
  // it already had".
  void Set(short v) {
    value = v;
    writes.push_back(v);
  }

  short value;
  mutable int reads = 0;
  std::vector<short> writes;
  // Value is bound to the address of this pointer rather than to the object, so it has to be
  // declared before Value and is cleared in the destructor.
  Target* self = nullptr;
  conceptual::Property<Target, short, 3> Value{&self, &Target::Get, &Target::Set};
};

struct Events : IAnimationBaseEventListener {
  int steps = 0;
  int finished = 0;
  // The position carried by each step event, in milliseconds: the time before the step, counted
  // from the start with any delay included. The first step without a delay therefore reports 0,
  // although the value has already moved.
  std::vector<unsigned int> positions;
  void OnAnimationStep(AnimationBaseEventSender*, const AnimationEvent* event) override {
    ++steps;
    positions.push_back(event->position);
  }
  void OnAnimationFinished(AnimationBaseEventSender*, const AnimationEvent* event) override {
    ++finished;
    EXPECT_EQ(event->text, "<empty>");
  }
};

using ShortAnimation = Animation<short, Target>;

class AnimationTest : public ::testing::Test {
 protected:
  // Starts an animation of `target` through the singleton and keeps the animation.
  SmartPointer<ShortAnimation::Base> Start(Target& target, short to, unsigned int duration,
                                           void (*configure)(ShortAnimation&) = nullptr) {
    // The handle dies when this function returns. The animation lives on through the base pointer
    // handed back, which lets a test question it even after the manager has dropped it.
    ShortAnimation handle(&target.Value);
    handle.To.Set(to);
    handle.Duration.Set(duration);
    // Called after To and Duration and before Start, so a test can add From or Delay or override
    // the two. It is a plain function pointer, so a lambda passed here cannot capture.
    if (configure) configure(handle);
    handle.GetBase()->AddListener(&events);
    handle.Start(false);
    return handle.GetBase();
  }
  // The target's value after each of `count` ticks.
  std::vector<short> Run(Target& target, int count) {
    // Reads the field directly instead of through Get, so sampling does not disturb the target's
    // read count.
    std::vector<short> values;
    for (int i = 0; i < count; ++i) {
      ticks.Tick();
      values.push_back(target.value);
    }
    return values;
  }

  skin_test::AnimationTicks ticks;
  Events events;
};

// Expected values from the easing curve evaluated independently in Python
// (double precision, pi as the nearest float of 3.1415927, truncation toward
// zero, 30 ms ticks); the last value is the end tick's exact `to`.
TEST_F(AnimationTest, CurveFollowsTheSineEasingAndEndsExactlyOnce) {
  struct Case {
    const char* what;
    short from, to;
    std::vector<short> expected;
  } cases[] = {
      {"rising", 0, 100, {5, 20, 42, 65, 85, 97, 99, 100, 100}},
      {"falling moves down by the same curve", 100, 0, {95, 80, 58, 35, 15, 3, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    Target target(c.from);
    // Assigning in place empties the counts and keeps the object's address, which is the one Start
    // registers as listener.
    events = Events{};
    auto animation = Start(target, c.to, 200);
    // From 0 to 100 over 200 ms, the first tick is at 30 ms: 100 × (1 − cos(π × 30/200)) / 2 =
    // 5.4, cut to 5. The seventh step is at 210 ms, past the duration, and gives 99; the eighth
    // tick sets 100 and the ninth changes nothing. Falling subtracts the truncated distance, so it
    // starts with 100 − 5 = 95.
    EXPECT_EQ(Run(target, 9), c.expected) << c.what;
    EXPECT_EQ(events.finished, 1) << c.what;
    EXPECT_EQ(events.steps, 7) << c.what;
    EXPECT_EQ(events.positions, (std::vector<unsigned int>{0, 30, 60, 90, 120, 150, 180})) << c.what;
    EXPECT_TRUE(animation->IsFinished()) << c.what;
    // The ninth tick matters here: a finished animation stays with the manager until the tick
    // after its end.
    EXPECT_FALSE(ticks.Manager().Contains(SmartPointer<rvlibs::animation::IAnimation>(animation))) << c.what;
  }
}

TEST_F(AnimationTest, StartTakesTheTargetsValueUnlessFromIsSet) {
  Target implicit(40);
  Start(implicit, 100, 0);
  EXPECT_TRUE(implicit.writes.empty()) << "without From nothing is written at Start";
  Target explicitFrom(40);
  Start(explicitFrom, 100, 0, [](ShortAnimation& a) { a.From.Set(10); });
  // An explicit From of 10 is written at once by Start, before a tick has passed, replacing the
  // target's own 40.
  EXPECT_EQ(explicitFrom.writes, std::vector<short>{10});
  ticks.Tick();
  EXPECT_EQ(implicit.value, 100) << "a duration of 0 ends at the first tick with the end value";
  EXPECT_EQ(explicitFrom.value, 100);
  EXPECT_EQ(events.steps, 0);
  // Both animations report to the same listener, hence two ends and, with a duration of 0, no
  // step.
  EXPECT_EQ(events.finished, 2);
}

TEST_F(AnimationTest, DelayHoldsTheValueForItsTicks) {
  Target target(7);
  Start(target, 100, 200, [](ShortAnimation& a) { a.Delay.Set(90); });
  // Three ticks of 30 ms use up the delay of 90 ms. The fourth is 30 ms into the curve: 93 × 0.054
  // = 5.07, cut to 5, and 7 + 5 = 12.
  const std::vector<short> values = Run(target, 4);
  EXPECT_EQ(values, (std::vector<short>{7, 7, 7, 12})) << "the fourth tick takes the first step (5 of 93)";
  EXPECT_EQ(events.positions, std::vector<unsigned int>{90});
}

TEST_F(AnimationTest, CyclingBehaviourDecidesWhatHappensAtTheEndOfARun) {
  // Each run of 60 ms from 10 to 50 takes two steps and an end tick.
  struct Case {
    const char* what;
    ECyclingBehavior behaviour;
    unsigned int cycles;
    // Three ticks for each run. A cycle counts as two runs, so one Reverse cycle takes 2 × 3 = 6
    // ticks and two Repeat cycles take 4 × 3 = 12.
    int ticksToFinish;
    short afterFirstRun;
    short finalValue;
  } cases[] = {
      {"reverse, one cycle: out and back", rvlibs::animation::Reverse, 1, 6, 50, 10},
      {"repeat, two cycles: four runs, each back to from", rvlibs::animation::Repeat, 2, 12, 10, 10},
      {"once ignores cycles", rvlibs::animation::Once, 5, 3, 50, 50},
  };
  for (const Case& c : cases) {
    Target target(10);
    events = Events{};
    auto animation = Start(target, 50, 60);
    // Set after Start, but before the first tick, so the first run's end already sees both
    // settings.
    animation->CyclingBehavior.Set(c.behaviour);
    animation->Cycles.Set(c.cycles);
    // Stops one tick short, so that the finish event can be pinned to exactly the last tick.
    std::vector<short> values = Run(target, c.ticksToFinish - 1);
    EXPECT_EQ(events.finished, 0) << c.what << ": not before its last end";
    ticks.Tick();
    // For Once, Run has delivered just two values, and this third one is what values[2] below
    // reads.
    values.push_back(target.value);
    EXPECT_EQ(values[2], c.afterFirstRun) << c.what;
    EXPECT_EQ(events.finished, 1) << c.what;
    EXPECT_EQ(target.value, c.finalValue) << c.what;
    EXPECT_TRUE(animation->IsFinished()) << c.what;
  }
  Target target;
  auto animation = Start(target, 1, 10);
  animation->Cycles.Set(3);
  EXPECT_EQ(animation->Cycles.Get(), 6u) << "cycles are kept as run ends";
}

TEST_F(AnimationTest, ReverseSwingsUntilToldToStopAndEndsWhereItBegan) {
  Target target(0);
  auto animation = Start(target, 90, 60);
  animation->CyclingBehavior.Set(rvlibs::animation::Reverse);
  // Four runs of three ticks, out and back twice, so the target is at 0 again when the next leg
  // begins.
  Run(target, 3 * 4);
  EXPECT_FALSE(animation->IsFinished()) << "without Cycles it swings on";
  ticks.Tick();  // the first step of an outward leg
  ASSERT_GT(target.value, 0);
  // The animation is found by its name. The call does not finish it on the spot; it still needs
  // ticks to travel back to 0.
  EXPECT_TRUE(ticks.Manager().StopCycling(animation->Name.Get()));
  Run(target, 3);
  EXPECT_TRUE(animation->IsFinished());
  EXPECT_EQ(target.value, 0) << "turned back at once and finished at the first start value";
}

TEST_F(AnimationTest, DestroyedTargetIsNotTouchedAgainAndTheManagerDropsIt) {
  auto target = std::make_unique<Target>(0);
  auto animation = Start(*target, 100, 200);
  ticks.Tick(2);
  target.reset();  // AddressSanitizer reports any later read or write
  EXPECT_TRUE(animation->IsFinished());
  ticks.Tick(3);
  // The local pointer keeps the animation alive, so this checks the manager's list and not merely
  // that the object has gone.
  EXPECT_FALSE(ticks.Manager().Contains(SmartPointer<rvlibs::animation::IAnimation>(animation)));
  EXPECT_EQ(events.finished, 0) << "no event when the target goes";
  EXPECT_EQ(events.steps, 2);
}

TEST_F(AnimationTest, StartWithoutHelperAddsNothing) {
  Target target(3);
  ShortAnimation handle(&target.Value);
  handle.To.Set(50);
  handle.Duration.Set(60);
  // With no helper to run it, the start has no effect: three ticks would have been enough to
  // finish a 60 ms animation, yet the target keeps its 3.
  handle.StartWith(nullptr, false);
  ticks.Tick(3);
  EXPECT_EQ(target.value, 3);
  EXPECT_EQ(handle.Cycles.Get(), 1u);
  EXPECT_EQ(handle.CyclingBehavior.Get(), rvlibs::animation::Once);
}


// An idle program must not wake for the animations: the timer rests once the
// last one has ended and wakes, measuring afresh, with the next.
TEST_F(AnimationTest, TheTimerRestsWhileNothingAnimatesAndWakesWithTheNext) {
  const auto timer = ticks.Helper()->GetTimer();
  Target target(0);
  auto animation = Start(target, 100, 60);
  Run(target, 3);
  ASSERT_TRUE(animation->IsFinished());
  EXPECT_TRUE(timer->IsRunning()) << "the next tick drops the finished animation";
  ticks.Tick();
  EXPECT_FALSE(timer->IsRunning()) << "nothing left to animate";
  const int steps = events.steps;
  // Lets 150 ms pass on the clock with the timer at rest. Counted into the next animation, that
  // time would exceed its 60 ms and end it on its first tick.
  ticks.Tick(5);
  EXPECT_EQ(events.steps, steps) << "no tick while resting";

  Target next(10);
  Start(next, 40, 60);
  EXPECT_TRUE(timer->IsRunning()) << "woken by the new animation";
  const std::vector<short> values = Run(next, 4);
  // Halfway through 60 ms the curve is at one half, so a fresh measurement gives a value strictly
  // between 10 and 40. The third tick ends the run and the fourth puts the timer to rest again.
  EXPECT_GT(values[0], 10) << "the first tick measured from the wake, not from the rest";
  EXPECT_LT(values[0], 40);
  EXPECT_EQ(values[2], 40);
  EXPECT_FALSE(timer->IsRunning());
}

}  // namespace
