// What a photo brings along on a backup disc: its edit side file and the
// audio files of its name, whatever their case, and nothing else.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "burn/backup/CompanionSizeCache.h"
#include "files/model/MediaTypes.h"

namespace {

namespace fs = std::filesystem;

TEST(CompanionSizes, TheSideFileAndTheAudioOfItsNameComeAlong) {
  const fs::path folder = fs::temp_directory_path() / ("companion-sizes-" + std::to_string(getpid()));
  fs::create_directories(folder / "photo.Jpx");  // a folder, not a side file
  const auto file = [&](const char* name, size_t bytes) {
    std::ofstream(folder / name, std::ios::binary) << std::string(bytes, 'x');
  };
  file("photo.jpg", 1000);
  file("photo.JPX", 50);
  file("photo.wav", 300);
  file("PHOTO.take2.mp3", 400);
  file("photo.txt", 9);
  file("photograph.jpg", 1000);
  file("photograph.jpx", 7);
  file("lonely.jpg", 1000);
  std::string drive = "C:" + folder.string() + "/";
  for (char& c : drive)
    if (c == '/') c = '\\';

  struct Case {
    const char* photo;
    uint64_t beside;
  } const cases[] = {
      {"photo.jpg", 50 + 300 + 400},  // "photo.take2.mp3" starts with the name and a dot
      {"Photo.jpeg", 50 + 300 + 400},
      {"photograph.jpg", 7},  // the longer name is not "photo"'s
      {"photo.take2.jpg", 400},
      {"lonely.jpg", 0},
  };
  CompanionSizeCache cache;
  for (int pass = 0; pass < 2; ++pass)
    for (const Case& c : cases)
      EXPECT_EQ(cache.SizeBeside(drive + c.photo), c.beside) << c.photo << (pass ? " (listed before)" : "");
  EXPECT_EQ(cache.SizeBeside(drive + "gone\\x.jpg"), 0u) << "a folder that is not there";
  fs::remove_all(folder);
}

// The listing made for the side files answers the type questions of the
// names it holds as the disk would; any other name goes to the disk.
TEST(CompanionSizes, TheListingTellsFoldersFromFilesAsTheDiskDoes) {
  const fs::path folder = fs::temp_directory_path() / ("companion-types-" + std::to_string(getpid()));
  fs::create_directories(folder / "album.jpg");  // a folder with a picture's name
  std::ofstream(folder / "photo.jpg") << "x";
  std::ofstream(folder / "song.mp3") << "x";
  std::ofstream(folder / "notes") << "x";
  std::string drive = "C:" + folder.string() + "/";
  for (char& c : drive)
    if (c == '/') c = '\\';

  struct Case {
    std::string path;
    DWORD type;
  } const cases[] = {
      {drive + "album.jpg", FileTypeFolder},
      {drive + "photo.jpg", GetFileTypeOfExtension("a.jpg")},
      {drive + "song.mp3", FileTypeMp3},
      {drive + "notes", FileTypeFolder},  // no extension: a folder, as the disk's answer says
      {drive + "PHOTO.JPG", GetFileTypeOfPath((drive + "PHOTO.JPG").c_str())},
      {drive + "gone.jpg", GetFileTypeOfExtension("a.jpg")},
      {drive + "gone\\x.mp3", FileTypeMp3},
      {"C:\\", FileTypeFolder},
  };
  CompanionSizeCache cache;
  for (int pass = 0; pass < 2; ++pass)
    for (const Case& c : cases) {
      EXPECT_EQ(cache.FileTypeOfPath(c.path), c.type) << c.path << (pass ? " (listed before)" : "");
      EXPECT_EQ(cache.FileTypeOfPath(c.path), GetFileTypeOfPath(c.path.c_str())) << c.path;
    }
  fs::remove_all(folder);
}

}  // namespace
