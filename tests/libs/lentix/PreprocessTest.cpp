// The preprocessing modules, the face normalisation on a synthetic face,
// and the block-grid means the adapters pool with.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "libs/lentix/BlockMeans.h"
#include "libs/lentix/CPreGeometry.h"
#include "libs/lentix/LentixException.h"
#include "libs/lentix/VXtrException.h"
#include "tests/libs/lentix/TestImages.h"

using lentix_test::MakeImage;

namespace {

// Runs the block means, the preprocessing modules and the face geometry on small synthetic images
// whose results can be worked out by hand. Failure cases go through PreprocessFailureOf, which
// runs a step and turns what it throws into text to compare with the expected message. For the
// geometry, SyntheticFace paints dark discs at known points and DarkCentroid measures where they
// come out. The tests share no state, so each builds its own images and modules.
std::string PreprocessFailureOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    return e.what();
  } catch (const std::string& s) {
    // A thrown std::string does not derive from std::exception and needs its own handler; other
    // types pass through to gtest.
    return s;
  }
  return "";
}

TEST(BlockMeansTest, GridsAndTheirRegions) {
  // Cell (r, c) of a grid holds the value r * 10 + c in each of its L floats.
  auto grid = [](uint32_t cols, uint32_t rows, uint32_t length) {
    std::vector<float> cells;
    for (uint32_t r = 0; r < rows; ++r) {
      for (uint32_t c = 0; c < cols; ++c) {
        // Cells lie row by row with their floats side by side, so region k of a result starts at
        // out[k * length].
        cells.insert(cells.end(), length, static_cast<float>(r * 10 + c));
      }
    }
    return cells;
  };
  std::vector<float> out(40 * 5);
  const std::vector<float> g44 = grid(4, 4, 5);
  // The last argument is the room in regions, not floats. A 4 x 4 grid gives 3 + 4 columns + 4
  // rows + 4 quadrants + 1 centre = 16 regions, and 16 * 5 floats make 80; room for 15 is refused
  // below.
  EXPECT_EQ(makeMeans5(g44.data(), 4, 4, 5, out.data(), 16), 80u);
  for (int k = 0; k < 3; ++k) {
    // The first three regions hold the mean of the whole grid: rows average 1.5 * 10 and columns
    // 1.5, together 16.5.
    EXPECT_FLOAT_EQ(out[k * 5], 16.5f);
  }
  EXPECT_FLOAT_EQ(out[3 * 5], 15.0f);   // column 0
  EXPECT_FLOAT_EQ(out[7 * 5], 1.5f);    // row 0
  EXPECT_FLOAT_EQ(out[11 * 5], 5.5f);   // top-left quadrant
  EXPECT_FLOAT_EQ(out[14 * 5], 27.5f);  // bottom-right
  EXPECT_FLOAT_EQ(out[15 * 5], 16.5f);  // centre: rows and columns 1..2
  EXPECT_EQ(PreprocessFailureOf([&] { makeMeans5(g44.data(), 4, 4, 5, out.data(), 15); }), "MakeMeans not enough space");

  const std::vector<float> g55 = grid(5, 5, 1);
  // With five columns and five rows the quadrants start at 3 + 5 + 5 = 13 and the centre is region
  // 17. The odd row and column fall to the bottom-right quadrant, whose mean is 3 * 10 + 3 = 33.
  makeMeans5(g55.data(), 5, 5, 1, out.data(), 18);
  EXPECT_FLOAT_EQ(out[13], 5.5f);   // top-left: rows and columns 0..1
  EXPECT_FLOAT_EQ(out[16], 33.0f);  // bottom-right: rows and columns 2..4
  EXPECT_FLOAT_EQ(out[17], 16.5f);  // centre: rows and columns 1..2

  const std::vector<float> g11 = grid(1, 1, 2);
  EXPECT_EQ(makeMeans3(g11.data(), 1, 1, 2, out.data(), 3), 6u);
  // Regions that would hold no cell are refused, never divided by zero.
  const std::vector<float> g33 = grid(3, 3, 1);
  // Room for 20 is more than the 3 + 3 + 3 + 4 + 1 = 14 regions that a 3 x 3 grid would need, so
  // lack of space cannot be the cause of the exception.
  EXPECT_THROW(makeMeans5(g33.data(), 3, 3, 1, out.data(), 20), VXtrException);
  EXPECT_THROW(makeMeans5(g11.data(), 1, 1, 2, out.data(), 20), VXtrException);
  EXPECT_THROW(makeMeans3(g11.data(), 0, 1, 2, out.data(), 20), VXtrException);
}

