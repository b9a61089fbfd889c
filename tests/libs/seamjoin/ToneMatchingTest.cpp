/*
 * Checks how levels tables are built and how one photo's tones are brought towards another's.
 * Synthetic textures go through ComputeHistograms, then MatchTone, which leaves levels and gamma
 * in the image, then BuildOwnToneTable, which turns those into a lookup table. That order matters,
 * since each step reads what the one before it stored. The structure filter is checked apart from
 * this, at two pixel depths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "libs/seamjoin/OverlapMetrics.h"
#include "libs/seamjoin/PanoImage.h"
#include "libs/seamjoin/ToneTables.h"

namespace seamjoin {
namespace {

void Texture(PanoImage& image, double gain) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      for (int c = 0; c < 3; ++c) {
        // The wave stays within 50 to 170, so a gain of 1.2 reaches at most 204 and the limit of
        // 255 cuts nothing off.
        const double v = 110 + 60 * std::sin(x * 0.1 + c) * std::cos(y * 0.08);
        image.GetRow(y)[x * 4 + c] = static_cast<uint8_t>(std::min(255.0, v * gain));
      }
}

TEST(ToneMatching, LevelsTables) {
  uint8_t table[256];
  BuildLevelsTable(table, 0, 255, 1);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(table[i], i);
  // The filler value 7 shows whether the next call wrote to the table at all.
  std::memset(table, 7, sizeof table);
  BuildLevelsTable(table, 10, 200, 0);
  EXPECT_EQ(table[100], 7) << "gamma 0 leaves the table";
  BuildLevelsTable(table, 50, 150, 1);
  EXPECT_EQ(table[50], 0);
  // Halfway between 50 and 150 gives 255 / 2 = 127.5, so either rounding passes.
  EXPECT_NEAR(table[100], 128, 1);
  EXPECT_EQ(table[150], 255);
  EXPECT_EQ(table[20], 0);
  BuildLevelsMapTable(table, 0, 255, 20, 220, 1);
  EXPECT_EQ(table[0], 20);
  EXPECT_EQ(table[255], 220);
}

TEST(ToneMatching, UniformImageThroughTheStructureFilterStaysUniform) {
  for (int bytes : {4, 8}) {
    PanoImage image(6, 5, 4);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x)
        for (int c = 0; c < 3; ++c) image.GetRow(y)[x * 4 + c] = 100;
    PanoImage work(image, bytes);
    work.StructureFilter();
    const PanoImage back(work, 4);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x)
        ASSERT_EQ(back.GetRow(y)[x * 4], bytes == 4 ? (100 + 384) / 4 : (25600 + 3 * 32768) / 4 >> 8) << x << "," << y;
  }
}

TEST(ToneMatching, APhotoMatchedWithItselfKeepsItsLevels) {
  PanoImage image(60, 40, 4);
  Texture(image, 1.0);
  image.ComputeHistograms();
  ColourHistograms own = image.histograms;
  image.MatchTone(own, image.histograms);
  EXPECT_EQ(image.inputBlack, image.outputBlack);
  EXPECT_EQ(image.inputWhite, image.outputWhite);
  EXPECT_DOUBLE_EQ(image.gamma, 1);
}

TEST(ToneMatching, ABrighterPhotoIsBroughtTowardsItsNeighbour) {
  PanoImage reference(80, 60, 4), brighter(80, 60, 4);
  Texture(reference, 1.0);
  Texture(brighter, 1.2);
  reference.ComputeHistograms();
  brighter.ComputeHistograms();
  ColourHistograms own = brighter.histograms;
  brighter.MatchTone(own, reference.histograms);
  brighter.BuildOwnToneTable();
  double before = 0, after = 0, target = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x) {
      const int grey = (brighter.GetRow(y)[x * 4] + brighter.GetRow(y)[x * 4 + 1] + brighter.GetRow(y)[x * 4 + 2]) / 3;
      before += grey;
      // The table is indexed by grey level, so the means compare the photo before and after
      // without changing its pixels.
      after += brighter.ownToneTable[grey];
      target += (reference.GetRow(y)[x * 4] + reference.GetRow(y)[x * 4 + 1] + reference.GetRow(y)[x * 4 + 2]) / 3;
    }
  const double n = 80 * 60;
  EXPECT_GT(before / n - target / n, 15);
  EXPECT_LT(std::abs(after / n - target / n), (before / n - target / n) / 2) << "three quarters of the way";
}

}  // namespace
}  // namespace seamjoin
