// A folder row moved from one drive to another: a stick that comes back
// under another letter, with the volume of the drive it is on now.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "browser/items/CYVFolderViewItem.h"
#include "files/drives/CDriveManager.h"
#include "files/model/CFileInfo.h"
#include "mediadb/handler/VolumeKeys.h"
#include "platform/files/DriveMap.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Two vfat sticks mounted at media/ONE and media/TWO play the drives. The test reaches them as D:
// and E:, in the order of their lines in the mount table.
class FolderViewDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string root = dir_.path().string();
    for (const char* folder : {"media/ONE/pics", "media/TWO/pics"}) fs::create_directories(dir_.path() / folder);
    dir_.write("mounts", "/dev/sda1 / ext4 rw 0 0\n/dev/sdc1 " + root + "/media/ONE vfat rw 0 0\n/dev/sdd1 " + root +
                             "/media/TWO vfat rw 0 0\n");
    platform::DriveMap::Instance().SetSource(platform::MountSource(dir_.file("mounts"), root));
    // DriveMap is one object for the whole process, so an earlier test may have filled it from
    // another table.
    platform::DriveMap::Instance().Invalidate();
  }
  // Runs before dir_ is destroyed, so the shared map doesn't keep a source that points into a
  // deleted folder.
  void TearDown() override { platform::DriveMap::Instance().SetSource({}); }

  lumira::test::TempDir dir_;
};

TEST_F(FolderViewDriveTest, ARowTakesTheNewRootAndItsVolume) {
  CDriveManager* drives = GetDriveManager();
  ASSERT_NE(drives, nullptr);
  CFileInfo first, second;
  first.SetPath("D:\\");
  second.SetPath("E:\\");
  drives->FillVolumeInfo(&first);
  drives->FillVolumeInfo(&second);
  // The later IsOnVolume checks rest on these two lines: with a zero serial, or the same one on
  // both drives, a row that kept its old volume could pass too.
  ASSERT_NE(second.m_volumeSerial, 0u);
  ASSERT_NE(first.m_volumeSerial, second.m_volumeSerial);

  const struct {
    const char* what;
    const char* path;
    bool offline;  // the row lost its drive first
    const char* oldRoot;
    const char* newRoot;
    const char* expected;
    bool moved;
  } cases[] = {
      {"a folder", "D:\\pics\\", false, "D:\\", "E:\\", "E:\\pics\\", true},
      {"roots given in any case and without backslash", "D:\\pics\\", false, "d:", "E:", "E:\\pics\\", true},
      {"a row whose drive had gone", "D:\\pics\\", true, "*:\\", "E:\\", "E:\\pics\\", true},
      {"the drive's own folder", "D:\\", false, "D:\\", "E:\\", "E:\\", true},
      {"a row below another root stays", "D:\\pics\\", false, "C:\\", "E:\\", "D:\\pics\\", false},
      {"no empty root", "D:\\pics\\", false, "", "E:\\", "D:\\pics\\", false},
  };
  for (const auto& c : cases) {
    auto* row = new CYVFolderViewItem(c.path, 0);
    row->AddRef();
    // Without a letter the row's path starts with "*:", which is why that case gives "*:\" as its
    // old root and not "D:\".
    if (c.offline) row->SetDriveLetter(0);
    // Read after the letter may have been taken away, so a difference later on can come from
    // ChangeDrive alone.
    const DWORD serialBefore = row->GetFileInfo(TRUE)->m_volumeSerial;
    row->ChangeDrive(c.oldRoot, c.newRoot);
    CFileInfo* record = row->GetFileInfo(TRUE);
    EXPECT_EQ(std::string(record->GetPath()), c.expected) << c.what;
    if (c.moved) {
      EXPECT_TRUE(row->IsVolumeAvailable()) << c.what;
      EXPECT_TRUE(row->IsOnVolume(second.m_volumeSerial)) << c.what;
      EXPECT_TRUE(row->IsOnDriveLetter("e:\\")) << c.what;
      EXPECT_EQ(row->GetLocationCode(), LocationOfDriveType(second.m_driveType)) << c.what;
      // The drive's own folder is named after the folder the drive it is on
      // now is mounted on.
      const std::string text = row->text;
      // A bare root such as "E:\" has three characters, while "E:\pics\" has eight. The comparison
      // below works both ways: a root must show the mount folder in its text, and a subfolder must
      // not.
      const bool root = std::string(c.expected).size() == 3;
      EXPECT_EQ(text.find("(" + dir_.path().string() + "/media/TWO)") != std::string::npos, root)
          << c.what << ": " << text;
    } else {
      EXPECT_EQ(record->m_volumeSerial, serialBefore) << c.what;
    }
    row->Release();
  }
}

}  // namespace