TEST(PreprocessTest, ModulesAndTheirFailures) {
  const IppImage grey = MakeImage(10, 6, 1, kFormatGrey, kOrientBottomLeft, [](int x, int y, int) { return x * 25 + y; });
  const IppImage rgb = MakeImage(10, 6, 3, kFormatRgb, kOrientBottomLeft, [](int x, int, int c) { return x + c; });
  const FacePointMap none;
  IppImage out;

  CPreHistAdapt stretch(0, 0, IppImage());
  stretch.Process(grey, out, none);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 10; ++x) {
      const int v = x * 25 + y;
      // The product is truncated, not rounded: 230 / 255 * 256 is about 230.9 and gives 230.
      const int expected = v == 0 ? 0 : v >= 255 ? 255 : static_cast<int>(static_cast<float>(v) / 255.0f * 256.0f);
      ASSERT_EQ(PictureRow(out, y)[x], expected) << x << "," << y;
    }
  }

  CPreCrop crop(2, 1, 3, 4);
  crop.Process(rgb, out, none);
  EXPECT_EQ(out.width(), 3);
  EXPECT_EQ(out.height(), 4);
  // Pixels hold x + c, so the first byte is the start column 2 plus channel 0. The value does not
  // depend on y, so this checks the horizontal offset only.
  EXPECT_EQ(PictureRow(out, 0)[0], 2);

  CPreHistEq equalise(256, 0, 256, IppImage());
  equalise.Process(grey, out, none);
  EXPECT_EQ(PictureRow(out, 5)[9], 255);  // the brightest pixel goes to the top

  CPreColorConvert copy(2);
  copy.Process(rgb, out, none);
  EXPECT_EQ(std::memcmp(out.data(), rgb.data(), rgb.totalSize()), 0);

  struct Failure {
    const char* expected;
    std::function<void()> step;
  };
  // The steps capture the images by reference and run only in the loop below, so those images must
  // outlive this table. Messages are compared character for character. The crop case asks for
  // columns 8 to 12 of an image 10 wide.
  const Failure failures[] = {
      {"wrong input image in crop module", [&] { CPreCrop(8, 0, 5, 2).Process(rgb, out, none); }},
      {"Wrong number of channels for HistEqualozation", [&] { CPreHistEq(256, 0, 256, IppImage()).Process(rgb, out, none); }},
      {"Wrong number of channels for HistEqualozation", [&] { CPreHistAdapt(0, 0, IppImage()).Process(rgb, out, none); }},
      {"No RGB Input Image", [&] { CPreColorConvert(0).Process(grey, out, none); }},
      {"Color Space to convert to is not supported", [&] { CPreColorConvert(9).Process(rgb, out, none); }},
  };
  for (const Failure& f : failures) {
    EXPECT_EQ(PreprocessFailureOf(f.step), f.expected);
  }
}

TEST(PreprocessTest, MaskIsResizedToTheSourceAndAndedIn) {
  const IppImage grey = MakeImage(10, 6, 1, kFormatGrey, kOrientBottomLeft, [](int x, int y, int) { return x * 25 + y; });
  // A constant mask stays 0xF0 at any size, so the expected values do not depend on how the resize
  // interpolates.
  const IppImage half = MakeImage(5, 3, 1, kFormatGrey, kOrientBottomLeft, [](int, int, int) { return 0xF0; });
  const FacePointMap none;
  IppImage out;
  CPreMask mask(half, 128);
  for (int run = 0; run < 2; ++run) {  // the second run reuses the resized mask
    mask.Process(grey, out, none);
    ASSERT_EQ(out.width(), 10);
    ASSERT_EQ(out.height(), 6);
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 10; ++x) {
        // The mask value is ANDed in bit by bit: the pixel at x 9, y 5 is 230 = 0xE6 and becomes
        // 0xE0 = 224.
        ASSERT_EQ(PictureRow(out, y)[x], (x * 25 + y) & 0xF0) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(PreprocessFailureOf([&] { CPreMask(IppImage(), 128).Process(grey, out, none); }), "resize of mask not possible");
}

TEST(PreprocessTest, HolderRunsTheFlagsInTheirOrder) {
  // A bit mask carries no order of its own, so the sequence of the modules has to come from the
  // holder.
  CPreprocessHolder holder(0x01 | 0x02 | 0x10 | 0x40, {}, IppImage());
  std::vector<std::string> names;
  for (const auto& m : holder.modules()) {
    names.push_back(m->GetName());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Color Convertion RGB2xxx", "Geometry correction", "Crop",
                                             "Histogram Equalization"}));
}

