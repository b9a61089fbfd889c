/*
 * Checks the image operations on small pictures whose results can be worked out by hand. Grey
 * builds a picture from a formula, an operation runs on it, and Plane copies the samples out for
 * comparison. Equalising and ramp removal change the picture in place, while scaling, flipping,
 * shifting, cropping, rotating and converting return a new one. Refusals come as an empty pointer,
 * a special return value or an HmmException, and the tests fix which operation uses which.
 */
#include "libs/hmm_mirvo/Image.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "libs/hmm_mirvo/HmmException.h"
#include "tests/libs/hmm_mirvo/HmmFixtures.h"

namespace {

using namespace hmm_mirvo;

// Plane c is raised by 7 * c, so planes of a colour image would differ from one another.
ImagePtr Grey(int32_t w, int32_t h, int32_t (*value)(int32_t x, int32_t y), int32_t cs = kGrey) {
  auto image = createImage(w, h, cs);
  for (int32_t c = 0; c < image->channels; ++c) {
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) image->row(c, y)[x] = value(x, y) + 7 * c;
    }
  }
  return image;
}

// Copies width * height values in one run, which relies on the rows of a plane lying next to each
// other without padding.
std::vector<int32_t> Plane(const Image& image, int32_t plane = 0) {
  return {image.row(plane, 0), image.row(plane, 0) + image.width * image.height};
}

TEST(ImageTest, ScalingOnePixelFillsTheFaceSize) {
  auto one = Grey(1, 1, [](int32_t, int32_t) { return 93; });
  auto face = scaleImage(one.get(), 66, 86);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->width, 66);
  EXPECT_EQ(face->height, 86);
  for (int32_t v : Plane(*face)) ASSERT_EQ(v, 93);
}

// Each target pixel is the mean of the 2 x 2 block it covers: (0 + 10 + 100 + 110) / 4 = 55 and
// (20 + 30 + 120 + 130) / 4 = 75.
TEST(ImageTest, ScalingAveragesTheCoveredArea) {
  auto ramp = Grey(4, 2, [](int32_t x, int32_t y) { return 10 * x + 100 * y; });
  auto half = scaleImage(ramp.get(), 0.5f, 0.5f);
  ASSERT_TRUE(half);
  EXPECT_EQ(half->width, 2);
  EXPECT_EQ(half->height, 1);
  EXPECT_EQ(Plane(*half), (std::vector<int32_t>{55, 75}));
  // A zero side is derived from the other one. Here the height is 2 * 2.25 = 4.5, rounded up to 5;
  // with both sides zero there is nothing to derive from.
  auto wide = resizeImage(ramp.get(), 8, 0);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->width, 8);
  // The free side's factor is (2 * 2 + 0.5) / 2, and sizes round up.
  EXPECT_EQ(wide->height, 5);
  EXPECT_FALSE(resizeImage(ramp.get(), 0, 0));
}

// A single level has no spread to stretch and maps to 0. Colour images are refused with -1.
TEST(ImageTest, EqualisingOneGreyLevelGivesBlack) {
  auto flat = Grey(5, 3, [](int32_t, int32_t) { return 140; });
  EXPECT_EQ(equalizeHistogram(flat.get()), 1);
  for (int32_t v : Plane(*flat)) EXPECT_EQ(v, 0);
  auto rgb = createImage(2, 2, kRGB);
  EXPECT_EQ(equalizeHistogram(rgb.get()), -1);
}

TEST(ImageTest, EqualisingSpreadsLevelsOverTheRange) {
  auto two = Grey(2, 1, [](int32_t x, int32_t) { return x == 0 ? 10 : 20; });
  EXPECT_EQ(equalizeHistogram(two.get()), 2);
  EXPECT_EQ(Plane(*two), (std::vector<int32_t>{0, 255}));
}

