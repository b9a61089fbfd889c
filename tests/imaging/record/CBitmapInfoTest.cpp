// The edit record: requests, applying rotations and comments, the unedited
// test and the default look.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "imaging/record/CBitmapInfo.h"
#include "imaging/record/CRegBitmapTextRenderOptions.h"
#include "imaging/sidefile/CJpxFile.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

// Exercises the edit record in memory and through its side file: requests are collected as flag
// bits with their data, the Apply calls change the parameters, and IsUnedited judges whether
// anything is worth keeping. The default text look is shared by all records and new ones start
// from it, so a test that changes it has to put it back. Side files are written beside photo names
// in a temporary directory.
TEST(CBitmapInfoTest, RotationStaysWithinOneTurn) {
  const struct {
    double stored, delta, expected;
  } cases[] = {
      {350, 20, 10},  {0, -90, 270}, {270, 90, 0},  // a full turn is upright again
      {0, 450, 90},   {90, 720, 90}, {0, -450, 270},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.delta));
    CBitmapInfo info;
    info.parameters.rotation = c.stored;
    info.parameters.fixedAspect = 1.5;
    info.ApplyRotation(c.delta);
    EXPECT_DOUBLE_EQ(info.parameters.rotation, c.expected);
    // Set to 1.5 beforehand, so the 0 shows that applying a rotation drops a fixed aspect.
    EXPECT_EQ(info.parameters.fixedAspect, 0);
  }
}

TEST(CBitmapInfoTest, DefaultRecordCountsAsUneditedWhateverPaletteItNames) {
  CBitmapInfo info;
  EXPECT_EQ(info.IsUnedited(), 1);
  info.parameters.colorPalette = 2;  // a palette named but switched off
  EXPECT_EQ(info.IsUnedited(), 1);
  // The switch is what makes the named palette an edit; the palette number alone did not.
  info.parameters.useColorPalette = 1;
  EXPECT_EQ(info.IsUnedited(), 0);
  CBitmapInfo rotated;
  rotated.parameters.rotation = 90;
  EXPECT_EQ(rotated.IsUnedited(), 0);
  CBitmapInfo angleOnly;
  angleOnly.parameters.colorAngle = 30;  // no effect while the strength is 0
  EXPECT_EQ(angleOnly.IsUnedited(), 1);
}

// The record and the side file it writes agree on whether there is anything
// to keep, group by group: a group the record overlooked would be dropped
// with its side file.
TEST(CBitmapInfoTest, TheRecordCountsEveryGroupItsSideFileStores) {
  const struct {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything. Each edit
    // must be one that takes effect: the colour tone row sets a strength along with the angle,
    // because an angle alone counts as unedited.
    void (*edit)(PictureEditParameters&);
  } rows[] = {
      {"nothing", [](PictureEditParameters&) {}},
      {"saturation", [](PictureEditParameters& p) { p.saturation = 9; }},
      {"hue", [](PictureEditParameters& p) { p.hue = 40; }},
      {"value", [](PictureEditParameters& p) { p.value = -3; }},
      {"colour temperature", [](PictureEditParameters& p) { p.colorTemperature = 900; }},
      {"colour tone", [](PictureEditParameters& p) { p.colorAngle = 30, p.colorStrength = 20; }},
      {"sharpening", [](PictureEditParameters& p) { p.doBlurSharp = 1, p.blurSharpAmount = 3; }},
      {"gamma on the shadows", [](PictureEditParameters& p) { p.gammaOnShadows = 100; }},
      {"gamma on the midtones", [](PictureEditParameters& p) { p.gammaOnMidtones = 100; }},
      {"gamma on the lights", [](PictureEditParameters& p) { p.gammaOnLights = 100; }},
      {"panorama view", [](PictureEditParameters& p) { p.panoramaScrolling = 2; }},
      {"crop", [](PictureEditParameters& p) { p.cropLeft = 0.25; }},
      {"rotation", [](PictureEditParameters& p) { p.rotation = 90; }},
      {"comment", [](PictureEditParameters& p) { std::strcpy(p.comment, "Harbour"); }},
  };
  lumira::test::TempDir dir;
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // A new name per row keeps a side file stored by one row from being found by the next.
    const std::string photo = platform::ToDrivePath(dir.file("p" + std::to_string(n++) + ".jpg"));
    CBitmapInfo info;
    row.edit(info.parameters);
    CJpxFile file(photo.c_str());
    // Saving is expected to report 1 for the "nothing" row as well, so the return value does not
    // say whether there were edits.
    ASSERT_EQ(info.SaveToSideFile(file), 1);
    // A second object for the same photo, so the answer reflects what was stored and not what the
    // first object still holds.
    CJpxFile stored(photo.c_str());
    EXPECT_EQ(info.IsUnedited() == 0, stored.HasEdits());
  }
}

