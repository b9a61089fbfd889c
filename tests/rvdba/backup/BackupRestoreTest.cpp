#include "rvdba/backup/RVDBBackup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/CString.h"
#include "platform/files/PathConversion.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "rvdba/server/RVDBConnection.h"
#include "rvdba/server/RVDBRegistry.h"
#include "tests/rvdba/dbview/ViewTestEnv.h"
#include "tests/rvdba/mirror/MirrorTestRows.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace rvdba {
namespace {

namespace fs = std::filesystem;
using lumira::test::RunProgram;
using lumira::test::TempDir;
using test::BackgroundProgram;
using test::FakeDatabase;
using test::FakeDrives;
using test::FileRow;

std::string LastError() { return CDBAccessMap::Instance().GetDBAccessPtr()->GetLastErrorText(); }

// Row counts of the tables the catalogue lives in, as isql-fb reads `database`.
std::vector<std::string> Counts(const std::string& database) {
  return FakeDatabase::Isql("SELECT (SELECT COUNT(*) FROM T_Volume), (SELECT COUNT(*) FROM T_Directory), (SELECT "
                            "COUNT(*) FROM T_Files), (SELECT COUNT(*) FROM T_CatAssign) FROM RDB$DATABASE;",
                            database);
}

void AddCatalogue() {
  const int32_t a = FileRow("C:\\Photos\\", "a.jpg");
  FileRow("C:\\Photos\\2020\\", "b.jpg");
  FakeDatabase::Execute("INSERT INTO T_Category(C_Category) VALUES ('Holiday')");
  FakeDatabase::Execute("INSERT INTO T_CatAssign(C_RefCategoryID, C_RefFileID) VALUES ((SELECT MAX(C_CategoryID) "
                        "FROM T_Category), " + std::to_string(a) + ")");
}

TEST(BackupRestore, ABackupIsCompleteRestoresWithGbakAndBringsTheCatalogueBack) {
  FakeDrives drives;
  FakeDatabase database;
  BackgroundProgram korp;
  AddCatalogue();
  const auto before = Counts(FakeDatabase::Path());
  ASSERT_EQ(before, (std::vector<std::string>{"1", "3", "2", "1"}));
  const TempDir folder;
  const std::string backup = folder.file("sub/media.fbk");
  ASSERT_EQ(RVDBBackupTo(platform::ToDrivePath(backup).c_str()), RVDB_OK) << LastError();
  ASSERT_TRUE(fs::exists(backup));

  // Another engine process makes a database of its own from the file.
  int exitCode = -1;
  RunProgram({"gbak", "-c", "-user", "SYSDBA", backup, folder.file("fresh.fdb")}, &exitCode);
  ASSERT_EQ(exitCode, 0);
  EXPECT_EQ(Counts(folder.file("fresh.fdb")), before);

  FileRow("C:\\Later\\", "c.jpg");
  ASSERT_NE(Counts(FakeDatabase::Path()), before);
  ASSERT_EQ(RVDBRestoreBackup(platform::ToDrivePath(backup).c_str()), RVDB_OK) << LastError();
  EXPECT_EQ(Counts(FakeDatabase::Path()), before);
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files"), 2) << "the program attaches to the restored file";
  EXPECT_FALSE(fs::exists(fs::path(FakeDatabase::Path()).parent_path() / "Temp.fdb"));
  EXPECT_EQ(korp.WaitForStarts(1), (std::vector<std::string>{"[/shutdownkorp]"}))
      << "the program did not run before, so the restore starts none";
}

std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// A restore that fails on the way (a damaged backup, one cut short) keeps
// the catalogue as it was, and leaves nothing beside it, though the engine
// may have begun the restored file.
TEST(BackupRestore, AFailedRestoreKeepsTheCatalogueAndLeavesNoTemporary) {
  FakeDrives drives;
  FakeDatabase database;
  BackgroundProgram korp;
  AddCatalogue();
  const auto before = Counts(FakeDatabase::Path());
  const fs::path home = fs::path(FakeDatabase::Path()).parent_path();
  const TempDir folder;
  const std::string whole = folder.file("whole.fbk");
  ASSERT_EQ(RVDBBackupTo(platform::ToDrivePath(whole).c_str()), RVDB_OK) << LastError();
  const std::string backup = TempDir::read(whole);
  const std::set<std::string> names = NamesIn(home);
  struct Case {
    const char* what;
    std::string bytes;
  };
  for (const Case& c : {Case{"damaged", std::string(4096, 'x')}, Case{"cut short", backup.substr(0, backup.size() / 2)}}) {
    SCOPED_TRACE(c.what);
    const std::string bad = folder.write("bad.fbk", c.bytes);
    EXPECT_NE(RVDBRestoreBackup(platform::ToDrivePath(bad).c_str()), RVDB_OK);
    EXPECT_EQ(Counts(FakeDatabase::Path()), before);
    EXPECT_EQ(NamesIn(home), names) << "a temporary stayed beside the catalogue";
  }
}

// Holds an attachment of another program until the test lets it go.
class OtherProgram {
 public:
  explicit OtherProgram(const std::string& database) {
    const std::string wait = dir_.write("wait.sh", "touch '" + dir_.file("attached") + "'\nwhile [ ! -e '" +
                                                       dir_.file("stop") + "' ]; do sleep 0.05; done\n");
    const std::string script =
        dir_.write("hold.sql", "SELECT COUNT(*) FROM T_Files;\nSHELL sh " + wait + ";\nSELECT 1 FROM RDB$DATABASE;\n");
    thread_ = std::thread([database, script] {
      RunProgram({"isql-fb", "-q", "-user", "SYSDBA", "-i", script, database});
    });
    EXPECT_TRUE(lumira::test::WaitUntil([this] { return fs::exists(dir_.file("attached")); }));
  }
  ~OtherProgram() {
    dir_.write("stop", "");
    thread_.join();
  }

