// The watch over a display connection's socket, on a pipe the test writes
// to: it wakes once per arrival and looks again only when rearmed, so that
// unread data never makes it spin, and it ends at once when destroyed.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

#include "platform/display/ConnectionWatch.h"
#include "tests/support/WaitUntil.h"

namespace {

using lumira::display::ConnectionWatch;
using lumira::test::WaitUntil;
using namespace std::chrono_literals;

class ConnectionWatchTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe(ends_), 0); }
  void TearDown() override {
    watch_.reset();
    for (int end : ends_)
      if (end >= 0) close(end);
  }
  void Watch() {
    watch_ = std::make_unique<ConnectionWatch>(ends_[0], [this] { ++woken_; });
  }
  void Send() { ASSERT_EQ(write(ends_[1], "x", 1), 1); }

  int ends_[2] = {-1, -1};
  std::atomic<int> woken_{0};
  std::unique_ptr<ConnectionWatch> watch_;
};

TEST_F(ConnectionWatchTest, WakesOncePerArrivalUntilRearmed) {
  Watch();
  Send();
  ASSERT_TRUE(WaitUntil([&] { return woken_ == 1; }));
  Send();
  EXPECT_FALSE(WaitUntil([&] { return woken_ > 1; }, 300ms)) << "unread data woke it again before the rearm";
  // Still unread: the rearm finds it at once.
  watch_->Rearm();
  EXPECT_TRUE(WaitUntil([&] { return woken_ == 2; }));
  char read_[2];
  ASSERT_EQ(read(ends_[0], read_, sizeof read_), 2);
  watch_->Rearm();
  EXPECT_FALSE(WaitUntil([&] { return woken_ > 2; }, 300ms)) << "nothing arrived, yet it woke";
  Send();
  EXPECT_TRUE(WaitUntil([&] { return woken_ == 3; }));
}

TEST_F(ConnectionWatchTest, ReportsABrokenConnection) {
  Watch();
  close(ends_[1]);
  ends_[1] = -1;
  EXPECT_TRUE(WaitUntil([&] { return woken_ == 1; }));
}

TEST_F(ConnectionWatchTest, EndsWhileWaiting) {
  Watch();
  auto ended = std::async(std::launch::async, [&] { watch_.reset(); });
  EXPECT_EQ(ended.wait_for(10s), std::future_status::ready);
  EXPECT_EQ(woken_, 0);
}

}  // namespace
