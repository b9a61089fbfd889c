// Recording a burned backup in a real media database: the copies on the
// disc become backup rows of their source files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "burn/backup/BackupRecords.h"
#include "burn/backup/BackupSettings.h"
#include "files/arrays/CBurnFilesArray.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"
#include "tests/rvdba/mirror/MirrorTestRows.h"

namespace {

namespace fs = std::filesystem;
using rvdba::test::FakeDatabase;
using rvdba::test::FakeDrives;
using rvdba::test::FileRow;

// Imitates a finished burn with files on two fake drives and checks what RecordBurnedBackup makes
// of it in the database. Touch puts a source on D: or a copy on F:, FileRow catalogues the source,
// and the burn list ties the two together: entry i holds the disc path of record i. The outcome's
// counts are then compared with the rows found by SQL, and in the second test with the stored
// reminder value.
void Touch(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << "photo";
}

TEST(BackupRecordsDatabase, TheCopiesBecomeBackupRowsOfTheirSources) {
  FakeDrives drives;
  FakeDatabase database;
  // D: is the fixed disk, F: the disc.
  const char* const names[] = {"a.jpg", "b.jpg", "c.jpg"};
  CFileInfoArray records;
  for (const char* name : names) {
    Touch(drives.Folder(std::string("mnt/disk/Photos/") + name));
    Touch(drives.Folder(std::string("media/cd/Photos/") + name));
    // Only the source gets its row here; the row of the copy on F: is left for RecordBurnedBackup
    // to write.
    FileRow("D:\\Photos\\", name);
    CFileInfo* record = new CFileInfo;
    record->SetPath((std::string("D:\\Photos\\") + name).c_str());
    records.Add(record);
  }
  // A copy whose source went away meanwhile.
  CFileInfo* gone = new CFileInfo;
  // This name gets neither a file nor a row, only a record and an entry in the burn list.
  gone->SetPath("D:\\Photos\\gone.jpg");
  records.Add(gone);
  CBurnFilesArray list(records);
  for (int i = 0; i < 3; ++i) list.SetEntryText((std::string("F:\\Photos\\") + names[i]).c_str(), i);
  list.SetEntryText("F:\\Photos\\gone.jpg", 3);

  const BackupRecordOutcome outcome = RecordBurnedBackup(list, nullptr);
  // The four entries split into 3 committed and 1 missing. The missing one makes the outcome
  // incomplete but does not undo the other three.
  EXPECT_EQ(outcome.committed, 3);
  EXPECT_EQ(outcome.missing, 1);
  EXPECT_FALSE(outcome.complete) << "a copy without its source is reported";
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files WHERE bin_and(C_FileFlags,1)=1"), 3)
      << "the copies carry the backup flag";
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_BackupInfo"), 3) << "one backup row per source file";
  // Counts files, not folders: three copies in a single backup folder give 3.
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files F JOIN T_Directory D ON "
                                 "D.C_DirectoryID=F.C_RefDirectoryID WHERE bin_and(D.C_DirectoryFlags,1)=1"),
            3)
      << "the copies' folder is a backup folder";
}

}  // namespace

namespace {

// A photo on D: with its copy on the disc F: (an empty `onDisc`: the burn
// left it out).
void AddBurned(CFileInfoArray& records, std::vector<std::string>& targets, const std::string& name,
               const std::string& onDisc, FakeDrives& drives) {
  Touch(drives.Folder("mnt/disk/Photos/" + name));
  FileRow("D:\\Photos\\", name);
  // A file the burn left out still has its source and its row on D:, so it differs from a copy
  // whose source is gone.
  if (!onDisc.empty()) Touch(drives.Folder("media/cd/" + onDisc));
  CFileInfo* record = new CFileInfo;
  record->SetPath(("D:\\Photos\\" + name).c_str());
  records.Add(record);
  // The empty text is pushed too, so that targets[i] keeps belonging to records[i].
  targets.push_back(onDisc.empty() ? std::string() : "F:\\" + onDisc);
}

// Only what the disc holds is recorded, and the reminder starts again only
// after the last disc of a backup, when every disc was recorded whole.
TEST(BackupRecordsDatabase, OnlyWhatTheDiscHoldsIsRecordedAndTheLastDiscResetsTheReminder) {
  FakeDrives drives;
  FakeDatabase database;
  CKestruneApp app;
  const auto reminder = [] { return BackupSettings::LoadProgram().noRemind; };
  const auto setReminder = [](int days) {
    // Loads first and changes one field, so that storing does not reset the other settings.
    BackupSettings settings = BackupSettings::LoadProgram();
    settings.noRemind = days;
    BackupSettings::StoreProgram(settings);
  };
  // Starts from a value other than 0, otherwise the reset checked at the end could not be seen.
  setReminder(9);
  ASSERT_EQ(reminder(), 9);

  CFileInfoArray records;
  std::vector<std::string> targets;
  AddBurned(records, targets, "a.jpg", "a.jpg", drives);
  // Placed between two burned files, so the test also shows that recording goes on after an entry
  // without a target: b.jpg at index 2 is still committed.
  AddBurned(records, targets, "left-out.jpg", "", drives);
  AddBurned(records, targets, "b.jpg", "b.jpg", drives);
  CBurnFilesArray list(records);
  for (size_t i = 0; i < targets.size(); ++i) list.SetEntryText(targets[i].c_str(), static_cast<int>(i));
  BackupRecordOutcome outcome = RecordBurnedBackup(list, nullptr);
  EXPECT_EQ(outcome.committed, 2);
  // Counted apart from `missing`, which stands for a copy whose source is gone.
  EXPECT_EQ(outcome.notOnDisc, 1);
  EXPECT_FALSE(outcome.complete);
  EXPECT_NE(std::string(outcome.error.GetString()).find("not on the disc"), std::string::npos);
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_BackupInfo"), 2);
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_BackupInfo B JOIN T_Files F ON F.C_FileID=B.C_RefFileID "
                                 "JOIN T_Filename N ON N.C_FilenameID=F.C_RefFilenameID "
                                 "WHERE N.C_Filename='left-out.jpg'"),
            0)
      << "the file left out has no backup";
  EXPECT_EQ(reminder(), 9) << "a backup with a file left out is not whole";

  // A new list without a left-out file, so that the outcome is complete and only the last argument
  // decides about the reminder.
  CFileInfoArray second;
  std::vector<std::string> secondTargets;
  AddBurned(second, secondTargets, "c.jpg", "c.jpg", drives);
  CBurnFilesArray firstDisc(second);
  firstDisc.SetEntryText(secondTargets[0].c_str(), 0);
  // The final false says that more discs follow. The disc is recorded whole, yet the reminder
  // stays at 9.
  EXPECT_TRUE(RecordBurnedBackup(firstDisc, nullptr, nullptr, false).complete);
  EXPECT_EQ(reminder(), 9) << "the first disc of a split backup";
  // The same list again, now as the last disc: whole and last together bring the value from 9 to
  // 0.
  EXPECT_TRUE(RecordBurnedBackup(firstDisc, nullptr, nullptr, true).complete);
  EXPECT_EQ(reminder(), 0) << "the last disc";
}

}  // namespace
