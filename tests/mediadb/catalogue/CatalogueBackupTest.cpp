/*
 * Checks saving the catalogue to an archive and loading it back, along with the archive names, the
 * restore menu and the deletion of all entries. The round trips store rows in a fake database,
 * back them up through the handler, empty T_Files and then compare the row count after a restore.
 * Files that belong to the catalogue lie below the database's folder and are compared on disk as
 * well. MediaDbTestEnv has to be set up before a test stores rows or calls the handler. The
 * archives are inspected and built with the external programs unzip and python3, which must be
 * installed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/paths/PathTexts.h"
#include "mediadb/catalogue/BackupFileNames.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CMenu.h"
#include "rvdba/backup/RVDBBackup.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::ModalAnswers;
using lumira::test::RunProgram;
using lumira::test::TempDir;
using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;
using rvdba::test::FakeDatabase;

// The value StoreMember writes to C_FileFlags to mark a row as one of the catalogue's own files.
constexpr int kBackupSetFlag = 0x1000000;

// Archive entries such as Faces/faces.dat are named relative to this folder, and the tests look
// here for files left behind.
fs::path DatabaseFolder() { return fs::path(FakeDatabase::Path()).parent_path(); }

// Stores the photo as a row through the handler.
void Store(MediaDbTestEnv& env, const std::string& linuxPath) {
  // A failed ASSERT leaves only this helper; the calling test goes on.
  Record record;
  env.ReadFromDisk(platform::ToDrivePath(linuxPath), record.get());
  // Counting before and after shows that a row was really added; success from WriteFileInfo alone
  // would not rule out that an existing row was updated.
  const int64_t before = MediaDbTestEnv::Count("T_Files");
  ASSERT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << linuxPath;
  ASSERT_EQ(MediaDbTestEnv::Count("T_Files"), before + 1) << linuxPath;
}

// A row of one of the database's own files that travel in every backup.
void StoreMember(const std::string& linuxPath) {
  const fs::path path(linuxPath);
  // Goes to the database directly instead of through the handler, with the folder given as a drive
  // path ending in a backslash.
  const int32_t id = FakeDatabase::AddFile(
      rvdba::test::CommitFolder(platform::ToDrivePath(path.parent_path().string()) + "\\"), path.filename().string());
  // Sets the whole column rather than adding a bit, so the row carries no other flag.
  FakeDatabase::Execute("UPDATE T_Files SET C_FileFlags = " + std::to_string(kBackupSetFlag) +
                        " WHERE C_FileID = " + std::to_string(id));
}

// Creates the folders on the way and replaces an existing file. The stream is a temporary, closed
// at the end of its statement, so the content is on disk before the path is returned.
std::string Write(const fs::path& file, const std::string& content) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
  return file.string();
}

// The archive extension is added unless the name already ends in it, whatever its case, and
// another extension is kept: name.fbk becomes name.fbk.rvcdb. The kind follows the name as chosen,
// so a bare name is Unknown even though its archive ends in .rvcdb.
TEST(CatalogueBackup, NamesAndKinds) {
  const struct {
    const char* chosen;
    const char* archive;
    BackupKind kind;
  } cases[] = {
      {"C:\\Backups\\name", "C:\\Backups\\name.rvcdb", BackupKind::Unknown},
      {"C:\\Backups\\name.rvcdb", "C:\\Backups\\name.rvcdb", BackupKind::Compressed},
      {"C:\\Backups\\NAME.RVCDB", "C:\\Backups\\NAME.RVCDB", BackupKind::Compressed},
      {"C:\\Backups\\name.fbk", "C:\\Backups\\name.fbk.rvcdb", BackupKind::Server},
      {"C:\\Backups\\name.FBK", "C:\\Backups\\name.FBK.rvcdb", BackupKind::Server},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BackupArchiveName(c.chosen), c.archive) << c.chosen;
    EXPECT_EQ(BackupKindOf(c.chosen), c.kind) << c.chosen;
  }
}

TEST(CatalogueBackup, ASavedCatalogueLoadsBackWithItsOwnFiles) {
  MediaDbTestEnv env;
  rvdba::test::BackgroundProgram korp;
  const std::string member = Write(DatabaseFolder() / "Faces" / "faces.dat", "faces before");
  StoreMember(member);
  Store(env, Write(env.drives.Folder("mnt/disk/a.jpg"), "a"));
  // Counts the member's row along with the photo's; the restore has to bring back both.
  const int64_t files = MediaDbTestEnv::Count("T_Files");

  const TempDir target;
  env.handler.BackupToFile(platform::ToDrivePath(target.file("catalogue")).c_str(), nullptr);
  const std::string archive = target.file("catalogue.rvcdb");
  ASSERT_TRUE(fs::exists(archive)) << "a name without extension gets .rvcdb";
  // Lists the bare entry names, one per line, which also shows that the member is stored with its
  // folder and forward slashes.
  const std::string listing = RunProgram({"unzip", "-Z1", archive});
  EXPECT_NE(listing.find("Tavik.FBK"), std::string::npos) << listing;
  EXPECT_NE(listing.find("Faces/faces.dat"), std::string::npos) << listing;
  EXPECT_EQ(env.user.asked.size(), 0u);
  // The server backup and the temporary archive may exist only while the backup runs.
  EXPECT_FALSE(fs::exists(DatabaseFolder() / "Tavik.FBK"));
  EXPECT_FALSE(fs::exists(DatabaseFolder() / "Temp.rvcbk"));

  // Changes both halves of what was saved, the member's content and the table, so a restore that
  // brings back only one of them fails.
  Write(member, "faces after");
  FakeDatabase::Execute("DELETE FROM T_Files");
  ASSERT_EQ(MediaDbTestEnv::Count("T_Files"), 0);
  env.handler.RestoreFromFile(platform::ToDrivePath(archive).c_str());
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), files);
  EXPECT_EQ(TempDir::read(member), "faces before");
  // The restore's working folder has to be gone once it is done.
  EXPECT_FALSE(fs::exists(DatabaseFolder() / "Tmp_Res"));
  EXPECT_EQ(env.user.asked.size(), 0u);
}

// Archives the test writes itself with Python's zipfile, entry names as given.
std::string HostileArchive(const TempDir& dir, const std::string& name, const std::string& serverBackup,
                           const std::vector<std::string>& entries) {
  // Entry names are pasted between single quotes in the script, so they must not contain a quote
  // or a backslash. With -c the arguments start at sys.argv[1]: the archive first, then the server
  // backup. Mode 'w' replaces an archive of the same name, so each case can reuse it.
  std::string script = "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n";
  if (!serverBackup.empty()) script += "z.write(sys.argv[2], 'Tavik.FBK')\n";
  for (const std::string& entry : entries) script += "z.writestr('" + entry + "', 'planted')\n";
  script += "z.close()\n";
  const std::string archive = dir.file(name);
  int exitCode = -1;
  RunProgram({"python3", "-c", script, archive, serverBackup}, &exitCode);
  EXPECT_EQ(exitCode, 0);
  return archive;
}

TEST(CatalogueBackup, ForeignEntriesOfALoadedArchiveLandNowhere) {
  MediaDbTestEnv env;
  rvdba::test::BackgroundProgram korp;
  Store(env, Write(env.drives.Folder("mnt/disk/a.jpg"), "a"));
  const TempDir dir;
  env.handler.BackupToFile(platform::ToDrivePath(dir.file("good")).c_str(), nullptr);
  int exitCode = -1;
  // Takes a genuine server backup out of a good archive. The archives built below can then be
  // restored as far as the database goes, and a refusal can only come from the added entries.
  RunProgram({"unzip", "-q", dir.file("good.rvcdb"), "Tavik.FBK", "-d", dir.file("fbk")}, &exitCode);
  ASSERT_EQ(exitCode, 0);
  const std::string fbk = dir.file("fbk/Tavik.FBK");
  const int64_t files = MediaDbTestEnv::Count("T_Files");

  // An entry that points outside the target folder gets the whole archive refused. One that is
  // merely unlisted is left out, and the catalogue is still restored.
  const struct {
    const char* what;
    std::vector<std::string> entries;
    bool restores;
  } cases[] = {
      {"an entry climbing out", {"../escaped.txt"}, false},
      {"an absolute entry", {"/tmp/lumira-absolute.txt"}, false},
      {"a file the catalogue does not list", {"planted.txt", "Faces/planted.dat"}, true},
  };
  for (const auto& c : cases) {
    // Starts each case from an empty table, so rows found afterwards were restored in that case.
    FakeDatabase::Execute("DELETE FROM T_Files");
    const std::string archive = HostileArchive(dir, "hostile.rvcdb", fbk, c.entries);
    // Has to stand ready before the restore, since the report would come up during that call.
    ModalAnswers errorReport({ModalAnswers::Type(0, "", IDOK)});
    env.handler.RestoreFromFile(platform::ToDrivePath(archive).c_str());
    // The place "../escaped.txt" leads to when taken from the database's folder.
    EXPECT_FALSE(fs::exists(DatabaseFolder().parent_path() / "escaped.txt")) << c.what;
    EXPECT_FALSE(fs::exists("/tmp/lumira-absolute.txt")) << c.what;
    EXPECT_FALSE(fs::exists(DatabaseFolder() / "planted.txt")) << c.what;
    EXPECT_FALSE(fs::exists(DatabaseFolder() / "Faces" / "planted.dat")) << c.what;
    EXPECT_FALSE(fs::exists(DatabaseFolder() / "Tmp_Res")) << c.what;
    // A refused archive must leave the table at the 0 rows it was given; an accepted one brings
    // back the full count.
    EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), c.restores ? files : 0) << c.what;
    EXPECT_EQ(errorReport.answered, c.restores ? 0 : 1) << c.what << ": a refused archive is reported";
  }
}

TEST(CatalogueBackup, OtherExtensionsAreRefusedAndCapitalsAccepted) {
  MediaDbTestEnv env;
  rvdba::test::BackgroundProgram korp;
  Store(env, Write(env.drives.Folder("mnt/disk/a.jpg"), "a"));
  const TempDir dir;
  env.handler.BackupToFile(platform::ToDrivePath(dir.file("upper.RVCDB")).c_str(), nullptr);
  ASSERT_TRUE(fs::exists(dir.file("upper.RVCDB")));
  const int64_t files = MediaDbTestEnv::Count("T_Files");
  FakeDatabase::Execute("DELETE FROM T_Files");

  // The same bytes under another extension, so the name alone decides the refusal.
  fs::copy_file(dir.file("upper.RVCDB"), dir.file("other.zip"));
  {
    // The block ends the waiting for a dialog before the restore that has to succeed without one.
    ModalAnswers errorReport({ModalAnswers::Type(0, "", IDOK)});
    EXPECT_FALSE(env.handler.RestoreFromFile(platform::ToDrivePath(dir.file("other.zip")).c_str()));
    EXPECT_EQ(errorReport.answered, 1) << "the refusal is reported";
  }
  // The refusal must come before any row is brought back, so the table is still empty.
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 0);

  EXPECT_TRUE(env.handler.RestoreFromFile(platform::ToDrivePath(dir.file("upper.RVCDB")).c_str()));
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), files);
}

TEST(CatalogueBackup, TheRestoreMenuListsTheAutomaticBackupsThatExist) {
  MediaDbTestEnv env;
  // Leaves out number 1 on purpose: the gap shows whether a missing backup also shifts the
  // commands of the later ones.
  for (int number : {0, 2}) {
    CString path;
    ASSERT_EQ(rvdba::RVDBGetBackupFilePath(number, path), 0u);
    std::string linux;
    // The backup path is a drive path, while the file streams of the test need the Linux one.
    ASSERT_TRUE(platform::ToLinuxPath(path.GetString(), linux));
    Write(linux, "backup");
  }
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  // Up to command 5075: ten backups for the first command 5066.
  EXPECT_EQ(env.handler.AppendBackupMenu(&menu, 5066), 10);
  // The 10 returned above is the size of the command range, not the number of entries: only the
  // two existing files get one.
  ASSERT_EQ(menu.GetMenuItemCount(), 2u);
  EXPECT_EQ(menu.GetMenuItemID(0), 5066u);
  // The command is the first one plus the backup's number, 5066 + 2, not its position in the menu.
  EXPECT_EQ(menu.GetMenuItemID(1), 5068u);
  CString text;
  menu.GetMenuString(0, text, MF_BYPOSITION);
  // The backup's time in the style of every other date the program shows.
  CString first;
  ASSERT_EQ(rvdba::RVDBGetBackupFilePath(0, first), 0u);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  FILETIME local{};
  CString when;
  // The menu text is built from the file's last write time in local time, so the test derives the
  // expected text in the same way.
  ASSERT_TRUE(GetFileAttributesEx(first.GetString(), GetFileExInfoStandard, &data));
  ASSERT_TRUE(FileTimeToLocalFileTime(&data.ftLastWriteTime, &local));
  ASSERT_TRUE(FormatFileTimeToCString(local, when, 3));
  EXPECT_EQ(std::string(text.GetString()), "State of " + std::string(when.GetString()));
  // The range ends at 5075 wherever it starts, so from 5074 just two commands remain.
  EXPECT_EQ(env.handler.AppendBackupMenu(&menu, 5074), 2);
}

TEST(CatalogueBackup, DeletingTheCatalogueRemovesItsOwnFilesAndRows) {
  MediaDbTestEnv env;
  rvdba::test::BackgroundProgram korp;
  const std::string member = Write(DatabaseFolder() / "Faces" / "faces.dat", "faces");
  StoreMember(member);
  const std::string photo = Write(env.drives.Folder("mnt/disk/a.jpg"), "a");
  Store(env, photo);
  // Both files have a row and both rows go, but on disk only the file flagged as the catalogue's
  // own is deleted.
  EXPECT_TRUE(env.handler.DeleteAllEntries());
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 0);
  EXPECT_FALSE(fs::exists(member));
  EXPECT_TRUE(fs::exists(photo)) << "the user's own files stay";
}

}  // namespace
