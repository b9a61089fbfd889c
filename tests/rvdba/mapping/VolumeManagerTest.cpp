#include "rvdba/mapping/CVolumeManager.h"

#include <gtest/gtest.h>

#include "platform/base/CString.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/RVDBInvalidateDrive.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"

namespace rvdba {
namespace {

using test::FakeDrives;

std::string Root(uint32_t result, const CString& root) { return result == RVDB_OK ? root.str() : "none"; }

TEST(CVolumeManager, PathsGetTheKindSerialAndNamesOfTheirDrive) {
  FakeDrives drives;
  CVolumeManager manager;
  struct Case {
    const char* path;
    int location;
    bool known;
    uint32_t serial;
  } cases[] = {
      {"C:\\home\\a.jpg", 1, true, FakeDrives::kSystemSerial},
      {"d:\\Photos", 1, true, FakeDrives::kDiskSerial},
      {"E:\\DCIM\\1.jpg", 2, true, FakeDrives::kStickSerial},
      {"F:\\", 3, true, FakeDrives::kDiscSerial},
      {"G:\\2020\\b.jpg", 4, true, 0},
      {"\\\\NAS\\Photos\\2020", 4, true, 0},
      {"Z:\\nothing", 0, false, 0},
      {"\\\\other\\share\\x", 0, false, 0},
      {"relative\\x", 0, false, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(manager.GetLocation(c.path), c.location) << c.path;
    char name[8] = {};
    char fileSystem[64] = {};
    DWORD serial = 0;
    const BOOL known = manager.GetVolumeInformation(c.path, name, sizeof name, &serial, nullptr, nullptr,
                                                    fileSystem, sizeof fileSystem);
    EXPECT_EQ(known != FALSE, c.known) << c.path;
    if (known && c.location != 4) {
      EXPECT_EQ(serial, c.serial) << c.path;
    }
  }
  // Names are cut to the buffer and stay terminated.
  char name[4] = {'x', 'x', 'x', 'x'};
  ASSERT_TRUE(manager.GetVolumeInformation("F:\\", name, sizeof name, nullptr, nullptr, nullptr, nullptr, 0));
  EXPECT_STREQ(name, "cd");
  char share[64] = {};
  EXPECT_TRUE(manager.GetNetworkRoot("G:\\2020", share, sizeof share));
  EXPECT_STREQ(share, "\\\\nas\\photos\\");
  EXPECT_FALSE(manager.GetNetworkRoot("E:\\", share, sizeof share));
}

TEST(CVolumeManager, AnswersChangeOnlyWhenTheDriveIsInvalidated) {
  FakeDrives drives;
  CVolumeManager manager;
  CString root;
  EXPECT_EQ(Root(manager.FindDriveBySerial(FakeDrives::kStickSerial, 2, root), root), "E:\\");
  EXPECT_EQ(manager.FindDriveBySerial(FakeDrives::kStickSerial, 1, root), RVDB_E_NO_DRIVE) << "kind is part of the key";
  // The stick is pulled: the letter goes to the disc, but nothing changes
  // for the manager until the drive is invalidated.
  drives.Mount({drives.Standard()[0], drives.Standard()[2], drives.Standard()[3]});
  EXPECT_EQ(Root(manager.FindDriveBySerial(FakeDrives::kStickSerial, 2, root), root), "E:\\");
  EXPECT_EQ(manager.InvalidateDrive("E:\\"), RVDB_OK);
  EXPECT_EQ(manager.FindDriveBySerial(FakeDrives::kStickSerial, 2, root), RVDB_E_NO_DRIVE);
  EXPECT_EQ(Root(manager.FindDriveBySerial(FakeDrives::kDiscSerial, 3, root), root), "E:\\");
  EXPECT_EQ(manager.FindDriveBySerial(FakeDrives::kDiscSerial, 0, root), RVDB_E_NO_DRIVE);
  // The process-wide manager is invalidated through the flat entry point.
  drives.Mount(drives.Standard());
  CVolumeManager& shared = CVolumeManager::Instance();
  EXPECT_EQ(Root(shared.FindDriveBySerial(FakeDrives::kStickSerial, 2, root), root), "E:\\");
  drives.Mount({drives.Standard()[0]});
  EXPECT_EQ(Root(shared.FindDriveBySerial(FakeDrives::kStickSerial, 2, root), root), "E:\\");
  EXPECT_EQ(RVDBInvalidateDrive(nullptr), RVDB_OK);
  EXPECT_EQ(shared.FindDriveBySerial(FakeDrives::kStickSerial, 2, root), RVDB_E_NO_DRIVE);
}

// A lookup validates only drives of the type it needs: a disc changed
// after a lookup on fixed disks is read fresh when discs are asked for.
TEST(CVolumeManager, ALookupAsksOnlyAboutDrivesOfItsType) {
  FakeDrives drives;
  CVolumeManager manager;
  CString root;
  EXPECT_EQ(Root(manager.FindDriveBySerial(FakeDrives::kDiskSerial, 1, root), root), "D:\\");
  auto lines = drives.Standard();
  lines[2] = drives.Device("media/cd", "0CD0-0002", "iso9660");
  drives.Mount(lines);
  EXPECT_EQ(Root(manager.FindDriveBySerial(0x0CD00002, 3, root), root), "F:\\");
  EXPECT_EQ(manager.FindDriveBySerial(FakeDrives::kDiscSerial, 3, root), RVDB_E_NO_DRIVE);
}

// A letter that named no drive at one lookup is looked at again by the
// next: a stick plugged in later is found without any invalidation.
TEST(CVolumeManager, ADriveThatTurnsUpLaterIsFoundByItsSerial) {
  FakeDrives drives;
  drives.Mount({});
  CVolumeManager manager;
  CString root;
  EXPECT_EQ(manager.FindDriveBySerial(FakeDrives::kStickSerial, 2, root), RVDB_E_NO_DRIVE);
  EXPECT_EQ(manager.FindDriveBySerial(FakeDrives::kDiscSerial, 3, root), RVDB_E_NO_DRIVE);
  drives.Mount(drives.Standard());
  EXPECT_EQ(Root(manager.FindDriveBySerial(FakeDrives::kStickSerial, 2, root), root), "E:\\");
  EXPECT_EQ(Root(manager.FindDriveBySerial(FakeDrives::kDiscSerial, 3, root), root), "F:\\");
  EXPECT_EQ(manager.GetLocation("G:\\2020"), 4);
}

TEST(CVolumeManager, TwoMediaWithOneSerialKeepTheFirstEntered) {
  FakeDrives drives;
  const std::string copy = drives.Device("media/copy", "1234abcd", "vfat");
  drives.Mount({drives.Standard()[0], drives.Standard()[1], copy});
  CVolumeManager manager;
  CString root;
  EXPECT_EQ(Root(manager.FindDriveBySerial(FakeDrives::kStickSerial, 2, root), root), "E:\\");
  // The drive kept out takes the place of the one that leaves.
  EXPECT_EQ(manager.InvalidateDrive("E:\\"), RVDB_OK);
  drives.Mount({drives.Standard()[0], copy});
  EXPECT_EQ(Root(manager.FindDriveBySerial(FakeDrives::kStickSerial, 2, root), root), "F:\\");
}

TEST(CVolumeManager, NetworkRootsAreFoundWithoutRegardToCase) {
  FakeDrives drives;
  CVolumeManager manager;
  CString root;
  for (const char* share : {"\\\\nas\\photos\\", "\\\\NAS\\Photos", "\\\\Nas\\PHOTOS\\"})
    EXPECT_EQ(Root(manager.FindNetworkDrive(share, root), root), "G:\\") << share;
  EXPECT_EQ(manager.FindNetworkDrive("\\\\nas\\music\\", root), RVDB_E_NO_DRIVE);
  EXPECT_EQ(manager.InvalidateDrive("\\\\nas\\photos\\x"), RVDB_OK);
  drives.Mount({drives.Standard()[0]});
  EXPECT_EQ(manager.FindNetworkDrive("\\\\nas\\photos\\", root), RVDB_E_NO_DRIVE);
}

// A network drive whose universal name cannot be had stays not valid and
// is asked again by the next operation on network drives.
TEST(CVolumeManager, NetworkDriveWithoutUniversalNameHasNoKind) {
  FakeDrives drives;
  drives.Mount({drives.Network("mnt/broken", "no-share-here")});
  CVolumeManager manager;
  EXPECT_EQ(manager.GetLocation("D:\\x"), 0);
  drives.Mount({drives.Network("mnt/broken", "//srv/share")});
  EXPECT_EQ(manager.GetLocation("D:\\x"), 4);
}

}  // namespace
}  // namespace rvdba
