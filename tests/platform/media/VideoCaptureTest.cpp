/*
 * Checks the texts that CaptureDriverDescription gives for a device index, against a sysfs-like
 * class folder built in a temporary directory. The fixture lays the folder out before the test
 * runs, and the test passes its path as the first argument, so the devices looked up are the ones
 * made here.
 */
#include "platform/media/VideoCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A sysfs class folder as the kernel lays it out: video0 named, its
// driver's module a link; video2 without a name file.
class VideoCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path();
    fs::create_directories(root_ / "video0/device/driver");
    fs::create_directories(root_ / "video2");
    fs::create_directories(root_ / "module/uvcvideo");
    std::ofstream(root_ / "video0/name") << "Integrated Camera: Integrated C\n";
    // The link needs its parent folder, so it comes after the folders above. The last part of its
    // target, uvcvideo, is the version text expected for index 0.
    fs::create_directory_symlink(root_ / "module/uvcvideo", root_ / "video0/device/driver/module");
  }
  lumira::test::TempDir dir_;
  fs::path root_;
};

TEST_F(VideoCaptureTest, DriversAreTheDevicesOfTheClassFolder) {
  const struct {
    WORD index;
    BOOL exists;
    const char* name;
    const char* version;
    int nameLength;
  } cases[] = {
      {0, TRUE, "Integrated Camera: Integrated C", "uvcvideo", 64},
      {0, TRUE, "Integ", "uvcvideo", 6},  // cut, the zero inside
      {1, FALSE, "", "", 64},
      {2, TRUE, "video2", "", 64},  // no name: the device's own
  };
  for (const auto& c : cases) {
    // Zeroed for each row, so the empty strings expected with a FALSE result hold when nothing is
    // written.
    char name[64] = {};
    char version[64] = {};
    EXPECT_EQ(lumira::media::CaptureDriverDescription(root_.c_str(), c.index, name, c.nameLength, version,
                                                      sizeof version),
              c.exists)
        << c.index;
    EXPECT_STREQ(name, c.name) << c.index;
    EXPECT_STREQ(version, c.version) << c.index;
  }
  EXPECT_EQ(lumira::media::CaptureDriverDescription(root_.c_str(), 0, nullptr, 0, nullptr, 0), TRUE)
      << "the texts are optional";
}

}  // namespace