// A light face with two dark eyes and a dark mouth; eyes at the given
// pixel positions, tilted as they lie.
IppImage SyntheticFace(int width, int height, double ex0, double ey0, double ex1, double ey1, double mx, double my,
                       int32_t orientation) {
  return MakeImage(width, height, 3, kFormatRgb, orientation, [&](int x, int y, int) {
    // A disc of radius 3 around a centre that may lie between pixels. The channel is ignored, so
    // the three channels are equal and DarkCentroid can read just the first.
    auto near = [&](double cx, double cy) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= 9.0; };
    return near(ex0, ey0) || near(ex1, ey1) || near(mx, my) ? 0 : 230;
  });
}

// The centroid of the dark pixels of one half of the output's eye band.
std::pair<double, double> DarkCentroid(const IppImage& image, int x0, int x1, int y0, int y1) {
  double sx = 0;
  double sy = 0;
  double n = 0;
  for (int y = y0; y < y1; ++y) {
    const unsigned char* row = PictureRow(image, y);
    for (int x = x0; x < x1; ++x) {
      // Darkness below the face level of 230. The clamp keeps pixels brighter than that from
      // getting a negative weight.
      const double weight = 230.0 - std::min(230, static_cast<int>(row[x * image.channels()]));
      // Only values under 170 count, which keeps faint differences in the skin area from pulling
      // the centroid.
      if (weight > 60) {
        sx += weight * x;
        sy += weight * y;
        n += weight;
      }
    }
  }
  // With no dark pixel found the result is -1, which misses the expected positions instead of
  // dividing by zero.
  return {n > 0 ? sx / n : -1, n > 0 ? sy / n : -1};
}

TEST(FaceGeometryTest, EyesLandOnTheTargetPoints) {
  const double pi = std::acos(-1.0);
  for (const int32_t orientation : {kOrientBottomLeft, kOrientTopLeft}) {
    for (const double tilt : {0.0, 12.0, -20.0}) {
      const int w = 200;
      const int h = 160;
      const double t = tilt * pi / 180;
      const double cx = 100;
      const double cy = 70;
      const double half = 30;
      // The eyes lie 30 pixels either side of (100, 70) along the tilt and the mouth 45 pixels
      // from it at a right angle. Without tilt that is (70, 70), (130, 70) and (100, 115).
      const double ex0 = cx - half * std::cos(t), ey0 = cy - half * std::sin(t);
      const double ex1 = cx + half * std::cos(t), ey1 = cy + half * std::sin(t);
      const double mx = cx - 45 * std::sin(t), my = cy + 45 * std::cos(t);
      const IppImage face = SyntheticFace(w, h, ex0, ey0, ex1, ey1, mx, my, orientation);
      FacePointMap points;
      // Points are given as fractions of the image size: an eye at (70, 70) in 200 x 160 becomes
      // (0.35, 0.4375).
      points[0] = {static_cast<float>(ex0 / w), static_cast<float>(ey0 / h)};
      points[1] = {static_cast<float>(ex1 / w), static_cast<float>(ey1 / h)};
      points[2] = {static_cast<float>(mx / w), static_cast<float>(my / h)};
      CPreGeometry geometry(3, 96, 120, 0.37f, 0.42f, 0.48);
      IppImage out;
      geometry.Process(face, out, points);
      ASSERT_EQ(out.width(), 96);
      ASSERT_EQ(out.height(), 120);
      // Each eye is measured in its own half, since one window over both would give the point
      // between them. Rows 35 to 64 enclose the target height 0.42 * 120 = 50.4.
      const auto left = DarkCentroid(out, 0, 48, 35, 65);
      const auto right = DarkCentroid(out, 48, 96, 35, 65);
      // Half the target eye distance: 0.37 * 96 / 2 = 17.76, so the eyes belong at x 30.24 and
      // 65.76.
      const double spread = 0.37 * 96 / 2;
      EXPECT_NEAR(left.first, 48 - spread, 1.0) << "tilt " << tilt << " orientation " << orientation;
      EXPECT_NEAR(right.first, 48 + spread, 1.0) << "tilt " << tilt;
      EXPECT_NEAR(left.second, 0.42 * 120, 1.0) << "tilt " << tilt;
      EXPECT_NEAR(right.second, 0.42 * 120, 1.0) << "tilt " << tilt;
    }
  }
}

