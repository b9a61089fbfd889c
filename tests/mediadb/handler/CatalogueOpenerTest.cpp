// The catalogue's login runs on a thread of its own: the window hears at
// once while the catalogue is made, other callers wait for the result, a
// failed login is not started again by every paint of the window, and the
// end of the program stops all later logins.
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

TEST(CatalogueOpener, AFailedLoginIsTriedAgainByTheWindowOnlyAfterItsPause) {
  struct Case {
    const char* what;
    bool window;
    std::chrono::milliseconds pause;
    int logins;
  };
  const Case cases[] = {
      {"the window within its pause", true, 10s, 1},
      {"the window after its pause", true, 0ms, 2},
      {"a worker", false, 10s, 2},
  };
  for (const Case& c : cases) {
    std::atomic<int> logins{0};
    CCatalogueOpener opener([&logins] {
      ++logins;
      return -1;
    }, [] { return false; }, c.pause);
    EXPECT_EQ(opener.Run(c.window), -1) << c.what;
    opener.Run(c.window);
    EXPECT_EQ(logins.load(), c.logins) << c.what;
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
