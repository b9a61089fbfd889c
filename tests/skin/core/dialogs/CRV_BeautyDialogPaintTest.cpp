// What a skinned dialog looks like on the headless screen: its background
// drawn with borders kept, its corners cut, its caption in the active and
// the inactive colour. Checked on screenshots with ImageMagick.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "gfx/dib/CRV_DIB.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "skin/core/dialogs/CRV_BeautyDialog.h"
#include "skin/core/dialogs/RVBeautyDialogFlags.h"
#include "tests/gfx/imagefile/ImageMagickTool.h"
#include "tests/skin/core/dialogs/DialogTestSupport.h"
#include "tests/support/Prerequisite.h"

namespace {

using dialog_test::DialogSkin;
using dialog_test::TestDialog;

// The crops below leave out 20 pixels at either end of a side, so that cut corners stay out of the
// comparison: 400 - 2 * 20 = 360 columns and 300 - 2 * 20 = 260 rows. Changing the size means
// changing those crops too.
constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr COLORREF kActive = RGB(255, 0, 0);
constexpr COLORREF kInactive = RGB(0, 0, 255);

// 60 x 40: top and bottom borders vary only by row, the side borders only
// by column, so a stretched border strip is the source strip scaled.
std::string BackgroundPpm() {
  // A binary PPM: this header, then three bytes a pixel from the top row down, so the loops must
  // run rows outside and columns inside.
  std::string data = "P6\n60 40\n255\n";
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      int r = 0, g = 128, b = 0;
      // Rows are tested before columns, so the four corners belong to the top and bottom borders.
      // The factors keep each ramp within a byte: y = 9 gives 180, y = 39 gives 195, x = 59 gives
      // 236. The comma keeps all assignments of a branch in one statement.
      if (y < 10) r = y * 20, g = 50, b = 100;
      else if (y >= 30) r = y * 5, g = 100, b = 50;
      else if (x < 10) r = 10, g = x * 20, b = 200;
      else if (x >= 50) r = 200, g = x * 4, b = 10;
      data += static_cast<char>(r);
      data += static_cast<char>(g);
      data += static_cast<char>(b);
    }
  return data;
}

// Builds a background picture and a one-letter bitmap font in the skin folder for each test. The
// picture stays a member because the dialog settings point at it, and a dialog local to the test
// is gone before the fixture.
class PaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because the steps after it, and the pixel checks in the test, run ImageMagick.
    LUMIRA_REQUIRE_TOOL(gfx_test::HaveImageMagick(), "ImageMagick");
    skin_.Write("bg.ppm", "");
    ppm_ = skin_.LinuxPath("bg.ppm");
    WriteBinary(ppm_, BackgroundPpm());
    // TrueColor keeps ImageMagick from choosing a palette for a picture with few colours, and BMP3
    // asks for the plain Windows header.
    ASSERT_TRUE(gfx_test::Convert({ppm_, "-type", "TrueColor", "BMP3:" + skin_.LinuxPath("bg.bmp")}));
    ASSERT_TRUE(gfx_test::Convert({"-size", "8x12", "xc:black", "-type", "TrueColor",
                                   "BMP3:" + skin_.LinuxPath("Caption.bmp")}));
    // Describes the one glyph of the font: character 65 is 'A', 8 pixels wide like the black
    // picture above. The caption text may therefore hold nothing but the letter A.
    skin_.Write("Caption.bmp.description.txt", "Test font\n1\n0x2\n010\n12\nChar. 65: 8\n");
    ASSERT_TRUE(background_.LoadFromFile(platform::ToDrivePath(skin_.LinuxPath("bg.bmp")).c_str()));
  }
  static void WriteBinary(const std::string& path, const std::string& data) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fwrite(data.data(), 1, data.size(), f);
      std::fclose(f);
    }
  }
  // Pumps first, so that paint messages still waiting are handled before the picture is taken. It
  // uses EXPECT because gtest's ASSERT cannot return from a function with a result.
  std::string Shot(const std::string& name) {
    dialog_test::Pump();
    const std::string path = skin_.LinuxPath(name);
    EXPECT_TRUE(lumira::display::SaveScreenshot(path));
    return path;
  }
  // The colour comes back as ImageMagick's text, such as "srgb(255,0,0)", and is compared as a
  // string.
  static std::string Pixel(const std::string& shot, int x, int y) {
    return gfx_test::Output({"convert", shot, "-format", "%[pixel:p{" + std::to_string(x) + "," + std::to_string(y) + "}]",
                             "info:"});
  }
  // Differing pixels between a crop of the screenshot and a scaled crop of the source.
  std::string Difference(const std::string& shot, const std::string& shotCrop, const std::string& sourceCrop,
                         const std::string& scale) {
    // Both crops drop their offset with +repage so that they lie on each other, and the "!" in the
    // scale forces the exact size whatever the proportions. AE counts differing pixels, so the
    // text "0" means an exact match.
    return gfx_test::Output({"convert", "(", shot, "-crop", shotCrop, "+repage", ")", "(", ppm_, "-crop", sourceCrop,
                             "+repage", "-scale", scale, ")", "-metric", "AE", "-compare", "-format",
                             "%[distortion]", "info:"});
  }

  DialogSkin skin_;
  std::string ppm_;
  CRV_DIB background_;
};

