// The picture records of exports whose profile the caller fixes: the
// e-mail copies, the screen slideshows, the television pictures and any
// other ID, each with the program's JPEG quality and its ID as the preset.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "audio/convert/PictureExportPresets.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"

namespace {

// Fills an encoder record for each profile ID and reads its fields back from the raw settings area
// by offset. The JPEG quality comes from the program settings, so the test stores 83 there first
// and puts the value it read before back at the end. The 83 differs from the fallback of 90, so a
// record that ignored the stored value would be noticed.
TEST(PictureExportPresets, EachProfileGetsItsFormSizeAndPreset) {
  CRVIniFile program;
  GetConfigurationManager()->GetProgramSettings(program);
  ASSERT_TRUE(program.IsOpen());
  const int before = program.GetInt("JpgExport", "DefaultJpgQuality", 90);
  program.WriteInt("JpgExport", "DefaultJpgQuality", 83);
  struct Case {
    int id;
    int reencode, slideshow, width, height;
  } const cases[] = {
      {1, 1, 0, 0, 0},       {14, 1, 0, 0, 0},     {7, 1, 0, 0, 0},
      {12, 0, 0, 800, 600},  {13, 1, 1, 1024, 768}, {15, 1, 0, 1440, 1152},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("profile " + std::to_string(c.id));
    TEncoderSettings settings;
    // Starts as another encoder's type, so the picture type checked below must come from the call.
    settings.type = kEncoderLame;
    // Fills the area with a non-zero pattern, so a field the call left alone would not read as 0.
    // The zero checks below therefore prove that the record is cleared and not merely untouched.
    std::memset(settings.area, 0x5A, sizeof settings.area);
    InitPictureExportSettings(settings, c.id);
    const BYTE* area = settings.area;
    using namespace picture_area;
    EXPECT_EQ(settings.type, kEncoderPicture);
    EXPECT_EQ(GetAreaInt(area, kPresetProfile), c.id);
    EXPECT_EQ(GetAreaInt(area, kConvertFormat), c.reencode);
    EXPECT_EQ(GetAreaInt(area, kSlideshow), c.slideshow);
    EXPECT_EQ(GetAreaInt(area, kWidth), c.width);
    EXPECT_EQ(GetAreaInt(area, kHeight), c.height);
    EXPECT_EQ(GetAreaInt(area, kJpegQuality), 83);
    for (const int on : {kApplyEdits, kOverwrite, kDrawComment}) EXPECT_EQ(GetAreaInt(area, on), 1) << on;
    for (const int off : {kResize, kEnlarge, kCopySideFile, kDisplayGamma, kOption40, kOption200, kKeepName})
      EXPECT_EQ(GetAreaInt(area, off), 0) << off << ": the record starts cleared";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(area + kExtension)), ".jpg");
  }
  program.WriteInt("JpgExport", "DefaultJpgQuality", before);
}

}  // namespace
