// A photo's Exif facts: the mirror and turn its orientation asks for and the day it was
// taken, read from files made by the test and refused when malformed.
#include "gfx/imagefile/ExifPhotoFacts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

TEST(ExifPhotoFacts, ShootingDatesAreReadOnlyWhenTheyAreDates) {
  struct Case {
    const char* text;
    bool ok;
    // The defaults let a refused text be listed without date fields.
    WORD year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  };
  const Case cases[] = {
      {"2019:07:14 10:20:30", true, 2019, 7, 14, 10, 20, 30},
      {"2019:07:14 10:20:30 trailing", true, 2019, 7, 14, 10, 20, 30},
      {"0000:00:00 00:00:00", false},  // a camera without a set clock
      {"2019:02:30 10:20:30", false},  // no such day
      {"2019:07:14 24:00:00", false},
      {"2019-07-1x 10:20:30", false},
      {"2019:07:14", false},  // too short
      {"", false},
  };
  for (const Case& c : cases) {
    SYSTEMTIME date{};
    ASSERT_EQ(ParseExifDateTime(c.text, date), c.ok) << c.text;
    // For a refused text only the return value is checked, not what the call leaves in the date.
    if (!c.ok) continue;
    EXPECT_EQ(date.wYear, c.year);
    EXPECT_EQ(date.wMonth, c.month);
    EXPECT_EQ(date.wDay, c.day);
    EXPECT_EQ(date.wHour, c.hour);
    EXPECT_EQ(date.wMinute, c.minute);
    EXPECT_EQ(date.wSecond, c.second);
  }
  SYSTEMTIME untouched{};
  EXPECT_FALSE(ParseExifDateTime(nullptr, untouched));
}

TEST(ExifPhotoFacts, TurnAndDateComeFromThePhotosExif) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert") && lumira::test::HaveProgram("exiftool"),
                      "ImageMagick and exiftool");
  lumira::test::TempDir dir;
  struct Case {
    const char* name;
    const char* orientation;  // null: none written
    int rotation;
    bool mirror = false;
  };
  // The picture is mirrored left to right first and then turned clockwise. Orientation 4, upside
  // down in a mirror, is thus a mirror plus 180 degrees, and 5 is a mirror plus 270. The names
  // also vary the extension: .jpg, .JPG and .jpeg must all be recognised.
  const Case cases[] = {
      {"plain.jpg", nullptr, 0},      {"one.jpg", "1", 0},          {"upside.JPG", "3", 180},
      {"right.jpeg", "6", 90},        {"left.jpg", "8", 270},       {"mirror.jpg", "2", 0, true},
      {"flipped.jpg", "4", 180, true}, {"transposed.jpg", "5", 270, true}, {"transverse.jpg", "7", 90, true},
  };
  for (const Case& c : cases) {
    // Starts at -1, so a run that reports no exit code does not pass as a success.
    int code = -1;
    lumira::test::RunProgram({"convert", "-size", "8x4", "xc:gray", dir.file(c.name)}, &code);
    ASSERT_EQ(code, 0);
    if (c.orientation) {
      // With -n exiftool takes the orientation as a raw number instead of a description, and
      // -overwrite_original keeps it from leaving a backup copy beside the file.
      lumira::test::RunProgram({"exiftool", "-q", "-overwrite_original", "-n", std::string("-Orientation=") + c.orientation,
                                "-DateTimeOriginal=2019:07:14 10:20:30", dir.file(c.name)},
                               &code);
      ASSERT_EQ(code, 0);
    }
    // The reader is handed a drive-style path, so the path of the temporary file is converted
    // first.
    const ExifPhotoFacts facts = ReadExifPhotoFacts(platform::ToDrivePath(dir.file(c.name)).c_str());
    EXPECT_EQ(facts.rotation, c.rotation) << c.name;
    EXPECT_EQ(facts.mirror, c.mirror) << c.name;
    // The date is written by the same exiftool run as the orientation, so plain.jpg, which skips
    // that run, must report no date. Orientation 1 needs no turn either but still carries one.
    EXPECT_EQ(facts.hasShootingDate, c.orientation != nullptr) << c.name;
    if (facts.hasShootingDate) {
      EXPECT_EQ(facts.shootingDate.wYear, 2019) << c.name;
    }
  }
  // A PNG carries no Exif block that the reader looks for.
  dir.write("image.png", "not even a picture");
  // The content is no picture at all, so this also shows that unusable input gives the neutral
  // rotation instead of a failure. The null path below gives the same.
  EXPECT_EQ(ReadExifPhotoFacts(platform::ToDrivePath(dir.file("image.png")).c_str()).rotation, 0);
  EXPECT_EQ(ReadExifPhotoFacts(nullptr).rotation, 0);
}

}  // namespace