TEST_F(PaintTest, BackgroundCornersAndCaptionOnTheScreen) {
  TestDialog dialog;
  ASSERT_TRUE(dialog.Make(kWidth, kHeight));
  tagsRVBDLGTemplate settings;
  settings.options = RVBDLG_OPT_INIT | RVBDLG_OPT_BACKGROUNDDIB | RVBDLG_OPT_REGIONCORNERS | RVBDLG_OPT_CAPTIONFONT;
  settings.flags = RVBDLG_FLG_GENERICDRAWING | RVBDLG_FLG_SOLIDERASEBKGND;
  settings.backgroundColor = 0xFFFFFFFF;
  settings.backgroundDib = &background_;
  settings.backgroundPlacement = RECT{0, 0, 60, 40};
  // (10, 10) is the centre of a 20 x 20 corner ellipse and so inside it, while (0, 0) is outside.
  // The checks on the cut corners use these two points.
  settings.regionCorners = SIZE{20, 20};
  settings.caption.flags = RVBDLG_CFM_USEDIALOGTEXT;
  // Given without an extension, though the files on disk are Caption.bmp and its description.
  settings.caption.path = platform::ToDrivePath(skin_.LinuxPath("Caption"));
  settings.caption.fontColor = kActive;
  settings.caption.inactiveColor = kInactive;
  settings.caption.backgroundColor = RGB(255, 255, 255);
  settings.caption.height = 12;
  // Each A is 8 wide and 12 high, so the first covers columns 150 to 157 and the third 166 to 173,
  // both on rows 100 to 111. The points (155, 105) and (170, 110) probe them.
  settings.caption.position = POINT{150, 100};
  ASSERT_TRUE(dialog.ApplySettings(&settings));
  dialog.SetWindowText("AAA");
  dialog.SetActiveWindow();
  dialog.Invalidate(TRUE);
  dialog.UpdateWindow();
  const std::string active = Shot("active.png");

  // 40 source columns become 360, nine times as many. The rows keep their height and colour varies
  // only by row, so scaling cannot blend anything and an exact match can be asked for.
  EXPECT_EQ(Difference(active, "360x10+20+0", "40x10+10+0", "360x10!"), "0") << "top border strip";
  EXPECT_EQ(Difference(active, "360x10+20+290", "40x10+10+30", "360x10!"), "0") << "bottom border strip";
  // Here the 20 middle rows become 260, thirteen times as many, and the columns stay as they are.
  EXPECT_EQ(Difference(active, "10x260+0+20", "10x20+0+10", "10x260!"), "0") << "left border strip";
  EXPECT_EQ(Difference(active, "10x260+390+20", "10x20+50+10", "10x260!"), "0") << "right border strip";

  const std::string outside = Pixel(active, 0, 0);
  EXPECT_EQ(outside, Pixel(active, kWidth + 50, kHeight + 50)) << "outside the corner ellipse: the desktop";
  EXPECT_EQ(Pixel(active, kWidth - 1, kHeight - 1), outside);
  EXPECT_NE(Pixel(active, 10, 10), outside) << "inside the ellipse: the dialog";

  EXPECT_EQ(Pixel(active, 155, 105), "srgb(255,0,0)") << "caption in the active colour";
  EXPECT_EQ(Pixel(active, 170, 110), "srgb(255,0,0)") << "the third glyph";

  CWnd other;
  // Stands at x = 500, clear of the dialog, so that it takes the activation without covering the
  // caption.
  ASSERT_TRUE(other.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, kWidth + 100, 0, 20, 20, nullptr, nullptr));
  other.SetActiveWindow();
  const std::string inactive = Shot("inactive.png");
  EXPECT_EQ(Pixel(inactive, 155, 105), "srgb(0,0,255)") << "caption in the inactive colour";
  other.DestroyWindow();
}

}  // namespace
