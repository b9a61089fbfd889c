#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "seamjoin/BmpFile.h"
#include "seamjoin/LookupTables.h"
#include "seamjoin/PanoImage.h"
#include "seamjoin/WarpMap.h"
#include "tests/seamjoin/SeamjoinTestSupport.h"
#include "tests/support/TempDir.h"

namespace seamjoin {
namespace {

bool SameRows(const BaseImage& a, const BaseImage& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.GetRow(y), b.GetRow(y), static_cast<size_t>(a.width()) * a.bytesPerPixel()) != 0) return false;
  return true;
}

TEST(PanoImageWarp, CropsMoveTheOutline) {
  PanoImage image(30, 4, 4);
  test::FillPattern(image);
  image.outline = {PanoPoint{4, 0}, PanoPoint{28, 0}, PanoPoint{29, 3}, PanoPoint{12, 3}};
  const uint8_t column10 = image.GetRow(1)[10 * 4];
  image.CropLeft(10);
  EXPECT_EQ(image.width(), 20);
  EXPECT_EQ(image.leftCrop, 10);
  EXPECT_EQ(image.GetRow(1)[0], column10);
  EXPECT_DOUBLE_EQ(image.outline[0].x, 0) << "raised to 0";
  EXPECT_DOUBLE_EQ(image.outline[3].x, 2);
  EXPECT_DOUBLE_EQ(image.outline[2].x, 19) << "lowered to the last column";
  image.CropRight(5);
  EXPECT_EQ(image.width(), 15);
  EXPECT_EQ(image.rightCrop, 5);
  EXPECT_DOUBLE_EQ(image.outline[1].x, 14);
}

TEST(PanoImageWarp, ProjectionWarpsOntoTheCylinderAndRecordsTheOutline) {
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
    WarpInputs in = lens;
    in.width = 300;
    in.height = 200;
    const int expectedWidth = rowWise ? TiltWarpMap(in, 0, nullptr).OutWidth() : WarpMap(in).OutWidth();
    const int first = rowWise ? TiltWarpMap(in, 0, nullptr).FirstColumn() : WarpMap(in).FirstColumn();
    ASSERT_TRUE(rowWise ? image.ProjectRows(lens, 0, 0, true, false, nullptr) : image.Project(lens, 0, 0, true, false));
    EXPECT_TRUE(image.projected);
    EXPECT_EQ(image.width(), expectedWidth);
    EXPECT_LT(image.width(), 300);
    uint32_t warped = 0;
    std::memcpy(&warped, image.GetRow(100) + (150 - first) * 4, 4);
    EXPECT_EQ(warped & 0xFFFFFF, centre & 0xFFFFFF) << "the centre maps onto itself";
    EXPECT_DOUBLE_EQ(image.outline[1].x, image.width() - image.outline[0].x - 1);
    EXPECT_LT(image.outline[0].y, image.outline[3].y);
    EXPECT_EQ(image.savedOutline[2].x, image.outline[2].x);
  }
}

TEST(PanoImageWarp, WholeQuadrilateralWritesTheImageAndReadsItBack) {
  lumira::test::TempDir dir;
  PanoImage image(7, 5, 4);
  test::FillPattern(image);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) image.GetRow(y)[x * 4 + 3] = 0;
  const PanoImage original(image);
  const std::string path = test::DrivePath(dir.file("quad.bmp"));
  const PanoImage::Quad whole{7, 5, 0, 0, 7, 0, 0, 5, 7, 5};
  ASSERT_TRUE(image.WarpQuadToFile(whole, path, true, 0, 100, false));
  EXPECT_TRUE(SameRows(image, original));
  EXPECT_FALSE(std::filesystem::exists(dir.file("quad.bmp"))) << "work file removed once loaded";

  ASSERT_TRUE(image.WarpQuadToFile(whole, path, true, 0, 100, true));
  EXPECT_EQ(image.width(), 16) << "kept in the file, the image shrinks";
  EXPECT_TRUE(std::filesystem::exists(dir.file("quad.bmp")));
  EXPECT_FALSE(image.WarpQuadToFile(whole, test::DrivePath(dir.file("no/such/folder.bmp")), true, 0, 100, false));
}

TEST(PanoImageWarp, ReloadRestoresTheSavedOutlineOnlyWhenTheSizeChanged) {
  lumira::test::TempDir dir;
  PanoImage image(8, 6, 4);
  test::FillPattern(image);
  const std::string path = test::DrivePath(dir.file("photo.bmp"));
  ASSERT_TRUE(SaveBmp(image, path, true));
  image.savedOutline[0] = {1, 1};
  image.outline[0] = {3, 1};
  image.CropLeft(2);
  image.outline[0] = {1, 1};

  int left = -1, right = -1;
  ASSERT_TRUE(image.ReloadPixels(path, left, right));
  EXPECT_EQ(image.width(), 8);
  EXPECT_EQ(left, 2);
  EXPECT_EQ(right, 0);
  EXPECT_EQ(image.leftCrop, 0);
  EXPECT_DOUBLE_EQ(image.outline[0].x, 1);

  image.outline[0] = {5, 5};
  ASSERT_TRUE(image.ReloadPixels(path, left, right));
  EXPECT_EQ(left, 0);
  EXPECT_DOUBLE_EQ(image.outline[0].x, 5) << "same size keeps the outline";
  EXPECT_FALSE(image.ReloadPixels(test::DrivePath(dir.file("missing.bmp")), left, right));
  EXPECT_EQ(image.width(), 8);
}

}  // namespace
}  // namespace seamjoin
