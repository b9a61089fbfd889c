// The catalogue's login runs on a thread of its own: the window hears at
// once while the catalogue is made, other callers wait for the result, a
// failed login is tried again at the next ask, and the end of the program
// stops all later logins.
#include "mediadb/handler/CCatalogueOpener.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

namespace {

using namespace std::chrono_literals;

TEST(CatalogueOpener, TheWindowHearsAtOnceWhileTheCatalogueIsMadeAndAWorkerWaitsForIt) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  CCatalogueOpener opener([released] {
    released.wait();
    return 0;
  }, [] { return true; });
  EXPECT_EQ(opener.Run(true), std::nullopt);
  auto worker = std::async(std::launch::async, [&opener] { return opener.Run(false); });
  EXPECT_EQ(worker.wait_for(50ms), std::future_status::timeout);
  release.set_value();
  EXPECT_EQ(worker.get(), 0);
}

// The photos the window read while a login failed wait for one that
// succeeds: every ask, the window's too, tries again.
TEST(CatalogueOpener, EveryAskAfterAFailedLoginTriesAgain) {
  for (const bool window : {true, false}) {
    std::atomic<int> logins{0};
    CCatalogueOpener opener([&logins] { return ++logins == 1 ? -1 : 0; }, [] { return false; });
    EXPECT_EQ(opener.Run(window), -1) << window;
    EXPECT_EQ(opener.Run(window), 0) << window;
    EXPECT_EQ(logins.load(), 2) << window;
  }
}

TEST(CatalogueOpener, NothingLogsInAfterTheEnd) {
  std::atomic<int> logins{0};
  CCatalogueOpener opener([&logins] {
    ++logins;
    return 0;
  }, [] { return false; });
  opener.End();
  EXPECT_EQ(opener.Run(false), std::nullopt);
  EXPECT_EQ(opener.Run(true), std::nullopt);
  EXPECT_EQ(logins.load(), 0);
}

}  // namespace