TEST(ImageTest, GeometricOperations) {
  auto image = Grey(3, 2, [](int32_t x, int32_t y) { return x + 10 * y; });
  auto mirrored = flipImage(image.get(), 0, 1);
  EXPECT_EQ(Plane(*mirrored), (std::vector<int32_t>{2, 1, 0, 12, 11, 10}));
  EXPECT_EQ(Plane(*flipImage(mirrored.get(), 0, 1)), Plane(*image));
  // These arguments reverse rows and columns together, a half turn rather than a plain swap of top
  // and bottom.
  EXPECT_EQ(Plane(*flipImage(image.get(), 1, 0)), (std::vector<int32_t>{12, 11, 10, 2, 1, 0}));
  // Shifting wraps around: a shift of 1 moves the content left and brings the first column back at
  // the right edge.
  EXPECT_EQ(Plane(*shiftImage(image.get(), 1, 0)), (std::vector<int32_t>{1, 2, 0, 11, 12, 10}));
  EXPECT_EQ(Plane(*shiftImage(image.get(), 0, -1)), (std::vector<int32_t>{10, 11, 12, 0, 1, 2}));
  // Corners are clamped and ordered.
  auto crop = cropImage(image.get(), 5, 2, 1, -4);
  // The corners become x 1 to 3 and y 0 to 2 with the far edge excluded, which leaves columns 1
  // and 2 of both rows.
  ASSERT_TRUE(crop);
  EXPECT_EQ(Plane(*crop), (std::vector<int32_t>{1, 2, 11, 12}));
  // Unlike cropImage, cropPlane does not clamp: a right edge of 4 on a width of 3 is refused, and
  // so is a plane the image lacks.
  EXPECT_FALSE(cropPlane(image.get(), 0, 0, 0, 4, 2));
  EXPECT_FALSE(cropPlane(image.get(), 1, 0, 0, 2, 2));
  EXPECT_EQ(Plane(*cropPlane(image.get(), 0, 1, 1, 3, 2)), (std::vector<int32_t>{11, 12}));
}

TEST(ImageTest, RotationKeepsTheImageAndRefusesAnglesBeyondAQuarterTurn) {
  auto image = Grey(4, 3, [](int32_t x, int32_t y) { return 1 + x + 4 * y; });
  auto same = rotateImage(image.get(), 0.0f);
  ASSERT_TRUE(same);
  EXPECT_GE(same->width, 4);
  EXPECT_GE(same->height, 3);
  // The samples are 1 to 12, which sum to 78. None is zero, so a lost pixel would show, and any
  // added border must be zero.
  long sum = 0;
  for (int32_t v : Plane(*same)) sum += v;
  EXPECT_EQ(sum, 78);
  auto turned = rotateImage(image.get(), 0.5f);
  ASSERT_TRUE(turned);
  EXPECT_GT(turned->width, 4);
  hmm_test::LogCapture log;
  EXPECT_THROW(rotateImage(image.get(), 2.0f), HmmException);
  EXPECT_NE(log.text().find("angle must be between -pi/2 and pi/2"), std::string::npos);
}

TEST(ImageTest, LinearRampBecomesConstant) {
  auto ramp = Grey(7, 5, [](int32_t x, int32_t y) { return 2 * x + 3 * y; });
  EXPECT_EQ(removeBrightnessRamp(ramp.get()), 0);
  const auto plane = Plane(*ramp);
  for (int32_t v : plane) EXPECT_EQ(v, plane[0]);
  // One column has no spread in x to fit a slope to, so only the vertical slope may be removed.
  auto column = Grey(1, 4, [](int32_t, int32_t y) { return 5 * y; });
  EXPECT_EQ(removeBrightnessRamp(column.get()), 0);  // no slope across a single column
  EXPECT_EQ(Plane(*column)[0], Plane(*column)[3]);
}

