// Photos as cameras and taggers leave them, made from real photographs by
// ImageMagick and tagged by exiftool: every reader of the program (the Exif
// reader, the size reader, the file model, the information page and the
// embedded thumbnail) gives what exiftool reads from the same file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fileinfo/info/CEXIFInfoPage.h"
#include "files/manager/CTavikQZ.h"
#include "foundation/paths/CTessoPath.h"
#include "mediadb/exif/ExifLibrary.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/CExifFile.h"
#include "platform/imaging/ImageCodecs.h"
#include "tests/files/support/Record.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "thumbs/tags/ExifCodes.h"
#include "thumbs/tags/RvExifContext.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

// Debian's python3-skimage photographs.
const std::string kPhotos = "/usr/lib/python3/dist-packages/skimage/data/";

std::string Tool(const std::vector<std::string>& arguments) {
  int code = -1;
  std::string out = RunProgram(arguments, &code);
  EXPECT_EQ(code, 0) << arguments[0] << ": " << out;
  return out;
}

// exiftool's numeric values of the tags asked for, by tag name ("" where
// the file has none).
std::map<std::string, std::string> Exiftool(const std::string& path, const std::vector<std::string>& tags) {
  std::vector<std::string> arguments = {"exiftool", "-n", "-s", "-f"};
  for (const std::string& tag : tags) arguments.push_back("-" + tag);
  arguments.push_back(path);
  std::map<std::string, std::string> values;
  std::istringstream lines(Tool(arguments));
  std::string line;
  while (std::getline(lines, line)) {
    const size_t colon = line.find(" : ");
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    const std::string value = line.substr(colon + 3);
    values[name] = value == "-" ? std::string() : value;
  }
  return values;
}

struct Released {
  void operator()(CExifFile* file) const { file->Release(); }
  void operator()(CExifProperty* property) const { property->Release(); }
};

// libexif's "48, 30, 0.00" as degrees.
double Degrees(const std::string& text) {
  std::istringstream parts(text);
  double value = 0, scale = 1, part = 0;
  char comma = 0;
  while (parts >> part) {
    value += part / scale;
    scale *= 60;
    parts >> comma;
  }
  return value;
}

std::string PhotoSource(const char* name) { return kPhotos + name; }

