/*
 * Follows a photo's outline, the four corners of its valid area, through warping, cropping,
 * rewriting by way of a file and reloading. Expected sizes and corners come from the warp maps
 * themselves, so the image methods are checked against the geometry they are built on. The outline
 * moves with the crops, while savedOutline keeps the state after the warp, to be restored when a
 * reload brings back the full size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "libs/seamjoin/BmpFile.h"
#include "libs/seamjoin/LookupTables.h"
#include "libs/seamjoin/PanoImage.h"
#include "libs/seamjoin/WarpMap.h"
#include "tests/libs/seamjoin/SeamjoinTestSupport.h"
#include "tests/support/TempDir.h"

namespace seamjoin {
namespace {

// Compares only the pixels of each row, so padding behind them does not matter. Both images need
// the same bytes per pixel, because the length is taken from the first.
bool SameRows(const BaseImage& a, const BaseImage& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.GetRow(y), b.GetRow(y), static_cast<size_t>(a.width()) * a.bytesPerPixel()) != 0) return false;
  return true;
}

TEST(PanoImageWarp, CropsMoveTheOutline) {
  PanoImage image(30, 4, 4);
  test::FillPattern(image);
  // Corners run clockwise from the top left: top left, top right, bottom right, bottom left.
  image.outline = {PanoPoint{4, 0}, PanoPoint{28, 0}, PanoPoint{29, 3}, PanoPoint{12, 3}};
  const uint8_t column10 = image.GetRow(1)[10 * 4];
  image.CropLeft(10);
  EXPECT_EQ(image.width(), 20);
  EXPECT_EQ(image.leftCrop, 10);
  EXPECT_EQ(image.GetRow(1)[0], column10);
  // 4 - 10 = -6 becomes 0, 12 - 10 = 2 stays, and 29 - 10 = 19 is just the last of the 20 columns
  // left.
  EXPECT_DOUBLE_EQ(image.outline[0].x, 0) << "raised to 0";
  EXPECT_DOUBLE_EQ(image.outline[3].x, 2);
  EXPECT_DOUBLE_EQ(image.outline[2].x, 19) << "lowered to the last column";
  image.CropRight(5);
  EXPECT_EQ(image.width(), 15);
  EXPECT_EQ(image.rightCrop, 5);
  // 28 - 10 = 18 fitted into 20 columns, but only 15 remain, so it is lowered to 14.
  EXPECT_DOUBLE_EQ(image.outline[1].x, 14);
}

TEST(PanoImageWarp, ProjectionWarpsOntoTheCylinderAndRecordsTheOutline) {
  // The lookup tables are shared state and are built before the first warp.
  BuildLookupTables();
  WarpInputs lens;
  lens.focalLengthMm = 20;
  for (bool rowWise : {false, true}) {
    PanoImage image(300, 200, 4);
    test::FillPattern(image);
    const uint32_t centre = [&] {
      uint32_t v = 0;
      std::memcpy(&v, image.GetRow(100) + 150 * 4, 4);
      return v;
    }();
    // Only the maps are given the size here; Project and ProjectRows receive the lens without it
    // and work with the image's own.
    WarpInputs in = lens;
    in.width = 300;
    in.height = 200;
    const int expectedWidth = rowWise ? TiltWarpMap(in, 0, nullptr).OutWidth() : WarpMap(in).OutWidth();
    // The warped image begins at this column of the map, so the source column 150 is found at 150
    // - first.
    const int first = rowWise ? TiltWarpMap(in, 0, nullptr).FirstColumn() : WarpMap(in).FirstColumn();
    ASSERT_TRUE(rowWise ? image.ProjectRows(lens, 0, 0, true, false, nullptr) : image.Project(lens, 0, 0, true, false));
    EXPECT_TRUE(image.projected);
    EXPECT_EQ(image.width(), expectedWidth);
    EXPECT_LT(image.width(), 300);
    uint32_t warped = 0;
    std::memcpy(&warped, image.GetRow(100) + (150 - first) * 4, 4);
    // The mask drops the fourth byte, leaving the three colours to compare.
    EXPECT_EQ(warped & 0xFFFFFF, centre & 0xFFFFFF) << "the centre maps onto itself";
    EXPECT_DOUBLE_EQ(image.outline[1].x, image.width() - image.outline[0].x - 1);
    EXPECT_LT(image.outline[0].y, image.outline[3].y);
    EXPECT_EQ(image.savedOutline[2].x, image.outline[2].x);
  }
}

// A horizon low in the frame tilts the view by 20 degrees: the valid area of
// the warped photo becomes a trapezoid, narrower at the top, whose left
// corners lie where the map first reaches into the photo, mirrored on the
// right; crops move it and the saved copy keeps it.
TEST(PanoImageWarp, TiltedFrameGivesATrapezoidThatCropsMove) {
  constexpr int kWidth = 300, kHeight = 200;
  WarpInputs lens;
  lens.focalLengthMm = 20;
  lens.width = kWidth;
  lens.height = kHeight;
  const double f = FocalLengthPixels(20, kWidth, kHeight, 36, 24);
  // 300 pixels on 36 mm and 200 on 24 mm are the same scale, so 20 mm are about 166.7 pixels. The
  // horizon then lies at 0.5 - 166.7 * 0.364 / 200, about 0.197.
  lens.horizon = 0.5 - f * std::tan(20 * M_PI / 180) / kHeight;
  const WarpMap map(lens);

  PanoImage image(kWidth, kHeight, 4);
  test::FillPattern(image);
  ASSERT_TRUE(image.Project(lens, 0, 0, true, false));
  // Fatal, because the search below walks the image's columns through this map.
  ASSERT_EQ(image.width(), map.OutWidth());
  // The bindings hold a copy of the outline, so the corners can still be compared after the crops
  // have changed the image's own.
  const auto [tl, tr, br, bl] = image.outline;
  const double outWidth = image.width();
  EXPECT_GT(tl.x, bl.x) << "narrower at the top";
  EXPECT_DOUBLE_EQ(tr.x, outWidth - tl.x - 1);
  EXPECT_DOUBLE_EQ(tr.y, tl.y);
  EXPECT_DOUBLE_EQ(br.x, outWidth - bl.x - 1);
  EXPECT_DOUBLE_EQ(br.y, bl.y);

  // Each row is judged by its first column whose source lies right of the
  // photo's left edge: the top-left corner is that column of the first row
  // where it also lies below the top edge; the bottom-left corner is two
  // rows above the first row where it lies beyond the bottom (or the last).
  int top = -1, bottom = -1, topColumn = 0, bottomColumn = 0;
  for (int i = 0; i < kHeight; ++i) {
    for (int j = 0; j < image.width(); ++j) {
      double sx = 0, sy = 0;
      map.Map(j, i, sx, sy);
      // Still left of the photo; the first column that gets past this line decides for its row,
      // and the break below ends the row there.
      if (sx < 0) continue;
      if (top < 0 && sy >= 0) top = i, topColumn = j;
      // The last row counts as the bottom even if its source never leaves the photo, so a bottom
      // is found in that case too.
      if (bottom < 0 && (sy >= kHeight || i == kHeight - 1)) bottom = i, bottomColumn = j;
      break;
    }
  }
  EXPECT_DOUBLE_EQ(tl.x, topColumn);
  EXPECT_DOUBLE_EQ(tl.y, top);
  EXPECT_DOUBLE_EQ(bl.x, bottomColumn);
  EXPECT_DOUBLE_EQ(bl.y, bottom - 2);

  image.CropLeft(3);
  image.CropRight(4);
  EXPECT_EQ(image.width(), outWidth - 7);
  EXPECT_DOUBLE_EQ(image.outline[0].x, tl.x - 3);
  // A corner less than 3 columns from the left edge stops at 0. On the right the limit is outWidth
  // - 8, the last of the outWidth - 7 columns left.
  EXPECT_DOUBLE_EQ(image.outline[3].x, std::max(bl.x - 3, 0.0));
  EXPECT_DOUBLE_EQ(image.outline[1].x, std::min(tr.x - 3, outWidth - 8));
  EXPECT_DOUBLE_EQ(image.outline[2].x, std::min(br.x - 3, outWidth - 8));
  EXPECT_DOUBLE_EQ(image.savedOutline[0].x, tl.x) << "the saved copy keeps the warp's outline";
}

TEST(PanoImageWarp, WholeQuadrilateralWritesTheImageAndReadsItBack) {
  lumira::test::TempDir dir;
  PanoImage image(7, 5, 4);
  test::FillPattern(image);
  // Sets the fourth byte to 0 throughout, since SameRows compares that byte as well after the trip
  // through the file.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) image.GetRow(y)[x * 4 + 3] = 0;
  const PanoImage original(image);
  const std::string path = test::DrivePath(dir.file("quad.bmp"));
  // Width and height, then the corners as top left, top right, bottom left, bottom right, unlike
  // the clockwise outline. They lie on the outer edges, 7 and 5, not on the last pixels 6 and 4.
  const PanoImage::Quad whole{7, 5, 0, 0, 7, 0, 0, 5, 7, 5};
  ASSERT_TRUE(image.WarpQuadToFile(whole, path, true, 0, 100, false));
  EXPECT_TRUE(SameRows(image, original));
  EXPECT_FALSE(std::filesystem::exists(dir.file("quad.bmp"))) << "work file removed once loaded";

  // The last argument leaves the result in the file instead of loading it back.
  ASSERT_TRUE(image.WarpQuadToFile(whole, path, true, 0, 100, true));
  EXPECT_EQ(image.width(), 16) << "kept in the file, the image shrinks";
  EXPECT_TRUE(std::filesystem::exists(dir.file("quad.bmp")));
  // The folder does not exist, so the file cannot be created and the call has to report it.
  EXPECT_FALSE(image.WarpQuadToFile(whole, test::DrivePath(dir.file("no/such/folder.bmp")), true, 0, 100, false));
}

TEST(PanoImageWarp, ReloadRestoresTheSavedOutlineOnlyWhenTheSizeChanged) {
  lumira::test::TempDir dir;
  PanoImage image(8, 6, 4);
  test::FillPattern(image);
  const std::string path = test::DrivePath(dir.file("photo.bmp"));
  // Saved before the crop, so the file keeps all 8 columns while the image goes down to 6.
  ASSERT_TRUE(SaveBmp(image, path, true));
  image.savedOutline[0] = {1, 1};
  image.outline[0] = {3, 1};
  image.CropLeft(2);
  image.outline[0] = {1, 1};

  int left = -1, right = -1;
  ASSERT_TRUE(image.ReloadPixels(path, left, right));
  EXPECT_EQ(image.width(), 8);
  // The crops in force before the reload are handed to the caller and then cleared in the image.
  EXPECT_EQ(left, 2);
  EXPECT_EQ(right, 0);
  EXPECT_EQ(image.leftCrop, 0);
  EXPECT_DOUBLE_EQ(image.outline[0].x, 1);

  image.outline[0] = {5, 5};
  // The image already has the file's 8 columns, so there is no crop to report and nothing to
  // restore.
  ASSERT_TRUE(image.ReloadPixels(path, left, right));
  EXPECT_EQ(left, 0);
  EXPECT_DOUBLE_EQ(image.outline[0].x, 5) << "same size keeps the outline";
  EXPECT_FALSE(image.ReloadPixels(test::DrivePath(dir.file("missing.bmp")), left, right));
  // A failed reload leaves the image at its size.
  EXPECT_EQ(image.width(), 8);
}

}  // namespace
}  // namespace seamjoin
