// The catalogue record that lists a kept original as its photo's backup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "imaging/save/CKeptOriginal.h"
#include "platform/files/PathConversion.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

using mediadb::test::MediaDbTestEnv;

std::string LinuxOf(const std::string& drivePath) {
  std::string linux;
  platform::ToLinuxPath(drivePath, linux);
  return linux;
}

// Each backup record as the photo's path and its copy's path.
std::vector<std::string> BackupPairs() {
  return rvdba::test::FakeDatabase::Isql(
      "SELECT PD.C_Directory || PN.C_Filename, CD.C_Directory || CN.C_Filename FROM T_BackupInfo B "
      "JOIN T_Files P ON P.C_FileID=B.C_RefFileID JOIN T_Directory PD ON PD.C_DirectoryID=P.C_RefDirectoryID "
      "JOIN T_Filename PN ON PN.C_FilenameID=P.C_RefFilenameID "
      "JOIN T_Files C ON C.C_FileID=B.C_BackupFile JOIN T_Directory CD ON CD.C_DirectoryID=C.C_RefDirectoryID "
      "JOIN T_Filename CN ON CN.C_FilenameID=C.C_RefFilenameID;");
}

// A save killed just after the kept copy took its name, before its record
// was written, leaves the copy alone on the disk. The next save finds the
// copy kept and must still write its record, once: later saves keep it.
TEST(KeptOriginalRecord, ACopyLeftWithoutItsRecordGetsItAtTheNextSave) {
  MediaDbTestEnv env;
  const std::string photo = env.File("mnt/disk", "D:", "Album/IMG_1.jpg", "first bytes");
  lumira::test::Record photoRecord;
  env.ReadFromDisk(photo, photoRecord.get());
  ASSERT_TRUE(env.handler.WriteFileInfo(photoRecord.get(), nullptr, FALSE, FALSE, nullptr));
  CKeptOriginal original(photo);
  const std::string copy = LinuxOf(original.GetPath());
  ASSERT_FALSE(copy.empty());
  std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
  std::ofstream(copy, std::ios::binary) << "first bytes";
  ASSERT_EQ(MediaDbTestEnv::Count("T_BackupInfo"), 0);
  // A mark on the copy's record that writing the record again would reset.
  const std::string markedFlags =
      "SELECT COUNT(*) FROM T_Files WHERE C_FileID IN (SELECT C_BackupFile FROM T_BackupInfo) "
      "AND BIN_AND(C_FileFlags, 65536) <> 0;";
  for (int save = 1; save <= 3; ++save) {
    SCOPED_TRACE(save);
    ASSERT_TRUE(original.Keep());
    const std::vector<std::string> pairs = BackupPairs();
    ASSERT_EQ(pairs.size(), 2u) << "the kept copy is not listed once as the photo's backup";
    EXPECT_EQ(pairs[0], "\\Album\\IMG_1.jpg");
    EXPECT_NE(pairs[1].find("\\Originals\\"), std::string::npos) << pairs[1];
    EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 2);
    if (save == 1) {
      rvdba::test::FakeDatabase::Execute(
          "UPDATE T_Files SET C_FileFlags = BIN_OR(C_FileFlags, 65536) "
          "WHERE C_FileID IN (SELECT C_BackupFile FROM T_BackupInfo)");
      ASSERT_EQ(rvdba::test::FakeDatabase::Isql(markedFlags), std::vector<std::string>{"1"});
    } else {
      EXPECT_EQ(rvdba::test::FakeDatabase::Isql(markedFlags), std::vector<std::string>{"1"})
          << "a later save wrote the recorded copy's record again";
    }
  }
  std::filesystem::remove_all(std::filesystem::path(copy).parent_path());
}

}  // namespace