TEST(PhotoReading, CameraFilesMatchExiftool) {
  for (const char* tool : {"exiftool", "convert"}) LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram(tool), tool);
  LUMIRA_REQUIRE_TOOL(std::filesystem::exists(PhotoSource("chelsea.png")), "python3-skimage");
  TempDir dir;
  const std::string thumbnail = dir.file("small.jpg");
  Tool({"convert", PhotoSource("coffee.png"), "-thumbnail", "160x120", thumbnail});
  const struct {
    const char* name;
    const char* source;
    std::vector<std::string> tags;
  } photos[] = {
      {"north-east.jpg", "astronaut.png",
       {"-Make=Canon", "-Model=Canon EOS 5D", "-DateTimeOriginal=2019:05:04 10:11:12", "-GPSLatitude=48.5",
        "-GPSLatitudeRef=N", "-GPSLongitude=9.25", "-GPSLongitudeRef=E", "-Orientation=1", "-n"}},
      {"south-west.jpg", "chelsea.png",
       {"-Make=NIKON CORPORATION", "-Model=NIKON D750", "-GPSLatitude=33.925", "-GPSLatitudeRef=S",
        "-GPSLongitude=18.4241", "-GPSLongitudeRef=W", "-Orientation=6", "-n"}},
      {"interop-only.jpg", "coffee.png",
       {"-Make=FUJIFILM", "-InteropIndex=R98", "-InteropVersion=0100", "-Orientation=8", "-n"}},
      {"thumbnail.jpg", "coffee.png", {"-Model=TestCam", "-ThumbnailImage<=" + thumbnail, "-Orientation=3", "-n"}},
      {"described.jpg", "camera.png",
       {"-ImageDescription=" + std::string(300, 'd'), "-DateTimeOriginal=2001:02:03 04:05:06", "-Orientation=5", "-n"}},
      {"tagged.tif", "chelsea.png", {"-Make=Canon", "-Model=TIFF body", "-Orientation=2", "-n"}},
  };
  ASSERT_TRUE(LoadExifLibrary());
  for (const auto& photo : photos) {
    SCOPED_TRACE(photo.name);
    const std::string path = dir.file(photo.name);
    Tool({"convert", PhotoSource(photo.source), path});
    std::vector<std::string> tagging = {"exiftool", "-q", "-overwrite_original"};
    tagging.insert(tagging.end(), photo.tags.begin(), photo.tags.end());
    tagging.push_back(path);
    Tool(tagging);
    auto want = Exiftool(path, {"DateTimeOriginal", "Orientation", "Make", "Model", "GPSLatitude", "GPSLatitudeRef",
                                "GPSLongitude", "GPSLongitudeRef", "ImageWidth", "ImageHeight"});
    const std::string drivePath = platform::ToDrivePath(path);

    std::unique_ptr<CExifFile, Released> exif(GetExifInterface());
    ASSERT_TRUE(exif->Open(drivePath.c_str()));
    const auto text = [&](int id) { return std::string(exif->GetValueText(id).GetString()); };
    EXPECT_EQ(text(0x9003), want["DateTimeOriginal"]);
    EXPECT_EQ(text(0x010F), want["Make"]);
    EXPECT_EQ(text(0x0110), want["Model"]);
    std::unique_ptr<CExifProperty, Released> orientation(exif->GetProperty(0x0112));
    EXPECT_EQ(orientation ? std::to_string(orientation->GetInt()) : std::string(), want["Orientation"]);
    // exiftool gives the position signed by its reference; none where it
    // has none.
    EXPECT_EQ(text(CExifFile::kGpsTag | 1), want["GPSLatitudeRef"]);
    EXPECT_EQ(text(CExifFile::kGpsTag | 3), want["GPSLongitudeRef"]);
    for (const auto& [id, name] : {std::pair{2, "GPSLatitude"}, std::pair{4, "GPSLongitude"}}) {
      if (want[name].empty()) {
        EXPECT_EQ(text(CExifFile::kGpsTag | id), "") << name;
      } else {
        EXPECT_NEAR(Degrees(text(CExifFile::kGpsTag | id)), std::fabs(std::stod(want[name])), 1e-4) << name;
      }
    }

    // The size as stored, by the size reader and in the file model.
    int width = 0, height = 0;
    ASSERT_TRUE(lumira::imaging::ReadImageFileSize(drivePath.c_str(), width, height));
    EXPECT_EQ(std::to_string(width), want["ImageWidth"]);
    EXPECT_EQ(std::to_string(height), want["ImageHeight"]);
    lumira::test::Record record;
    ASSERT_EQ(GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(drivePath.c_str()), record.get(), 0, nullptr, nullptr), 1);
    const bool turned = std::atoi(want["Orientation"].c_str()) >= 5;
    EXPECT_EQ(std::to_string(turned ? record->m_height : record->m_width), want["ImageWidth"]);
    EXPECT_EQ(std::to_string(turned ? record->m_width : record->m_height), want["ImageHeight"]);

    // The information page names the position's rows as a user reads them.
    CEXIFInfoPage page;
    page.FillExifList(drivePath.c_str());
    bool latitudeRow = false;
    for (const auto& field : page.Fields()) latitudeRow = latitudeRow || field.first.find("Latitude") != std::string::npos;
    EXPECT_EQ(latitudeRow, !want["GPSLatitude"].empty());

    // The embedded thumbnail, byte for byte.
    if (std::string(photo.name).ends_with(".jpg")) {
      const std::string embedded = Tool({"exiftool", "-b", "-ThumbnailImage", path});
      RvExif::RvExifContext context;
      ASSERT_EQ(context.Open(path.c_str()), RvExif::kExifOk);
      DWORD length = 0;
      const bool has = context.GetThumbnailLength(&length) == RvExif::kExifOk && context.GetThumbnailData() != nullptr;
      EXPECT_EQ(has ? std::string(reinterpret_cast<const char*>(context.GetThumbnailData()), length) : std::string(),
                embedded);
    }
  }
  EXPECT_EQ(ShutdownExifLibrary(), 0);
}

}  // namespace
