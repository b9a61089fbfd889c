/*
 * Checks which names count as media files and how a picture finds the recording that belongs to
 * it. Both tests work on a temporary folder seen through drive paths, and the second repeats its
 * questions through the browser's registered services. The drive map and the services are shared
 * by the process, so each test puts them back at its end.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "browser/items/CMediaBrowserServices.h"
#include "browser/items/MediaFileNames.h"
#include "platform/files/DriveMap.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(IsMediaFileName, ListedExtensionsAndVideoCdData) {
  lumira::test::TempDir dir;
  const std::string root = dir.path().string();
  for (const char* folder : {"media/ann/VCD/CDI", "media/ann/VCD/MPEGAV", "media/ann/VCD/VCD", "media/ann/DATA"})
    fs::create_directories(dir.path() / folder);
  // A made-up mount table gives the .dat cases different volumes: the root, a read-only iso9660
  // disc with Video CD folders, and a vfat volume without them.
  dir.write("mounts", root + "/dev/sda1 / ext4 rw 0 0\n" + "/dev/sdb1 " + root + "/media/ann/VCD iso9660 ro 0 0\n" +
                          "/dev/sdc1 " + root + "/media/ann/DATA vfat rw 0 0\n");
  platform::DriveMap::Instance().SetSource(platform::MountSource(dir.file("mounts"), root));
  // The extension must belong to the last part of the path, so "C:\a.jpg\folder" is no media file.
  // A .dat name is not enough by itself: "E:\backup.dat" and "C:\x.dat" are refused.
  struct Case {
    const char* path;
    BOOL media;
  } cases[] = {
      {"C:\\a\\photo.jpg", TRUE},    {"photo.JPG", TRUE},          {"C:\\song.mp3", TRUE},
      {"C:\\notes.txt", FALSE},      {"C:\\noextension", FALSE},   {"C:\\a.jpg\\folder", FALSE},
      {"AVSEQ01.DAT", TRUE},         {"D:\\MPEGAV\\AVSEQ01.DAT", TRUE}, {"E:\\backup.dat", FALSE},
      {"C:\\x.dat", FALSE},          {nullptr, FALSE},
  };
  for (const Case& c : cases) EXPECT_EQ(IsMediaFileName(c.path), c.media) << (c.path ? c.path : "null");
  // Later tests would otherwise go on using a mount table whose folder is deleted with dir.
  platform::DriveMap::Instance().SetSource({});
}

TEST(FindCompanionFile, APictureAndARecordingOfOneNameBelongTogether) {
  lumira::test::TempDir dir;
  const std::string folder = platform::ToDrivePath(dir.path().string());
  for (const char* name : {"beach.jpg", "beach.wav", "beach.txt", "alone.jpg", "tune.mp3", "tune.ogg"})
    dir.write(name, "x");
  // A folder with a picture's name must not be taken for the companion: beach.wav still has to
  // find beach.jpg.
  fs::create_directories(dir.path() / "beach.png");
  struct Case {
    const char* name;
    BOOL found;
    const char* companion;
  } cases[] = {
      {"beach.jpg", TRUE, "beach.wav"},
      {"beach.wav", TRUE, "beach.jpg"},
      {"alone.jpg", FALSE, ""},
      {"tune.mp3", FALSE, ""},  // two recordings are no pair
  };
  for (const Case& c : cases) {
    CString out;
    EXPECT_EQ(FindCompanionFile((folder + "\\" + c.name).c_str(), &out), c.found) << c.name;
    if (c.found) {
      EXPECT_STREQ(out, (folder + "\\" + c.companion).c_str()) << c.name;
    }
  }
  // The second argument may be null when just the yes or no is wanted.
  EXPECT_FALSE(FindCompanionFile("", nullptr));
  EXPECT_TRUE(FindCompanionFile((folder + "\\beach.jpg").c_str(), nullptr));

  CMediaBrowserServices::Register();
  EXPECT_TRUE(BrowserFindCompanionFile((folder + "\\beach.jpg").c_str(), nullptr));
  EXPECT_TRUE(BrowserIsMediaFileName("a.png"));
  // Without registered services the browser's question answers FALSE, even for a name that was
  // accepted a moment ago.
  SetMediaBrowserServices(nullptr);
  EXPECT_FALSE(BrowserIsMediaFileName("a.png"));
}

}  // namespace
