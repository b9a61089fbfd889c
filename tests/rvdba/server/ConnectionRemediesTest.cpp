#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CRetryFrame.h"
#include "rvdba/frame/CRetryState.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "rvdba/server/CDBServerInstance.h"
#include "tests/rvdba/server/ConnectionTestEnv.h"

namespace rvdba {
namespace {

using test::ConnectionTestEnv;

// Runs `work` on the map's connection of this thread in a flat entry
// point's retry scope, counting the tries.
uint32_t RunInScope(CDBAccessMap& map, const std::function<void(CDBAccess&)>& work, int& tries) {
  tries = 0;
  return map.RunInRetryScope([&] {
    ++tries;
    work(*map.GetDBAccessPtr());
  });
}

int64_t CountUsers(fb::FbDatabase& database, const std::string& name) {
  fb::FbTransaction transaction(database);
  transaction.Start();
  fb::FbStatement statement(database, transaction, "SELECT COUNT(*) FROM T_User WHERE C_User = ?");
  statement.Set(1, name);
  statement.Execute();
  int64_t count = -1;
  statement.Fetch();
  statement.Get(1, count);
  return count;
}

// Sets the login name for the life of the object.
class LoginName {
 public:
  explicit LoginName(const char* name) {
    if (const char* old = std::getenv("USER")) saved_ = old;
    setenv("USER", name, 1);
  }
  ~LoginName() {
    if (saved_)
      setenv("USER", saved_->c_str(), 1);
    else
      unsetenv("USER");
  }

