// What the export hands the slideshow packager: copies of the photos it can
// show, each with its side file, and the description listing them.
#include <gtest/gtest.h>

#include <filesystem>

#include "export/slideshow/SlideshowDescription.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/registry/Profile.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

TEST(SlideshowDescriptionTest, LinesCarryTheTimeAndTheFade) {
  // The fade is at most 2000 and, for short times, 50 less than the display time: 1000 gives 950.
  // A time of 100 is first raised to 250, which leaves a fade of 200.
  const struct {
    int display;
    const char* line;
  } rows[] = {
      {4000, "0001.jpg,4000,2000,0\r\n"},
      {2000, "0001.jpg,2000,2000,0\r\n"},
      {1000, "0001.jpg,1000,950,0\r\n"},
      {100, "0001.jpg,250,200,0\r\n"},
  };
  for (const auto& row : rows) EXPECT_EQ(SlideshowDescriptionLine("0001.jpg", row.display), row.line);
  EXPECT_EQ(PackagerArguments(false, "/home/a/Pictures/Slideshow", "/tmp/s/Slideshow.r3v"),
            (std::vector<std::string>{"/e", "/home/a/Pictures/Slideshow", "/tmp/s/Slideshow.r3v"}));
  // The flag only changes the leading switch: "/s" when true, "/e" when false.
  EXPECT_EQ(PackagerArguments(true, "Slideshow", "/tmp/s/Slideshow.r3v").front(), "/s");
}

TEST(SlideshowDescriptionTest, CopiesWithSideFilesAndOnlyPicturesThePackagerShows) {
  TempDir photos, work;
  // 3600 bytes of 24-bit grey. The same buffer serves both photos, since 40 x 30 and 30 x 40 need
  // equally many bytes.
  std::vector<uint8_t> bits(40 * 30 * 3, 0x40);
  ASSERT_TRUE(lumira::imaging::EncodeJpegFile(photos.file("a.jpg").c_str(), bits.data(), 40, 30, false, 90));
  // A PNG signature followed by zeros: a file that announces itself as PNG but holds no picture
  // data.
  photos.write("b.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, '\0'));
  ASSERT_TRUE(lumira::imaging::EncodeJpegFile(photos.file("c.jpg").c_str(), bits.data(), 30, 40, false, 90));
  const auto drive = [](const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); };
  const std::string folder = drive(work.path().string());
  const std::string description = WriteSlideshowDescription(
      {{drive(photos.file("a.jpg")), "Beach\nday"}, {drive(photos.file("b.png")), ""}, {drive(photos.file("c.jpg")), ""}},
      folder);
  ASSERT_EQ(description, folder + "\\Slideshow.r3v");
  // The PNG is left out and takes no number, so the third photo becomes 0002.jpg and the list has
  // no gap.
  EXPECT_EQ(TempDir::read(work.file("Slideshow.r3v")), "0001.jpg,4000,2000,0\r\n0002.jpg,4000,2000,0\r\n");
  // The copy is byte for byte the photo; it is not encoded again.
  EXPECT_EQ(TempDir::read(work.file("0001.jpg")), TempDir::read(photos.file("a.jpg")));
  // The side file shares its picture's number and is read as an INI file through the profile
  // functions.
  const std::string side = folder + "\\0001.jpx";
  EXPECT_EQ(GetPrivateProfileInt("Size", "Width", 0, side.c_str()), 40u);
  EXPECT_EQ(GetPrivateProfileInt("Size", "Height", 0, side.c_str()), 30u);
  char caption[64] = {};
  GetPrivateProfileString("Description", "Comment", "", caption, sizeof caption, side.c_str());
  // The line break in the title has become a blank, because an INI value ends with its line.
  EXPECT_STREQ(caption, "Beach day") << "a caption is one line of its side file";
  // Only c.jpg is 40 high, so this ties the second side file to the right photo.
  EXPECT_EQ(GetPrivateProfileInt("Size", "Height", 0, (folder + "\\0002.jpx").c_str()), 40u);
  EXPECT_TRUE(std::filesystem::exists(photos.file("a.jpg"))) << "the photos themselves stay";

  TempDir empty;
  // With no picture left to show, the result is an empty path and no description is written.
  EXPECT_EQ(WriteSlideshowDescription({{drive(photos.file("b.png")), ""}}, drive(empty.path().string())), "");
  EXPECT_FALSE(std::filesystem::exists(empty.file("Slideshow.r3v")));
}

}  // namespace
