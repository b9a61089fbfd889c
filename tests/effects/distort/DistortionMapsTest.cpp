// The map builders against maps computed apart from them in Python from the
// same formulas on the same grid, and their rebuild rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "effects/distort/CIplBonusMaps.h"
#include "effects/distort/CIplExplodeMaps.h"
#include "effects/distort/CIplFisheyeMaps.h"
#include "effects/distort/CIplPlaneProjection.h"
#include "effects/distort/CIplWhirlpoolMaps.h"
#include "platform/imaging/Ipl.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// The status starts at -1, so if the run sets no exit status the answer is no. Importing both
// modules in one command means that either one missing gives a nonzero exit.
bool MapsHaveOpenCv() {
  int status = -1;
  lumira::test::RunProgram({"/usr/bin/python3", "-c", "import cv2, numpy"}, &status);
  return status == 0;
}

float At(const IplImage* map, int x, int y) {
  // widthStep counts bytes, so the row offset is added to the byte pointer before the cast to
  // float; applied after the cast it would step four times too far.
  return reinterpret_cast<const float*>(map->imageData + static_cast<long>(y) * map->widthStep)[x];
}

// The bytes are taken as floats in the machine's own byte order. A file that cannot be opened
// gives an empty vector, which LargestMapDifference catches by its size check, and a tail shorter
// than one float is dropped.
std::vector<float> ReadFloats(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<float> values(bytes.size() / sizeof(float));
  std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
  return values;
}

// The builder's largest distance from the reference, over both maps.
float LargestMapDifference(const CIplEffectMaps& maps, const std::string& kind, int strength, const char* factor) {
  lumira::test::TempDir dir;
  // The argument order is a contract with the reference script: kind, width, height, strength, the
  // two output files, then the optional factor.
  std::vector<std::string> command = {"/usr/bin/python3",
                                      LUMIRA_DISTORTION_REFERENCE,
                                      "maps",
                                      kind,
                                      std::to_string(maps.GetWidth()),
                                      std::to_string(maps.GetHeight()),
                                      std::to_string(strength),
                                      dir.file("x.raw"),
                                      dir.file("y.raw")};
  // A null factor has to be left out, as building a std::string from a null pointer is undefined.
  if (factor) command.push_back(factor);
  int status = -1;
  lumira::test::RunProgram(command, &status);
  EXPECT_EQ(status, 0);
  const std::vector<float> xs = ReadFloats(dir.file("x.raw")), ys = ReadFloats(dir.file("y.raw"));
  const size_t count = static_cast<size_t>(maps.GetWidth()) * static_cast<size_t>(maps.GetHeight());
  EXPECT_EQ(xs.size(), count);
  EXPECT_EQ(ys.size(), count);
  // The EXPECT checks above record a failure but let the function go on, so this return keeps the
  // loop from reading past a short vector. The huge value also fails the caller's bound.
  if (xs.size() != count || ys.size() != count) return 1e9f;
  float worst = 0;
  for (int y = 0; y < maps.GetHeight(); ++y)
    for (int x = 0; x < maps.GetWidth(); ++x) {
      // The reference is packed without row padding, so its index uses the width, while At steps
      // through the builder's map by widthStep.
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(maps.GetWidth()) + static_cast<size_t>(x);
      worst = std::max({worst, std::fabs(At(maps.GetXMap(), x, y) - xs[i]), std::fabs(At(maps.GetYMap(), x, y) - ys[i])});
    }
  return worst;
}