 private:
  std::optional<std::string> saved_;
};

TEST(ConnectionRemedies, UserWithAnApostropheIsEnteredOnceAndHisIdKeptByTheConnection) {
  ConnectionTestEnv env(true);
  LoginName login("O'Brien");
  CDBAccessMap map;
  CDBAccess* access = map.GetDBAccessPtr();
  const short id = access->GetUserID();
  EXPECT_GT(id, 0);
  fb::FbDatabase other(env.ConnectionString(), env.User(), env.Password());
  other.Connect();
  EXPECT_EQ(CountUsers(other, "O'Brien"), 1);
  // Once known, the id is not looked up again: a row removed behind the
  // connection's back changes nothing for it.
  test::ExecuteCommitted(other, "DELETE FROM T_User WHERE C_User = 'O''Brien'");
  EXPECT_EQ(access->GetUserID(), id);
  EXPECT_EQ(CountUsers(other, "O'Brien"), 0);
  // A new connection of the same user finds the row again or enters it anew.
  CDBAccessMap second;
  EXPECT_GT(second.GetDBAccessPtr()->GetUserID(), 0);
  EXPECT_EQ(CountUsers(other, "O'Brien"), 1);
}

// A statement that names a schema object which is gone has the schema
// check put it back, once per scope, and then goes through.
TEST(ConnectionRemedies, MissingSchemaProcedureIsMadeAgainAndTheStatementRepeated) {
  ConnectionTestEnv env(true);
  CDBAccessMap map;
  map.GetDBAccessPtr();
  {
    fb::FbDatabase other(env.ConnectionString(), env.User(), env.Password());
    other.Connect();
    test::ExecuteCommitted(other, "DROP PROCEDURE SP_FILL_UNIQUE_VOLUME_COLUMN");
  }
  int tries = 0;
  const auto call = [](CDBAccess& access) {
    test::ExecuteCommitted(access.GetDatabase(), "EXECUTE PROCEDURE SP_FILL_UNIQUE_VOLUME_COLUMN");
  };
  EXPECT_EQ(RunInScope(map, call, tries), RVDB_OK);
  EXPECT_EQ(tries, 2);
  // A statement the schema check cannot mend gives up after that one check.
  const auto unknown = [](CDBAccess& access) {
    test::ExecuteCommitted(access.GetDatabase(), "EXECUTE PROCEDURE SP_NOT_IN_SCHEMA");
  };
  EXPECT_EQ(RunInScope(map, unknown, tries), RVDB_E_FAIL);
  EXPECT_EQ(tries, 2);
  EXPECT_NE(map.GetOrCreateAccess()->GetLastErrorText().find("SP_NOT_IN_SCHEMA"), std::string::npos)
      << map.GetOrCreateAccess()->GetLastErrorText();
}

// A lost attachment is let go once per scope; the next try attaches anew.
TEST(ConnectionRemedies, LostConnectionIsAttachedAnewOncePerScope) {
  ConnectionTestEnv env(true);
  CDBAccessMap map;
  const fb::FbException lost("isc_dsql_execute2", "connection lost to database", -902, 335544741);
  int tries = 0;
  const uint32_t result = RunInScope(
      map,
      [&](CDBAccess& access) {
        access.GetUserID();
        if (tries <= 2) throw lost;
      },
      tries);
  EXPECT_EQ(result, RVDB_E_FAIL);
  EXPECT_EQ(tries, 2);
  EXPECT_NE(map.GetOrCreateAccess()->GetLastErrorText().find("connection lost to database"), std::string::npos);
  // The connection let go of its attachment, and the next entry attaches anew.
  CRetryState state;
  CDBAccess* access = map.GetDBAccessPtr();
  EXPECT_TRUE(access->HandleException_intern(lost, state));
  EXPECT_FALSE(access->IsAttached());
  EXPECT_EQ(map.GetDBAccessPtr(), access);
  EXPECT_TRUE(access->IsAttached());
  EXPECT_GT(access->GetUserID(), 0);
}

// A remedy that asks for another try every time, without a code of its own,
// ends in a failure once the tries run out, never in success.
TEST(ConnectionRemedies, RemedyThatAlwaysAsksForAnotherTryEndsInAFailure) {
  ConnectionTestEnv env(true);
  CDBAccessMap map;
  const fb::FbException invalid("isc_dsql_execute2", "validation error for column \"T_VOLUME\".\"C_UNIQUEVOLUME\"",
                                -625, 335544347);
  int tries = 0;
  const uint32_t result = RunInScope(
      map,
      [&](CDBAccess& access) {
        access.GetUserID();
        throw invalid;
      },
      tries);
  EXPECT_EQ(result, RVDB_E_FAIL);
  EXPECT_EQ(tries, CRetryFrame::kMaxRetries + 1);
}

// A doubled category assignment has the doubles removed, and the statement
// is repeated. (Its second failure in one scope would stop the server, which
// ends every process of the server's program name on the machine, so that
// path is left to the server tests.)
TEST(ConnectionRemedies, DoubledCategoryAssignmentHasTheDoublesRemovedAndIsRepeated) {
  ConnectionTestEnv env(true);
  CDBAccessMap map;
  const fb::FbException doubled("isc_dsql_execute2",
                                "violation of PRIMARY or UNIQUE KEY constraint \"UK_TCATASSIGN\" on table "
                                "\"T_CATASSIGN\"",
                                -803, 335544665);
  int tries = 0;
  const uint32_t result = RunInScope(
      map,
      [&](CDBAccess&) {
        if (tries == 1) throw doubled;
      },
      tries);
  EXPECT_EQ(result, RVDB_OK);
  EXPECT_EQ(tries, 2);
  // The removal statement runs on the schema as it stands, once per scope.
  CRetryState state;
  CDBAccess* access = map.GetDBAccessPtr();
  EXPECT_TRUE(access->RemoveDoublesFromTCatAssign(state));
  EXPECT_EQ(state.text.str(), "");
  EXPECT_FALSE(access->RemoveDoublesFromTCatAssign(state));
}

// A refused password attach on the loopback host has the folder rights
// checked once; when that does not help, the account ends with the report on
// the security database, which holds the passwords the engine checks.
TEST(ConnectionRemedies, RefusedPasswordAttachEndsWithTheSecurityDatabaseReport) {
  ConnectionTestEnv env(true);
  CDBAccessMap map;
  CDBAccess* access = map.GetDBAccessPtr();
  access->SetHost(CDBServerInstance::LoopbackHost());
  const fb::FbException refused("isc_attach_database", "Your user name and password are not defined", -902,
                                335544653);
  CRetryState state;
  EXPECT_TRUE(access->HandleException_intern(refused, state)) << "the rights on the folder are in order";
  EXPECT_EQ(state.text.str().find("Security database: "), std::string::npos);
  EXPECT_FALSE(access->HandleException_intern(refused, state));
  const std::string text = state.text.str();
  const size_t rights = text.rfind("- Still on TCP/IP: Going to check rights on DB dir\n\n");
  const size_t report = text.find("Security database: \"");
  ASSERT_NE(rights, std::string::npos) << text;
  ASSERT_NE(report, std::string::npos) << text;
  EXPECT_GT(report, rights) << text;
  EXPECT_NE(text.find("\\Security.fdb\" ", report), std::string::npos) << text;
  EXPECT_NE(state.result & 0x80000000u, 0u) << "a give-up is a failure";
}

}  // namespace
}  // namespace rvdba
