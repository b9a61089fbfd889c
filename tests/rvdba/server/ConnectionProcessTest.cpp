// One step of the multi-process test run by killed-run.sh: a program process
// that uses the database in LUMIRA_CHILD_DB_DIR. Mode "hold" attaches, leaves
// dynamic objects behind, says "ready" and waits to be killed; mode "count"
// attaches and writes how many dynamic objects it then sees.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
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

namespace rvdba {
namespace {

TEST(ConnectionProcess, DISABLED_Step) {
  const char* folder = std::getenv("LUMIRA_CHILD_DB_DIR");
  const char* mode = std::getenv("LUMIRA_CHILD_MODE");
  const char* out = std::getenv("LUMIRA_CHILD_OUT");
  ASSERT_TRUE(folder && mode && out);
  CFirebirdRoot::Prepare();
  RegSetStringDB("DBLocation", platform::ToDrivePath(folder) + "\\", HKEY_LOCAL_MACHINE);
  CDBAccessMap& map = CDBAccessMap::Instance();
  CDBAccess* access = nullptr;
  try {
    access = map.GetDBAccessPtr();
  } catch (const fb::FbException& error) {
    FAIL() << error.what();
  }
  fb::FbDatabase& database = access->GetDatabase();
  if (std::string(mode) == "hold") {
    test::ExecuteCommitted(database, "CREATE VIEW DYN_VIEW_0042 AS SELECT C_UserID FROM T_User");
    test::ExecuteCommitted(database,
            "CREATE TRIGGER DYN_VIEW_0042_INS_Trigger FOR T_User AFTER INSERT AS BEGIN POST_EVENT "
            "'DYN_VIEW_0042_INS_Event'; END");
    test::ExecuteCommitted(database, "CREATE PROCEDURE DYN_SP_0042 AS BEGIN END");
    std::ofstream(out) << "ready\n";
    std::this_thread::sleep_for(std::chrono::seconds(120));
    return;
  }
  fb::FbTransaction transaction(database, fb::TAM::amRead);
  transaction.Start();
  fb::FbStatement count(database, transaction,
                        "SELECT (SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING 'DYN_') + "
                        "(SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING 'DYN_') + (SELECT "
                        "COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME STARTING 'DYN_') FROM RDB$DATABASE");
  count.Execute();
  int64_t n = -1;
  ASSERT_TRUE(count.Fetch());
  count.Get(1, n);
  std::ofstream(out) << n << "\n";
  transaction.Commit();
  map.Logout();
}

}  // namespace
}  // namespace rvdba
