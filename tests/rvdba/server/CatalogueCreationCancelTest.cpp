// A first start asked to end while it creates the catalogue: the creation
// stops, the run opens no catalogue any more, and the next start makes the
// whole catalogue. Each start is a process of its own (the step below, run
// by the test), as the program's starts are.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "platform/files/PathConversion.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "rvdba/server/CFirebirdRoot.h"
#include "rvdba/server/RVDBRegistry.h"
#include "tests/rvdba/server/ConnectionTestEnv.h"
#include "tests/rvdba/support/TestDatabase.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace rvdba {
namespace {

constexpr const char* kObjectCount =
    "SELECT (SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0) * 1000000 + (SELECT COUNT(*) FROM "
    "RDB$PROCEDURES) * 1000 + (SELECT COUNT(*) FROM RDB$COLLATIONS WHERE RDB$SYSTEM_FLAG = 0) FROM RDB$DATABASE";

int64_t ObjectCount(fb::FbDatabase& database) {
  fb::FbTransaction transaction(database, fb::TAM::amRead);
  transaction.Start();
  fb::FbStatement statement(database, transaction, kObjectCount);
  statement.Execute();
  int64_t count = -1;
  if (statement.Fetch()) statement.Get(1, count);
  return count;
}

// One start on the catalogue in LUMIRA_CHILD_DB_DIR. Mode "cancel": the
// catalogue is opened on a thread and the creation cancelled from this one
// while it runs; prints what became of it and of a later open. Mode
// "open": opens it and prints its object count.
TEST(CatalogueCreationCancel, DISABLED_Step) {
  const char* folder = std::getenv("LUMIRA_CHILD_DB_DIR");
  const char* mode = std::getenv("LUMIRA_CHILD_MODE");
  ASSERT_TRUE(folder && mode);
  CFirebirdRoot::Prepare();
  RegSetStringDB("DBLocation", platform::ToDrivePath(folder) + "\\", HKEY_LOCAL_MACHINE);
  CDBAccessMap& map = CDBAccessMap::Instance();
  if (std::string(mode) == "open") {
    std::cout << "objects " << ObjectCount(map.GetDBAccessPtr()->GetDatabase()) << std::endl;
    map.EndOfProcess();
    return;
  }
  std::atomic<int> outcome{0};  // 1 made, 2 refused
  std::thread creator([&] {
    try {
      map.GetDBAccessPtr();
      outcome = 1;
    } catch (const fb::FbException&) {
      outcome = 2;
    }
    map.Logout();
  });
  while (!map.IsCheckingCatalogue() && outcome == 0) std::this_thread::yield();
  map.CancelCatalogueCreation();
  creator.join();
  bool refused = false;
  try {
    map.GetDBAccessPtr();
  } catch (const fb::FbException&) {
    refused = true;
  }
  std::cout << (outcome == 2 ? "creation cancelled" : "creation finished") << (refused ? ", refused" : ", opened")
            << std::endl;
  map.EndOfProcess();
}

std::string RunStep(const std::string& mode) {
  setenv("LUMIRA_CHILD_MODE", mode.c_str(), 1);
  int exitCode = -1;
  const std::string out = lumira::test::RunProgram(
      {"/proc/self/exe", "--gtest_also_run_disabled_tests", "--gtest_filter=CatalogueCreationCancel.DISABLED_Step"},
      &exitCode);
  EXPECT_EQ(exitCode, 0) << out;
  return out;
}

TEST(CatalogueCreationCancel, AStartEndedDuringTheCreationLeavesTheNextOneAWholeCatalogue) {
  if (test::ConnectionTestEnv::ServerMode()) GTEST_SKIP() << "a server's catalogue is made by its own first start";
  test::UseTestLockFolder();
  lumira::test::TempDir folder;
  setenv("LUMIRA_CHILD_DB_DIR", folder.path().c_str(), 1);
  const std::string first = RunStep("cancel");
  EXPECT_NE(first.find("creation cancelled, refused"), std::string::npos) << first;
  const std::string next = RunStep("open");
  test::TestDatabase whole(test::SchemaTemplate());
  EXPECT_NE(next.find("objects " + std::to_string(ObjectCount(whole.Db()))), std::string::npos)
      << next << "\nthe next start's catalogue differs from a whole one";
  unsetenv("LUMIRA_CHILD_DB_DIR");
  unsetenv("LUMIRA_CHILD_MODE");
}

}  // namespace
}  // namespace rvdba
