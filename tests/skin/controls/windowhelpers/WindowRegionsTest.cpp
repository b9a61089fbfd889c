/*
 * Checks regions built from pictures, in which pixels of a key colour are left out.
 * AddOpaqueRunsToRegion is run directly on a picture, by rows and by columns, and
 * CreateRegionFromDib goes through a drawn layer; RegionArea counts the pixels of either result.
 * The first test takes its expected count from ImageMagick, and the others use small plain
 * pictures whose counts can be worked out by hand.
 */
#include "skin/controls/windowhelpers/WindowRegions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gfx/dib/CRV_DIB.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CRgn.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Counts by asking for each pixel, with a margin of two around the picture so that a region
// reaching outside it gives too large a count.
long RegionArea(const CRgn& region, int width, int height) {
  long count = 0;
  for (int y = -2; y < height + 2; ++y)
    for (int x = -2; x < width + 2; ++x)
      if (::PtInRegion(static_cast<HRGN>(region.GetSafeHandle()), x, y)) ++count;
  return count;
}

class WindowRegionsTest : public ::testing::Test {
 protected:
  void SetUp() override { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  void TearDown() override { lumira::display::StopDisplay(); }
  lumira::test::TempDir dir_;
};

TEST_F(WindowRegionsTest, TheRegionHoldsExactlyTheNonMagentaPixelsImageMagickCounts) {
  if (!lumira::test::HaveProgram("convert")) GTEST_SKIP() << "ImageMagick is not installed";
  const std::string path = dir_.file("shape.png");
  int exitCode = -1;
  lumira::test::RunProgram({"convert", "-size", "41x29", "xc:magenta", "-fill", "red", "-draw",
                            "rectangle 3,4 20,15", "-fill", "blue", "-draw", "circle 30,18 36,22", path},
                           &exitCode);
  ASSERT_EQ(exitCode, 0);
  // Everything but magenta is turned black and magenta white, so the mean is the share of magenta.
  // A mean of 0.75 would leave 1189 × 0.25 = 297.25, rounded to 297 pixels.
  const std::string mean = lumira::test::RunProgram(
      {"convert", path, "-fill", "black", "+opaque", "magenta", "-fill", "white", "-opaque", "magenta", "-format",
       "%[fx:mean]", "info:"});
  const long expected = std::lround(41 * 29 * (1.0 - std::stod(mean)));
  // Guards against a match between two empty shapes; the red rectangle alone has 18 × 12 = 216
  // pixels.
  ASSERT_GT(expected, 200);

  CRV_DIB dib;
  ASSERT_TRUE(dib.LoadFromFile(path.c_str()));
  CRgn runs;
  ASSERT_TRUE(AddOpaqueRunsToRegion(&runs, &dib, RECT{0, 0, 41, 29}, kMagenta, RVKeyTolerance{}, true));
  EXPECT_EQ(RegionArea(runs, 41, 29), expected) << "row-wise";
  CRgn columns;
  ASSERT_TRUE(AddOpaqueRunsToRegion(&columns, &dib, RECT{0, 0, 41, 29}, kMagenta, RVKeyTolerance{}, false));
  EXPECT_EQ(RegionArea(columns, 41, 29), expected) << "column-wise";

  tagsRVGUIGenericOptions options;
  options.type = 0;
  options.source = RECT{0, 0, 41, 29};
  CRgn drawn;
  ASSERT_TRUE(CreateRegionFromDib(&drawn, RECT{0, 0, 41, 29}, nullptr, &dib, options, kMagenta, RVKeyTolerance{}));
  EXPECT_EQ(RegionArea(drawn, 41, 29), expected) << "through a drawn layer";
}

TEST_F(WindowRegionsTest, AnAreaPastThePictureIsRefusedUnread) {
  CRV_DIB dib;
  ASSERT_TRUE(dib.Create(10, 8, 24, 0));
  dib.Fill(RGB(1, 2, 3));
  // Right and bottom are exclusive, so 10 and 8 are the largest values a 10 × 8 picture allows. An
  // area that does not fit is refused as a whole, not cut down.
  struct Case {
    const char* what;
    RECT area;
    bool ok;
  } cases[] = {
      {"whole picture", {0, 0, 10, 8}, true},
      {"one column too far", {0, 0, 11, 8}, false},
      {"one row too far", {0, 0, 10, 9}, false},
      {"negative left", {-1, 0, 5, 5}, false},
      {"negative top", {0, -1, 5, 5}, false},
  };
  for (const Case& c : cases) {
    CRgn region;
    EXPECT_EQ(AddOpaqueRunsToRegion(&region, &dib, c.area, kMagenta, RVKeyTolerance{}, true), c.ok) << c.what;
  }
  EXPECT_FALSE(AddOpaqueRunsToRegion(nullptr, &dib, RECT{0, 0, 1, 1}, kMagenta, RVKeyTolerance{}, true));
}

TEST_F(WindowRegionsTest, ToleranceIsPerChannelAndBordersKeepTheInnerRectangle) {
  CRV_DIB dib;
  ASSERT_TRUE(dib.Create(6, 6, 24, 0));
  // The distance from magenta is 5 in red, 4 in green and 0 in blue.
  dib.Fill(RGB(250, 4, 255));  // near magenta everywhere
  CRgn strict;
  ASSERT_TRUE(AddOpaqueRunsToRegion(&strict, &dib, RECT{0, 0, 6, 6}, kMagenta, RVKeyTolerance{}, true));
  EXPECT_EQ(RegionArea(strict, 6, 6), 36);
  CRgn loose;
  // A tolerance equal to the distance still counts as a match, so every pixel is taken for the key
  // and the region is empty.
  ASSERT_TRUE(AddOpaqueRunsToRegion(&loose, &dib, RECT{0, 0, 6, 6}, kMagenta, RVKeyTolerance{5, 4, 0}, true));
  EXPECT_EQ(RegionArea(loose, 6, 6), 0);

  tagsRVGUIGenericOptions options;
  options.source = RECT{0, 0, 6, 6};
  const RECT borders{1, 1, 1, 1};
  CRgn framed;
  // The key is the picture's own colour, so by colour alone nothing would remain. The part inside
  // the one-pixel borders is kept whatever its colour, which leaves 4 × 4 = 16.
  ASSERT_TRUE(CreateRegionFromDib(&framed, RECT{0, 0, 6, 6}, &borders, &dib, options, RGB(250, 4, 255),
                                  RVKeyTolerance{}));
  EXPECT_EQ(RegionArea(framed, 6, 6), 16) << "the 4 x 4 inside stays, the key-coloured frame goes";
  EXPECT_FALSE(CreateRegionFromDib(&framed, RECT{0, 0, 6, 6}, nullptr, nullptr, options, kMagenta, RVKeyTolerance{}));
}

}  // namespace
