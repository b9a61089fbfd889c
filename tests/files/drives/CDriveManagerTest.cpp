/*
 * Puts the drive manager through mounts, removals and device events on a fake machine, and reads
 * back what reached the main window. FakeMachine is built before the manager is fetched, Mount
 * changes what the machine holds, Broadcast announces it and Pump delivers the resulting messages.
 * Each message lands in machine.changes as a pair of drive index and code, so a test clears that
 * list before the step it wants to judge. The last test runs two threads against the same manager
 * to check its lock order.
 */
#include <atomic>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "files/drives/CDriveManager_Tesso.h"
#include "files/model/CFileInfo.h"
#include "files/model/PlayerFileRecord.h"
#include "platform/devices/DeviceChange.h"
#include "platform/kernel/Clock.h"
#include "tests/files/support/FakeMachine.h"
#include "tests/support/WaitUntil.h"

using lumira::test::FakeMachine;

namespace {

using Changes = std::vector<std::pair<int, int>>;
// Drive indices count from A = 0, so D: is 3.
constexpr int kD = 3;

// Every read of the clock takes `step` milliseconds while a step is set, so
// that a drive read seems to take that long.
class SteppingClock : public platform::Clock {
 public:
  // Returns the time before the step is added, so two reads around a drive access lie one step
  // apart. With a step of 50 ms the access seems to last at least 50 ms; with a step of 0 the
  // clock stands still.
  uint64_t MonotonicNanoseconds() const override { return now_.fetch_add(step_.load()); }
  uint64_t FileTimeTicks() const override { return 133000000000000000ull; }
  void SetStepMilliseconds(uint64_t ms) { step_ = ms * 1000000ull; }
  void AdvanceMilliseconds(uint64_t ms) { now_ += ms * 1000000ull; }

