// A picture conversion for a slideshow hands the packager its list: the
// pictures it can show with their display and fade times, each beside a
// side file with its size and caption, and the switches of the export mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/convert/CConversionManager.h"
#include "audio/convert/CEncFileInfo.h"
#include "audio/convert/CSlideshowList.h"
#include "audio/encoders/TEncoderSettings.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/registry/Profile.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// Checks the slideshow list from its single lines up to a whole picture conversion. The first
// three tests call the helpers for a line, the list's path and the packager's arguments directly;
// the last one goes through the shared conversion manager and reads back the list and side files
// it wrote. That path depends on three settings together: the picture time in the manager, the
// list option in the target and the slideshow field in the encoder settings. This helper turns the
// tests' Linux paths into the drive form that records and targets take.
std::string SlideshowListDrive(const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); }

// The fade is 2000 as long as the display time is at least that, and 50 less than the display time
// below it, so 1000 gives 950. A display time of 100 is raised to 250 first, and the fade of 200
// follows from the raised value.
TEST(SlideshowList, LinesCarryTheTimeAndTheFade) {
  const struct {
    int display;
    const char* line;
  } rows[] = {
      {4000, "0001.jpg,4000,2000,0"},
      {2000, "0001.jpg,2000,2000,0"},
      {1000, "0001.jpg,1000,950,0"},
      {100, "0001.jpg,250,200,0"},
  };
  for (const auto& row : rows) EXPECT_EQ(SlideshowListLine("0001.jpg", row.display), row.line);
}

// A name in the target wins over the mode. Without one, modes 1 and 5 fall back to Slideshow,
// while the mode for no export leaves only the extension.
TEST(SlideshowList, TheListIsNamedByTheTargetOrTheExportMode) {
  const struct {
    const char* name;
    DWORD mode;
    const char* path;
  } rows[] = {
      {"Holiday", 2, "C:\\work\\Holiday.m3x"},
      {"", 1, "C:\\work\\Slideshow.m3x"},
      {"", 5, "C:\\work\\Slideshow.m3x"},
      {"", CEncFileInfo::kExportModeNone, "C:\\work\\.m3x"},
  };
  for (const auto& row : rows) {
    CEncFileInfo target;
    target.SetDestinationFolder("C:\\work");
    target.SetFileName(row.name);
    target.SetExportMode(row.mode);
    EXPECT_EQ(MakeSlideshowListPath(TEncoderSettings{}, target), row.path) << row.mode;
  }
}

TEST(SlideshowList, EachExportModeStartsThePackagerWithItsSwitches) {
  // Modes 2 and 4 get a full path below the user's pictures folder, and the other rows only the
  // bare name Show.
  const std::string program = platform::SpecialLinuxFolder(CSIDL_MYPICTURES) + "/Show";
  const struct {
    DWORD mode;
    std::vector<std::string> arguments;
  } rows[] = {
      {1, {"/d", "Show", "/tmp/w/Show.m3x"}},
      {2, {"/e", program, "/tmp/w/Show.m3x"}},
      {3, {"/s", "Show", "/tmp/w/Show.m3x"}},
      {4, {"/m", "/e", program, "/tmp/w/Show.m3x"}},
      {5, {"/k", "Show", "/tmp/w/Show.m3x"}},
      {CEncFileInfo::kExportModeNone, {"Show", "/tmp/w/Show.m3x"}},
  };
  for (const auto& row : rows)
    EXPECT_EQ(SlideshowPackagerArguments(row.mode, "C:\\w\\Show.m3x", "/tmp/w/Show.m3x"), row.arguments) << row.mode;
}

