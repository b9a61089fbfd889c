
#include <gtest/gtest.h>

#include "files/drives/CDriveManager_Tesso.h"
#include "files/notify/CFSNotificationMgr.h"
#include "platform/kernel/Synch.h"
#include "tests/files/support/FakeMachine.h"
#include "tests/support/DiscImage.h"

using lumira::test::FakeMachine;

namespace {

constexpr int kDriveD = 3;

class Heard : public IFSNotificationMgr {
 public:
  Heard() : event(CreateEvent(nullptr, FALSE, FALSE, nullptr)) {}
  ~Heard() override { CloseHandle(event); }
  void OnFSNotification(CFSNotificationItem*) override { SetEvent(event); }
  HANDLE event;
};

TEST(CDriveManagerTesso, TracksOfADiscInTheDrive) {
  FakeMachine machine;
  const std::string cue = lumira::test::WriteDiscImage(machine.dir);
  machine.SetOptical({{cue, true, ""}, {machine.dir.file("sr1"), false, ""}});
  CDriveManager_Tesso* drives = GetCDDriveManager();
  ASSERT_NE(drives, nullptr);
  EXPECT_EQ(drives->GetCDDriveCount(), 2);

  int count = -1;
  ASSERT_TRUE(drives->GetTrackCount(kDriveD, count));
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(drives->IsAudioTrack(kDriveD, 0));
  EXPECT_TRUE(drives->IsAudioTrack(kDriveD, 1));
  EXPECT_FALSE(drives->IsAudioTrack(kDriveD, 2));
  EXPECT_FALSE(drives->IsAudioTrack(kDriveD, 3));

  // The empty drive E: and a letter without a drive.
  EXPECT_FALSE(drives->GetTrackCount(kDriveD + 1, count));
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(drives->GetTrackCount(10, count));
  EXPECT_FALSE(drives->GetTrackCount(-1, count));

  int letter = -1;
  CCDInfo info;
  ASSERT_TRUE(drives->FindCDDrive(1, letter, info));
  EXPECT_EQ(letter, kDriveD + 1);
  EXPECT_FALSE(drives->FindCDDrive(2, letter, info));
}

TEST(CDriveManagerTesso, ACdDriveIsWatchedOnceAndItsDiscsMarkItForAReRead) {
  FakeMachine machine;
  const std::string cue = lumira::test::WriteDiscImage(machine.dir);
  machine.SetOptical({{cue, true, ""}});
  CDriveManager_Tesso* drives = GetCDDriveManager();
  int count = 0;
  ASSERT_TRUE(drives->GetTrackCount(kDriveD, count));
  CManagedDrive* drive = drives->GetDriveObject(kDriveD);
  const HANDLE watch = drive->m_hChange;
  ASSERT_NE(watch, nullptr);
  EXPECT_EQ(GetFSNotificationMgr()->GetWatchedCount(), 1u);
  for (int i = 0; i < 3; ++i) {
    drives->InvalidateCDDrives();
    EXPECT_TRUE(drives->IsMediaPresent(kDriveD));
  }
  EXPECT_EQ(drive->m_hChange, watch);
  EXPECT_EQ(GetFSNotificationMgr()->GetWatchedCount(), 1u);

  // Ejecting the disc: the watch fires, the drive manager (the first
  // listener) marks the drive, and the next access finds no medium.
  Heard heard;
  GetFSNotificationMgr()->AddListener(&heard);
  machine.SetOptical({{cue, false, ""}});
  platform::DriveMap::Instance().Drives();
  ASSERT_EQ(WaitForSingleObject(heard.event, 10000), WAIT_OBJECT_0);
  GetFSNotificationMgr()->RemoveListener(&heard);
  EXPECT_FALSE(drives->GetTrackCount(kDriveD, count));
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(drives->IsMediaPresent(kDriveD));
}

// A disc pushed into an empty drive: the device watcher's udev change (here
// the drive map's optical source, which a test can switch without a real
// drive or a loop device) reaches the main window, which hands it to the
// drive manager; the window hears of the new medium and its tracks are read.
TEST(CDriveManagerTesso, ADiscInsertedIntoAnEmptyDriveIsAnnouncedAndRead) {
  FakeMachine machine;
  const std::string cue = lumira::test::WriteDiscImage(machine.dir);
  machine.SetOptical({{cue, false, ""}});
  CDriveManager_Tesso* drives = GetCDDriveManager();
  ASSERT_NE(drives, nullptr);
  int count = -1;
  EXPECT_FALSE(drives->GetTrackCount(kDriveD, count));
  EXPECT_FALSE(drives->IsMediaPresent(kDriveD));
  machine.Pump();
  machine.changes.clear();

  machine.SetOptical({{cue, true, ""}});
  machine.Broadcast();
  machine.Pump();
  ASSERT_FALSE(machine.changes.empty());
  for (const auto& change : machine.changes) EXPECT_EQ(change, std::make_pair(kDriveD, 1));
  EXPECT_TRUE(drives->IsMediaPresent(kDriveD));
  ASSERT_TRUE(drives->GetTrackCount(kDriveD, count));
  EXPECT_EQ(count, 3);
}

TEST(CDriveManagerTesso, ReadingSettingsAreSavedOnceAndRestoredByDriveNumber) {
  FakeMachine machine;
  const std::string cue = lumira::test::WriteDiscImage(machine.dir);
  machine.SetOptical({{cue, true, ""}});
  GetCDDriveManager();
  // Drives matched by address are keyed one below their letter's index.
  EXPECT_EQ(machine.settings[0].driveNumber, kDriveD - 1);
  EXPECT_EQ(machine.settings[1].driveNumber, -1);

  GetApplicationClosingListener()->NotifyClosing();
  machine.settings[0].lazyCheck = 1;
  machine.settings[0].speed = 8;
  machine.settings[0].reading.maxSectors = 13;
  CDriveManager_Tesso* drives = GetCDDriveManager();
  CCDInfo info;
  ASSERT_TRUE(drives->GetCDInfo(kDriveD, info));
  EXPECT_EQ(info.GetReadingCheck(), 1);
  EXPECT_EQ(info.GetDriveInfo()->reading.maxSectors, 13);
  EXPECT_EQ(GetCDPresetSpeed(kDriveD), 8);
  SetCDPresetSpeed(kDriveD, -1);
}

}  // namespace
