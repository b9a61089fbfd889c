#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "mediadb/exif/CEXIFInfoGXR.h"
#include "mediadb/exif/ExifLibrary.h"
#include "mediadb/exif/ExifSearchFields.h"
#include "mediadb/exif/ExifSearchMatch.h"
#include "platform/imaging/CExifFile.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::RunProgram;
using rvdba::test::FakeDrives;

// A small JPEG made by ffmpeg under D:\, its EXIF fields written by exiftool.
std::string MakeJpeg(FakeDrives& drives, const std::string& name, const std::vector<std::string>& tags) {
  // The external tools need the Linux path and the code under test the Windows one: "shot.jpg" is
  // written at the folder behind mnt/disk and goes back to the caller as D:\shot.jpg.
  const std::string linux = drives.Folder("mnt/disk/" + name);
  int code = -1;
  RunProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "color=c=red:s=16x16", "-frames:v", "1", linux},
             &code);
  // A gtest ASSERT returns without a value, which a function with a result can't do, so a failed
  // tool is only recorded here and the path is returned all the same.
  EXPECT_EQ(code, 0) << "ffmpeg";
  // Without tags exiftool isn't run and the picture stays as ffmpeg wrote it.
  if (!tags.empty()) {
    std::vector<std::string> arguments = {"exiftool", "-q", "-overwrite_original"};
    arguments.insert(arguments.end(), tags.begin(), tags.end());
    arguments.push_back(linux);
    RunProgram(arguments, &code);
    EXPECT_EQ(code, 0) << "exiftool";
  }
  return "D:\\" + name;
}

