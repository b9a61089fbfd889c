// Photos exported with a profile: resized within its size with the aspect
// kept, at its quality, under names that never leave the chosen folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "acquire/raw/RegisterRawImport.h"
#include "export/dialogs/CPictureExportJob.h"
#include "export/profiles/CExportPictureList.h"
#include "imaging/export/CImageExport.h"
#include "imaging/save/CPictureSaveParams.h"
#include "platform/files/PathConversion.h"
#include "tests/acquire/raw/DngFixture.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

// Exports generated JPEG and RAW pictures from temporary folders with the system profiles and
// reads size and quality back from the written files with ImageMagick. Sources, a profile found by
// number and a PictureExportChoice go into Run; its counts are compared first, then the files. Two
// tests work without files: one checks how target names are built, the other how a profile turns
// into a save request. The export code is given drive paths, made here by Drive, while
// std::filesystem and identify work on the native paths, so most folders appear in both forms.
std::string Drive(const std::string& path) { return platform::ToDrivePath(path); }

TEST(CPictureExportJob, TheEmailProfileFitsThreePhotosInto800x600AtQuality75) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("identify"), "ImageMagick");
  TempDir dir;
  // The expected text follows the identify format below: width, height, quality. The smaller of
  // the two side ratios scales both sides: 4000x3000 gives 800/4000 = 600/3000 = 0.2 and so
  // 800x600, while the upright 3000x4000 is held by its height, 600/4000 = 0.15, and becomes
  // 450x600.
  const struct {
    const char* name;
    int width, height;
    const char* expected;
  } photos[] = {{"a", 4000, 3000, "800 600 75"}, {"b", 3000, 4000, "450 600 75"}, {"c", 4000, 3000, "800 600 75"}};
  std::vector<std::string> sources;
  for (const auto& p : photos) {
    sources.push_back(Drive(dir.file(std::string(p.name) + ".jpg")));
    ASSERT_TRUE(imaging_test::WriteJpeg(sources.back(), p.width, p.height));
  }
  CExportPictureList profiles;
  profiles.LoadSystemProfiles();
  PictureExportChoice choice;
  std::filesystem::create_directory(dir.file("out"));
  choice.folder = Drive(dir.file("out"));
  const CPictureExportJob::Result result = CPictureExportJob::Run(sources, *profiles.FindById(12), choice);
  EXPECT_EQ(result.written, 3);
  EXPECT_EQ(result.failed, 0);
  for (const auto& p : photos) {
    const std::string out = dir.file(std::string("out/") + p.name + ".jpg");
    ASSERT_TRUE(std::filesystem::exists(out)) << out;
    EXPECT_EQ(RunProgram({"identify", "-format", "%w %h %Q", out}), p.expected) << p.name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("a.jpg.tmp")));

  // Without overwriting, existing targets stay as they were.
  const auto before = std::filesystem::last_write_time(dir.file("out/a.jpg"));
  // Photo a goes again to out/a.jpg, which the first run left there. The choice never had
  // overwrite set, so the photo counts as failed although the profile is another one.
  const CPictureExportJob::Result again = CPictureExportJob::Run({sources[0]}, *profiles.FindById(11), choice);
  EXPECT_EQ(again.failed, 1);
  EXPECT_EQ(std::filesystem::last_write_time(dir.file("out/a.jpg")), before);
  // The width is compared besides the time stamp, because a file system with coarse time stamps
  // can show the same time after a quick rewrite.
  EXPECT_EQ(RunProgram({"identify", "-format", "%w", dir.file("out/a.jpg")}), "800");
}

// Each system profile writes at its own quality, also when it picks the
// JPEG format itself.
TEST(CPictureExportJob, EachProfileWritesAtItsOwnJpegQuality) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("identify"), "ImageMagick");
  TempDir dir;
  const std::string source = Drive(dir.file("p.jpg"));
  // The source's 70 is none of the qualities expected below, so a picture passed through at its
  // old quality would fail in every row.
  ASSERT_TRUE(imaging_test::WriteJpeg(source, 1800, 1200, 70));
  CExportPictureList profiles;
  profiles.LoadSystemProfiles();
  const struct {
    int profile;
    const char* what;
    const char* quality;
  } rows[] = {{1, "best quality", "95"}, {4, "large", "90"}, {2, "internet", "80"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row exports the same p.jpg without overwriting, so each needs a folder of its own; in a
    // shared one the second row would meet the first row's file and fail.
    const std::string folder = dir.file(std::string("out-") + row.what);
    std::filesystem::create_directory(folder);
    PictureExportChoice choice;
    choice.folder = Drive(folder);
    const CExportPictureListItem* profile = profiles.FindById(row.profile);
    ASSERT_NE(profile, nullptr);
    const CPictureExportJob::Result result = CPictureExportJob::Run({source}, *profile, choice);
    // Stops here when nothing was written, so that identify is not run on a file that does not
    // exist.
    ASSERT_EQ(result.written, 1);
    EXPECT_EQ(RunProgram({"identify", "-format", "%Q", folder + "/p.jpg"}), row.quality);
  }
}

