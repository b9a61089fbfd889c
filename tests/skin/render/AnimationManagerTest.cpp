#include "skin/render/AnimationManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using rvlibs::animation::AnimationManager;
using rvlibs::animation::ECyclingBehavior;
using rvlibs::animation::IAnimation;
using rvlibs::timing::TimerTick;

// An animation that writes each tick into a shared log and may act during
// its tick the way an animation listener would.
class Probe : public IAnimation {
 public:
  Probe(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
  ~Probe() override { m_log.push_back("~" + m_name); }
  void Tick(const TimerTick*) override {
    m_log.push_back(m_name);
    if (onTick) onTick();
  }
  void Start() override { m_log.push_back("start " + m_name); }
  void Stop() override {}
  bool IsFinished() const override { return finished; }
  std::string GetName() const override { return m_name; }
  void SetCyclingBehavior(ECyclingBehavior behavior) override { cycling = behavior; }

  std::function<void()> onTick;
  bool finished = false;
  ECyclingBehavior cycling = rvlibs::animation::Repeat;

 private:
  std::string m_name;
  std::vector<std::string>& m_log;
};

class AnimationManagerTest : public ::testing::Test {
 protected:
  // The probe stays reachable through the returned raw pointer while the manager holds it.
  Probe* Add(const std::string& name, bool replace = false) {
    auto* probe = new Probe(name, log);
    manager.Add(SmartPointer<IAnimation>::Owning(probe), replace);
    return probe;
  }
  std::vector<std::string> TickLog() {
    log.clear();
    TimerTick tick{30, 0, 30};
    manager.Tick(&tick);
    return log;
  }

  std::vector<std::string> log;  // declared first: the probes write into it when the manager goes
  AnimationManager manager;
};

using Log = std::vector<std::string>;

TEST_F(AnimationManagerTest, AddStartsAtOnceAndTicksFromTheNextTick) {
  Probe* a = Add("a");
  EXPECT_EQ(log, Log{"start a"});
  EXPECT_FALSE(manager.Contains(SmartPointer<IAnimation>(a))) << "pending is not searched by object";
  EXPECT_TRUE(manager.Contains("a")) << "but by name";
  a->onTick = [this] { Add("b"); };
  EXPECT_EQ(TickLog(), (Log{"a", "start b"})) << "added during the tick: not ticked in it";
  a->onTick = nullptr;
  EXPECT_EQ(TickLog(), (Log{"a", "b"}));
}

TEST_F(AnimationManagerTest, ReplacingRemovesTheEarlierOfTheSameNameOnly) {
  Add("fade");
  Add("fade");  // not replacing: both stay
  TickLog();
  EXPECT_EQ(TickLog(), (Log{"fade", "fade"}));
  Add("fade", true);
  EXPECT_EQ(log.back(), "start fade");
  EXPECT_EQ(TickLog(), (Log{"fade", "fade"})) << "one of the two old ones went, the new one joined";
  EXPECT_FALSE(manager.Remove("other"));
}

TEST_F(AnimationManagerTest, FinishedAnimationsAreReleasedAtTheNextTick) {
  Probe* a = Add("a");
  Add("b");
  TickLog();
  a->finished = true;
  EXPECT_EQ(TickLog(), (Log{"~a", "b"})) << "the manager held the last reference";
}

TEST_F(AnimationManagerTest, ListenerChangesDuringATickAreSafe) {
  Add("a");
  Probe* b = Add("b");
  Add("c");
  Add("d");
  TickLog();
  // While b is ticked: remove c, which is still ahead in the walk, and
  // replace b itself by a new animation of its name. Released entries are
  // freed only after the walk (AddressSanitizer checks that none is touched).
  b->onTick = [this] {
    EXPECT_TRUE(manager.Remove("c"));
    Add("b", true);
    EXPECT_FALSE(manager.Contains("c"));
  };
  EXPECT_EQ(TickLog(), (Log{"a", "b", "start b", "d", "~b", "~c"}));
  EXPECT_EQ(TickLog(), (Log{"a", "d", "b"})) << "the new b joined at the end";
}

TEST_F(AnimationManagerTest, RemoveAllFromATickEndsTheWalk) {
  Probe* a = Add("a");
  Add("b");
  TickLog();
  a->onTick = [this] {
    manager.RemoveAll();
    Add("late");
  };
  EXPECT_EQ(TickLog(), (Log{"a", "start late", "~a", "~b"})) << "b is not ticked once removed";
  EXPECT_EQ(TickLog(), Log{"late"}) << "what was added after the removal stays";
}

TEST_F(AnimationManagerTest, RemoveByObjectAndStopCyclingFindTheirEntry) {
  auto* a = new Probe("a", log);
  SmartPointer<IAnimation> keep = SmartPointer<IAnimation>::Owning(a);
  manager.Add(keep, false);
  EXPECT_FALSE(manager.Remove(keep)) << "still pending";
  EXPECT_TRUE(manager.StopCycling("a")) << "pending entries are found by name";
  EXPECT_EQ(a->cycling, rvlibs::animation::Once);
  EXPECT_FALSE(manager.StopCycling("zz"));
  TickLog();
  EXPECT_TRUE(manager.Contains(keep));
  log.clear();
  EXPECT_TRUE(manager.Remove(keep));
  EXPECT_FALSE(manager.Contains("a"));
  EXPECT_TRUE(log.empty()) << "the caller still holds it";
  keep.Release();
  EXPECT_EQ(log, Log{"~a"});
}

}  // namespace
