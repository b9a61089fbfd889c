/*
 * Checks that a file watcher turns the database's file-changed event into a window message
 * carrying the watcher as lParam. The event is raised by a stored procedure on a second attachment
 * or by RVDBPostFileChanged, and it arrives while the watching thread dispatches events. The tests
 * also cover watchers without a window or message, a released watcher, and the periodic dispatch
 * on a thread that has no connection.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/base/CString.h"
#include "rvdba/dbview/IRVDBFileWatcher.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/RVDBConnection.h"
#include "tests/rvdba/dbview/ViewTestEnv.h"
#include "tests/rvdba/support/Ref.h"

namespace rvdba {
namespace {

using test::ExecuteElsewhere;
using test::FakeDatabase;
using test::MessageWindow;
using test::Ref;

// The two ids must differ: watchers on the same window are told apart by filtering on the message.
constexpr UINT kNewFiles = 1393;
constexpr UINT kWitness = 1394;

// Messages left in the thread's queue whose lParam is `watcher`.
int Pending(const IRVDBFileWatcher* watcher) {
  int count = 0;
  MSG msg;
  // The null window filter also takes messages posted to the thread itself, which is where
  // PostMessage puts them when it is given no window. Whatever is looked at is removed, so a call
  // empties the queue.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    if (msg.lParam == reinterpret_cast<LPARAM>(watcher)) ++count;
  return count;
}

TEST(FileWatcher, NewFilesFromOutsideReachTheWindowWhileEventsAreDispatched) {
  FakeDatabase database;
  MessageWindow window;
  Ref<IRVDBFileWatcher> watcher;
  ASSERT_EQ(RVDBCreateFileWatcher(window.Handle(), kNewFiles, &watcher.p), RVDB_OK);
  ASSERT_TRUE(watcher.p);
  EXPECT_EQ(watcher->Reserved(), RVDB_E_FAIL);
  Ref<IRVDBFileWatcher> noWindow;
  ASSERT_EQ(RVDBCreateFileWatcher(nullptr, kNewFiles, &noWindow.p), RVDB_OK);
  Ref<IRVDBFileWatcher> noMessage;
  ASSERT_EQ(RVDBCreateFileWatcher(window.Handle(), 0, &noMessage.p), RVDB_OK);

  ExecuteElsewhere({"EXECUTE PROCEDURE SP_POST_FILE_CHANGED"});
  ASSERT_TRUE(window.WaitFor(kNewFiles, 0));
  EXPECT_EQ(window.Received(), std::vector<WPARAM>{0});
  EXPECT_EQ(window.LastLParam(), reinterpret_cast<LPARAM>(watcher.p));
  EXPECT_EQ(Pending(noWindow.p), 0);
  EXPECT_EQ(Pending(noMessage.p), 0);

  // A released watcher hears nothing more; a second one shows the event came.
  watcher.p->Release();
  // The reference was given up by hand, so the holder must not keep the pointer.
  watcher.p = nullptr;
  Ref<IRVDBFileWatcher> witness;
  ASSERT_EQ(RVDBCreateFileWatcher(window.Handle(), kWitness, &witness.p), RVDB_OK);
  ExecuteElsewhere({"EXECUTE PROCEDURE SP_POST_FILE_CHANGED"});
  ASSERT_TRUE(window.WaitFor(kWitness, 0));
  MSG msg;
  // The wait above filtered on kWitness and would have left a kNewFiles message in the queue, so
  // finding none here means that none was posted by then.
  EXPECT_FALSE(PeekMessage(&msg, window.Handle(), kNewFiles, kNewFiles, PM_REMOVE));
}

TEST(FileWatcher, ThePostOfTheBackgroundProgramReachesTheWatchers) {
  FakeDatabase database;
  MessageWindow window;
  Ref<IRVDBFileWatcher> watcher;
  ASSERT_EQ(RVDBCreateFileWatcher(window.Handle(), kNewFiles, &watcher.p), RVDB_OK);
  CString error;
  const uint32_t posted = RVDBPostFileChanged();
  if (posted != RVDB_OK) RVDBGetLastErrorText(error);
  EXPECT_EQ(posted, RVDB_OK) << error.GetString();
  ASSERT_TRUE(window.WaitFor(kNewFiles, 0));
  EXPECT_EQ(window.LastLParam(), reinterpret_cast<LPARAM>(watcher.p));
}

// The main window's periodic dispatch: a thread that never used the database
// is not connected by it, and a watching thread gets its events through it.
TEST(FileWatcher, PeriodicDispatchServesOnlyConnectedThreads) {
  FakeDatabase database;
  int logout = -1;
  uint32_t dispatched = 1;
  // A fresh thread is needed because the test's own thread may already have a connection. Results
  // go out through the captured variables and are read after the join.
  std::thread idle([&] {
    dispatched = RVDBDispatchPendingEvents();
    logout = RVDBLogout();
  });
  idle.join();
  EXPECT_EQ(dispatched, RVDB_OK);
  // 6 is the code expected from a logout on a thread that has no connection.
  EXPECT_EQ(logout, 6) << "the dispatch opened a connection";

  MessageWindow window;
  Ref<IRVDBFileWatcher> watcher;
  ASSERT_EQ(RVDBCreateFileWatcher(window.Handle(), kNewFiles, &watcher.p), RVDB_OK);
  ExecuteElsewhere({"EXECUTE PROCEDURE SP_POST_FILE_CHANGED"});
  bool arrived = false;
  // WaitFor is not used here because it calls RVDBDispatchEvents, and this test is about the
  // pending variant; 400 rounds of 25 ms give the same ten seconds.
  for (int wait = 0; wait < 400 && !arrived; ++wait) {
    EXPECT_EQ(RVDBDispatchPendingEvents(), RVDB_OK);
    MSG msg;
    while (PeekMessage(&msg, window.Handle(), kNewFiles, kNewFiles, PM_REMOVE))
      arrived = arrived || msg.lParam == reinterpret_cast<LPARAM>(watcher.p);
    if (!arrived) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_TRUE(arrived);
}

}  // namespace
}  // namespace rvdba
