// Photos converted while they are imported: each photo of the choice is
// written into the import folder in the chosen format and told to the
// finisher with its shooting time; the card keeps its files, what is no
// photo is left to the copy, and a camera's photos pass through temporary
// copies that do not stay behind.
#include "acquire/import/CImportConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "RVWIA/CRVWIA.h"
#include "acquire/import/CImportCopyJob.h"
#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct ConversionRecord {
  std::string target;
  bool dated = false;
  SYSTEMTIME date{};
};

class ConversionFinisher : public IImportFinisher {
 public:
  void Finish(const std::string& target, const SYSTEMTIME* photoDate) override {
    ConversionRecord record{target, photoDate != nullptr, photoDate ? *photoDate : SYSTEMTIME{}};
    records.push_back(record);
  }
  std::vector<ConversionRecord> records;
};

std::vector<platform::GphotoPort> ConversionNoCameras() { return {}; }

TEST(ImportConversion, PhotosTakeTheChosenFormatAndTheRestIsLeftToTheCopy) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "convert");
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("exiftool"), "exiftool");
  lumira::test::TempDir dir;
  fs::create_directories(dir.path() / "card/DCIM/100TEST");
  fs::create_directories(dir.path() / "temp");
  lumira::test::ScopedEnv temp("TMPDIR", (dir.path() / "temp").string());
  const std::string card = dir.file("card/DCIM/100TEST/");
  lumira::test::RunProgram({"convert", "-size", "40x30", "xc:red", card + "IMG_0001.jpg"});
  lumira::test::RunProgram(
      {"exiftool", "-q", "-overwrite_original", "-DateTimeOriginal=2007:05:01 10:20:30", card + "IMG_0001.jpg"});
  lumira::test::RunProgram({"convert", "-size", "20x10", "xc:blue", card + "IMG_0002.jpg"});
  dir.write("card/DCIM/100TEST/SND_0003.wav", std::string(500, 'w'));
  const std::string before = dir.read(card + "IMG_0001.jpg");

  TEncoderSettings png{};
  InitEncoderSettings(kEncoderPicture, &png, false);
  SetAreaInt(png.area, picture_area::kConvertFormat, 1);
  std::snprintf(reinterpret_cast<char*>(png.area + picture_area::kExtension), picture_area::kExtensionSize, "png");

  auto* module = new rvwia::CRVWIA(&ConversionNoCameras);
  const struct Case {
    const char* what;
    bool camera;
  } cases[] = {{"a card", false}, {"a camera", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path out = dir.path() / (c.camera ? "from-camera" : "from-card");
    fs::create_directories(out);
    std::vector<CardFile> files =
        c.camera ? ListCameraFiles(module, "gphoto2:Directory Browse@disk:" + dir.file("card")).files
                 : ListCardFiles(platform::ToDrivePath(dir.file("card"))).files;
    std::sort(files.begin(), files.end(), [](const CardFile& a, const CardFile& b) { return a.name < b.name; });
    ASSERT_EQ(files.size(), 3u);

    CImportConversion conversion(c.camera ? module : nullptr);
    ASSERT_TRUE(conversion.Choose(files, platform::ToDrivePath(out.string()), png));
    ConversionFinisher finisher;
    EXPECT_EQ(conversion.Convert(files, &finisher, nullptr), (std::vector<bool>{true, true, false}));

    ASSERT_EQ(conversion.Made().size(), 2u);
    ASSERT_EQ(finisher.records.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      std::string made;
      ASSERT_TRUE(platform::ToLinuxPath(conversion.Made()[i], made));
      EXPECT_EQ(fs::path(made).parent_path(), out);
      EXPECT_EQ(fs::path(made).extension(), ".png");
      EXPECT_EQ(dir.read(made).rfind("\x89PNG", 0), 0u) << made << " is not the chosen format";
      EXPECT_EQ(finisher.records[i].target, conversion.Made()[i]);
    }
    EXPECT_TRUE(finisher.records[0].dated);
    EXPECT_EQ(finisher.records[0].date.wYear, 2007);
    EXPECT_EQ(finisher.records[0].date.wHour, 10);
    EXPECT_FALSE(finisher.records[1].dated) << "a photo without a shooting time gets none";
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2) << "the sound is left to the copy";
    EXPECT_EQ(dir.read(card + "IMG_0001.jpg"), before);
    EXPECT_TRUE(fs::is_empty(dir.path() / "temp")) << "a camera's temporary copies are gone";
  }

  // Without a photo there is nothing to choose the settings for.
  std::vector<CardFile> sounds = ListCardFiles(platform::ToDrivePath(dir.file("card"))).files;
  std::erase_if(sounds, [](const CardFile& file) { return file.name != "SND_0003.wav"; });
  ASSERT_EQ(sounds.size(), 1u);
  CImportConversion nothing(nullptr);
  EXPECT_FALSE(nothing.Choose(sounds, platform::ToDrivePath(dir.file("from-card")), png));
  EXPECT_EQ(nothing.Convert(sounds, nullptr, nullptr), std::vector<bool>{false});
  module->Release();
}

}  // namespace
