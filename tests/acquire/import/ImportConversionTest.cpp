// Photos converted while they are imported: each photo of the choice is
// written into the import folder in the chosen format and told to the
// finisher with its shooting time; the card keeps its files, what is no
// photo is left to the copy, and a camera's photos pass through temporary
// copies that do not stay behind. A move deletes an original only when
// its converted file reads back as a picture, and nothing after a cancel.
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
#include "tests/support/QuietProgress.h"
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

// The files of the card in `folder`, or of the camera over it, by name.
std::vector<CardFile> FilesByName(IRVWIA* camera, const std::string& folder) {
  std::vector<CardFile> files = camera ? ListCameraFiles(camera, "gphoto2:Directory Browse@disk:" + folder).files
                                       : ListCardFiles(platform::ToDrivePath(folder)).files;
  std::sort(files.begin(), files.end(), [](const CardFile& a, const CardFile& b) { return a.name < b.name; });
  return files;
}

// The picture export's settings for PNG files.
TEncoderSettings PngSettings() {
  TEncoderSettings png{};
  InitEncoderSettings(kEncoderPicture, &png, false);
  SetAreaInt(png.area, picture_area::kConvertFormat, 1);
  std::snprintf(reinterpret_cast<char*>(png.area + picture_area::kExtension), picture_area::kExtensionSize, "png");
  return png;
}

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

  const TEncoderSettings png = PngSettings();

  auto* module = new rvwia::CRVWIA(&ConversionNoCameras);
  const struct Case {
    const char* what;
    bool camera;
  } cases[] = {{"a card", false}, {"a camera", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path out = dir.path() / (c.camera ? "from-camera" : "from-card");
    fs::create_directories(out);
    std::vector<CardFile> files = FilesByName(c.camera ? module : nullptr, dir.file("card"));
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

// Cancel is pressed when the conversion comes to the second photo.
class CancelAtSecond : public lumira::test::QuietProgress {
 public:
  void SetPos(int percent) override { cancelled = percent > 0; }
  BOOL IsCancelled() override { return cancelled; }
  bool cancelled = false;
};

TEST(ImportConversion, AMoveDeletesOnlyTheOriginalsWhoseConvertedFilesReadBack) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "convert");
  lumira::test::TempDir dir;
  fs::create_directories(dir.path() / "temp");
  lumira::test::ScopedEnv temp("TMPDIR", (dir.path() / "temp").string());
  const TEncoderSettings png = PngSettings();
  auto* module = new rvwia::CRVWIA(&ConversionNoCameras);
  const struct Case {
    const char* what;
    bool camera;
    bool spoil;   // the second converted file is cut short before the delete
    bool cancel;  // Cancel at the second photo
    bool firstStays, secondStays;
    int kept;
  } cases[] = {
      {"card: both read back", false, false, false, false, false, 0},
      {"card: a cut file keeps its original", false, true, false, false, true, 1},
      {"camera: a cut file keeps its original", true, true, false, false, true, 1},
      {"card: a cancel deletes nothing", false, false, true, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.path() / "card");
    fs::remove_all(dir.path() / "out");
    fs::create_directories(dir.path() / "card/DCIM/100TEST");
    fs::create_directories(dir.path() / "out");
    const std::string card = dir.file("card/DCIM/100TEST/");
    lumira::test::RunProgram({"convert", "-size", "40x30", "xc:red", card + "IMG_0001.jpg"});
    lumira::test::RunProgram({"convert", "-size", "40x30", "plasma:fractal", card + "IMG_0002.jpg"});
    dir.write("card/DCIM/100TEST/SND_0003.wav", std::string(500, 'w'));
    std::vector<CardFile> files = FilesByName(c.camera ? module : nullptr, dir.file("card"));
    ASSERT_EQ(files.size(), 3u);

    CImportConversion conversion(c.camera ? module : nullptr);
    ASSERT_TRUE(conversion.Choose(files, platform::ToDrivePath(dir.file("out")), png));
    CancelAtSecond progress;
    lumira::test::QuietProgress quiet;
    conversion.Convert(files, nullptr, c.cancel ? static_cast<IProgressDlg*>(&progress) : &quiet);
    EXPECT_EQ(conversion.Cancelled(), c.cancel);
    ASSERT_EQ(conversion.Made().size(), c.cancel ? 1u : 2u);
    if (c.spoil) {
      std::string made;
      ASSERT_TRUE(platform::ToLinuxPath(conversion.Made()[1], made));
      fs::resize_file(made, fs::file_size(made) / 2);
    }
    EXPECT_EQ(conversion.DeleteVerifiedOriginals(), c.kept);
    EXPECT_EQ(fs::exists(card + "IMG_0001.jpg"), c.firstStays);
    EXPECT_EQ(fs::exists(card + "IMG_0002.jpg"), c.secondStays);
    EXPECT_TRUE(fs::exists(card + "SND_0003.wav")) << "what was not converted is left to the copy";
  }
  module->Release();
}

}  // namespace
