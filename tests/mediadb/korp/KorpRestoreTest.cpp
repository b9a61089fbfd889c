// A restore while the real background program runs: the program is asked
// to end and waited for, the catalogue comes back from the backup, and the
// program runs again afterwards, for two restores in a row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/CString.h"
#include "platform/files/PathConversion.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/backup/RVDBBackup.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "rvdba/server/RVDBConnection.h"
#include "rvdba/server/RVDBRegistry.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"
#include "tests/support/ProgramLock.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;
using lumira::test::WaitUntil;
using rvdba::CDBAccess;
using rvdba::test::FakeDatabase;
using rvdba::test::FakeDrives;

// The real program installed as the database instance's background program.
class InstalledKorp {
 public:
  InstalledKorp() {
    fs::create_directories(dir_.path() / "bin");
    fs::create_symlink(KORP_PROGRAM, dir_.path() / "bin" / "korp");
    const std::string value = platform::ToDrivePath(dir_.path().string()) + "\\";
    HKEY key = nullptr;
    RegCreateKeyEx(HKEY_LOCAL_MACHINE, rvdba::kDBInstanceKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegSetValueEx(key, "DefaultInstance", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                  static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
  }
  ~InstalledKorp() {
    CDBAccess::StopKORP(60000);
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, rvdba::kDBInstanceKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
    RegDeleteValue(key, "DefaultInstance");
    RegCloseKey(key);
  }

  // How often the service has started on the database, from its log.
  static int Starts() {
    CString database;
    rvdba::RVDBGetDatabaseLocation(database);
    std::string log;
    if (!platform::ToLinuxPath(std::string(database.GetString()) + "\\KORP\\korp_service.log", log)) return -1;
    std::ifstream in(log);
    int starts = 0;
    for (std::string line; std::getline(in, line);)
      if (line.find("Started.") != std::string::npos) ++starts;
    return starts;
  }

 private:
  TempDir dir_;
};

class KorpRestore : public testing::Test {
 protected:
  // The background program's instance is one per user: its tests take turns.
  lumira::test::ProgramLock korpTurn_{"LumiraKorpTests"};
  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("isql-fb"), "isql-fb");
    // The program's singletons live until it ends; only its work matters here.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  }
  void TearDown() override { unsetenv("ASAN_OPTIONS"); }

  static std::string Categories() {
    const auto values = FakeDatabase::Isql("SELECT COUNT(*) FROM T_Category WHERE C_Category = 'Holiday';");
    return values.empty() ? "" : values.front();
  }

  FakeDrives drives;
  FakeDatabase database;
};

TEST_F(KorpRestore, TwoRestoresInARowWhileTheBackgroundProgramRuns) {
  InstalledKorp korp;
  FakeDatabase::Execute("INSERT INTO T_Category(C_Category) VALUES ('Holiday')");
  const TempDir folder;
  const std::string backup = platform::ToDrivePath(folder.file("media.fbk"));
  ASSERT_EQ(rvdba::RVDBBackupTo(backup.c_str()), rvdba::RVDB_OK);

  ASSERT_EQ(CDBAccess::StartKORP(0), rvdba::RVDB_OK);
  ASSERT_TRUE(WaitUntil([] { return InstalledKorp::Starts() == 1; }, std::chrono::seconds(60)))
      << "the program attached to the database";
  for (int restore = 1; restore <= 2; ++restore) {
    SCOPED_TRACE(restore);
    FakeDatabase::Execute("DELETE FROM T_Category WHERE C_Category = 'Holiday'");
    ASSERT_EQ(Categories(), "0");
    ASSERT_EQ(rvdba::RVDBRestoreBackup(backup.c_str()), rvdba::RVDB_OK)
        << rvdba::CDBAccessMap::Instance().GetDBAccessPtr()->GetLastErrorText();
    EXPECT_EQ(Categories(), "1") << "another program reads the restored catalogue";
    EXPECT_TRUE(WaitUntil([&] { return InstalledKorp::Starts() == restore + 1 && CDBAccess::IsKORPRunning(); },
                          std::chrono::seconds(60)))
        << "the program runs again after the restore";
  }
}

}  // namespace
