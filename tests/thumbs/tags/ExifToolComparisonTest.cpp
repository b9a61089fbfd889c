// Photos tagged by exiftool read as exiftool reads them, and a write of
// changed tags leaves every other tag, the picture and foreign segments as
// they were.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "thumbs/tags/ExifCodes.h"
#include "thumbs/tags/IRvExifTag.h"
#include "thumbs/tags/RvExifContext.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;
using namespace RvExif;

// A zero byte separates the identifier from the packet, so the length must come from sizeof, less
// one for the terminator. A string function would stop after the 28 characters of the identifier.
const char kXmp[] =
    "http://ns.adobe.com/xap/1.0/\0<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
    "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
    "<rdf:Description xmlns:dc='http://purl.org/dc/elements/1.1/' dc:format='image/jpeg'/>"
    "</rdf:RDF></x:xmpmeta><?xpacket end='w'?>";

// Runs a program and returns its output. A non-zero exit code marks the test as failed but does
// not stop it, so the caller goes on with whatever was printed.
std::string Tool(const std::vector<std::string>& arguments) {
  int code = -1;
  std::string out = RunProgram(arguments, &code);
  EXPECT_EQ(code, 0) << arguments[0];
  return out;
}

// "Tag : value" lines of exiftool -s, by tag (with group when asked for).
std::map<std::string, std::string> Tags(const std::string& text) {
  std::map<std::string, std::string> tags;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Splits at the first " : " only, so a value such as "2024:05:07 13:45:10" stays whole. Lines
    // without the separator are skipped.
    const size_t colon = line.find(" : ");
    if (colon == std::string::npos) continue;
    std::string key = line.substr(0, colon);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    // A repeated key keeps its last value. With -G1 the group is part of the key, which keeps
    // equal names from different groups apart.
    tags[key] = line.substr(colon + 3);
  }
  return tags;
}

struct Photo {
  const char* what;
  const char* byteOrder;
  bool jfif;
  bool xmpFirst;
};

// A tagged plasma photo with a 160 × 120 thumbnail; returns its path.
std::string MakePhoto(const TempDir& dir, const Photo& photo) {
  const std::string path = dir.file("photo.jpg");
  const std::string thumb = dir.file("thumb.jpg");
  // The fixed seed makes the plasma repeatable from run to run.
  Tool({"convert", "-seed", "7", "-size", "640x480", "plasma:", path});
  Tool({"convert", "-seed", "7", "-size", "160x120", "plasma:", thumb});
  // The # in -Orientation#=6 passes the raw number instead of its printed meaning, and <= takes
  // the thumbnail's bytes from a file.
  std::vector<std::string> tag = {"exiftool", "-q", "-overwrite_original", std::string("-ExifByteOrder=") + photo.byteOrder,
                                  "-Orientation#=6", "-ExifImageWidth=640", "-ExifImageHeight=480",
                                  "-ModifyDate=2024:05:07 13:45:10", "-DateTimeOriginal=2023:01:02 03:04:05",
                                  "-Artist=Ann Example", "-ImageDescription=A plasma \xCE\xB1",
                                  "-UserComment=hello comment", "-ThumbnailImage<=" + thumb};
  // Removes the JFIF segment, so that the Exif data is also met without one in front of it.
  if (!photo.jfif) tag.push_back("-JFIF:all=");
  tag.push_back(path);
  Tool(tag);
  if (photo.xmpFirst) {
    std::string bytes = TempDir::read(path);
    // A JPEG segment length counts its own two bytes but not the marker, hence the + 2. It is
    // stored high byte first below, whatever the byte order of the Exif data.
    const size_t length = sizeof kXmp - 1 + 2;
    const std::string segment = std::string("\xFF\xE1", 2) + static_cast<char>(length >> 8) +
                                static_cast<char>(length & 0xFF) + std::string(kXmp, sizeof kXmp - 1);
    // Offset 2 is directly behind the start-of-image marker, so this APP1 comes before the one
    // with the Exif data.
    bytes.insert(2, segment);
    dir.write("photo.jpg", bytes);
  }
  return path;
}

std::string Text(IRvExifTag* tag) {
  std::string out;
  EXPECT_EQ(tag->FormatValue(out), kExifOk);
  return out;
}

