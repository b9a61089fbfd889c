#include "foundation/threads/CBkgActivityController.h"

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
  EXPECT_GE(log.size(), 1u);
  controller.RemoveListener(&never);
}
