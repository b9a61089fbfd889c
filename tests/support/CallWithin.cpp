/*
 * The call runs as a packaged task, so an exception it throws is held in the future and rethrown
 * to the caller by get().
 */
#include "tests/support/CallWithin.h"

#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

#include <gtest/gtest.h>

namespace lumira::test {

void CallWithin(const std::function<void()>& call, const std::string& what, std::chrono::milliseconds limit) {
  std::packaged_task<void()> task(call);
  std::future<void> done = task.get_future();
  std::thread worker(std::move(task));
  if (done.wait_for(limit) == std::future_status::ready) {
    worker.join();
    done.get();
    return;
  }
  ADD_FAILURE() << what << " did not end within " << limit.count() << " ms";
  std::fflush(stdout);
  std::fflush(stderr);
  // Skips destructors: destroying the still joinable worker would call std::terminate.
  std::_Exit(1);
}

}  // namespace lumira::test
