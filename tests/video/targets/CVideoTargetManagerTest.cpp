// The registry of the output windows: who renders, who gets a copy, the
// primary window, and registrations that never give up while the
// rendering thread holds the registry.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/CVideoEngine.h"
#include "video/targets/CVideoTarget.h"
#include "video/targets/CVideoTargetManager.h"

namespace {

// A target that writes down what the registry asked of it.
class Target : public IVideoTarget {
 public:
  // The log is held by reference and shared between targets, so one list shows the order of calls
  // across all of them. It must outlive the target.
  Target(const char* name, std::vector<std::string>& log, bool active, int priority, HWND window = nullptr)
      : name_(name), log_(log), active_(active), priority_(priority), window_(window) {}
  BOOL IsActive() override { return active_; }
  BOOL RenderFrame(CVideoEngine*) override {
    // Written before the result is known, so a render that fails still leaves its line in the log.
    log_.push_back(name_ + " renders");
    return renders_;
  }
  void PassFrameTo(IVideoTarget* target) override {
    // The cast holds because these tests register only Target objects in the registries that
    // render.
    log_.push_back(name_ + " passes to " + static_cast<Target*>(target)->name_);
  }
  void ShowBitmap(const BITMAPINFOHEADER*) override {}
  int GetPriority() override { return priority_; }
  HWND GetWindow() override { return window_; }
  void Repaint() override { log_.push_back(name_ + " repaints"); }

  std::string name_;
  std::vector<std::string>& log_;
  bool active_;
  int priority_;
  HWND window_;
  bool renders_ = true;
};

// Stand for windows by number only; the tests compare these handles and open no window.
HWND Window(int n) { return reinterpret_cast<HWND>(static_cast<intptr_t>(n)); }

class TargetRegistry : public testing::Test {
 protected:
  CVideoEngine engine_;
  // A registry of the test's own, apart from the shared one that GetInstance returns, so targets
  // of other tests can't appear in it.
  CVideoTargetManager registry_;
  std::vector<std::string> log_;
};

TEST_F(TargetRegistry, AnEmptyRegistryRendersNothingAndHasNoPrimaryWindow) {
  EXPECT_FALSE(registry_.AnyTargetActive());
  registry_.RenderToTargets(engine_);
  EXPECT_EQ(registry_.GetPrimaryWindow(), nullptr);
  EXPECT_TRUE(log_.empty());
}

TEST_F(TargetRegistry, WhoRendersAndWhoGetsTheFrame) {
  // The third row gives the higher priority to the target registered first, which shows that being
  // later decides only between equals. In the last row the inactive target has 30 against 0, so
  // activity is judged before priority.
  const struct {
    const char* what;
    int firstPriority, secondPriority;
    bool secondActive;
    bool firstRenders;
    std::vector<std::string> expected;
  } cases[] = {
      {"only the default priority: nothing renders", -1, -1, true, true, {}},
      {"equal priorities: the later renders", 0, 0, true, true, {"second renders", "second passes to first"}},
      {"the higher priority renders", 30, 0, true, true, {"first renders", "first passes to second"}},
      {"a failed render passes no copies", 30, 0, true, false, {"first renders"}},
      {"an inactive target gets nothing", 0, 30, false, true, {"first renders"}},
  };
  for (const auto& c : cases) {
    // Registry and log are new for each row, because the targets of the row before no longer
    // exist.
    CVideoTargetManager registry;
    std::vector<std::string> log;
    Target first("first", log, true, c.firstPriority), second("second", log, c.secondActive, c.secondPriority);
    first.renders_ = c.firstRenders;
    registry.Register(&first);
    registry.Register(&second);
    // Holds for the row with priority -1 as well: a target can be active and still never be chosen
    // to render.
    EXPECT_TRUE(registry.AnyTargetActive()) << c.what;
    registry.RenderToTargets(engine_);
    EXPECT_EQ(log, c.expected) << c.what;
  }
}

TEST_F(TargetRegistry, RepaintReachesInactiveTargetsToo) {
  Target shown("shown", log_, true, 0), hidden("hidden", log_, false, 0);
  registry_.Register(&shown);
  registry_.Register(&hidden);
  registry_.RepaintAll();
  EXPECT_EQ(log_, (std::vector<std::string>{"shown repaints", "hidden repaints"}));
}

TEST_F(TargetRegistry, ThePrimaryWindowIsTheBestActiveTargetWithAWindow) {
  // Two targets rank above the expected one but drop out: windowless has 50 without a window, and
  // inactive has 40 without being active. That leaves 30 with window 2, and once it is removed, 0
  // with window 1.
  Target low("low", log_, true, 0, Window(1)), windowless("windowless", log_, true, 50),
      inactive("inactive", log_, false, 40, Window(3)), high("high", log_, true, 30, Window(2));
  for (Target* target : {&low, &windowless, &inactive, &high}) registry_.Register(target);
  EXPECT_EQ(registry_.GetPrimaryWindow(), Window(2));
  registry_.Unregister(&high);
  EXPECT_EQ(registry_.GetPrimaryWindow(), Window(1));
  // Only the first occurrence goes; an unknown pointer changes nothing.
  registry_.Unregister(&high);
  EXPECT_EQ(registry_.GetCount(), 3u);
}

TEST_F(TargetRegistry, ATargetBelongsToTheRegistryForItsLifetime) {
  CVideoTargetManager* registry = CVideoTargetManager::GetInstance();
  // The shared registry may already hold targets, so the counts are compared with this value and
  // not with zero.
  const size_t before = registry->GetCount();
  {
    // The constructor registers the target and the destructor removes it, with no call by the
    // owner.
    CVideoTarget target;
    EXPECT_EQ(registry->GetCount(), before + 1);
  }
  EXPECT_EQ(registry->GetCount(), before);
}

// A target whose frame takes long: the rendering thread holds the registry.
class SlowTarget : public Target {
 public:
  using Target::Target;
  BOOL RenderFrame(CVideoEngine*) override {
    // Signals before the sleep, so the test goes on while the frame is still being rendered. A
    // promise can be set only once, so each SlowTarget may render just one frame.
    entered.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    return FALSE;
  }
  std::promise<void> entered;
};

TEST_F(TargetRegistry, RemovalWaitsForABusyRegistryWhileQueriesSkipTheirTurn) {
  // The time-out of 50 ms is far below the 400 ms of the slow frame, so a caller that respects it
  // gives up long before the registry is free.
  registry_.SetLockTimeout(50);
  SlowTarget slow("slow", log_, true, 0);
  Target dying("dying", log_, false, 0);
  registry_.Register(&slow);
  registry_.Register(&dying);
  std::future<void> entered = slow.entered.get_future();
  std::thread renderer([&] { registry_.RenderToTargets(engine_); });
  // From here on the renderer is inside RenderFrame and holds the registry; without this wait the
  // query could come first and succeed.
  entered.wait();
  // The slow target is active, so a query that got its turn would answer TRUE. FALSE means that it
  // gave up.
  EXPECT_FALSE(registry_.AnyTargetActive()) << "a query waited past its time-out";
  // Removal outlasts the time-out: a target left behind would be rendered
  // into after it is gone.
  registry_.Unregister(&dying);
  // Joined before the targets go out of scope, since the thread still uses the slow one.
  renderer.join();
  EXPECT_EQ(registry_.GetCount(), 1u);
}

}  // namespace