 private:
  TempDir dir_;
  std::thread thread_;
};

TEST(BackupRestore, ARestoreIsRefusedWhileAnotherAttachmentIsOpen) {
  const struct {
    const char* what;
    std::function<std::shared_ptr<void>()> open;
  } cases[] = {
      {"an attachment of this process beside the program's connections",
       [] {
         auto other = std::make_shared<fb::FbDatabase>(FakeDatabase::Path(), "SYSDBA", "");
         other->Connect();
         return std::shared_ptr<void>(other);
       }},
      {"an attachment of another program",
       [] { return std::shared_ptr<void>(std::make_shared<OtherProgram>(FakeDatabase::Path())); }},
  };
  FakeDrives drives;
  const TempDir folder;
  const std::string backup = platform::ToDrivePath(folder.file("media.fbk"));
  for (const auto& c : cases) {
    FakeDatabase database;
    BackgroundProgram korp;
    ASSERT_EQ(RVDBBackupTo(backup.c_str()), RVDB_OK) << LastError();
    AddCatalogue();
    const auto before = Counts(FakeDatabase::Path());
    {
      const auto other = c.open();
      EXPECT_EQ(RVDBRestoreBackup(backup.c_str()), RVDB_E_SHARING) << c.what;
      CString text;
      RVDBGetLastErrorText(text);
      EXPECT_NE(std::string(text.GetString()).find("in use"), std::string::npos) << c.what << ": " << text.GetString();
    }
    EXPECT_EQ(Counts(FakeDatabase::Path()), before) << c.what;
    EXPECT_FALSE(fs::exists(fs::path(FakeDatabase::Path()).parent_path() / "Temp.fdb")) << c.what;
    CDBAccessMap::Instance().CloseAll();
    int exitCode = -1;
    const std::string report =
        RunProgram({"gfix", "-v", "-full", "-user", "SYSDBA", FakeDatabase::Path()}, &exitCode);
    EXPECT_EQ(exitCode, 0) << c.what;
    EXPECT_EQ(report, "") << c.what;
  }
}

TEST(BackupRestore, BackupsRefuseAFolderThatCannotBeMade) {
  FakeDatabase database;
  const TempDir folder;
  const std::string file = folder.write("plain", "x");
  EXPECT_NE(RVDBBackupTo(platform::ToDrivePath(file + "/sub/media.fbk").c_str()), RVDB_OK);
  EXPECT_FALSE(fs::exists(file + "/sub"));
}

TEST(BackupRestore, AUsersDatabaseThatWasNeverMadeHasNothingToBackUp) {
  FakeDatabase database;
  const TempDir folder;
  fs::create_directories(folder.file("mine"));
  const DWORD dependent = 1;
  ASSERT_EQ(RegSetValueDB("UserDependantDB", REG_DWORD, &dependent, sizeof dependent, HKEY_CURRENT_USER), RVDB_OK);
  ASSERT_EQ(RegSetStringDB("DBLocation", platform::ToDrivePath(folder.file("mine")) + "\\", HKEY_CURRENT_USER),
            RVDB_OK);
  uint32_t result = RVDB_E_FAIL;
  {
    CDBAccessMap map;
    result = map.BackupTo(platform::ToDrivePath(folder.file("user.fbk")));
  }
  RegDeleteValueDB("UserDependantDB", HKEY_CURRENT_USER);
  RegDeleteValueDB("DBLocation", HKEY_CURRENT_USER);
  EXPECT_EQ(result, RVDB_OK);
  EXPECT_FALSE(fs::exists(folder.file("user.fbk")));
}

TEST(BackupRestore, NumberedBackupsLieInTheDatabaseFolder) {
  FakeDatabase database;
  CString location;
  ASSERT_EQ(RVDBGetDatabaseLocation(location), RVDB_OK);
  for (const int number : {0, 3, 12}) {
    CString path;
    ASSERT_EQ(RVDBGetBackupFilePath(number, path), RVDB_OK);
    EXPECT_EQ(std::string(path.GetString()),
              std::string(location.GetString()) + "\\DBBackup\\Tavik_" + std::to_string(number) + ".FBK");
  }
}

TEST(BackupRestore, VolumeNamesAreKnownByTheirExactText) {
  FakeDrives drives;
  FakeDatabase database;
  FileRow("D:\\Photos\\", "a.jpg");
  FakeDatabase::Execute("UPDATE T_Volume SET C_VolumeName='Disc ''07'");
  const struct {
    const char* name;
    int known;
  } cases[] = {{"Disc '07", 1}, {"Disc '08", 0}, {"", 0}, {nullptr, 0}, {"x' OR '1'='1", 0}};
  for (const auto& c : cases) EXPECT_EQ(RVDBAVolumenameExists(c.name), c.known) << (c.name ? c.name : "null");
}

TEST(BackupRestore, DeletingAllEntriesDeletesTheBackupSetFromDiskAndEmptiesTheDatabase) {
  FakeDrives drives;
  FakeDatabase database;
  BackgroundProgram korp;
  const int32_t member = test::WriteFile(drives, "Backup", "member.jpg");
  const int32_t gone = test::WriteFile(drives, "Backup", "gone.jpg");
  test::WriteFile(drives, "Photos", "keep.jpg");
  fs::remove(drives.Folder("mnt/disk/Backup/gone.jpg"));
  FakeDatabase::Execute("UPDATE T_Files SET C_FileFlags=16777216 WHERE C_FileID IN (" + std::to_string(member) + "," +
                        std::to_string(gone) + ")");
  ASSERT_EQ(RVDBDDeleteAllEntries(), RVDB_OK) << LastError();
  EXPECT_FALSE(fs::exists(drives.Folder("mnt/disk/Backup/member.jpg")));
  EXPECT_TRUE(fs::exists(drives.Folder("mnt/disk/Photos/keep.jpg")));
  EXPECT_EQ(Counts(FakeDatabase::Path()), (std::vector<std::string>{"0", "0", "0", "0"}));
  EXPECT_EQ(korp.WaitForStarts(1), std::vector<std::string>{"[/watchdirchanged]"});
  // The connection makes its user's row again instead of naming a gone one.
  const short user = CDBAccessMap::Instance().GetDBAccessPtr()->GetUserID();
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_User WHERE C_UserID=" + std::to_string(user)), 1);
}

}  // namespace
}  // namespace rvdba
