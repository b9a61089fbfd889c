#include "rvdba/mapping/CDBEvent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbEvents.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "rvdba/server/RVDBConnection.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"

namespace rvdba {
namespace {

using test::FakeDatabase;

bool g_dispatching = false;

// The program's dispatch: handlers must run inside it, on this thread.
uint32_t Dispatch() {
  g_dispatching = true;
  const uint32_t result = RVDBDispatchEvents();
  g_dispatching = false;
  return result;
}

class Receiver : public CDBEvent {
 public:
  void EventHandler(const std::string& name, int count) override {
    EXPECT_EQ(name, "EVT_WATCH_DIRS_CHANGED");
    EXPECT_TRUE(g_dispatching) << "a handler ran outside RVDBDispatchEvents";
    EXPECT_EQ(std::this_thread::get_id(), thread);
    received += count;
  }
  int received = 0;
  std::thread::id thread = std::this_thread::get_id();
};

// Another attachment marks a folder as watched; its trigger posts the event.
void WatchFolderElsewhere(const std::string& folder) {
  fb::FbDatabase other(FakeDatabase::Path(), "SYSDBA", "");
  other.Connect();
  fb::FbTransaction transaction(other);
  transaction.Start();
  fb::FbStatement statement(other, transaction,
                            "UPDATE T_Directory SET C_DirectoryFlags=bin_or(C_DirectoryFlags,65536) WHERE C_Directory=?");
  statement.Set(1, folder);
  statement.Execute();
  transaction.Commit();
}

TEST(DatabaseEvents, PostedEventsReachAReceiverOnlyWhenDispatched) {
  FakeDatabase database;
  FakeDatabase::Execute(
      "EXECUTE PROCEDURE SP_GET_DIRID('\\W\\',0,'',1,'EXT4',1,'C:',null)");
  FakeDatabase::Execute(
      "EXECUTE PROCEDURE SP_GET_DIRID('\\V\\',0,'',1,'EXT4',1,'C:',null)");
  auto receiver = std::make_unique<Receiver>();
  auto gone = std::make_unique<Receiver>();
  fb::FbEvents& events = CDBAccessMap::Instance().GetDBAccessPtr()->Events();
  receiver->Register("EVT_WATCH_DIRS_CHANGED", events);
  gone->Register("EVT_WATCH_DIRS_CHANGED", events);
  EXPECT_TRUE(receiver->IsRegistered());
  // A receiver destroyed before the event is no longer called (its
  // handler would fail the test through a dangling object).
  gone.reset();
  WatchFolderElsewhere("\\W\\");
  for (int wait = 0; wait < 200 && receiver->received == 0; ++wait) {
    ASSERT_EQ(Dispatch(), RVDB_OK);
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_EQ(receiver->received, 1);
  receiver.reset();
  EXPECT_EQ(Dispatch(), RVDB_OK);
}

TEST(DatabaseEvents, AnUnregisteredReceiverTouchesNoConnection) {
  FakeDatabase database;
  int logout = -1;
  std::thread([&] {
    { Receiver receiver; }
    logout = RVDBLogout();
  }).join();
  EXPECT_EQ(logout, 6) << "the thread never got a connection";
}

// The program's end: the main thread's connection goes first, its windows'
// receivers after it. Their registrations went with the connection; a
// receiver that attached again to drop them opened the catalogue after it
// was closed, in the last moments of the process.
TEST(DatabaseEvents, AReceiverOutlivingItsConnectionDoesNotAttachAgain) {
  FakeDatabase database;
  bool attachedAfter = true;
  std::thread([&] {
    auto receiver = std::make_unique<Receiver>();
    receiver->Register("EVT_WATCH_DIRS_CHANGED", CDBAccessMap::Instance().GetDBAccessPtr()->Events());
    ASSERT_EQ(RVDBLogout(), 0);
    receiver.reset();
    CDBAccessMap::Instance().GetOrCreateAccess(&attachedAfter);
    RVDBLogout();
  }).join();
  EXPECT_FALSE(attachedAfter);
}

}  // namespace
}  // namespace rvdba