TEST(FaceGeometryTest, MissingPointsAndWrongImagesAreRefused) {
  const IppImage face = SyntheticFace(120, 100, 40, 40, 80, 40, 60, 70, kOrientBottomLeft);
  const FacePointMap eyes{{0, {0.33f, 0.4f}}, {1, {0.66f, 0.4f}}, {2, {0.5f, 0.7f}}};
  const FacePointMap box{{3, {0.2f, 0.2f}}, {4, {0.8f, 0.0f}}};
  const FacePointMap noMouth{{0, {0.33f, 0.4f}}, {1, {0.66f, 0.4f}}};
  // The mouth is present here, but eyes at one point have no distance or direction to scale and
  // rotate by.
  const FacePointMap sameEyes{{0, {0.5f, 0.4f}}, {1, {0.5f, 0.4f}}, {2, {0.5f, 0.7f}}};
  const IppImage twoChannels = [] {
    IppImage image;
    image.allocate(20, 20, 2, kDepth8u, false, kFormatRgb, 0);
    return image;
  }();
  struct Case {
    const char* what;
    int32_t type;
    const IppImage* image;
    FacePointMap points;
    const char* failure;  // empty: succeeds
  };
  // Type 3 uses the eyes and mouth when it has them and otherwise the box. Two eyes without a
  // mouth are not enough for it, as the noMouth case shows.
  const Case cases[] = {
      {"automatic with eyes", 3, &face, eyes, ""},
      {"automatic with the box only crops", 3, &face, box, ""},
      {"automatic with neither", 3, &face, noMouth, "no coordinates for geometry correction present"},
      {"eyes without points", 1, &face, box, "no coordinates for geometry correction present"},
      {"eyes and mouth without the mouth", 2, &face, noMouth, "no coordinates for geometry correction present"},
      {"crop without the box", 0, &face, eyes, "no coordinates for geometry correction present"},
      {"both eyes at one point", 1, &face, sameEyes, "no coordinates for geometry correction present"},
      {"two channels", 3, &twoChannels, eyes, "geometry correction wrong number of channels"},
  };
  for (const Case& c : cases) {
    CPreGeometry geometry(c.type, 96, 120, 0.37f, 0.42f, 0.48);
    IppImage out;
    EXPECT_EQ(PreprocessFailureOf([&] { geometry.Process(*c.image, out, c.points); }), c.failure) << c.what;
  }
}

TEST(FaceGeometryTest, BoxPastTheEdgesLeavesTheRestBlack) {
  // With 200 everywhere in the source, a 0 in the output marks a place the box took from outside
  // the image.
  const IppImage bright = MakeImage(100, 100, 1, kFormatGrey, kOrientBottomLeft, [](int, int, int) { return 200; });
  CPreGeometry geometry(0, 96, 120, 0.37f, 0.42f, 0.48);
  IppImage out;
  // The box reaches past the right edge: the right columns stay 0.
  geometry.Process(bright, out, FacePointMap{{3, {0.6f, 0.2f}}, {4, {1.0f, 0.0f}}});
  EXPECT_EQ(PictureRow(out, 60)[95], 0);
  EXPECT_EQ(PictureRow(out, 60)[5], 200);
  // Starting left of the image: the written area moves right.
  geometry.Process(bright, out, FacePointMap{{3, {-0.2f, 0.2f}}, {4, {0.3f, 0.0f}}});
  // The output still holds the first result when the second call starts, so old pixels must not
  // survive in the part left black.
  EXPECT_EQ(PictureRow(out, 60)[0], 0);
  EXPECT_EQ(PictureRow(out, 60)[90], 200);
}

}  // namespace