TEST(CBitmapInfoTest, RequestsSetTheirBitsAndKeepOthers) {
  CBitmapInfo info;
  EXPECT_EQ(info.HasRequest(), 0);
  info.RequestCrop(0.1, 0.9, 0.2, 0.8);
  info.RequestHsv(1, 2, 3, 4);
  // 300 characters are cut to 255, and the request is still accepted.
  info.RequestRename(std::string(300, 'n').c_str());
  EXPECT_EQ(info.request.flags, unsigned(BIR_CROP | BIR_HSV | BIR_RENAME));
  EXPECT_EQ(std::strlen(info.request.newFileName), 255u);
  // Takes back only the rename bit and empties the name; the crop and HSV requests stay pending.
  info.ClearRename();
  EXPECT_EQ(info.request.flags, unsigned(BIR_CROP | BIR_HSV));
  EXPECT_EQ(info.request.newFileName[0], 0);
  info.RequestRotation(90);
  EXPECT_EQ(info.HasRotationRequest(), 1);
  info.RequestAddRedEyeList({RECT{1, 2, 3, 4}, RECT{5, 6, 7, 8}});
  // The red-eye list has to survive the trip through a separate request into another record,
  // entries and order included.
  PictureEditRequest copy;
  info.GetRequest(copy);
  CBitmapInfo other;
  other.SetRequest(copy);
  std::vector<RECT> list;
  ASSERT_EQ(other.CopyRedEyeListTo(list), 1);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].right, 7);
  // A record without a red-eye request answers 0.
  EXPECT_EQ(CBitmapInfo().CopyRedEyeListTo(list), 0);
}

TEST(CBitmapInfoTest, FirstCommentOnALargePictureScalesTheDefaultFont) {
  CBitmapInfo info;
  info.view.pictureWidth = 4000;
  // The picture is 4000 wide but shown at 1000, so the font is scaled by 4000 / 1000 = 4 to match.
  info.view.outputWidth = 1000;
  // Read from the shared default because the expected height is 4 times whatever default is in
  // force.
  const int height = CRegBitmapTextRenderOptions::Instance().Get().nFontHeight_twips;
  info.ApplyComment("Holiday");
  EXPECT_EQ(info.parameters.text.nFontHeight_twips, 4 * height);
  EXPECT_STREQ(info.parameters.comment, "Holiday");
  // A value that rescaling would visibly change, so finding 50 again proves the second comment
  // left the look alone.
  info.parameters.text.nFontHeight_twips = 50;
  info.ApplyComment("Second");  // not the first comment: the look stays
  EXPECT_EQ(info.parameters.text.nFontHeight_twips, 50);
}

TEST(CBitmapInfoTest, TextLookRequestKeepsThePlaceAndBecomesTheDefault) {
  // Applying the look below overwrites the shared default, so the current one is kept for
  // restoring at the end. The checks in between are EXPECTs, which do not leave the test early and
  // skip that step.
  const BitmapTextRenderOptions saved = CRegBitmapTextRenderOptions::Instance().Get();
  CBitmapInfo info;
  info.parameters.text.dwCenterX = 0.25;
  info.parameters.text.dwCenterY = 0.75;
  BitmapTextRenderOptions look;
  look.crColor = 0x123456;
  // A competing position in the request: the record's own 0.25 has to win over it.
  look.dwCenterX = 0.9;
  info.RequestTextOptions(look);
  info.ApplyTextOptions(info.request.text);
  EXPECT_EQ(info.parameters.text.crColor, 0x123456u);
  EXPECT_DOUBLE_EQ(info.parameters.text.dwCenterX, 0.25);
  EXPECT_DOUBLE_EQ(info.parameters.text.dwCenterY, 0.75);
  EXPECT_EQ(CRegBitmapTextRenderOptions::Instance().Get().crColor, 0x123456u);
  // A record created after the change picks up the new default on construction.
  EXPECT_EQ(CBitmapInfo().parameters.text.crColor, 0x123456u);
  CRegBitmapTextRenderOptions::Instance().Set(saved);
}

TEST(CBitmapInfoTest, ResetKeepsThePanoramaView) {
  PictureEditParameters p;
  p.panoramaScrolling = 2;
  p.rotation = 90;
  p.autoLevel.useAutoLevel = 1;
  p.Reset();
  EXPECT_EQ(p.panoramaScrolling, 2);
  EXPECT_EQ(p.rotation, 0);
  EXPECT_EQ(p.autoLevel.useAutoLevel, 0);
  // Resetting auto level restores its defaults, and for this upper limit that is 255 and not 0.
  EXPECT_EQ(p.autoLevel.redMax, 255);
}

}  // namespace
