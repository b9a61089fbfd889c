/*
 * Turns images into sequences of feature vectors and checks their layout, their values and the
 * settings that give no sequence. A grid of overlapping blocks is read strip by strip, with a
 * separator frame ahead of each strip, so frame 0 is a separator and frame 1 the first block. The
 * grid is read after create(), which works it out from the current settings.
 */
#include "libs/hmm_mirvo/FeatureExtraction.h"

#include <gtest/gtest.h>

#include "tests/libs/hmm_mirvo/HmmFixtures.h"

namespace {

using namespace hmm_mirvo;

// The parameter is a plain function pointer, so a lambda passed here cannot capture anything.
ImagePtr Filled(int32_t w, int32_t h, int32_t (*value)(int32_t x, int32_t y)) {
  auto image = createImage(w, h, kGrey);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) image->row(0, y)[x] = value(x, y);
  }
  return image;
}

TEST(FeatureExtractionTest, FaceGivesThirteenStripsOfSeparatorAndEighteenBlocks) {
  FeatureExtraction features;
  auto face = hmm_test::SyntheticFace(0, 0);
  auto seq = features.create(face.get());
  ASSERT_TRUE(seq);
  // 13 strips of 1 separator and 18 blocks give 13 * 19 = 247 frames. The grid fits blocks of 16
  // moved by 4: 16 + 12 * 4 = 64 of 66 pixels across and 16 + 17 * 4 = 84 of 86 down, leaving a
  // margin of 1 on each side.
  EXPECT_EQ(seq->len, 247);
  EXPECT_EQ(seq->vecsize, 15);
  EXPECT_TRUE(seq->label.empty());
  const auto& g = features.grid();
  EXPECT_EQ(g.blocksAcross, 13);
  EXPECT_EQ(g.blocksDown, 18);
  EXPECT_EQ(g.leftMargin, 1);
  EXPECT_EQ(g.topMargin, 1);
  for (int32_t t = 0; t < seq->len; ++t) {
    const bool separator = t % 19 == 0;
    const float* v = seq->frame(t);
    bool allThousand = true;
    for (int d = 0; d < 15; ++d) allThousand = allThousand && v[d] == 1000.0f;
    // Checked in both directions: frames 0, 19, 38 and so on hold 1000 throughout, and no block
    // frame does.
    EXPECT_EQ(allThousand, separator) << "frame " << t;
  }
}

TEST(FeatureExtractionTest, UniformImageGivesItsGreyValueAndNothingElse) {
  struct Case {
    const char* what;
    bool subtract128;
    float expected;
  };
  for (const Case& c : {Case{"plain", false, 77.0f}, Case{"less 128", true, 77.0f - 128}}) {
    SCOPED_TRACE(c.what);
    FeatureExtraction features;
    features.subtract128 = c.subtract128;
    auto seq = features.create(Filled(66, 86, [](int32_t, int32_t) { return 77; }).get());
    ASSERT_TRUE(seq);
    const float* block = seq->frame(1);
    // The first coefficient is the mean grey value itself, not scaled by the block size: 77, or 77
    // - 128 = -51.
    EXPECT_NEAR(block[0], c.expected, 1e-3);  // coefficients are rounded to 1/4096
    for (int d = 1; d < 15; ++d) EXPECT_EQ(block[d], 0.0f) << d;
  }
}

TEST(FeatureExtractionTest, HorizontalRampHasOnlyHorizontalFrequencies) {
  FeatureExtraction features;
  auto seq = features.create(Filled(66, 86, [](int32_t x, int32_t) { return 2 * x; }).get());
  ASSERT_TRUE(seq);
  const float* block = seq->frame(5);
  EXPECT_NE(block[1], 0.0f);  // (0,1): horizontal
  EXPECT_EQ(block[2], 0.0f);  // (1,0): vertical
}

TEST(FeatureExtractionTest, OtherSizesAreScaledToTheFaceSizeFirst) {
  FeatureExtraction features;
  for (const auto& [w, h] : {std::pair{33, 43}, {100, 140}, {1, 1}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    auto seq = features.create(Filled(w, h, [](int32_t x, int32_t y) { return (x * 7 + y * 3) % 256; }).get());
    ASSERT_TRUE(seq);
    EXPECT_EQ(seq->len, 247);
  }
}

TEST(FeatureExtractionTest, SettingsWithoutASequence) {
  hmm_test::LogCapture log;
  FeatureExtraction features;
  EXPECT_FALSE(features.create(nullptr));
  EXPECT_NE(log.text().find("FeatureExtraction::create IMAGE =0"), std::string::npos);
  features.extractionType = 1;
  auto face = hmm_test::SyntheticFace(1, 0);
  EXPECT_FALSE(features.create(face.get()));
  EXPECT_NE(log.text().find("CFeatureExtraction::create type = GABOR. Not implemented."), std::string::npos);
  // The settings carry over from case to case, so each has to be put back; otherwise the next
  // refusal would still come from the earlier one.
  features.extractionType = 0;
  features.overlap = features.blockSize;  // a step of 0
  EXPECT_FALSE(features.create(face.get()));
  features.overlap = 12;
  features.coefficients = 7;
  EXPECT_FALSE(features.create(face.get()));
  features.coefficients = 28;
  EXPECT_FALSE(features.create(face.get()));  // the transform stops at the fifth diagonal
  // 28 coefficients are 1 + 2 + ... + 7, seven whole diagonals, and are accepted only once the
  // transform is enlarged.
  features.transformSize = 6;
  auto wide = features.create(face.get());
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->vecsize, 28);
}

TEST(FeatureExtractionTest, NoSeparatorsAndBlocksPerSide) {
  hmm_test::LogCapture log;
  FeatureExtraction features;
  features.noSeparators = true;
  auto face = hmm_test::SyntheticFace(2, 0);
  auto seq = features.create(face.get());
  ASSERT_TRUE(seq);
  EXPECT_EQ(seq->len, 13 * 18);
  // From here the block size follows from the image area; the 16 under the root below is 4
  // squared.
  features.blocksPerSide = 4;
  seq = features.create(face.get());
  ASSERT_TRUE(seq);
  // sqrt(66 * 86 / 16) = 18.8: blocks of 19 overlapping by 14.
  EXPECT_NE(log.text().find("blocksize 19 overlap 14 pixel\n"), std::string::npos);
  EXPECT_EQ(features.grid().blockSize, 19);
}

}  // namespace
