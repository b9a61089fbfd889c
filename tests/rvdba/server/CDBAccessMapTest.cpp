/*
 * Runs CDBAccessMap against real Firebird databases set up by ConnectionTestEnv. GetDBAccessPtr
 * attaches the calling thread on demand and Logout gives up that thread's entry, so the tests use
 * extra threads and extra map objects to play the program's threads and processes. What a map did
 * is then read back through Scalar from the system tables, from the registry, or from the trace
 * file. Where a test needs an attachment that no map knows of, it takes one from AttachAside.
 */
#include "rvdba/server/CDBAccessMap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBInitLock.h"
#include "rvdba/server/RVDBRegistry.h"
#include "tests/rvdba/server/ConnectionTestEnv.h"

namespace rvdba {
namespace {

namespace fs = std::filesystem;
using test::ConnectionTestEnv;

// Returns -1 when the query yields no row, so an empty result cannot pass for a count of 0. Each
// call starts a transaction of its own and therefore sees what others have committed up to then.
int64_t Scalar(fb::FbDatabase& database, const std::string& sql) {
  fb::FbTransaction transaction(database, fb::TAM::amRead);
  transaction.Start();
  fb::FbStatement statement(database, transaction, sql);
  statement.Execute();
  int64_t value = -1;
  if (statement.Fetch()) statement.Get(1, value);
  return value;
}

std::unique_ptr<fb::FbDatabase> AttachAside(const ConnectionTestEnv& env) {
  auto database = std::make_unique<fb::FbDatabase>(env.ConnectionString(), env.User(), env.Password());
  database->Connect();
  return database;
}

// A file that cannot be opened gives an empty string and no error, so a trace level that writes no
// file simply reads as a trace without any of the searched texts.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CDBAccessMap, FirstStartOnAnEmptyDataFolderCreatesTheDatabaseWithTheWholeSchema) {
  ConnectionTestEnv env(false);
  std::string expected = env.DatabasePath();
  if (!ConnectionTestEnv::ServerMode()) {
    // No location stored: the shared folder under the common data folder.
    RegDeleteValueDB("DBLocation", HKEY_LOCAL_MACHINE);
    expected = platform::SpecialLinuxFolder(CSIDL_COMMON_APPDATA) + "/Tavik/Common/Database/tavik.fdb";
    // A file left by an earlier run would be attached to instead of created, and the test would
    // prove nothing about creation.
    fs::remove(expected);
  }
  {
    // The map lives in this inner block so that it is gone before the database file is removed at
    // the end of the test.
    CDBAccessMap map;
    CDBAccess* access = nullptr;
    try {
      access = map.GetDBAccessPtr();
    } catch (const fb::FbException& error) {
      // FAIL also leaves the test, so access is set wherever the code below uses it.
      FAIL() << error.what();
    }
    ASSERT_TRUE(access->IsAttached());
    EXPECT_TRUE(fs::exists(expected));
    EXPECT_TRUE(map.IsInitialised());
    if (!ConnectionTestEnv::ServerMode()) {
      std::string location;
      ASSERT_TRUE(RegQueryStringDB("DBLocation", location, HKEY_LOCAL_MACHINE));
      // The stored location is the folder alone, in drive notation and with a trailing backslash;
      // the file name tavik.fdb is not part of it.
      EXPECT_EQ(location, platform::ToDrivePath(fs::path(expected).parent_path().string()) + "\\");
    }
    // Objects made by the schema have RDB$SYSTEM_FLAG = 0. Views are relations too and differ by a
    // filled RDB$VIEW_BLR, hence 21 tables and 1 view in separate rows. A schema change that adds
    // or drops an object must change its count here.
    const struct {
      const char* sql;
      int64_t count;
    } cases[] = {
        {"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL", 21},
        {"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NOT NULL", 1},
        {"SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$SYSTEM_FLAG = 0", 29},
        {"SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0", 20},
        {"SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0", 16},
        {"SELECT COUNT(*) FROM RDB$COLLATIONS WHERE RDB$COLLATION_NAME STARTING 'RV_'", 15},
        {"SELECT MON$PAGE_SIZE FROM MON$DATABASE", 8192},
    };
    for (const auto& c : cases) EXPECT_EQ(Scalar(access->GetDatabase(), c.sql), c.count) << c.sql;
    // The user's row is made on first need and then read from the cache.
    const short id = access->GetUserID();
    EXPECT_GT(id, 0);
    EXPECT_EQ(access->GetUserID(), id);
    // Still one row after two GetUserID calls: the second call did not insert another.
    EXPECT_EQ(Scalar(access->GetDatabase(), "SELECT COUNT(*) FROM T_User"), 1);
  }
  if (!ConnectionTestEnv::ServerMode()) fs::remove(expected);
}

// Logout answers 0 when the calling thread had a connection to give up and 6 when it had none.
// CURRENT_CONNECTION is the server's number for the attachment, so differing values prove two real
// attachments and not just two objects.
TEST(CDBAccessMap, TwoThreadsGetTwoAttachmentsAndLogOutSeparately) {
  ConnectionTestEnv env(true);
  CDBAccessMap map;
  CDBAccess* mine = map.GetDBAccessPtr();
  EXPECT_EQ(map.GetDBAccessPtr(), mine);
  const int64_t myAttachment = Scalar(mine->GetDatabase(), "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
  CDBAccess* theirs = nullptr;
  int64_t theirAttachment = 0;
  int theirLogout = -1;
  // Joined at once, so the locals the thread fills by reference can be read below without further
  // locking.
  std::thread([&] {
    theirs = map.GetDBAccessPtr();
    theirAttachment = Scalar(theirs->GetDatabase(), "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    theirLogout = map.Logout();
  }).join();
  EXPECT_NE(theirs, mine);
  EXPECT_NE(theirAttachment, myAttachment);
  EXPECT_EQ(theirLogout, 0);
  int unknown = -1;
  std::thread([&] { unknown = map.Logout(); }).join();
  EXPECT_EQ(unknown, 6);
  EXPECT_TRUE(mine->IsAttached());
  EXPECT_EQ(map.Logout(), 0);
  EXPECT_EQ(map.Logout(), 6);
}

// The window's periodic event dispatch looks up its own thread's connection;
// it must not wait while a worker attaches, which may take seconds (here:
// another process holds the start-up lock for the schema check).
TEST(CDBAccessMap, LookingUpOnesOwnConnectionNeverWaitsForAnotherThreadsAttach) {
  ConnectionTestEnv env(true);
  if (ConnectionTestEnv::ServerMode()) GTEST_SKIP() << "a server's start-up lock lies beside the user's data";
  // This must be the file the map itself locks at start-up, beside the database; with another name
  // the worker would attach at once and the test would not hold it back.
  const std::string lockFile = platform::ToDrivePath(fs::path(env.DatabasePath()).parent_path().string()) + "\\tavik.init";
  CDBInitLock otherProcess;
  bool first = false;
  bool waited = false;
  ASSERT_TRUE(otherProcess.Acquire(lockFile, 1000, first, waited));
  CDBAccessMap map;
  std::atomic<bool> attached{false};
  std::thread worker([&] {
    // An exception leaving a thread function would end the whole test process. Swallowed here, a
    // failed attach leaves attached at false and is reported by the last check.
    try {
      map.GetDBAccessPtr();
      attached = true;
    } catch (const fb::FbException&) {
    }
    map.Logout();
  });
  using namespace std::chrono_literals;
  const auto until = std::chrono::steady_clock::now() + 2s;
  while (std::chrono::steady_clock::now() < until) {
    // This thread has no connection in the map, so the dispatch has nothing to deliver and must
    // still return RVDB_OK promptly. At 20 ms a round that is up to about 100 calls while the
    // worker is held back.
    EXPECT_EQ(map.DispatchPendingEvents(), RVDB_OK);
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_FALSE(attached) << "the dispatch waited until the worker's attach was done";
  // Has to come before the join, because the worker's attach is waiting for this lock.
  otherProcess.ReleaseStartup();
  worker.join();
  EXPECT_TRUE(attached);
}

// A second process on the database leaves the dynamic objects alone (they
// may be its neighbour's); the first process after all others ended (or
// were killed) drops them. Separate maps hold separate lock-file handles, as
// separate processes do.
TEST(CDBAccessMap, OnlyTheFirstUserCleansUpDynamicObjects) {
  ConnectionTestEnv env(true);
  auto first = std::make_unique<CDBAccessMap>();
  first->GetDBAccessPtr();
  {
    // The dynamic objects are made only after the first map has attached; made earlier, they would
    // fall to that map's own clean-up.
    auto aside = AttachAside(env);
    test::ExecuteCommitted(*aside, "CREATE VIEW DYN_VIEW_0007 AS SELECT C_UserID FROM T_User");
    test::ExecuteCommitted(*aside,
            "CREATE TRIGGER DYN_VIEW_0007_INS_Trigger FOR T_User AFTER INSERT AS BEGIN POST_EVENT "
            "'DYN_VIEW_0007_INS_Event'; END");
    test::ExecuteCommitted(*aside, "CREATE PROCEDURE DYN_SP_0007 AS BEGIN END");
  }
  const char* const count =
      "SELECT (SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING 'DYN_') + (SELECT COUNT(*) FROM "
      "RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING 'DYN_') + (SELECT COUNT(*) FROM RDB$PROCEDURES WHERE "
      "RDB$PROCEDURE_NAME STARTING 'DYN_') FROM RDB$DATABASE";
  auto second = std::make_unique<CDBAccessMap>();
  // One trigger, one view and one procedure make 3: the second map started while the first was
  // alive and dropped nothing.
  EXPECT_EQ(Scalar(second->GetDBAccessPtr()->GetDatabase(), count), 3);
  // Both maps must be gone before the next one starts, or it would not count as the first user.
  first.reset();
  second.reset();
  CDBAccessMap next;
  fb::FbDatabase& database = next.GetDBAccessPtr()->GetDatabase();
  EXPECT_EQ(Scalar(database, count), 0);
  // The schema's own trigger survives, so the clean-up tells dynamic objects from permanent ones.
  EXPECT_EQ(Scalar(database, "SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'TR_ON_INSERT_USER'"), 1);
}

TEST(CDBAccessMap, TraceFollowsItsLevelAndNeverHoldsAPassword) {
  ConnectionTestEnv env(true);
  const struct {
    int level;
    bool login;       // "CDBAccess::Login" and the course of operations
    bool statements;  // the schema check's own trace
  } cases[] = {{-1, false, false}, {2, false, false}, {3, false, false}, {4, true, true}};
  for (const auto& c : cases) {
    const std::string log = env.Folder().file("rvdba-" + std::to_string(c.level) + ".log");
    {
      CDBAccessMap map;
      EXPECT_EQ(map.Login(c.level, platform::ToDrivePath(log).c_str(), FALSE), RVDB_OK) << c.level;
      // The second login finds a trace file already set, so its file name is not used; from level
      // 3 on the trace says so.
      EXPECT_EQ(map.Login(c.level, "ignored", FALSE), RVDB_OK);
      map.Logout();
    }
    // The level is set on the class and not on the map, so it is put back to -1 between the cases.
    CRVDBTrace::SetLevel(-1);
    const std::string text = ReadText(log);
    // The line break in the searched text matters: at level 3 the file holds "CDBAccess::Login
    // tracefile already exists", which starts the same way but must not count as the login entry.
    EXPECT_EQ(text.find("CDBAccess::Login\n") != std::string::npos, c.login) << c.level << text;
    EXPECT_EQ(text.find("CDBAccessMap::VerifyDBFolder") != std::string::npos, c.login) << c.level;
    EXPECT_EQ(text.find("CDBAccess::Login tracefile already exists") != std::string::npos, c.level > 2) << c.level;
    EXPECT_EQ(text.find("CDBAccess::VerifyDBObjects") != std::string::npos, c.statements) << c.level;
    EXPECT_EQ(text.find(CDBAccessMap::DefaultAdminPassword()), std::string::npos);
    // Searching for an empty string always succeeds at position 0, so the check makes sense only
    // with a password.
    if (!env.Password().empty()) {
      EXPECT_EQ(text.find(env.Password()), std::string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace rvdba
