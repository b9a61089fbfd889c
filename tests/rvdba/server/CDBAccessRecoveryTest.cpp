/*
 * Checks how failures inside a retry scope are handled: lock conflicts are tried again, other
 * errors end at once, and either way the caller gets a result code while the text stays on the
 * thread's CDBAccess. RunInScope feeds work to CDBAccessMap::RunInRetryScope and counts the tries,
 * while a second plain attachment creates the conflicts and a helper thread releases them once the
 * count shows that the work has met them. The remaining tests cover the flat RVDB functions, which
 * work on CDBAccessMap::Instance, and an attach to a corrupt file.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <functional>
#include <thread>

#include "foundation/threads/ThreadDatabaseRelease.h"
#include "platform/base/CString.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbEvents.h"
#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/CRetryFrame.h"
#include "rvdba/frame/CRetryState.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "rvdba/server/RVDBConnection.h"
#include "tests/rvdba/server/ConnectionTestEnv.h"
#include "tests/support/WaitUntil.h"

namespace rvdba {
namespace {

using test::ConnectionTestEnv;
using Clock = std::chrono::steady_clock;

// Runs `work` in a flat entry point's retry scope on this thread's
// connection, counting the tries.
uint32_t RunInScope(CDBAccessMap& map, const std::function<void()>& work, std::atomic<int>& tries) {
  // The counter is atomic because a helper thread reads it while the work is still being retried.
  tries = 0;
  return map.RunInRetryScope([&] {
    // Counted before the work runs, so a try that throws is counted as well.
    ++tries;
    work();
  });
}

// Sets the column to its own value, which changes no data but still needs the row's lock. With
// lrNoWait a conflict is raised at once instead of blocking in the server, which leaves the
// waiting to the retry scope. The transaction is local so that each try gets a new snapshot; an
// old one would go on conflicting after the other side had committed.
void UpdateUserRow(fb::FbDatabase& database, short id) {
  fb::FbTransaction transaction(database, fb::TAM::amWrite, fb::TIL::ilConcurrency, fb::TLR::lrNoWait);
  transaction.Start();
  fb::FbStatement statement(database, transaction, "UPDATE T_User SET C_User = C_User WHERE C_UserID = ?");
  statement.Set(1, static_cast<int32_t>(id));
  statement.Execute();
  transaction.Commit();
}

TEST(CDBAccessRecovery, RowLockedByAnotherAttachmentIsWaitedForThenGivenUp) {
  ConnectionTestEnv env(true);
  CDBAccessMap map;
  CDBAccess* access = map.GetDBAccessPtr();
  const short id = access->GetUserID();
  const struct {
    int triesHeld;  // -1: the other attachment keeps its lock
    uint32_t result;
  } cases[] = {{4, RVDB_OK}, {-1, RVDB_E_LOCK_TIMEOUT}};
  // The other attachment, its transaction and its statement are made anew for each case and end
  // with it, so a lock that was never committed does not reach beyond its case.
  for (const auto& c : cases) {
    fb::FbDatabase other(env.ConnectionString(), env.User(), env.Password());
    other.Connect();
    fb::FbTransaction holding(other, fb::TAM::amWrite, fb::TIL::ilConcurrency, fb::TLR::lrNoWait);
    holding.Start();
    fb::FbStatement lock(other, holding, "UPDATE T_User SET C_User = C_User WHERE C_UserID = ?");
    lock.Set(1, static_cast<int32_t>(id));
    // From here until its transaction ends the other attachment holds the row, so the first try is
    // certain to meet the lock.
    lock.Execute();
    std::atomic<int> tries{0};
    std::thread release;
    // With triesHeld 4 the helper commits once the count exceeds 4, that is, when the fifth try
    // has begun. With -1 no thread is started and the lock stays.
    if (c.triesHeld >= 0)
      release = std::thread([&] {
        // Lets go once the work has met the lock a few times.
        EXPECT_TRUE(lumira::test::WaitUntil([&] { return tries.load() > c.triesHeld; }));
        holding.Commit();
      });
    const auto start = Clock::now();
    const uint32_t result = RunInScope(map, [&] { UpdateUserRow(access->GetDatabase(), id); }, tries);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    // The helper uses the transaction and the counter by reference, so it must have ended before
    // they go out of scope.
    if (release.joinable()) release.join();
    EXPECT_EQ(result, c.result) << c.triesHeld;
    EXPECT_GT(tries.load(), 3) << c.triesHeld;
    if (c.triesHeld < 0) {
      // Waits of 1, 2, 4 ... ms for about two seconds, then the lock result.
      EXPECT_GE(elapsed, 2000);
      // The upper bound is wide to allow for a slow machine, yet still catches a scope that would
      // retry without end.
      EXPECT_LT(elapsed, 10000);
      EXPECT_NE(access->GetLastErrorText().find("update conflicts with concurrent update"), std::string::npos)
          << access->GetLastErrorText();
    }
  }
}

// Two writers that meet a new volume (or folder, or name) at once both
// create its row: the second finds the key held by the first until that
// commits, and must then take the row made, not give its record up.
TEST(CDBAccessRecovery, ARowAnotherAttachmentIsCreatingIsWaitedForThenTaken) {
  ConnectionTestEnv env(true);
  CDBAccessMap map;
  CDBAccess* access = map.GetDBAccessPtr();
  // Both attachments make the same call, so they compete for the same key. The serial 77 shows up
  // again in 'FIX:77' when the rows are counted at the end.
  const std::string call = "EXECUTE PROCEDURE SP_GET_LOC_VOLUME_ID('v', 77, 'fs', 1, 'D:')";
  fb::FbDatabase other(env.ConnectionString(), env.User(), env.Password());
  other.Connect();
  fb::FbTransaction creating(other, fb::TAM::amWrite, fb::TIL::ilConcurrency, fb::TLR::lrNoWait);
  creating.Start();
  fb::FbStatement(other, creating, call).Execute();
  std::atomic<int> tries{0};
  std::atomic<bool> ended{false};
  std::thread release([&] {
    // Commits once the work has met the uncommitted row twice, or has
    // given up on it.
    EXPECT_TRUE(lumira::test::WaitUntil([&] { return tries.load() > 2 || ended.load(); }));
    creating.Commit();
  });
  const uint32_t result = RunInScope(
      map,
      [&] {
        // A new transaction for each try: only a snapshot taken after the other side's commit can
        // see the row it made.
        fb::FbTransaction transaction(access->GetDatabase(), fb::TAM::amWrite, fb::TIL::ilConcurrency,
                                      fb::TLR::lrNoWait);
        transaction.Start();
        fb::FbStatement(access->GetDatabase(), transaction, call).Execute();
        transaction.Commit();
      },
      tries);
  ended = true;
  release.join();
  EXPECT_EQ(result, RVDB_OK) << access->GetLastErrorText();
  EXPECT_GT(tries.load(), 2);
  // Started after both sides have committed, so this snapshot contains whatever rows either of
  // them made.
  fb::FbTransaction reading(other);
  reading.Start();
  fb::FbStatement count(other, reading, "SELECT COUNT(*) FROM T_Volume WHERE C_UniqueVolume = 'FIX:77'");
  count.Execute();
  ASSERT_TRUE(count.Fetch());
  int64_t volumes = 0;
  count.Get(1, volumes);
  // Exactly one row shows that the last try took the existing volume and did not add a second.
  EXPECT_EQ(volumes, 1);
}

TEST(CDBAccessRecovery, CodesThatNoRemedyHelpEndAtOnceWithTheirDiagnostics) {
  ConnectionTestEnv env(true);
  CDBAccessMap map;
  CDBAccess* access = map.GetDBAccessPtr();
  // Each case gives the work, the code the scope must return and a piece of text that must appear
  // in the diagnostics. The first expected text shows the layout: origin, a space and colon, the
  // message on its own line, then a line of dashes.
  const struct {
    const char* what;
    std::function<void()> work;
    uint32_t result;
    const char* diagnostics;
  } cases[] = {
      {"the library's own error keeps its code",
       [] { throw CIBPPExtensionException("CWrite::Execute_intern", "no valid path!", RVDB_E_INVALIDARG); },
       RVDB_E_INVALIDARG, "CWrite::Execute_intern :\nno valid path!\n--------------------------------\n"},
      {"arithmetic error",
       [access] {
         fb::FbTransaction transaction(access->GetDatabase());
         transaction.Start();
         fb::FbStatement statement(access->GetDatabase(), transaction, "SELECT 1/0 FROM RDB$DATABASE");
         statement.Execute();
         // The fetch belongs to the work because the division may not be evaluated until the row
         // is asked for.
         statement.Fetch();
       },
       RVDB_E_FAIL, "divide by zero"},
      {"a database exception of the schema",
       [access] {
         fb::FbTransaction transaction(access->GetDatabase());
         transaction.Start();
         fb::FbStatement statement(access->GetDatabase(), transaction,
                                   "INSERT INTO T_Volume (C_VolumeName, C_VolumeSerial, C_FilesystemName, "
                                   "C_Location, C_Drive) VALUES ('v', 1, 'ext4', 9, 'C:')");
         statement.Execute();
       },
       RVDB_E_FAIL, "E_UNKNOWN_VOL_LOCATION"},
  };
  for (const auto& c : cases) {
    // Cleared first, so that text left by the previous case cannot satisfy the search below.
    access->SetLastErrorText("");
    std::atomic<int> tries{0};
    EXPECT_EQ(RunInScope(map, c.work, tries), c.result) << c.what;
    EXPECT_EQ(tries.load(), 1) << c.what;
    EXPECT_NE(access->GetLastErrorText().find(c.diagnostics), std::string::npos)
        << c.what << ": " << access->GetLastErrorText();
  }
}

TEST(CDBAccessRecovery, FlatEntryPointsOfTheProcessMap) {
  ConnectionTestEnv env(true);
  int unknown = -1;
  // A thread that never attached has nothing to log out of and gets 6.
  std::thread([&] { unknown = RVDBLogout(); }).join();
  EXPECT_EQ(unknown, 6);
  ASSERT_EQ(RVDBLogin(-1, "", FALSE), RVDB_OK);
  EXPECT_EQ(RVDBDispatchEvents(), RVDB_OK);
  // Filled beforehand so that the comparison proves the call really overwrote it with an empty
  // text.
  CString text("unchanged");
  RVDBGetLastErrorText(text);
  EXPECT_EQ(text, CString(""));
  if (!ConnectionTestEnv::ServerMode()) {
    CString folder;
    EXPECT_EQ(RVDBGetDatabaseLocation(folder), RVDB_OK);
    // The folder comes back without a trailing backslash, so one is added before the file name.
    EXPECT_EQ(std::string(folder.GetString()) + "\\tavik.fdb", CDBAccessMap::Instance().DatabaseFilePath());
  }
  // Events posted by another attachment reach their handler only when the
  // thread dispatches them.
  int delivered = 0;
  // The handler runs inside RVDBDispatchEvents on this thread, which is why a plain int is enough
  // for the count.
  CDBAccessMap::Instance().GetDBAccessPtr()->Events().Add("EVT_NAKED_NEW_FILE",
                                                           [&](const std::string&, int count) { delivered += count; });
  {
    fb::FbDatabase other(env.ConnectionString(), env.User(), env.Password());
    other.Connect();
    fb::FbTransaction transaction(other);
    transaction.Start();
    fb::FbStatement statement(other, transaction, "EXECUTE PROCEDURE SP_POST_FILE_CHANGED");
    statement.Execute();
    // Firebird delivers posted events only when the posting transaction commits; without this line
    // the loop below would run out.
    transaction.Commit();
  }
  // Delivery is asynchronous, so this polls for up to 100 rounds of 50 ms, about 5 seconds, and
  // stops at the first event.
  for (int wait = 0; wait < 100 && delivered == 0; ++wait) {
    EXPECT_EQ(RVDBDispatchEvents(), RVDB_OK);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(RVDBLogout(), 0);
  EXPECT_EQ(RVDBLogout(), 6);
  // A named thread's end releases its connection through the same door.
  int released = -1;
  int again = -1;
  std::thread([&] {
    CDBAccessMap::Instance().GetDBAccessPtr();
    // Gives the same codes as RVDBLogout: 0 for the connection released, then 6 because none is
    // left.
    released = ReleaseThreadDatabaseAccess();
    again = ReleaseThreadDatabaseAccess();
  }).join();
  EXPECT_EQ(released, 0);
  EXPECT_EQ(again, 6);
}

// A file that is not a database is never taken for a missing one: the
// attach gives up at once with its diagnostics and the file stays as it was.
TEST(CDBAccessRecovery, CorruptDatabaseFileIsReportedAndKept) {
  if (ConnectionTestEnv::ServerMode()) GTEST_SKIP() << "local file";
  ConnectionTestEnv env(false);
  const std::string garbage(65536, 'x');
  { std::ofstream(env.DatabasePath(), std::ios::binary) << garbage; }
  CDBAccessMap map;
  try {
    map.GetDBAccessPtr();
    // ADD_FAILURE does not leave the test, so the file's content is still compared afterwards.
    ADD_FAILURE() << "attached to a corrupt file";
  } catch (const CIBPPExtensionException& error) {
    EXPECT_EQ(error.Origin(), "Unhandled on Construction");
    EXPECT_EQ(error.ErrorCode(), RVDB_E_FAIL);
  }
  // The failed attach leaves the thread's entry in the map, and GetOrCreateAccess reaches it and
  // its error text without going through GetDBAccessPtr, which has just thrown.
  EXPECT_FALSE(map.GetOrCreateAccess()->GetLastErrorText().empty());
  std::ifstream in(env.DatabasePath(), std::ios::binary);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, garbage);
}

}  // namespace
}  // namespace rvdba
