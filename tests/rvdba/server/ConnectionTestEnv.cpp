#include "tests/rvdba/server/ConnectionTestEnv.h"

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/files/PathConversion.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/server/CFirebirdRoot.h"
#include "rvdba/server/CStoredPasswords.h"
#include "rvdba/server/RVDBRegistry.h"
#include "tests/rvdba/support/TestDatabase.h"

namespace rvdba::test {

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The engine's environment can only be set while one thread runs, as the
// program does at its start: before the first test.
class EngineEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    UseTestLockFolder();
    CFirebirdRoot::Prepare();
  }
};

[[maybe_unused]] ::testing::Environment* const kEngineEnvironment =
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace

void ExecuteCommitted(fb::FbDatabase& database, const std::string& sql) {
  fb::FbTransaction transaction(database);
  transaction.Start();
  fb::FbStatement statement(database, transaction);
  statement.ExecuteImmediate(sql);
  transaction.Commit();
}

bool ConnectionTestEnv::ServerMode() { return !Env("LUMIRA_FB_SERVER").empty(); }

ConnectionTestEnv::ConnectionTestEnv(bool withSchema) {
  UseTestLockFolder();
  CFirebirdRoot::Prepare();
  for (const char* value : {"DBLocation", "Server", "ServerDatabase", "Collation 1", "UseLocalhost"})
    RegDeleteValueDB(value, HKEY_LOCAL_MACHINE);
  RegDeleteValueDB("UserDependantDB", HKEY_CURRENT_USER);
  // A test that starts children one after another (an import killed, then
  // the next start) names a folder of its own for the database, which
  // outlives each of them.
  const std::string shared = Env("LUMIRA_TEST_DATABASE_FOLDER");
  const fs::path folder = shared.empty() ? folder_.path() : fs::path(shared);
  database_ = (folder / "tavik.fdb").string();
  if (ServerMode()) {
    // The server runs as this user, so it may write the test's folder. The
    // database is made by the program itself, so that its user owns it.
    RegSetStringDB("Server", Env("LUMIRA_FB_SERVER"), HKEY_LOCAL_MACHINE);
    RegSetStringDB("ServerDatabase", database_, HKEY_LOCAL_MACHINE);
    CStoredPasswords::Write("Password", Env("LUMIRA_FB_TAVIK_PASSWORD").substr(0, 31));
    return;
  }
  RegSetStringDB("DBLocation", platform::ToDrivePath(folder.string()) + "\\", HKEY_LOCAL_MACHINE);
  if (withSchema && !fs::exists(database_)) fs::copy_file(SchemaTemplate(), database_);
}

ConnectionTestEnv::~ConnectionTestEnv() {
  for (const char* value : {"DBLocation", "Server", "ServerDatabase", "Collation 1"})
    RegDeleteValueDB(value, HKEY_LOCAL_MACHINE);
  CStoredPasswords::Remove("Password");
}

std::string ConnectionTestEnv::ConnectionString() const {
  return ServerMode() ? Env("LUMIRA_FB_SERVER") + ":" + database_ : database_;
}

std::string ConnectionTestEnv::User() const { return ServerMode() ? "tavik" : "SYSDBA"; }

std::string ConnectionTestEnv::Password() const { return ServerMode() ? Env("LUMIRA_FB_TAVIK_PASSWORD") : ""; }

}  // namespace rvdba::test
