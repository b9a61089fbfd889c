/*
 * Reads records for roots, CD tracks, files and folders through the shared manager, on a fake
 * machine with C: as its fixed drive. Sticks and discs set by a test follow from D: on. Records
 * are filled either straight from the disk or through GetFileInfo, and a filled record is later
 * used to find its file again after the letters have changed.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "files/drives/CDriveManager.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "tests/files/support/Record.h"
#include "files/model/MediaTypes.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/Volumes.h"
#include "tests/files/support/FakeMachine.h"

namespace fs = std::filesystem;
using lumira::test::FakeMachine;

namespace {

using lumira::test::Record;

// Named as this system names a volume: its label and the folder it is
// mounted on, never a drive letter.
TEST(CTavikQZ, ADriveRootIsAFolderNamedAfterItsLabel) {
  FakeMachine machine;
  Record record;
  ASSERT_EQ(GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath("C:\\"), record.get(), 0, nullptr, nullptr), 1);
  EXPECT_EQ(record->GetType(), FileTypeFolder);
  EXPECT_STREQ(record->GetDisplayName(), "SYSTEM (/)");
  EXPECT_EQ(record->m_driveType, static_cast<LONG>(DRIVE_FIXED));
  Record viaGet;
  ASSERT_EQ(GetTavikQZ()->GetFileInfo("C:\\", viaGet.get(), 0, nullptr, 0, 1), 1);
  EXPECT_EQ(viaGet->GetType(), FileTypeFolder);
}

TEST(CTavikQZ, ACdTrackNotListedIsATrackWithoutTimes) {
  FakeMachine machine;
  // No track list stands behind this drive, yet the path must still read as a CD track: result 1,
  // with size and times left at zero.
  machine.SetOptical({{machine.dir.file("sr0"), true, ""}});
  Record record;
  ASSERT_EQ(GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath("D:\\Track02.cda"), record.get(), 0, nullptr, nullptr), 1);
  EXPECT_EQ(record->GetType(), FileTypeCdTrack);
  EXPECT_FALSE(record->HasCreationTime());
  // The two halves joined by OR are 0 only if both are.
  EXPECT_EQ(record->GetLastWriteTime()->dwLowDateTime | record->GetLastWriteTime()->dwHighDateTime, 0u);
  EXPECT_EQ(record->GetFileSize(), 0u);
  EXPECT_STREQ(record->GetDisplayName(), "Track02.cda");
  EXPECT_EQ(record->m_driveType, static_cast<LONG>(DRIVE_CDROM));
  EXPECT_STREQ(record->m_volumeLabel, "Audio CD");
}

TEST(CTavikQZ, PathsAreReadAgainstTheCurrentFolderAndFromTheDisk) {
  FakeMachine machine;
  fs::create_directories(machine.dir.path() / "music/sub");
  machine.dir.write("music/a.mp3", "12345");
  // The current folder belongs to the whole process, so it is kept here and put back at the end
  // for the tests that follow.
  char previous[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof previous, previous);
  const std::string base = platform::ToDrivePath(machine.dir.path().string());
  ASSERT_TRUE(SetCurrentDirectoryA(base.c_str()));
  struct Case {
    const char* what;
    std::string path;
    int result;
    DWORD type;
    std::string fullPath;
  } cases[] = {
      {"relative file", "music\\a.mp3", 1, FileTypeMp3, base + "\\music\\a.mp3"},
      {"absolute file", base + "\\music\\a.mp3", 1, FileTypeMp3, base + "\\music\\a.mp3"},
      {"folder", base + "\\music\\sub", 1, FileTypeFolder, base + "\\music\\sub\\"},
      {"missing", base + "\\music\\gone.mp3", 0, FileTypeMp3, base + "\\music\\gone.mp3"},
  };
  // A folder's path gains a closing backslash. A missing file returns 0, but its record still gets
  // the full path and the type its extension gives.
  for (const Case& c : cases) {
    Record record;
    EXPECT_EQ(GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(c.path.c_str()), record.get(), 0, nullptr, nullptr),
              c.result)
        << c.what;
    EXPECT_EQ(record->GetType(), c.type) << c.what;
    EXPECT_STREQ(record->GetPath(), c.fullPath.c_str()) << c.what;
  }
  Record file;
  ASSERT_EQ(GetTavikQZ()->GetFileInfo((base + "\\music\\a.mp3").c_str(), file.get(), 0, nullptr, 0, 1), 1);
  EXPECT_EQ(file->GetFileSize(), 5u);
  EXPECT_NE(file->m_stateA & CFileInfo::A9_UpToDate, 0) << "a full read is complete";
  // These names stand for lists inside the program, not for places on a disk, so there is nothing
  // to read.
  for (const char* pseudo : {"DRIVELIST\\", "wrkhistlist\\", "unc_root\\"}) {
    Record none;
    EXPECT_EQ(GetTavikQZ()->GetFileInfo(pseudo, none.get(), 0, nullptr, 0, 1), 0) << pseudo;
  }
  SetCurrentDirectoryA(previous);
}

TEST(CTavikQZ, AFileOfAMovedStickIsFoundUnderItsNewLetter) {
  FakeMachine machine;
  machine.Mount({{"STICK", "1111-AAAA"}});
  std::ofstream(machine.StickFolder("STICK") + "/photo.jpg") << "x";
  Record record;
  // This read stores the stick's serial in the record, which tells the two sticks apart once the
  // letters have moved.
  ASSERT_EQ(GetTavikQZ()->GetFileInfo("D:\\photo.jpg", record.get(), 0, nullptr, 0, 1), 1);
  EXPECT_EQ(record->m_volumeSerial, 0x1111AAAAu);
  EXPECT_TRUE(record->IsRemovable());
  EXPECT_EQ(GetTavikQZ()->EnsureFileAccessible(record.get(), TRUE), 1);

  // Another stick takes D:, the first one comes back as E:.
  machine.Mount({{"OTHER", "2222-BBBB"}, {"STICK", "1111-AAAA"}});
  // The manager has to hear of the new mounts before it is asked; Pump delivers what the broadcast
  // posted.
  machine.Broadcast();
  machine.Pump();
  EXPECT_EQ(GetTavikQZ()->EnsureFileAccessible(record.get(), TRUE), 1);
  // The record itself is changed: its path now starts with E:, while its serial stays the same.
  EXPECT_STREQ(record->GetPath(), "E:\\photo.jpg");
  EXPECT_EQ(record->m_volumeSerial, 0x1111AAAAu);

  // Gone for good: quiet gives up without asking.
  machine.Mount({{"OTHER", "2222-BBBB"}});
  machine.Broadcast();
  machine.Pump();
  EXPECT_EQ(GetTavikQZ()->EnsureFileAccessible(record.get(), TRUE), 0);
}

TEST(CTavikQZ, DriveNumbersAndDiscTypes) {
  FakeMachine machine;
  machine.Mount({{"VIDEO", "3333-CCCC"}});
  // The three folders are written in different cases and together make the disc type 3, so the
  // names are matched without regard to case.
  for (const char* folder : {"cdi", "MPEGAV", "Vcd"}) fs::create_directories(machine.StickFolder("VIDEO") + "/" + folder);
  CTavikQZ* manager = GetTavikQZ();
  struct Case {
    int drive;
    int type;
  } cases[] = {{100, DRIVE_REMOTE}, {26, 0}, {-1, 0}, {2, DRIVE_FIXED}, {3, DRIVE_REMOVABLE}};
  // 100 is answered as a network drive although no letter has that number; 26 and -1 lie outside A
  // to Z and give 0.
  for (const Case& c : cases) EXPECT_EQ(manager->GetDriveTypeOfNumber(c.drive), c.type) << c.drive;
  EXPECT_EQ(manager->GetDiscType(3), 3);
  EXPECT_EQ(manager->GetDiscType(2), 0);
  EXPECT_EQ(manager->GetDiscType(40), 0);
  EXPECT_EQ(manager->IsPathOnRemovable("D:\\x.jpg"), 1);
  EXPECT_EQ(manager->IsPathOnRemovable("C:\\x.jpg"), 0);

  CDriveManager* drives = GetDriveManager();
  const struct {
    const char* path;
    CManagedDrive* drive;
  } infos[] = {
      {"D:\\x.jpg", drives->GetDriveObject(3)},
      {"c:\\", drives->GetDriveObject(2)},
      {nullptr, nullptr},
      {"\\\\server\\share\\x.jpg", nullptr},
      {"x.jpg", nullptr},
  };
  // Without this check a missing D: would compare null with null and pass. The other null entries
  // are meant: no path, a share and a relative name have no drive letter.
  ASSERT_NE(infos[0].drive, nullptr);
  for (const auto& c : infos) EXPECT_EQ(manager->GetDriveInfoForPath(c.path), c.drive) << (c.path ? c.path : "null");
}

}  // namespace