// Slow, about 20 s on two processors under the sanitizers: Python with OpenCV computes every map's
// reference.
TEST(DistortionMaps, MapsOfAFrameEqualTheirFormulasOnTheGrid) {
  // A machine without the Python modules skips the test instead of failing it.
  if (!MapsHaveOpenCv()) GTEST_SKIP() << "numpy and OpenCV for Python are not installed";
  const struct {
    const char* kind;
    int strength;
    // The factor is text for the script's command line and must state the same number as the
    // builder's constructor argument in the same row, otherwise the two sides compute different
    // maps.
    const char* factor;
    std::unique_ptr<CIplEffectMaps> maps;
  } cases[] = {
      {"whirlpool", 14000, nullptr, std::make_unique<CIplWhirlpoolMaps>()},
      {"fisheye", 10, nullptr, std::make_unique<CIplFisheyeMaps>()},
      {"bonus", 6000, "0.5", std::make_unique<CIplBonusMaps>(0.5f)},
      {"bonus", 300, "0.02", std::make_unique<CIplBonusMaps>(0.02f)},
      {"plane", 155, nullptr, std::make_unique<CIplPlaneProjection>()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // A fresh builder has to report a build. ASSERT ends the test here, since comparing maps that
    // were not built would mean nothing.
    ASSERT_TRUE(c.maps->Update(320, 240, c.strength));
    EXPECT_LE(LargestMapDifference(*c.maps, c.kind, c.strength, c.factor), 0.01f);
  }
}

// Row 0 is itself a sampled row, so the values checked here depend on interpolation along x alone.
TEST(DistortionMaps, ColumnsBetweenSamplesAreInterpolatedPerBlock) {
  // Width 25 on a grid of 10: columns 0, 10, 20 and 24 are sampled; the
  // last block divides by its five columns, so column 24 stops short.
  CIplWhirlpoolMaps maps;
  ASSERT_TRUE(maps.Update(25, 21, 9000));
  // The second builder is updated with the same size and strength so that Compute can give the
  // plain formula at single points, free of interpolation.
  CIplWhirlpoolMaps exact;
  ASSERT_TRUE(exact.Update(25, 21, 9000));
  float at20x = 0, at20y = 0, at24x = 0, at24y = 0;
  exact.Compute(20, 0, &at20x, &at20y);
  exact.Compute(24, 0, &at24x, &at24y);
  // Compute's results are not limited to the frame, while the map's samples are, to 0 through
  // width - 1 = 24. Clamping both ends before interpolating matters: clamping the blended result
  // instead could give another value.
  const auto clampX = [](float v) { return std::clamp(v, 0.0f, 24.0f); };
  EXPECT_NEAR(At(maps.GetXMap(), 20, 0), clampX(at20x), 1e-5);
  // The last block holds columns 20 to 24, so each column advances by 1/5 of the difference.
  // Column 24 is four steps in and gets 4/5 = 0.8 of it, and column 22 below gets 2/5 = 0.4.
  EXPECT_NEAR(At(maps.GetXMap(), 24, 0), clampX(at20x) + 0.8f * (clampX(at24x) - clampX(at20x)), 1e-4);
  EXPECT_NEAR(At(maps.GetXMap(), 22, 0), clampX(at20x) + 0.4f * (clampX(at24x) - clampX(at20x)), 1e-4);
}

TEST(DistortionMaps, EdgeCasesOfTheFormulas) {
  // A 1 x 1 frame: the single sample.
  CIplFisheyeMaps single;
  ASSERT_TRUE(single.Update(1, 1, 10));
  EXPECT_EQ(At(single.GetXMap(), 0, 0), 0.0f);
  EXPECT_EQ(At(single.GetYMap(), 0, 0), 0.0f);

  // Fisheye at strength 0 is the identity.
  CIplFisheyeMaps flat;
  ASSERT_TRUE(flat.Update(64, 48, 0));
  // Rows are checked down to the last one, 47, but columns stop at 60, where the last block
  // starts. Its four columns would give column 63 the value 60 + 3/4 * 3 = 62.25.
  for (int y : {0, 7, 30, 47})
    for (int x : {0, 13, 32, 60}) {  // the last block stops short of 63
      EXPECT_NEAR(At(flat.GetXMap(), x, y), x, 1e-4) << x << "," << y;
      EXPECT_NEAR(At(flat.GetYMap(), x, y), y, 1e-4) << x << "," << y;
    }

  // The whirlpool leaves the corners (outside the inscribed circle) alone.
  CIplWhirlpoolMaps whirl;
  ASSERT_TRUE(whirl.Update(320, 240, 14000));
  // The circle has radius 120 about (160, 120) and so covers columns 40 to 280 of the middle row,
  // which leaves (10, 120) outside. Column 310 stands for the right edge because it is a sampled
  // column, unlike 318, say.
  for (auto [x, y] : {std::pair{0, 0}, {310, 0}, {0, 239}, {310, 239}, {10, 120}}) {
    EXPECT_NEAR(At(whirl.GetXMap(), x, y), x, 1e-3) << x << "," << y;
    EXPECT_NEAR(At(whirl.GetYMap(), x, y), y, 1e-3) << x << "," << y;
  }
  // This point lies about 28 pixels from the centre, well inside the circle. Without it a map that
  // moves nothing would pass the checks above.
  EXPECT_GT(std::fabs(At(whirl.GetXMap(), 140, 100) - 140), 1.0f);

  // The plane projection gives no source from four rows below the horizon.
  CIplPlaneProjection plane;
  ASSERT_TRUE(plane.Update(320, 240, 155));
  // 240 * 0.004166667 is about 1, so the horizon falls at about row 155 and the loop starts near
  // row 151.
  const float horizon = 240 * 155 * 0.004166667f;
  for (int y = static_cast<int>(std::ceil(horizon - 4)); y < 240; ++y) {
    // A coordinate of -1 in both maps marks a pixel without a source. ASSERT stops at the first
    // wrong row rather than reporting every row after it.
    ASSERT_EQ(At(plane.GetXMap(), 17, y), -1.0f) << y;
    ASSERT_EQ(At(plane.GetYMap(), 300, y), -1.0f) << y;
  }
  EXPECT_NEAR(At(plane.GetYMap(), 160, 0), 0.0f, 1e-5);

  // Strength 0 on the concave mirror is no distortion, not a division by 0.
  CIplBonusMaps mirror(0.5f);
  ASSERT_TRUE(mirror.Update(32, 24, 0));
  EXPECT_NEAR(At(mirror.GetXMap(), 3, 5), 3, 1e-5);
  EXPECT_NEAR(At(mirror.GetYMap(), 3, 5), 5, 1e-5);
}

// Update returns whether it built the maps. The calls change one thing at a time, first the
// strength, then the size, and each repeat with equal arguments must return false.
TEST(DistortionMaps, MapsAreRebuiltOnlyWhenSizeOrStrengthChange) {
  CIplWhirlpoolMaps whirl;
  EXPECT_TRUE(whirl.Update(320, 240, 14000));
  EXPECT_FALSE(whirl.Update(320, 240, 14000));
  EXPECT_TRUE(whirl.Update(320, 240, 12000));
  EXPECT_TRUE(whirl.Update(160, 120, 12000));
  EXPECT_FALSE(whirl.Update(160, 120, 12000));

  // Sand scatters anew every frame.
  CIplExplodeMaps sand;
  ASSERT_TRUE(sand.Update(40, 30, 7));
  // The first row is copied out because the next Update may write into the same buffer; keeping
  // the pointer could compare the row with itself.
  const std::vector<float> first(reinterpret_cast<const float*>(sand.GetXMap()->imageData),
                                 reinterpret_cast<const float*>(sand.GetXMap()->imageData) + 40);
  EXPECT_TRUE(sand.Update(40, 30, 7));
  const std::vector<float> second(reinterpret_cast<const float*>(sand.GetXMap()->imageData),
                                  reinterpret_cast<const float*>(sand.GetXMap()->imageData) + 40);
  EXPECT_NE(first, second);
  // Strength 7 bounds the scatter: each entry stays within 7 pixels of its own column.
  for (int x = 0; x < 40; ++x) EXPECT_LE(std::fabs(second[x] - static_cast<float>(x)), 7.0f);

  // An overridden mirror factor follows every frame; the default does not.
  CIplBonusMaps mirror(0.02f);
  ASSERT_TRUE(mirror.Update(64, 48, 6000));
  EXPECT_FALSE(mirror.Update(64, 48, 6000));
  CEffectParamValue faster;
  faster.id = 0;
  faster.type = kParamFloat;
  const float value = 1.5f;
  // The parameter slot holds integer words, so the float's bits are copied in; an assignment would
  // convert 1.5 to 1.
  std::memcpy(&faster.value[0], &value, sizeof value);
  mirror.SetParam(&faster);
  EXPECT_TRUE(mirror.Update(64, 48, 6000));
  // The second true is the point here: the first could come from the changed factor alone, but now
  // nothing has changed since the last call.
  EXPECT_TRUE(mirror.Update(64, 48, 6000));
  mirror.ResetParams();
  EXPECT_FALSE(mirror.Update(64, 48, 6000));
}

TEST(DistortionMaps, AChangedProjectionForcesTheNextBuild) {
  CIplPlaneProjection plane;
  ASSERT_TRUE(plane.Update(64, 48, 155));
  plane.SetProjection(1.2f, 150.0f);  // within 0.4: kept
  EXPECT_FALSE(plane.Update(64, 48, 155));
  // Size, strength and the second argument stay the same, so the first argument alone causes this
  // build: 2.0 lies 0.8 from 1.2, twice the tolerance.
  plane.SetProjection(2.0f, 150.0f);
  EXPECT_TRUE(plane.Update(64, 48, 155));
}

}  // namespace