// Slow, about 20 s on two processors under the sanitizers: exiftool, a Perl program, runs several
// times on each photo before and after the write.
TEST(ExifToolComparisonTest, ReadsAndWritesWhatExiftoolSees) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("exiftool") && lumira::test::HaveProgram("djpeg"), "exiftool and djpeg");
  const Photo photos[] = {
      {"little-endian behind JFIF", "II", true, false},
      {"big-endian behind JFIF", "MM", true, false},
      {"little-endian without JFIF", "II", false, false},
      {"XMP as first APP1", "II", true, true},
  };
  for (const Photo& photo : photos) {
    SCOPED_TRACE(photo.what);
    TempDir dir;
    const std::string path = MakePhoto(dir, photo);
    // With -n exiftool prints plain numbers, such as 6 for the orientation, which is the form
    // FormatValue is compared with below.
    auto before = Tags(Tool({"exiftool", "-n", "-s", path}));
    const std::string allBefore = Tool({"exiftool", "-a", "-G1", "-s", path});
    // Warnings the photo already has are tolerated: the list after the write must equal this one,
    // so the write may neither add nor remove any.
    const std::string warningsBefore = Tool({"exiftool", "-validate", "-warning", "-a", "-s", path});
    // djpeg decodes the picture, so the later comparison is of pixels and does not depend on where
    // segments lie in the file.
    const std::string pixelsBefore = Tool({"djpeg", path});
    const std::string thumbnail = Tool({"exiftool", "-b", "-ThumbnailImage", path});

    ASSERT_EQ(RvExifContext::CheckFile(path.c_str()), kExifOk);
    RvExifContext context;
    ASSERT_EQ(context.Open(path.c_str()), kExifOk);
    const struct {
      int id;
      const char* exiftoolTag;
    } reads[] = {{0, "ExifImageWidth"}, {1, "ExifImageHeight"}, {2, "Orientation"},
                 {6, "Artist"},         {7, "ImageDescription"}};
    for (const auto& read : reads) {
      IRvExifTag* tag = nullptr;
      ASSERT_EQ(context.GetTag(read.id, &tag), kExifOk) << read.exiftoolTag;
      EXPECT_EQ(Text(tag), before[read.exiftoolTag]) << read.exiftoolTag;
      tag->Release();
    }
    // Dates are compared through GetString, which gives the stored text; FormatValue would put in
    // the names of day and month.
    for (const auto& date : {std::pair<int, const char*>{3, "ModifyDate"}, {4, "DateTimeOriginal"}}) {
      IRvExifTag* tag = nullptr;
      ASSERT_EQ(context.GetTag(date.first, &tag), kExifOk);
      std::string text;
      EXPECT_EQ(tag->GetString(text), kExifOk);
      EXPECT_EQ(text, before[date.second]);
      tag->Release();
    }
    IRvExifTag* comment = nullptr;
    ASSERT_EQ(context.GetTag(5, &comment), kExifOk);
    EXPECT_EQ(Text(comment), "hello comment");
    comment->Release();
    DWORD length = 0;
    ASSERT_EQ(context.GetThumbnailLength(&length), kExifOk);
    ASSERT_NE(context.GetThumbnailData(), nullptr);
    // The thumbnail is binary and may contain zero bytes, so the string is built with the reported
    // length.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(context.GetThumbnailData()), length), thumbnail);

    // The sizes written are only tags; the picture itself stays 640 × 480, as the pixel comparison
    // at the end confirms.
    const struct {
      int id;
      DWORD value;
    } longs[] = {{0, 800}, {1, 600}};
    for (const auto& set : longs) {
      IRvExifTag* tag = nullptr;
      ASSERT_EQ(context.GetTag(set.id, &tag), kExifOk);
      EXPECT_EQ(tag->SetLong(set.value), kExifOk);
      tag->Release();
    }
    IRvExifTag* tag = nullptr;
    ASSERT_EQ(context.GetTag(2, &tag), kExifOk);
    EXPECT_EQ(tag->SetShort(1), kExifOk);
    tag->Release();
    ASSERT_EQ(context.GetTag(3, &tag), kExifOk);
    EXPECT_EQ(tag->SetString("2025:12:24 18:30:00"), kExifOk);
    tag->Release();
    // Writes over the file the context was opened from, so all values for comparison had to be
    // collected before this.
    ASSERT_EQ(context.Write(path.c_str()), kExifOk);

    auto after = Tags(Tool({"exiftool", "-n", "-s", path}));
    EXPECT_EQ(after["ExifImageWidth"], "800");
    EXPECT_EQ(after["ExifImageHeight"], "600");
    EXPECT_EQ(after["Orientation"], "1");
    EXPECT_EQ(after["ModifyDate"], "2025:12:24 18:30:00");

    auto all = Tags(Tool({"exiftool", "-a", "-G1", "-s", path}));
    for (const auto& [key, value] : Tags(allBefore)) {
      // Left out are the tags set above, the facts about the file itself under [System], and the
      // thumbnail's offset, which may move when the segment is rewritten.
      if (key.rfind("[System]", 0) == 0 || key.find("ExifImageWidth") != std::string::npos ||
          key.find("ExifImageHeight") != std::string::npos || key.find("Orientation") != std::string::npos ||
          key.find("ModifyDate") != std::string::npos || key.find("ThumbnailOffset") != std::string::npos)
        continue;
      // A tag lost in the write reads as an empty string here and so differs from its old value.
      // Tags that were added are not noticed, as only the old keys are visited.
      EXPECT_EQ(all[key], value) << key;
    }
    EXPECT_EQ(Tool({"exiftool", "-validate", "-warning", "-a", "-s", path}), warningsBefore);
    // EXPECT_TRUE on the comparison keeps a failure from printing both pictures, over 900,000
    // bytes each.
    EXPECT_TRUE(Tool({"djpeg", path}) == pixelsBefore);
    EXPECT_TRUE(Tool({"exiftool", "-b", "-ThumbnailImage", path}) == thumbnail);
    if (photo.xmpFirst) {
      const std::string bytes = TempDir::read(path);
      EXPECT_NE(bytes.find(std::string(kXmp, sizeof kXmp - 1)), std::string::npos);
      // The marker stands at offset 2 and its length at 4, so the identifier begins at 6. This
      // shows that the XMP segment is still the first one.
      EXPECT_EQ(bytes.compare(2, 2, "\xFF\xE1"), 0);
      EXPECT_EQ(bytes.compare(6, 28, "http://ns.adobe.com/xap/1.0/"), 0);
    }
  }
}

}  // namespace
