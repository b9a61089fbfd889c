// Recording a burned backup in a real media database: the copies on the
// disc become backup rows of their source files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "burn/backup/BackupRecords.h"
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
    FileRow("D:\\Photos\\", name);
    CFileInfo* record = new CFileInfo;
    record->SetPath((std::string("D:\\Photos\\") + name).c_str());
    records.Add(record);
  }
  // A copy whose source went away meanwhile.
  CFileInfo* gone = new CFileInfo;
  gone->SetPath("D:\\Photos\\gone.jpg");
  records.Add(gone);
  CBurnFilesArray list(records);
  for (int i = 0; i < 3; ++i) list.SetEntryText((std::string("F:\\Photos\\") + names[i]).c_str(), i);
  list.SetEntryText("F:\\Photos\\gone.jpg", 3);

  const BackupRecordOutcome outcome = RecordBurnedBackup(list, nullptr);
  EXPECT_EQ(outcome.committed, 3);
  EXPECT_EQ(outcome.missing, 1);
  EXPECT_FALSE(outcome.complete) << "a copy without its source is reported";
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files WHERE bin_and(C_FileFlags,1)=1"), 3)
      << "the copies carry the backup flag";
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_BackupInfo"), 3) << "one backup row per source file";
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files F JOIN T_Directory D ON "
                                 "D.C_DirectoryID=F.C_RefDirectoryID WHERE bin_and(D.C_DirectoryFlags,1)=1"),
            3)
      << "the copies' folder is a backup folder";
}

}  // namespace