TEST(ImageTest, ColourConversions) {
  auto grey = Grey(3, 2, [](int32_t x, int32_t y) { return 40 * x + 17 * y; });
  auto ycc = convertImage(grey.get(), kYCbCr);
  ASSERT_TRUE(ycc);
  for (int32_t v : Plane(*ycc, 1)) EXPECT_EQ(v, 0);
  for (int32_t v : Plane(*ycc, 2)) EXPECT_EQ(v, 0);
  EXPECT_EQ(Plane(*convertImage(ycc.get(), kGrey)), Plane(*grey));

  auto rgb = createImage(1, 1, kRGB);
  rgb->row(0, 0)[0] = 200;
  rgb->row(1, 0)[0] = 100;
  rgb->row(2, 0)[0] = 50;
  // The weighted sum is 124.2 and is stored as 124.
  EXPECT_EQ(convertImage(rgb.get(), kGrey)->row(0, 0)[0], 124);  // 59.8 + 58.7 + 5.7
  EXPECT_FALSE(convertImage(rgb.get(), kReserved2));
  EXPECT_TRUE(convertImage(rgb.get(), kHSI));
  hmm_test::LogCapture log;
  EXPECT_FALSE(createImage(2, 2, 11));
  EXPECT_EQ(log.text(), "unknown colorspace\n");
  EXPECT_THROW(createImage(0, 5, kGrey), HmmException);
}

// Corners may come in either order and the far edge is excluded: 4,4 to 1,1 covers 1 to 3, so the
// maximum is 3 * 3 = 9. An empty region gives the extreme start value, a region beyond the image
// -1, and a missing plane 0.
TEST(ImageTest, Regions) {
  auto image = Grey(4, 4, [](int32_t x, int32_t y) { return x * y; });
  EXPECT_DOUBLE_EQ(regionMean(image.get(), 0, 0, 0, 2, 2), 0.25);
  EXPECT_EQ(regionMax(image.get(), 0, 4, 4, 1, 1), 9);
  EXPECT_EQ(regionMin(image.get(), 0, 1, 1, 4, 4), 1);
  EXPECT_EQ(regionMax(image.get(), 0, 2, 2, 2, 2), INT32_MIN);
  EXPECT_EQ(regionMin(image.get(), 0, 2, 2, 2, 3), INT32_MAX);
  EXPECT_EQ(regionMax(image.get(), 0, 0, 0, 5, 5), -1);
  EXPECT_EQ(regionMax(image.get(), 3, 0, 0, 1, 1), 0);
  EXPECT_EQ(regionMean(nullptr, 0, 0, 0, 1, 1), -1);
}

TEST(ImageTest, FaceBoxes) {
  auto image = createImage(100, 100, kGrey);
  // The box grows by 5 on the left and right, and by 13 above but only 7 below, so 20 x 20 becomes
  // 30 x 40.
  const FaceBox expanded = expandFaceBox(FaceBox{40, 40, 20, 20}, *image);
  EXPECT_EQ(expanded.x, 35);
  EXPECT_EQ(expanded.y, 27);
  EXPECT_EQ(expanded.width, 30);
  EXPECT_EQ(expanded.height, 40);
  const FaceBox edge = expandFaceBox(FaceBox{0, 0, 100, 100}, *image);
  EXPECT_EQ(edge.x, 0);
  EXPECT_EQ(edge.y, 0);
  EXPECT_EQ(edge.x + edge.width, 99);
  EXPECT_EQ(edge.y + edge.height, 99);
  // Halves round up: 4.5 gives 5, 7.5 gives 8 and 10.5 gives 11.
  const FaceBox scaled = scaleFaceBox(FaceBox{3, 5, 10, 7}, 1.5f);
  EXPECT_EQ(scaled.x, 5);
  EXPECT_EQ(scaled.y, 8);
  EXPECT_EQ(scaled.width, 15);
  EXPECT_EQ(scaled.height, 11);
  // With the last argument true the box is expanded before the cut, hence a width of 30 and not
  // 20.
  auto crop = cropFaceBox(FaceBox{40, 40, 20, 20}, image.get(), true);
  ASSERT_TRUE(crop);
  EXPECT_EQ(crop->width, 30);
  EXPECT_EQ(createValueVector(4)->values.size(), 4u);
}

}  // namespace
