/*
 * Checks how a controller passes activity levels to its listeners: it tells them in the order they
 * were added, asks again those that have not complied, and nests suspensions. The listeners write
 * their name and the level into a shared log, in which a suspension shows as level 0, and the
 * tests compare that log with the expected sequence. Listeners are registered by plain pointer and
 * removed before they go out of scope.
 */
#include "foundation/threads/CBkgActivityController.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

class Listener : public IBkgActivityControlListener {
 public:
  Listener(std::string name, std::vector<std::string>* log, int compliesOnRequest = 1)
      : name_(std::move(name)), log_(log), compliesOn_(compliesOnRequest) {}
  bool OnActivityLevel(int level, DWORD) override {
    log_->push_back(name_ + std::to_string(level));
    // Complies from the request numbered compliesOn_ onwards: with 3, the first two requests
    // return false and the third returns true. The count runs on across levels.
    return ++requests_ >= compliesOn_;
  }
  void Reset() { requests_ = 0; }

 private:
  std::string name_;
  std::vector<std::string>* log_;
  int compliesOn_;
  int requests_ = 0;
};

}  // namespace

TEST(CBkgActivityControllerTest, WithoutListenersEverythingComplies) {
  CBkgActivityController controller;
  EXPECT_TRUE(controller.Suspend(true));
  controller.Resume();
  EXPECT_EQ(controller.GetLevel(), 2);
}

TEST(CBkgActivityControllerTest, SlowListenerIsAskedAgainInTurn) {
  CBkgActivityController controller;
  std::vector<std::string> log;
  Listener a("a", &log), slow("s", &log, 3), c("c", &log);
  controller.AddListener(&a);
  controller.AddListener(&slow);
  controller.AddListener(&slow);  // duplicates are ignored
  controller.AddListener(nullptr);
  controller.AddListener(&c);
  EXPECT_TRUE(controller.Suspend(false));
  // The first round asks all three in turn. The slow listener refuses requests one and two, so it
  // alone is asked twice more. Had the duplicate been registered, the first round would hold a
  // second s0.
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "s0", "c0", "s0", "s0"}));
  controller.RemoveListener(&a);
  controller.RemoveListener(&slow);
  controller.RemoveListener(&c);
  controller.Resume();
}

TEST(CBkgActivityControllerTest, NestedSuspensionsAndLevelChanges) {
  CBkgActivityController controller;
  std::vector<std::string> log;
  Listener a("a", &log);
  controller.AddListener(&a);

  controller.SetLevel(2);
  EXPECT_TRUE(log.empty()) << "the level that is set already changes nothing";
  controller.SetLevel(1);
  EXPECT_EQ(log, std::vector<std::string>{"a1"});

  log.clear();
  EXPECT_TRUE(controller.Suspend(false));
  EXPECT_TRUE(controller.Suspend(false));
  // During a suspension the new level is only stored. The first Resume leaves one suspension open
  // and tells nothing; the second ends it and passes on the stored level as a2, not the earlier 1.
  controller.SetLevel(2);
  controller.Resume();
  EXPECT_EQ(log, std::vector<std::string>{"a0"}) << "only the last Resume tells, nobody hears the level meanwhile";
  controller.Resume();
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "a2"}));
  controller.RemoveListener(&a);
}

TEST(CBkgActivityControllerTest, ListenerThatNeverCompliesFailsAfterTheBudget) {
  CBkgActivityController controller;
  std::vector<std::string> log;
  Listener never("n", &log, 1 << 30);
  controller.AddListener(&never);
  EXPECT_FALSE(controller.NotifyListeners(1, 30, false));
  // How many requests fit into the budget depends on timing, so only a lower bound can be checked.
  EXPECT_GE(log.size(), 1u);
  controller.RemoveListener(&never);
}

// A listener may call back into the controller while it is being told.
TEST(CBkgActivityControllerTest, ListenersMayCallBackIntoTheController) {
  // heardByOther is what the listener after the caller hears. If the caller answers level 1 by
  // setting level 0, the other is told 0 at once, and the interrupted round must not tell it 1
  // afterwards, hence only b0.
  struct Case {
    const char* what;
    std::function<void(CBkgActivityController&)> action;
    std::vector<std::string> heardByOther;
    int levelAfter;
  } cases[] = {
      {"asks the level", [](CBkgActivityController& c) { EXPECT_EQ(c.GetLevel(), 1); }, {"b1"}, 1},
      {"sets another level", [](CBkgActivityController& c) { c.SetLevel(0); }, {"b0"}, 0},
      {"suspends and resumes",
       [](CBkgActivityController& c) {
         EXPECT_TRUE(c.Suspend(false));
         c.Resume();
       },
       {"b0", "b1"}, 1},
  };
  for (const auto& c : cases) {
    CBkgActivityController controller;
    std::vector<std::string> log;
    bool acted = false;
    class Caller : public IBkgActivityControlListener {
     public:
      Caller(CBkgActivityController& controller, const std::function<void(CBkgActivityController&)>& action,
             bool& acted)
          : controller_(controller), action_(action), acted_(acted) {}
      bool OnActivityLevel(int, DWORD) override {
        // The action makes the controller notify this listener again before it returns. The flag
        // is therefore set before the action runs, or the calls would recurse.
        if (!acted_) {
          acted_ = true;
          action_(controller_);
        }
        return true;
      }

     private:
      CBkgActivityController& controller_;
      const std::function<void(CBkgActivityController&)>& action_;
      bool& acted_;
    } caller(controller, c.action, acted);
    Listener other("b", &log);
    // The caller has to come first, so that it acts before the other listener has heard level 1.
    controller.AddListener(&caller);
    controller.AddListener(&other);
    controller.SetLevel(1);
    EXPECT_TRUE(acted) << c.what;
    EXPECT_EQ(log, c.heardByOther) << c.what << ": nobody is told an outdated level after a newer one";
    EXPECT_EQ(controller.GetLevel(), c.levelAfter) << c.what;
    controller.RemoveListener(&caller);
    controller.RemoveListener(&other);
  }
}
