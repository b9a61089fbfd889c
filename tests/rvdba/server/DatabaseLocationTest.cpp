/*
 * Checks how CDBAccessMap picks and makes the database folder, generates passwords and builds the
 * collation clause, and how CFirebirdRoot lays out a private engine folder. The folder and
 * collation tests run tables of cases: each round puts the registry into a known state, makes a
 * new CDBAccessMap and compares both its answer and the setting it leaves behind. Settings
 * therefore carry the state from one step to the next, and rounds must clear what earlier ones
 * stored. Expected folders are written as Linux paths, while the settings hold drive paths, and
 * Drive converts between the two.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/client/FbException.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "rvdba/server/CFirebirdRoot.h"
#include "rvdba/server/RVDBRegistry.h"
#include "tests/rvdba/server/ConnectionTestEnv.h"
#include "tests/support/Prerequisite.h"

namespace rvdba {
namespace {

namespace fs = std::filesystem;
using test::ConnectionTestEnv;

// Adds no trailing backslash, so callers append one where they need the form that the location
// setting has.
std::string Drive(const fs::path& path) { return platform::ToDrivePath(path.string()); }

// Three missing levels are made by one call, and the second call shows that an existing folder is
// accepted without the trailing backslash too. The drive root has no level to make and must still
// pass.
TEST(DatabaseLocation, CheckDirectoryMakesMissingLevelsAndAcceptsAFixedRoot) {
  lumira::test::TempDir dir;
  const fs::path deep = dir.path() / "a" / "b" / "c";
  EXPECT_EQ(CDBAccessMap::CheckDirectory(Drive(deep) + "\\"), RVDB_OK);
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_EQ(CDBAccessMap::CheckDirectory(Drive(deep)), RVDB_OK);
  EXPECT_EQ(CDBAccessMap::CheckDirectory("C:\\"), RVDB_OK);
  // A file in the way is not a folder.
  const std::string file = dir.write("plain", "x");
  EXPECT_NE(CDBAccessMap::CheckDirectory(Drive(file) + "\\sub"), RVDB_OK);
}

// The folder "mine" is made beforehand, so the first case finds its stored folder in place. The
// third stores a folder that is missing and must end in the shared one, not in the stored path.
TEST(DatabaseLocation, FolderComesFromTheSettingOrIsMadeAndStored) {
  if (ConnectionTestEnv::ServerMode()) GTEST_SKIP() << "local folders only";
  ConnectionTestEnv env(false);
  const std::string user = CDBAccess::CurrentUserName();
  const std::string appData = platform::SpecialLinuxFolder(CSIDL_APPDATA);
  const std::string common = platform::SpecialLinuxFolder(CSIDL_COMMON_APPDATA);
  const std::string localData = platform::SpecialLinuxFolder(CSIDL_LOCAL_APPDATA);
  fs::create_directories(fs::path(localData) / "mine");
  const struct {
    const char* what;
    const char* location;  // stored DBLocation, null for none
    bool perUser;
    std::string expected;  // Linux folder of the database
  } cases[] = {
      {"stored folder with a variable", "%LOCALAPPDATA%\\mine\\", false, localData + "/mine"},
      {"no setting: the shared folder", nullptr, false, common + "/Tavik/Common/Database"},
      {"stored folder gone: made anew", "C:\\nowhere\\at\\all\\", false, common + "/Tavik/Common/Database"},
      {"a database of the user's own", nullptr, true, appData + "/Tavik/Common/Database." + user},
  };
  for (const auto& c : cases) {
    // The hive in which the location is expected afterwards: a user's own database keeps it under
    // the current user, the shared one under the local machine.
    const HKEY root = c.perUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    // Both hives are cleared in each round, since a round may store the folder it chose. Otherwise
    // the folder stored by the second case could still be found by the fourth.
    RegDeleteValueDB("DBLocation", HKEY_LOCAL_MACHINE);
    RegDeleteValueDB("DBLocation", HKEY_CURRENT_USER);
    if (c.location) RegSetStringDB("DBLocation", c.location, HKEY_LOCAL_MACHINE);
    const DWORD perUser = c.perUser ? 1 : 0;
    RegSetValueDB("UserDependantDB", REG_DWORD, &perUser, sizeof perUser, HKEY_CURRENT_USER);
    CDBAccessMap map;
    try {
      map.VerifyDBFolder();
    } catch (const fb::FbException& error) {
      ADD_FAILURE() << c.what << ": " << error.what();
      // Leaves out only this case's checks; the loop goes on, and the cleanup after it still runs.
      continue;
    }
    EXPECT_EQ(map.DatabaseOpenPath(), c.expected + "/tavik.fdb") << c.what;
    EXPECT_TRUE(fs::is_directory(c.expected)) << c.what;
    std::string stored;
    EXPECT_TRUE(RegQueryStringDB("DBLocation", stored, root)) << c.what;
    // A folder chosen without a setting is written back as a drive path ending in a backslash. For
    // cases that start with a setting, only the presence of a value is checked.
    if (!c.location) {
      EXPECT_EQ(stored, Drive(c.expected) + "\\") << c.what;
    }
    // The shared folder is ensured beside a user's own.
    if (c.perUser) {
      EXPECT_TRUE(fs::is_directory(common + "/Tavik/Common/Database")) << c.what;
    }
  }
  // The destructor of ConnectionTestEnv removes only values of the local machine, so these two
  // would stay and point later tests at the user's own folder.
  RegDeleteValueDB("UserDependantDB", HKEY_CURRENT_USER);
  RegDeleteValueDB("DBLocation", HKEY_CURRENT_USER);
}

TEST(DatabasePasswords, GeneratedPasswordsHaveThirtyOneDifferentPlainCharacters) {
  std::set<std::string> seen;
  for (int round = 0; round < 200; ++round) {
    char buffer[32];
    // The filler makes a missing terminator visible: buffer[31] would still be 'x', and the check
    // below must stop the test before the buffer is read as a string.
    std::memset(buffer, 'x', sizeof buffer);
    CDBAccessMap::GeneratePassword(buffer);
    ASSERT_EQ(buffer[31], '\0');
    const std::string text(buffer);
    ASSERT_EQ(text.size(), 31u);
    // A set drops repeated characters, so 31 entries for 31 characters means that no character
    // occurs twice.
    EXPECT_EQ(std::set<char>(text.begin(), text.end()).size(), 31u) << text;
    // The range check below already shuts out the space (32) but would let both quotes, the hyphen
    // and the question mark through.
    EXPECT_EQ(text.find_first_of(" \"'-?"), std::string::npos) << text;
    for (char c : text) EXPECT_TRUE(c >= 33 && c <= 126) << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(DatabasePasswords, AdministratorDefaultIsASetting) {
  RegDeleteValueDB("DefaultAdminPassword", HKEY_LOCAL_MACHINE);
  EXPECT_EQ(CDBAccessMap::DefaultAdminPassword(), "tulpenrad");
  // The second value must show at once, so the setting has to be read on each call and not kept
  // from the first.
  RegSetStringDB("DefaultAdminPassword", "other", HKEY_LOCAL_MACHINE);
  EXPECT_EQ(CDBAccessMap::DefaultAdminPassword(), "other");
  RegDeleteValueDB("DefaultAdminPassword", HKEY_LOCAL_MACHINE);
}

// The name goes into the clause in the case in which it is stored. An unsuitable name throws, and
// the setting keeps it unchanged.
TEST(Collations, ClauseComesFromTheSettingOrTheDatabase) {
  if (ConnectionTestEnv::ServerMode()) GTEST_SKIP() << "uses the schema template";
  ConnectionTestEnv env(true);
  const struct {
    const char* stored;  // "Collation 1", null for none
    std::string clause;  // "" when the call throws
    uint32_t error;
    const char* written;
  } cases[] = {
      {nullptr, " COLLATE RV_WIN1252_NC ", 0, "RV_WIN1252_NC"},
      {"rv_win1252_nc", " COLLATE rv_win1252_nc ", 0, "rv_win1252_nc"},
      {"RV_WIN1250_NC", "", RVDB_E_COLLATION_NOT_FOUND, "RV_WIN1250_NC"},
  };
  for (const auto& c : cases) {
    RegDeleteValueDB("Collation 1", HKEY_LOCAL_MACHINE);
    if (c.stored) RegSetStringDB("Collation 1", c.stored, HKEY_LOCAL_MACHINE);
    CDBAccessMap map;
    map.GetDBAccessPtr();
    // Collation 0 gives no clause, even in the third case, where the stored "Collation 1" does not
    // suit.
    EXPECT_EQ(map.GetCollation_intern(0), "");
    try {
      EXPECT_EQ(map.GetCollation_intern(1), c.clause);
      // Reached only when the call returned, so the third case fails here if nothing was thrown.
      // The other way round, an unexpected exception fails below, where its code is compared with
      // 0.
      EXPECT_EQ(c.error, 0u);
    } catch (const CIBPPExtensionException& error) {
      EXPECT_EQ(error.ErrorCode(), c.error);
      EXPECT_NE(error.ErrorMessage().find("does not match current codepage"), std::string::npos);
    }
    std::string written;
    EXPECT_TRUE(RegQueryStringDB("Collation 1", written, HKEY_LOCAL_MACHINE));
    EXPECT_EQ(written, c.written);
    map.Logout();
  }
}

TEST(FirebirdRoot, PrivateRootSelectsSuperClassicOverThePackagedFiles) {
  const std::string package = CFirebirdRoot::PackageFolder();
  LUMIRA_REQUIRE_TOOL(!package.empty(), "the packaged Firebird engine");
  lumira::test::TempDir dir;
  const fs::path root = dir.path() / "root";
  ASSERT_TRUE(CFirebirdRoot::MakeRoot(root.string(), package));
  ASSERT_TRUE(CFirebirdRoot::MakeRoot(root.string(), package));  // again: unchanged
  std::ifstream conf(root / "firebird.conf");
  std::stringstream text;
  text << conf.rdbuf();
  EXPECT_NE(text.str().find("ServerMode = SuperClassic"), std::string::npos);
  // The plugins are linked and not copied, so the private root depends on the package staying in
  // place.
  EXPECT_EQ(fs::read_symlink(root / "plugins"), fs::path(package) / "plugins");
  EXPECT_TRUE(fs::exists(root / "firebird.msg"));
}

}  // namespace
}  // namespace rvdba
