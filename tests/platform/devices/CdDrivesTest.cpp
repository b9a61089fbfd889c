/*
 * Checks the CD drive map and the per-drive device against two optical drives made from plain
 * files: an empty one and one that holds a disc image. DriveMap is a process-wide singleton, so
 * the fixture gives it a source naming both drives before each test and puts an empty source back
 * afterwards. Each test then builds its own CdDriveMap and opens devices from the entries it hands
 * out. The track kinds read from the image are also compared with what cd-info prints for the same
 * cue file.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/devices/CdDrives.h"
#include "platform/files/DriveMap.h"
#include "tests/support/DiscImage.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

using platform::DriveMap;

namespace {

class CdDrivesTest : public testing::Test {
 protected:
  void SetUp() override {
    cue_ = lumira::test::WriteDiscImage(dir_);
    dir_.write("mounts", "/dev/sda1 / ext4 rw 0 0\n");
    platform::MountSource source(dir_.file("mounts"), dir_.path().string());
    // The order matters: the tests expect the first drive as D: at index 0, empty, and the second
    // as E: at index 1, with the disc.
    source.opticalDrives = std::vector<platform::OpticalDevice>{{dir_.file("sr0"), false, ""}, {cue_, true, ""}};
    DriveMap::Instance().SetSource(source);
  }
  void TearDown() override { DriveMap::Instance().SetSource({}); }

  lumira::test::TempDir dir_;
  std::string cue_;
};

TEST_F(CdDrivesTest, TheMapHoldsEveryOpticalDriveAddressedByItsLetter) {
  CdDriveMap map(1);
  ASSERT_EQ(map.GetDriveCount(), 2);
  // Targets count letters from A, so D: is 3 and E: is 4.
  EXPECT_EQ(map.GetDriveInfo(0)->target, 'D' - 'A');
  EXPECT_EQ(map.GetDriveInfo(1)->target, 'E' - 'A');
  EXPECT_EQ(map.GetDriveInfo(1)->lun, 0);
  EXPECT_STREQ(map.GetDriveInfo(1)->device, cue_.c_str());
  EXPECT_EQ(map.GetDriveInfo(2), nullptr);
  EXPECT_EQ(map.GetDriveInfo(-1), nullptr);

  CDDRIVEINFO changed = *map.GetDriveInfo(1);
  // The 7 must be ignored while the new maxSectors is kept: the entry still answers 4 for E:
  // afterwards.
  changed.target = 7;
  changed.reading.maxSectors = 13;
  EXPECT_TRUE(map.SetDriveInfo(1, changed));
  EXPECT_EQ(map.GetDriveInfo(1)->reading.maxSectors, 13);
  EXPECT_EQ(map.GetDriveInfo(1)->target, 'E' - 'A');  // the address stays the drive's
  EXPECT_FALSE(map.SetDriveInfo(5, changed));
}

TEST_F(CdDrivesTest, TracksOfADiscImageMatchCdInfo) {
  CdDriveMap map(1);
  CdDevice device(*map.GetDriveInfo(1));
  ASSERT_EQ(device.GetTrackCount(), 3);
  int kinds[3] = {};
  for (BYTE n = 1; n <= 3; ++n) {
    CDTRACKENTRY entry;
    entry.number = n;
    ASSERT_TRUE(device.ReadTrackEntry(entry));
    // Track numbers start at 1 and the array at 0, so track 3, the data track, lands in kinds[2].
    kinds[n - 1] = entry.kind;
  }
  EXPECT_EQ(kinds[0], 0);
  EXPECT_EQ(kinds[1], 0);
  EXPECT_EQ(kinds[2], 1);
  CDTRACKENTRY none;
  none.number = 4;
  EXPECT_FALSE(device.ReadTrackEntry(none));

  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("cd-info"), "cd-info");
  const std::string info = lumira::test::RunProgram({"cd-info", "--no-device-info", "--no-cddb", "--cue-file", cue_});
  EXPECT_NE(info.find("Track List (1 - 3)"), std::string::npos) << info;
  // cd-info's track list: two audio tracks, then data.
  size_t audio = 0;
  // The search resumes one character after each hit, so each " audio " is counted once; the spaces
  // keep longer words out.
  for (size_t at = info.find(" audio "); at != std::string::npos; at = info.find(" audio ", at + 1)) ++audio;
  EXPECT_EQ(audio, 2u) << info;
  EXPECT_NE(info.find(" data "), std::string::npos) << info;
}

TEST_F(CdDrivesTest, AnEmptyDriveHasNoTracks) {
  CdDriveMap map(1);
  CdDevice device(*map.GetDriveInfo(0));
  EXPECT_EQ(device.GetTrackCount(), 0);
  CDTRACKENTRY entry;
  entry.number = 1;
  EXPECT_FALSE(device.ReadTrackEntry(entry));
  EXPECT_FALSE(device.LockDoor(FALSE));
}

}  // namespace