// The manager's picture conversion writes the list beside the pictures it
// made; the test program's folder holds no packager, so its start fails.
TEST(SlideshowList, AConversionForASlideshowListsOnlyThePicturesThePackagerShows) {
  TempDir photos;
  // One buffer of 40 * 40 * 4 = 6400 bytes serves all three pictures; the largest, 40 x 30 at up
  // to 4 bytes a pixel, needs 4800.
  std::vector<uint8_t> bits(40 * 40 * 4, 0x40);
  ASSERT_TRUE(lumira::imaging::EncodeJpegFile(photos.file("a.jpg").c_str(), bits.data(), 40, 30, false, 90));
  ASSERT_TRUE(lumira::imaging::EncodePngFile(photos.file("b.png").c_str(), bits.data(), 20, 20, false, false));
  ASSERT_TRUE(lumira::imaging::EncodeJpegFile(photos.file("c.jpg").c_str(), bits.data(), 30, 40, false, 90));
  const auto record = [&](const char* name, const char* comment) {
    auto* made = new CFileInfo;
    made->SetPath(SlideshowListDrive(photos.file(name)).c_str());
    made->SetType(FileTypePicture);
    made->SetComment(comment);
    return made;
  };
  using Outcome = CConversionManager::SlideshowOutcome;
  const struct {
    const char* what;
    std::vector<const char*> names;
    bool slideshowField;
    Outcome outcome;
    const char* list;  // null: none written
  } rows[] = {
      {"photos and a PNG", {"a.jpg", "b.png", "c.jpg"}, true, Outcome::kPackagerFailed,
       "Slideshow_1.jpg,4000,2000,0\r\nSlideshow_3.jpg,4000,2000,0"},
      {"only a PNG", {"b.png"}, true, Outcome::kNothingListed, nullptr},
      {"settings not for a slideshow", {"a.jpg"}, false, Outcome::kNothingListed, nullptr},
  };
  CConversionManager& manager = GetConversionManager();
  // The manager is shared and keeps this time for all rows; it is the second field of the expected
  // lines.
  manager.SetSlideshowPictureMs(4000);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    TempDir work;
    CFileInfoArray records;
    // Only a.jpg has a comment, and its line break has to come back as a space, since a value in
    // the side file ends with its line.
    for (const char* name : row.names) records.Add(record(name, std::string(name) == "a.jpg" ? "Beach\nday" : ""));
    CEncFileInfo target;
    target.SetDestinationFolder(SlideshowListDrive(work.path().string()).c_str());
    // The numbers in the made names follow the place among the records, not the place in the list:
    // b.png uses up 2 although it is not listed, so c.jpg becomes Slideshow_3.
    target.SetFileName("Slideshow");
    target.SetNamingMode(1);
    target.SetExportMode(2);
    target.SetOption(CEncFileInfo::kSlideshowList, true);
    TEncoderSettings settings;
    InitEncoderSettings(kEncoderPicture, &settings, false);
    // The list option alone is not enough: the third row has it set too, but with this field at 0
    // nothing is listed.
    SetAreaInt(settings.area, picture_area::kSlideshow, row.slideshowField ? 1 : 0);
    // The call succeeds in every row. An empty list or a packager that does not start is reported
    // through the outcome only.
    EXPECT_TRUE(manager.ConvertFiles(records, &settings, &target, nullptr, 0, nullptr));
    EXPECT_EQ(manager.GetSlideshowOutcome(), row.outcome);
    const std::string list = work.file("Slideshow.m3x");
    ASSERT_EQ(std::filesystem::exists(list), row.list != nullptr);
    // Only the first row writes a list, and the side files checked below belong to its pictures.
    if (!row.list) continue;
    EXPECT_EQ(TempDir::read(list), row.list);
    const std::string side = SlideshowListDrive(work.file("Slideshow_1.jpx"));
    EXPECT_EQ(GetPrivateProfileInt("Size", "Width", 0, side.c_str()), 40u);
    EXPECT_EQ(GetPrivateProfileInt("Size", "Height", 0, side.c_str()), 30u);
    char caption[64] = {};
    GetPrivateProfileString("Description", "Comment", "", caption, sizeof caption, side.c_str());
    EXPECT_STREQ(caption, "Beach day") << "a caption is one line of its side file";
    // c.jpg is 30 x 40 where a.jpg is 40 x 30, so a height taken from the wrong picture or from
    // the width would fail here.
    EXPECT_EQ(GetPrivateProfileInt("Size", "Height", 0, SlideshowListDrive(work.file("Slideshow_3.jpx")).c_str()),
              40u);
    EXPECT_TRUE(std::filesystem::exists(photos.file("a.jpg"))) << "the photos themselves stay";
  }
}

}  // namespace
