// The end of a program that used the embedded engine: the engine's own
// threads must be gone before the exit handlers run, else the client
// library's late shutdown races them (a fault in a Firebird thread, or a
// hang, after a run that had quit cleanly).
#include <dirent.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbEvents.h"
#include "rvdba/client/FbException.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "rvdba/server/RVDBConnection.h"
#include "tests/rvdba/server/ConnectionTestEnv.h"

namespace rvdba {
namespace {

int ThreadCount() {
  int count = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* entry = readdir(tasks))
      if (entry->d_name[0] != '.') ++count;
    closedir(tasks);
  }
  return count;
}

// Exit codes of the child, each naming what went wrong.
enum : int { kEnded = 0, kNoWork = 2, kEngineThreadsLeft = 3, kUsableAfterTheEnd = 4, kStoppedUnderAThread = 5 };

// Catalogue work as the program does it: several threads write through
// their own connections and post events, which the main thread's
// connection waits for; then the writers end, as the program's workers do
// before it quits.
int RunAndEnd() {
  const int before = ThreadCount();
  test::ConnectionTestEnv env(true);
  CDBAccessMap& map = CDBAccessMap::Instance();
  std::atomic<int> heard{0};
  map.GetDBAccessPtr()->Events().Add("EndOfProcess_Event", [&](const std::string&, int count) { heard += count; });
  std::atomic<bool> stop{false};
  std::atomic<int> written{0};
  std::atomic<int> running{4};
  std::vector<std::thread> writers;
  for (int i = 0; i < 4; ++i)
    writers.emplace_back([&] {
      try {
        fb::FbDatabase& database = map.GetDBAccessPtr()->GetDatabase();
        while (!stop) {
          test::ExecuteCommitted(database,
                                 "EXECUTE BLOCK AS DECLARE i INT = 0; BEGIN WHILE (i < 50) DO BEGIN i = i + 1; "
                                 "POST_EVENT 'EndOfProcess_Event'; END END");
          ++written;
        }
      } catch (const fb::FbException&) {
      }
      map.Logout();
      --running;
    });
  while (written < 40 && running > 0) std::this_thread::yield();
  stop = true;
  for (std::thread& writer : writers) writer.join();
  map.DispatchEvents();
  if (written < 40) return kNoWork;
  RVDBEndOfProcess();
  // The client library keeps one idle thread of its own, which waits for
  // its signal handlers; the engine's threads must all be gone.
  if (ThreadCount() > before + 1) return kEngineThreadsLeft;
  try {
    map.GetDBAccessPtr();
    return kUsableAfterTheEnd;
  } catch (const fb::FbException&) {
  }
  return kEnded;
}

TEST(EndOfProcess, TheEngineStopsBeforeTheExitHandlersAndIsNotOpenedAgain) {
  if (test::ConnectionTestEnv::ServerMode()) GTEST_SKIP() << "a server's engine runs in its own process";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit handlers of the client library run in the child's exit: a
  // fault or a hang there fails the test as well.
  EXPECT_EXIT(std::exit(RunAndEnd()), testing::ExitedWithCode(kEnded), "");
}

// A thread that ends on its own, and still lets go of its connection when
// the end begins: the engine stops only once it has, rather than under it.
int EndWhileAThreadLetsGo() {
  test::ConnectionTestEnv env(true);
  CDBAccessMap& map = CDBAccessMap::Instance();
  std::atomic<bool> tried{false};
  std::atomic<bool> attached{false};
  std::atomic<bool> released{false};
  std::thread ending([&] {
    try {
      map.GetDBAccessPtr();
      attached = true;
    } catch (const fb::FbException&) {
    }
    tried = true;
    while (attached && !map.HasEnded()) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    map.Logout();
    released = true;
  });
  while (!tried) std::this_thread::yield();
  if (!attached) {
    ending.join();
    return kNoWork;
  }
  RVDBEndOfProcess();
  const bool waited = released;
  ending.join();
  return waited ? kEnded : kStoppedUnderAThread;
}

TEST(EndOfProcess, TheEngineStopsOnceAnEndingThreadHasLetGoOfItsConnection) {
  if (test::ConnectionTestEnv::ServerMode()) GTEST_SKIP() << "a server's engine runs in its own process";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(EndWhileAThreadLetsGo()), testing::ExitedWithCode(kEnded), "");
}

}  // namespace
}  // namespace rvdba
