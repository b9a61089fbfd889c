#include "mediadb/handler/RecordBackupCopy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

using mediadb::test::MediaDbTestEnv;

// Each backup record as the photo's path and its copy's path.
std::vector<std::string> BackupPairs() {
  return rvdba::test::FakeDatabase::Isql(
      "SELECT PD.C_Directory || PN.C_Filename, CD.C_Directory || CN.C_Filename FROM T_BackupInfo B "
      "JOIN T_Files P ON P.C_FileID=B.C_RefFileID JOIN T_Directory PD ON PD.C_DirectoryID=P.C_RefDirectoryID "
      "JOIN T_Filename PN ON PN.C_FilenameID=P.C_RefFilenameID "
      "JOIN T_Files C ON C.C_FileID=B.C_BackupFile JOIN T_Directory CD ON CD.C_DirectoryID=C.C_RefDirectoryID "
      "JOIN T_Filename CN ON CN.C_FilenameID=C.C_RefFilenameID;");
}

// A kept copy whose record was never written (the save was killed just
// after the copy took its name) gets it at the next save, and every later
// save leaves that one record as it is: a second one would tie the copy to
// itself.
TEST(RecordBackupCopy, ACopyLeftWithoutItsRecordGetsOneAtTheNextSaveAndKeepsIt) {
  MediaDbTestEnv env;
  const std::string photo = env.File("mnt/disk", "D:", "Album/IMG_1.jpg", "first bytes");
  lumira::test::Record photoRecord;
  env.ReadFromDisk(photo, photoRecord.get());
  ASSERT_TRUE(env.handler.WriteFileInfo(photoRecord.get(), nullptr, FALSE, FALSE, nullptr));
  const std::string copy = env.File("mnt/disk", "D:", "Data/Originals/k1/IMG_1.jpg", "first bytes");
  ASSERT_EQ(MediaDbTestEnv::Count("T_BackupInfo"), 0);
  for (int save = 1; save <= 3; ++save) {
    SCOPED_TRACE(save);
    EXPECT_TRUE(EnsureBackupCopyRecorded(copy, photo, kBackupCopyFileFlags));
    EXPECT_EQ(BackupPairs(), (std::vector<std::string>{"\\Album\\IMG_1.jpg", "\\Data\\Originals\\k1\\IMG_1.jpg"}));
    EXPECT_EQ(MediaDbTestEnv::Count("T_BackupInfo"), 1);
    EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 2);
  }
}

}  // namespace