TEST(CPictureExportJob, TargetNamesStayInsideTheChosenFolder) {
  const std::string folder = "C:\\Out";
  const struct {
    const char* what;
    const char* source;
    const char* newName;
    // The index counts from 0 and the number in the name from 1: index 1 of 3 gives Holiday_2.
    // With a count of 1 no number is added.
    int index, count;
    // An extension given here replaces the source's, so IMG 1.jpeg with .png becomes IMG 1.png; an
    // empty one keeps what the source has.
    const char* extension;
    const char* expected;
  } cases[] = {
      {"the photo's own name with the format's extension", "D:\\Pics\\IMG 1.jpeg", "", 0, 1, ".png", "C:\\Out\\IMG 1.png"},
      {"copied files keep their extension", "D:\\Pics\\a.tif", "", 0, 1, "", "C:\\Out\\a.tif"},
      {"a new name is numbered for several photos", "D:\\a.jpg", "Holiday", 1, 3, ".jpg", "C:\\Out\\Holiday_2.jpg"},
      {"a single photo takes the new name as it is", "D:\\a.jpg", "Holiday", 0, 1, ".jpg", "C:\\Out\\Holiday.jpg"},
      {"separators in a new name become underscores", "D:\\a.jpg", "..\\..\\etc/passwd", 0, 1, ".jpg",
       "C:\\Out\\.._.._etc_passwd.jpg"},
      {"a dot-only name falls back to the photo's", "D:\\a.jpg", "..", 0, 1, ".jpg", "C:\\Out\\a.jpg"},
      {"a drive in a new name goes", "D:\\a.jpg", "C:evil", 0, 1, ".jpg", "C:\\Out\\C_evil.jpg"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CPictureExportJob::TargetPath(folder, c.source, c.newName, c.index, c.count, c.extension), c.expected)
        << c.what;
  // An empty result is the sign for "no target", so a caller has to test for it before using the
  // path.
  EXPECT_EQ(CPictureExportJob::TargetPath("", "D:\\a.jpg", "", 0, 1, ".jpg"), "") << "no folder, no target";
  EXPECT_EQ(CPictureExportJob::TargetPath(folder, "D:\\a.jpg", std::string(300, 'x'), 0, 1, ".jpg"), "")
      << "a name beyond the path size is refused, not cut";
}

TEST(CPictureExportJob, TheProfileDecidesSizeEffectsAndQualityOfTheRequest) {
  CExportPictureList profiles;
  profiles.LoadSystemProfiles();
  // A copy, so the rows can change its options without touching the loaded list. Each row sets all
  // four options, so nothing carries over from the row before.
  CExportPictureListItem profile = *profiles.FindById(2);
  CImageExport exporter;
  PictureExportChoice choice;
  // Asked for in every row, so a drawComment of 0 comes from the profile's effects option and not
  // from the user's choice.
  choice.comment = true;
  const struct {
    const char* what;
    // Effects 2 applies the edits, 1 copies the side file and 0 does neither. The size option
    // counts only together with changeSize: 0 means enlarge in the second row, but the last two
    // rows have 0 as well and still expect no enlarging.
    int effects, optionSize;
    bool changeSize, changeFormat;
    // A new size, a new format or edits call for encoding again. The third row has none of them
    // and stays a plain copy, while in the last row the new format alone is enough.
    int resize, enlarge, applyEdits, copySideFile, drawComment, reencode;
  } cases[] = {
      {"shrink only bigger pictures, edits locked", 2, 1, true, true, 1, 0, 1, 0, 1, 1},
      {"stretch all", 2, 0, true, true, 1, 1, 1, 0, 1, 1},
      {"copy the side file, a plain copy", 1, 0, false, false, 0, 0, 0, 1, 0, 0},
      {"no effects, a new format", 0, 0, false, true, 0, 0, 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    profile.optionEffects = c.effects;
    profile.optionSize = c.optionSize;
    profile.changeSize = c.changeSize;
    profile.changeFormat = c.changeFormat;
    // A fresh request for each row, so that a field FillRequest leaves alone cannot show the
    // previous row's value.
    CPictureSaveParams request;
    CPictureExportJob::FillRequest(request, profile, choice, &exporter);
    EXPECT_EQ(request.resize, c.resize) << c.what;
    EXPECT_EQ(request.enlarge, c.enlarge) << c.what;
    EXPECT_EQ(request.applyEdits, c.applyEdits) << c.what;
    EXPECT_EQ(request.copySideFile, c.copySideFile) << c.what;
    EXPECT_EQ(request.drawComment, c.drawComment) << c.what << ": the comment is drawn with the edits only";
    EXPECT_EQ(request.reencode, c.reencode) << c.what;
    EXPECT_EQ(request.jpegQuality, 80) << c.what;
    // 1024 is the width profile 2 brings along; without a size change the request carries 0
    // instead.
    EXPECT_EQ(request.targetWidth, c.changeSize ? 1024 : 0) << c.what;
  }
}

}  // namespace

namespace {

// A camera's RAW photo and the JPEG it wrote beside it share a title: both
// are exported, the later under a free name, with or without overwriting;
// a photo that is not exported is named with its reason.
TEST(CPictureExportJob, ARawAndJpegPairExportsBothPictures) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("identify"), "ImageMagick");
  // The program reads camera RAW photos from its start on.
  static const bool raw = (RegisterRawImport(), true);
  // The static's initializer registers the import once in the process, and its comma expression
  // then yields true.
  ASSERT_TRUE(raw);
  TempDir dir;
  ASSERT_TRUE(lumira::test::WriteDng(dir.file("IMG_0001.dng"), lumira::test::DngPicture{}));
  ASSERT_TRUE(imaging_test::WriteJpeg(Drive(dir.file("IMG_0001.jpg")), 400, 300));
  ASSERT_TRUE(imaging_test::WriteJpeg(Drive(dir.file("IMG_0002.jpg")), 300, 400));
  // The order decides the names: the RAW photo comes first and takes IMG_0001.jpg, so the JPEG of
  // the same title has to move to IMG_0001_1.jpg.
  const std::vector<std::string> sources = {Drive(dir.file("IMG_0001.dng")), Drive(dir.file("IMG_0001.jpg")),
                                            Drive(dir.file("IMG_0002.jpg"))};
  CExportPictureList profiles;
  profiles.LoadSystemProfiles();
  // Overwriting applies to files from before the run. Even with it on, the second IMG_0001 must
  // not replace the picture this run has just written.
  for (const bool overwrite : {false, true}) {
    SCOPED_TRACE(overwrite ? "overwrite" : "keep");
    // Without this the files of the first pass could satisfy the checks of the second. On the
    // first pass there is no folder yet, which remove_all accepts.
    std::filesystem::remove_all(dir.file("out"));
    std::filesystem::create_directory(dir.file("out"));
    PictureExportChoice choice;
    choice.folder = Drive(dir.file("out"));
    choice.overwrite = overwrite;
    const CPictureExportJob::Result result = CPictureExportJob::Run(sources, *profiles.FindById(12), choice);
    EXPECT_EQ(result.written, 3);
    EXPECT_EQ(result.failed, 0) << CPictureExportJob::FailureText(result);
    // The RAW photo's picture (64x48) and the JPEG's (400x300) each keep
    // a file of their own.
    EXPECT_EQ(RunProgram({"identify", "-format", "%w", dir.file("out/IMG_0001.jpg")}), "64");
    // All three sources are smaller than 800x600 and keep their size, and their widths 64, 400 and
    // 300 differ, so the width tells which photo a file came from.
    EXPECT_EQ(RunProgram({"identify", "-format", "%w", dir.file("out/IMG_0001_1.jpg")}), "400");
    EXPECT_EQ(RunProgram({"identify", "-format", "%w", dir.file("out/IMG_0002.jpg")}), "300");
  }

  // Again without overwriting: every target is there, and each photo is
  // named with why it was not exported.
  PictureExportChoice choice;
  choice.folder = Drive(dir.file("out"));
  // IMG_0002.jpg is still there from the loop's last pass. A name taken before the run is refused,
  // unlike one taken during it, which gets a number.
  const CPictureExportJob::Result again = CPictureExportJob::Run({sources[2]}, *profiles.FindById(12), choice);
  ASSERT_EQ(again.failures.size(), 1u);
  const std::string text = CPictureExportJob::FailureText(again);
  EXPECT_NE(text.find("IMG_0002.jpg: \"IMG_0002.jpg\" is already in the folder"), std::string::npos) << text;
}

}  // namespace