 private:
  // Mutable because the const read moves the time on, atomic because more than one thread may ask
  // for it.
  mutable std::atomic<uint64_t> now_{5000000000000ull};
  std::atomic<uint64_t> step_{0};
};

TEST(CDriveManager, AStickPluggedInAndRemovedReachesTheMainWindow) {
  FakeMachine machine;
  CDriveManager* drives = GetDriveManager();
  ASSERT_NE(GetCDDriveManager(), nullptr);
  CLockedDrivePtr<CManagedDrive> drive;
  EXPECT_EQ(drives->GetDrive(kD, drive), 0);
  machine.Pump();
  EXPECT_TRUE(machine.changes.empty());

  machine.Mount({{"STICK", "1111-AAAA"}});
  // Emptied before the broadcast, so the test does not hold on to a drive while the manager works
  // on the change.
  drive = nullptr;
  machine.Broadcast();
  machine.Pump();
  ASSERT_FALSE(machine.changes.empty());
  // The same change may be reported more than once, so the test fixes the content and not the
  // number: (3, 1) for the arrival, (3, 0) for the removal further down.
  for (const auto& change : machine.changes) EXPECT_EQ(change, std::make_pair(kD, 1));
  EXPECT_EQ(drives->GetVolumeSerial(kD), 0x1111AAAAu);
  CString label;
  // The result is the label's length, 5 for "STICK".
  EXPECT_EQ(drives->GetVolumeLabel(kD, label), 5);
  EXPECT_STREQ(label, "STICK");
  EXPECT_EQ(drives->GetDriveTypeOfIndex(kD), static_cast<UINT>(DRIVE_REMOVABLE));

  machine.changes.clear();
  machine.Mount({});
  machine.Broadcast();
  machine.Pump();
  ASSERT_FALSE(machine.changes.empty());
  for (const auto& change : machine.changes) EXPECT_EQ(change, std::make_pair(kD, 0));
  EXPECT_FALSE(drives->IsMediaPresent(kD));
}

TEST(CDriveManager, ADriveIsNotReadAgainWithinAHundredTimesItsLastRead) {
  SteppingClock clock;
  // Installed before the machine exists and taken out after the inner block has destroyed it, so
  // nothing the machine runs meets a clock that is gone.
  platform::Clock::Install(&clock);
  {
    FakeMachine machine;
    machine.Mount({{"STICK", "1111-AAAA"}});
    CDriveManager* drives = GetDriveManager();
    // The step covers this one read only. At 50 ms the back-off becomes 100 * 50 = 5000 ms, the
    // number the advances below are built around.
    clock.SetStepMilliseconds(50);
    EXPECT_EQ(drives->GetVolumeSerial(kD), 0x1111AAAAu);
    clock.SetStepMilliseconds(0);

    // Another medium in the same slot: the cache answers until the back-off ends.
    machine.Mount({{"OTHER", "2222-BBBB"}});
    // With the step at 0 these 200 calls use up no time, so the cache has to answer them all.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(drives->GetVolumeSerial(kD), 0x1111AAAAu);
    // 4900 ms is still inside the 5000 ms; the 200 ms added later make 5100 and the drive is read
    // again.
    clock.AdvanceMilliseconds(4900);
    EXPECT_EQ(drives->GetVolumeSerial(kD), 0x1111AAAAu);
    machine.Pump();
    EXPECT_TRUE(machine.changes.empty());
    clock.AdvanceMilliseconds(200);
    EXPECT_EQ(drives->GetVolumeSerial(kD), 0x2222BBBBu);
    machine.Pump();
    // There was no broadcast in this test: the re-read itself noticed the other serial and
    // announced the medium, once.
    EXPECT_EQ(machine.changes, (Changes{{kD, 1}}));
  }
  platform::Clock::Install(nullptr);
}

TEST(CDriveManager, DeviceEventsNameTheLowestLetterOfTheirVolume) {
  FakeMachine machine;
  machine.Mount({{"STICK", "1111-AAAA"}});
  CDriveManager* drives = GetDriveManager();
  // A header of a type other than DBT_DEVTYP_VOLUME, for events that carry no drive mask.
  DEV_BROADCAST_HDR port{sizeof(DEV_BROADCAST_HDR), 3, 0};
  struct Case {
    const char* what;
    WPARAM event;
    DWORD mask;
    bool volume;
    // Index -1 means that no letter could be named: no volume data, an empty mask, or a bit past
    // 25 (Z). With bits 20 and 22 set, the lower one gives {20, 0}. A query to remove is answered
    // but not passed on.
    Changes expected;
  } cases[] = {
      {"config changed", DBT_CONFIGCHANGED, 0, false, {{-1, 2}}},
      {"query remove", DBT_DEVICEQUERYREMOVE, 1u << kD, true, {}},
      {"empty mask", DBT_DEVICEARRIVAL, 0, true, {{-1, 1}}},
      {"beyond Z", DBT_DEVICEREMOVECOMPLETE, 1u << 27, true, {{-1, 0}}},
      {"not a volume", DBT_DEVICEARRIVAL, 0, false, {{-1, 1}}},
      {"removal of an unknown letter", DBT_DEVICEREMOVECOMPLETE, (1u << 20) | (1u << 22), true, {{20, 0}}},
  };
  for (const Case& c : cases) {
    machine.changes.clear();
    DEV_BROADCAST_VOLUME volume{sizeof volume, DBT_DEVTYP_VOLUME, 0, c.mask, 0};
    const LPARAM data = c.volume ? reinterpret_cast<LPARAM>(&volume) : reinterpret_cast<LPARAM>(&port);
    // A configuration change comes without data, hence the 0. The answer is 1 for every case, also
    // for the one that posts nothing.
    EXPECT_EQ(drives->OnDeviceChange(c.event, c.event == DBT_CONFIGCHANGED ? 0 : data), 1) << c.what;
    machine.Pump();
    EXPECT_EQ(machine.changes, c.expected) << c.what;
  }
}

TEST(CDriveManager, UseCountersTakeOneLetterOnly) {
  FakeMachine machine;
  CDriveManager* drives = GetDriveManager();
  struct Case {
    const char* name;
    int added;
  } cases[] = {{"d", 1}, {"D:", 2}, {"D:\\", 0}, {"DE", 0}, {"", 0}, {"1", 0}, {nullptr, 0}};
  // "d" and "D:" share one counter, so they return 1 and then 2. A name that is refused returns 0
  // and leaves the count alone, which is why it is still 2 afterwards.
  for (const Case& c : cases) EXPECT_EQ(drives->AddDriveUse(c.name), c.added) << (c.name ? c.name : "null");
  EXPECT_EQ(drives->GetDriveUseCount(kD), 2);
  EXPECT_EQ(drives->ReleaseDriveUse("d"), 1);
  EXPECT_EQ(drives->GetDriveUseCount(26), 0);
  EXPECT_EQ(drives->GetDriveObject(-1), nullptr);
}

TEST(CDriveManager, VolumesCompareBySerialAndLabel) {
  FakeMachine machine;
  machine.Mount({{"STICK", "1111-AAAA"}});
  CDriveManager* drives = GetDriveManager();
  // Without a label the serial alone decides; with one, the label must match too, including its
  // case.
  EXPECT_TRUE(drives->IsSameVolume(kD, 0x1111AAAAu, nullptr));
  EXPECT_TRUE(drives->IsSameVolume(kD, 0x1111AAAAu, "STICK"));
  EXPECT_FALSE(drives->IsSameVolume(kD, 0x1111AAAAu, "stick"));
  EXPECT_FALSE(drives->IsSameVolume(kD, 0x1111AAABu, nullptr));
  EXPECT_FALSE(drives->IsSameVolume(30, 0x1111AAAAu, nullptr));
}

TEST(CDriveManager, RecordsTakeTheVolumeOfTheirDrive) {
  FakeMachine machine;
  machine.Mount({{"STICK", "1111-AAAA"}});
  CDriveManager* drives = GetDriveManager();
  CFileInfo* record = new CFileInfo;
  // The record is reference counted; the Release at the end pairs with this and must come after
  // the last use.
  record->AddRef();
  record->SetPath("D:\\a.jpg");
  drives->FillVolumeInfo(record);
  EXPECT_EQ(record->m_volumeSerial, 0x1111AAAAu);
  EXPECT_STREQ(record->m_volumeLabel, "STICK");
  EXPECT_EQ(record->m_driveType, static_cast<LONG>(DRIVE_REMOVABLE));
  EXPECT_EQ(record->m_volumeFlags & 1u, 0u);
  BYTE flat[CFileInfo::PlayerRecordSize] = {};
  ASSERT_TRUE(record->ExportPlayerRecord(flat));
  // The export may already have written the label. Wiping it proves that FillRecordVolume puts it
  // there itself.
  std::memset(flat + PlayerFileRecord::VolumeLabel, 0, PlayerFileRecord::VolumeLabelSize);
  drives->FillRecordVolume(flat);
  EXPECT_STREQ(reinterpret_cast<const char*>(flat + PlayerFileRecord::VolumeLabel), "STICK");
  EXPECT_STREQ(reinterpret_cast<const char*>(flat + PlayerFileRecord::FileSystemName), "FAT32");
  EXPECT_EQ(flat[PlayerFileRecord::MediumFlags] & 1, 1);

  record->SetPath("\\\\nas\\photos\\a.jpg");
  // Drops the stick's values, so that the checks below cannot pass or fail on leftovers.
  record->ClearVolume();
  drives->FillVolumeInfo(record);
  EXPECT_EQ(record->m_driveType, static_cast<LONG>(DRIVE_REMOTE));
  EXPECT_EQ(record->m_volumeSerial, 0u);
  record->Release();
}

TEST(CDriveManager, NetworkDrivesAreFoundByTheirShare) {
  FakeMachine machine;
  // With no stick mounted, the share takes the first free letter, D:.
  machine.Mount({}, {"//nas/photos"});
  CDriveManager* drives = GetDriveManager();
  EXPECT_EQ(drives->HasRemoteDrive("\\\\nas\\photos"), 1);
  EXPECT_EQ(drives->HasRemoteDrive("\\\\NAS\\Photos"), 1);
  EXPECT_EQ(drives->HasRemoteDrive("\\\\nas\\music"), 0);
  CString unc;
  ASSERT_TRUE(drives->GetUniversalNameOfPath("D:\\a.jpg", unc));
  // Only the share comes back, without the file name; C: is no network drive and has none.
  EXPECT_STREQ(unc, "\\\\nas\\photos");
  EXPECT_FALSE(drives->GetUniversalNameOfPath("C:\\a.jpg", unc));
}

// A network drive's own check (drive lock, then the cache) and a share
// lookup (cache, then drive lock) on two threads at once: with the locks
// taken in opposite orders they would wait for each other for ever.
TEST(CDriveManager, DriveChecksAndShareLookupsRunSideBySide) {
  FakeMachine machine;
  machine.Mount({}, {"//nas/photos"});
  CDriveManager* drives = GetDriveManager();
  ASSERT_EQ(drives->HasRemoteDrive("\\\\nas\\photos"), 1);
  constexpr int kRounds = 2000;
  // A join has no time limit, so the threads count themselves finished and the test waits on the
  // counter instead.
  std::atomic<int> finished{0};
  std::thread checks([&] {
    for (int i = 0; i < kRounds; ++i) drives->IsDriveConnected(kD);
    ++finished;
  });
  std::thread lookups([&] {
    for (int i = 0; i < kRounds; ++i) drives->HasRemoteDrive("\\\\nas\\photos");
    ++finished;
  });
  const bool ended = lumira::test::WaitUntil([&] { return finished.load() == 2; }, std::chrono::seconds(60));
  if (!ended) {
    // Deadlocked threads cannot be joined; the failure is the finding.
    checks.detach();
    lookups.detach();
    FAIL() << "the drive check and the share lookup wait for each other";
  }
  checks.join();
  lookups.join();
}

}  // namespace
