/*
 * Checks how volume rows are found and how one is deleted, with fakes for the database and the
 * drives. The fakes come first in each test, because CommitFolder then writes the folder rows, and
 * with them the volume rows, that the lookups depend on. A lookup hands back an object that the
 * test releases before it reuses the pointer. The numeric id read from one object serves to
 * construct another or to delete the volume with its folders and files.
 */
#include "rvdba/mapping/CDBVolume.h"

#include <gtest/gtest.h>

#include "foundation/paths/RvPath.h"
#include "platform/base/CString.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/CDBDirectory.h"
#include "rvdba/mapping/RVDBInvalidateDrive.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"

namespace rvdba {
namespace {

using test::FakeDatabase;
using test::FakeDrives;

using test::CommitFolder;

TEST(VolumeRows, VolumesAreFoundByPathKindAndId) {
  FakeDrives drives;
  FakeDatabase database;
  CommitFolder("E:\\DCIM\\");
  CommitFolder("\\\\nas\\photos\\2020\\");
  IRVDBVolume* volume = nullptr;
  ASSERT_EQ(IRVDBVolume::ConstructLocalVolume(&volume, "E:\\DCIM\\a.jpg"), RVDB_OK);
  int location = 0, serial = 0, id = 0;
  CString text;
  volume->GetLocation(&location);
  volume->GetVolumeSerial(&serial);
  volume->GetVolumeID(&id);
  EXPECT_EQ(location, 2);
  EXPECT_EQ(static_cast<uint32_t>(serial), FakeDrives::kStickSerial);
  EXPECT_EQ(volume->GetNetworkRoot(&text), RVDB_E_NOT_NETWORK);
  RvOSAL::RvPath root;
  EXPECT_EQ(volume->GetDrive(&root), RVDB_OK);
  EXPECT_EQ(root.GetFullPath(), CString("E:\\"));
  volume->Release();

  ASSERT_EQ(IRVDBVolume::Construct(&volume, id), RVDB_OK);
  volume->GetLocation(&location);
  EXPECT_EQ(location, 2);
  volume->Release();

  // With and without the closing backslash the share must give one result: a root that ends in a
  // backslash, and the same drive text.
  for (const char* share : {"\\\\nas\\photos", "\\\\nas\\photos\\"}) {
    ASSERT_EQ(IRVDBVolume::ConstructVolume(&volume, 4, 0, share), RVDB_OK) << share;
    EXPECT_EQ(volume->GetNetworkRoot(&text), RVDB_OK);
    EXPECT_EQ(text, CString("\\\\nas\\photos\\"));
    EXPECT_EQ(volume->GetDriveText(&text), RVDB_OK);
    EXPECT_EQ(text, CString("G:\\"));
    volume->Release();
  }
  // The calls run while the array is built, in the order written, and the results are compared
  // afterwards. D: is a drive without a committed folder, so it fails for want of a row, while Z:
  // has no drive at all.
  struct Case {
    const char* what;
    uint32_t result;
  } cases[] = {
      {"kind 0", IRVDBVolume::ConstructVolume(&volume, 0, 1, "C:")},
      {"kind 5", IRVDBVolume::ConstructVolume(&volume, 5, 1, "C:")},
      {"no row by kind", IRVDBVolume::ConstructVolume(&volume, 3, 1, "")},
      {"no row by id", IRVDBVolume::Construct(&volume, 999999)},
      {"volume without row", IRVDBVolume::ConstructLocalVolume(&volume, "D:\\x.jpg")},
      {"no such drive", IRVDBVolume::ConstructLocalVolume(&volume, "Z:\\x.jpg")},
  };
  const uint32_t expected[] = {RVDB_E_INVALIDARG, RVDB_E_INVALIDARG, RVDB_E_NO_DIRECTORY,
                               RVDB_E_NO_DIRECTORY, RVDB_E_NO_DIRECTORY, RVDB_E_NO_DRIVE};
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].result, expected[i]) << cases[i].what;
  // The pointer still held a released object from the loop over the shares, so null here shows
  // that failing calls overwrite it.
  EXPECT_EQ(volume, nullptr);
}

TEST(VolumeRows, DeletingAVolumeRemovesOnlyItsRows) {
  FakeDrives drives;
  FakeDatabase database;
  const int stickFolder = CommitFolder("E:\\DCIM\\");
  const int diskFolder = CommitFolder("D:\\Photos\\");
  FakeDatabase::AddFile(stickFolder, "a.jpg");
  FakeDatabase::AddFile(stickFolder, "b.jpg");
  FakeDatabase::AddFile(diskFolder, "c.jpg");
  IRVDBVolume* volume = nullptr;
  ASSERT_EQ(IRVDBVolume::ConstructLocalVolume(&volume, "E:\\"), RVDB_OK);
  int id = 0;
  volume->GetVolumeID(&id);
  volume->Release();
  ASSERT_EQ(RVDBDeleteVolume(id), RVDB_OK);
  // The values come back in statement order: one file, c.jpg; two folders, the root of D: and
  // \Photos\; one volume; and that volume's location.
  EXPECT_EQ(FakeDatabase::Isql("SELECT COUNT(*) FROM T_Files; SELECT COUNT(*) FROM T_Directory; SELECT COUNT(*) "
                               "FROM T_Volume; SELECT C_Location FROM T_Volume;"),
            (std::vector<std::string>{"1", "2", "1", "1"}));
}

}  // namespace
}  // namespace rvdba
