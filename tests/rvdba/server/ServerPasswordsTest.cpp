#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/files/PathConversion.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/client/FbException.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "platform/secrets/SecretStore.h"
#include "rvdba/frame/CScrambleKey.h"
#include "rvdba/server/CStoredPasswords.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "rvdba/server/CDBUserService.h"
#include "rvdba/server/RVDBRegistry.h"
#include "tests/rvdba/server/ConnectionTestEnv.h"

namespace rvdba {
namespace {

using test::ConnectionTestEnv;

// The stored password of `valueName`, or "" when there is none.
std::string Stored(const char* valueName) {
  std::string password;
  return CStoredPasswords::Read(valueName, password) ? password : std::string();
}

std::string PasswordFileText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Against a server whose administrator still has the installation's
// password: the first attach generates both passwords, registers them and
// keeps them scrambled; after the server's users are reset, the stale
// passwords are dropped and made anew within one attach.
TEST(ServerPasswords, GeneratedOnFirstAttachAndRenewedAfterAServerReset) {
  if (!ConnectionTestEnv::ServerMode()) GTEST_SKIP() << "needs the test server";
  ConnectionTestEnv env(false);
  const std::string host = std::getenv("LUMIRA_FB_SERVER");
  const std::string factory = std::getenv("LUMIRA_FB_SYSDBA_PASSWORD");
  {
    CDBAccessMap owner;  // makes the database as the fixture's user
    owner.GetDBAccessPtr();
    owner.Logout();
  }
  const std::string user = "lumira_" + std::to_string(std::random_device()() % 100000);
  RegSetStringDB("User", user, HKEY_LOCAL_MACHINE);
  RegSetStringDB("DefaultAdminPassword", factory, HKEY_LOCAL_MACHINE);
  CStoredPasswords::Remove("Password");
  CStoredPasswords::Remove("Returnvalue");
  const std::string log = env.Folder().file("rvdba.log");
  std::string userPassword;
  std::string adminPassword;
  {
    CDBAccessMap map;
    ASSERT_EQ(map.Login(4, platform::ToDrivePath(log).c_str(), FALSE), RVDB_OK) << PasswordFileText(log);
    userPassword = Stored("Password");
    adminPassword = Stored("Returnvalue");
    EXPECT_EQ(userPassword.size(), 31u);
    EXPECT_EQ(adminPassword.size(), 31u);
    map.Logout();
  }
  CRVDBTrace::SetLevel(-1);
  // The administrator now has the generated password, the user is registered.
  EXPECT_THROW(CDBUserService(host, "SYSDBA", factory).Connect(), fb::FbException);
  CDBUserService admin(host, "SYSDBA", adminPassword);
  ASSERT_NO_THROW(admin.Connect());
  // The server's users are reset: the administrator's factory password again,
  // the user's password changed behind the program's back.
  admin.ModifyUser("SYSDBA", factory);
  admin.ModifyUser(user, "changed-elsewhere");
  admin.Disconnect();
  {
    CDBAccessMap map;
    ASSERT_EQ(map.Login(4, platform::ToDrivePath(log).c_str(), TRUE), RVDB_OK) << PasswordFileText(log);
    map.Logout();
  }
  CRVDBTrace::SetLevel(-1);
  const std::string renewedUser = Stored("Password");
  const std::string renewedAdmin = Stored("Returnvalue");
  EXPECT_EQ(renewedUser.size(), 31u);
  EXPECT_NE(renewedUser, userPassword);
  EXPECT_NE(renewedAdmin, adminPassword);
  const std::string text = PasswordFileText(log);
  for (const std::string& secret : {factory, userPassword, adminPassword, renewedUser, renewedAdmin})
    EXPECT_EQ(text.find(secret), std::string::npos) << "a password reached the log";
  // The fixture's administrator password for the tests after this one.
  CDBUserService restore(host, "SYSDBA", renewedAdmin);
  restore.Connect();
  restore.ModifyUser("SYSDBA", factory);
  for (const char* value : {"User", "DefaultAdminPassword"}) RegDeleteValueDB(value, HKEY_LOCAL_MACHINE);
  CStoredPasswords::Remove("Returnvalue");
}

// A user action the server refuses (the user is there already) ends its
// service before the refusal comes back, so that the next action on the
// same attachment runs, as the renewal of the passwords needs: the server
// would otherwise call the service busy while it still winds the refused
// one down.
TEST(ServerPasswords, AnActionAfterARefusedOneRunsOnTheSameAttachment) {
  if (!ConnectionTestEnv::ServerMode()) GTEST_SKIP() << "needs the test server";
  ConnectionTestEnv env(false);
  const std::string host = std::getenv("LUMIRA_FB_SERVER");
  CDBUserService admin(host, "SYSDBA", std::getenv("LUMIRA_FB_SYSDBA_PASSWORD"));
  ASSERT_NO_THROW(admin.Connect());
  const std::string user = "lumira_again_" + std::to_string(std::random_device()() % 100000);
  ASSERT_NO_THROW(admin.AddUser(user, "first"));
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    EXPECT_THROW(admin.AddUser(user, "second"), fb::FbException) << "the user is there";
    try {
      admin.ModifyUser(user, "third-" + std::to_string(round));
    } catch (const fb::FbException& e) {
      ADD_FAILURE() << e.what() << " (" << e.EngineCode() << ")";
    }
  }
}

// Generated passwords stay out of the machine-wide settings, which every
// user of the machine may read; values earlier versions left there are
// moved into the user's store, a file only the user may read here.
TEST(ServerPasswords, KeptInTheUsersSecretStoreAndMovedOutOfTheSettings) {
  const struct {
    const char* what;
    bool oldSetting;
  } cases[] = {{"written now", false}, {"left in the settings by an earlier version", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string password = "Zq8#generated!password";
    if (c.oldSetting) {
      uint8_t stored[32] = {};
      std::memcpy(stored, password.data(), password.size());
      CScrambleKey key = CScrambleKey::Default();
      ASSERT_TRUE(ScrambleBuffer(stored, sizeof stored, &key));
      ASSERT_EQ(RegSetValueDB("Password", REG_BINARY, stored, sizeof stored, HKEY_LOCAL_MACHINE), RVDB_OK);
    } else {
      ASSERT_TRUE(CStoredPasswords::Write("Password", password));
    }
    EXPECT_EQ(Stored("Password"), password);
    uint8_t buffer[32] = {};
    DWORD size = sizeof buffer;
    EXPECT_NE(RegQueryValueDB("Password", buffer, &size, nullptr, HKEY_LOCAL_MACHINE), RVDB_OK)
        << "nothing of it in the machine-wide settings";
    const std::string file = platform::SecretStore::User().FilePath();
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_TRUE(CStoredPasswords::Remove("Password"));
    EXPECT_EQ(Stored("Password"), "");
    EXPECT_FALSE(CStoredPasswords::Remove("Password"));
  }
}

}  // namespace
}  // namespace rvdba