// exiftool's numeric value of one tag.
std::string Exiftool(FakeDrives& drives, const std::string& name, const char* tag) {
  // -s3 prints the bare value without the tag's name, and the line end is cut off below, so the
  // result compares directly with text. A tag the picture lacks gives an empty string, which the
  // GPS test relies on.
  std::string out = RunProgram({"exiftool", "-n", "-s3", std::string("-") + tag, drives.Folder("mnt/disk/" + name)});
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// A unique_ptr calls its deleter for non-null pointers only, so a GetProperty that finds nothing
// needs no extra check before the pointer is wrapped.
struct Released {
  void operator()(CExifFile* file) const { file->Release(); }
  void operator()(CExifProperty* property) const { property->Release(); }
};

TEST(CEXIFInfoGXR, CaptureTimeFlashModelAndArtistAgreeWithExiftool) {
  FakeDrives drives;
  // The # after Flash makes exiftool take 25 as the raw number instead of looking it up among its
  // descriptions.
  const std::string path =
      MakeJpeg(drives, "shot.jpg",
               {"-DateTimeOriginal=2021:07:04 13:05:09", "-EXIF:Flash#=25", "-Model=Lumix G9", "-Artist=Ann Example"});
  CEXIFInfoGXR info(path.c_str());
  SYSTEMTIME time{};
  // 4 July 2021 was a Sunday, day 0 in SYSTEMTIME, so a reader that filled in the day of the week
  // would replace this 6 and be noticed.
  time.wDayOfWeek = 6;
  ASSERT_TRUE(info.GetCaptureTime(&time));
  char printed[64];
  // This is EXIF's own layout, with colons in the date and leading zeros, so July prints as "07"
  // and the whole text can be compared with exiftool's.
  std::snprintf(printed, sizeof printed, "%04u:%02u:%02u %02u:%02u:%02u", time.wYear, time.wMonth, time.wDay,
                time.wHour, time.wMinute, time.wSecond);
  EXPECT_EQ(printed, Exiftool(drives, "shot.jpg", "DateTimeOriginal"));
  EXPECT_EQ(time.wMilliseconds, 0);
  EXPECT_EQ(time.wDayOfWeek, 6) << "the day of the week stays as it was";
  int32_t flash = -1;
  ASSERT_TRUE(info.GetFlash(&flash));
  EXPECT_EQ(std::to_string(flash), Exiftool(drives, "shot.jpg", "Flash"));

  // The same picture is opened a second time through the lower interface, since the model and the
  // artist are read here as properties by their tag ids.
  std::unique_ptr<CExifFile, Released> file(GetExifInterface());
  ASSERT_TRUE(file && file->Open(path.c_str()));
  for (const auto& [tag, name] : {std::pair{0x0110, "Model"}, std::pair{0x013B, "Artist"}}) {
    std::unique_ptr<CExifProperty, Released> property(file->GetProperty(tag));
    ASSERT_TRUE(property) << name;
    EXPECT_EQ(property->GetType(), CExifProperty::kText);
    EXPECT_EQ(std::string(property->GetText().GetString()), Exiftool(drives, "shot.jpg", name));
  }
}

TEST(CEXIFInfoGXR, PicturesWithoutTheFieldsGiveNothing) {
  FakeDrives drives;
  const std::string bare = MakeJpeg(drives, "bare.jpg", {"-Model=Only a model"});
  const std::string renamed = MakeJpeg(drives, "shot.png", {"-DateTimeOriginal=2021:07:04 13:05:09"});
  // The last path in the table has 3 + 300 + 4 = 307 characters, more than the 260 of Windows'
  // MAX_PATH.
  struct Case {
    std::string path;
    const char* what;
  } const cases[] = {
      {bare, "no flash and no capture time"},
      {renamed, "the capture time is read from .jpg files only"},
      {"D:\\missing.jpg", "a missing file"},
      {"D:\\" + std::string(300, 'a') + ".jpg", "a path too long for the buffer"},
  };
  for (const Case& c : cases) {
    CEXIFInfoGXR info(c.path.c_str());
    SYSTEMTIME time{};
    // No flash value is -7, so finding it unchanged afterwards shows that a failed GetFlash leaves
    // the caller's variable alone.
    int32_t flash = -7;
    EXPECT_FALSE(info.GetCaptureTime(&time)) << c.what;
    // The && asks for the flash only in the picture that opens but lacks the field; for the other
    // paths GetFlash isn't called and the check passes by itself.
    EXPECT_FALSE(c.path == bare && info.GetFlash(&flash)) << c.what;
    EXPECT_EQ(flash, -7) << c.what;
  }
}

TEST(ExifSearchMatch, FindsTextInOneFieldOrAnyWithoutCase) {
  FakeDrives drives;
  const std::string path = MakeJpeg(drives, "shot.jpg", {"-Model=Lumix G9", "-Artist=Ann Example"});
  std::unique_ptr<CExifFile, Released> file(GetExifInterface());
  ASSERT_TRUE(file && file->Open(path.c_str()));
  // Tag -1 searches all fields, another number just that one. "ann" stands in the artist, so it is
  // found under -1 but not under 0x0110, the model; 0x9209, the flash, was never written here and
  // can't match.
  struct Case {
    int tag;
    const char* text;
    bool match;
  } const cases[] = {
      {-1, "lumix", true},    {-1, "EXAMPLE", true}, {0x0110, "g9", true},
      {0x0110, "ann", false}, {-1, "canon", false},  {0x9209, "fired", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ExifSearchMatch(*file, c.tag, c.text), c.match) << c.tag << c.text;

  // The field list names the fields; Model is among them with its tag id.
  const std::vector<ExifField> fields = ListExifFields(*file);
  const auto model = std::find_if(fields.begin(), fields.end(), [](const ExifField& f) { return f.tagId == 0x0110; });
  ASSERT_NE(model, fields.end());
  EXPECT_FALSE(model->name.IsEmpty());
}

// A null field pointer leaves out the "Model = " part. The percent sign has to come through
// unchanged, which it would not if the search text were itself used as a printf format.
TEST(ExifSearchFields, TheCaptionQuotesTheTextAfterTheChosenField) {
  const CString field = "Model";
  EXPECT_EQ(ExifSearchCaption("abc", nullptr), CString("Search for: \"abc\""));
  EXPECT_EQ(ExifSearchCaption("abc", &field), CString("Search for: Model = \"abc\""));
  EXPECT_EQ(ExifSearchCaption("100%", nullptr), CString("Search for: \"100%\"")) << "the text is no format";
}

TEST(CExifFile, HostileBlocksGiveNoValue) {
  // The blocks run from no bytes at all through the bare Exif header to cut-off ones in both byte
  // orders, "II" and "MM".
  const std::vector<std::vector<unsigned char>> blocks = {
      {},
      {'E', 'x', 'i', 'f', 0, 0},
      {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 0xFF, 0xFF},
      {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x92, 0x09, 0, 3, 0x7F, 0xFF, 0xFF, 0xFF},
  };
  for (const auto& block : blocks) {
    std::unique_ptr<CExifFile, Released> file(GetExifInterface());
    // The result of OpenData isn't looked at: whether it accepts a block or not, the property must
    // then be null and the search must find nothing.
    file->OpenData(block.data(), block.size());
    std::unique_ptr<CExifProperty, Released> flash(file->GetProperty(0x9209));
    EXPECT_FALSE(flash) << block.size();
    EXPECT_FALSE(ExifSearchMatch(*file, -1, "a")) << block.size();
  }
  EXPECT_TRUE(LoadExifLibrary());
  EXPECT_EQ(ShutdownExifLibrary(), 0);
}

// The GPS and interoperability directories number their tags alike: each
// field comes from its own directory and is named by it, and a photo
// without GPS has no position.
TEST(CExifFile, GpsAndInteroperabilityFieldsComeFromTheirOwnDirectories) {
  if (!lumira::test::HaveProgram("exiftool") || !lumira::test::HaveProgram("ffmpeg")) GTEST_SKIP() << "exiftool";
  FakeDrives drives;
  const struct {
    const char* name;
    std::vector<std::string> tags;
    const char* latitudeRef;  // exiftool's, "" when none
  } photos[] = {
      {"interop.jpg", {"-InteropIndex=R98", "-InteropVersion=0100"}, ""},
      {"north.jpg", {"-GPSLatitude=48.5", "-GPSLatitudeRef=N", "-GPSLongitude=9.25", "-GPSLongitudeRef=E"}, "N"},
      {"both.jpg",
       {"-InteropIndex=R98", "-GPSLatitude=33.9", "-GPSLatitudeRef=S", "-GPSLongitude=18.4", "-GPSLongitudeRef=W"},
       "S"},
  };
  for (const auto& photo : photos) {
    SCOPED_TRACE(photo.name);
    const std::string path = MakeJpeg(drives, photo.name, photo.tags);
    // A control on the picture itself: if exiftool doesn't see the expected reference, the file
    // was made wrongly and the checks on the reader would mean nothing.
    ASSERT_EQ(Exiftool(drives, photo.name, "GPSLatitudeRef"), photo.latitudeRef);
    std::unique_ptr<CExifFile, Released> file(GetExifInterface());
    ASSERT_TRUE(file->Open(path.c_str()));
    // Tag 1 of each directory: the latitude's reference and the
    // interoperability index.
    EXPECT_EQ(std::string(file->GetValueText(CExifFile::kGpsTag | 1).GetString()), photo.latitudeRef);
    // rfind from position 0 is a starts-with test on the first tag only, so a photo with an
    // interoperability index must list -InteropIndex first. That holds for interop.jpg and
    // both.jpg, while north.jpg starts with -GPSLatitude and expects no index.
    const bool interop = photo.tags[0].rfind("-InteropIndex", 0) == 0;
    EXPECT_EQ(std::string(file->GetValueText(CExifFile::kInteropTag | 1).GetString()), interop ? "R98" : "");
    // The listed fields: a GPS row only where there is a position, named
    // as a GPS field.
    bool listedLatitude = false;
    // The index i counts rows of the list, while GetTagId turns it into the id that carries the
    // directory's mark. GetValueText wants the id, GetTagName the index.
    for (unsigned i = 0; i < file->GetTagCount(); ++i) {
      const int id = file->GetTagId(i);
      char name[128] = {};
      // Rows without a value or a name are passed over, so a GPS row counts as listed only when it
      // has text to show.
      if (file->GetValueText(id).IsEmpty() || file->GetTagName(name, sizeof name, i) <= 0) continue;
      if (id == (CExifFile::kGpsTag | 1)) {
        listedLatitude = true;
        // The first letter is left out of the search text, so "Latitude" and "latitude" both
        // match.
        EXPECT_NE(std::string(name).find("atitude"), std::string::npos) << name;
      }
      if (id == (CExifFile::kInteropTag | 1)) EXPECT_NE(std::string(name).find("nteroperability"), std::string::npos) << name;
    }
    EXPECT_EQ(listedLatitude, *photo.latitudeRef != 0);
  }
}

// Exports "for the web" put an APP12 segment between the JFIF segment and
// the Exif block; the date and artist behind it are read all the same.
TEST(CExifFile, TheExifBlockIsFoundBehindOtherApplicationSegments) {
  if (!lumira::test::HaveProgram("exiftool") || !lumira::test::HaveProgram("ffmpeg")) GTEST_SKIP() << "exiftool";
  FakeDrives drives;
  const std::string path =
      MakeJpeg(drives, "web.jpg", {"-DateTimeOriginal=2019:03:02 10:11:12", "-Artist=Ann Example"});
  const std::string linux = drives.Folder("mnt/disk/web.jpg");
  std::string bytes = lumira::test::TempDir::read(linux);
  ASSERT_GE(bytes.size(), 4u);
  // After the start of image and a JFIF segment where there is one.
  size_t at = 2;
  // Bytes 2 and 3 are the first marker, 4 and 5 its length, high byte first. The length counts
  // itself but not the marker, hence the extra 2: a JFIF segment of length 16 moves the position
  // from 2 to 20, right behind it.
  if (static_cast<unsigned char>(bytes[3]) == 0xE0)
    at += 2 + ((static_cast<unsigned char>(bytes[4]) << 8) | static_cast<unsigned char>(bytes[5]));
  // The length 0x0011 is 17: its own 2 bytes, 5 for "Ducky" and 10 of filling. The explicit 4 is
  // needed because the zero byte would otherwise end the string early and the segment would lose
  // half of its length.
  const std::string ducky = std::string("\xFF\xEC\x00\x11", 4) + "Ducky" + std::string(10, '\x01');
  bytes.insert(at, ducky);
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // exiftool and the reader open it.
  std::ofstream(linux, std::ios::binary | std::ios::trunc) << bytes;
  ASSERT_EQ(Exiftool(drives, "web.jpg", "Artist"), "Ann Example") << "exiftool reads it";
  std::unique_ptr<CExifFile, Released> file(GetExifInterface());
  ASSERT_TRUE(file->Open(path.c_str()));
  EXPECT_EQ(std::string(file->GetValueText(0x013B).GetString()), "Ann Example");
  CEXIFInfoGXR info(path.c_str());
  SYSTEMTIME time{};
  ASSERT_TRUE(info.GetCaptureTime(&time));
  EXPECT_EQ(time.wYear, 2019);
  EXPECT_EQ(time.wSecond, 12);
}

}  // namespace
