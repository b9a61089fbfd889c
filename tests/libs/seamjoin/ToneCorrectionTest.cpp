/*
 * Checks the 8-bit and 16-bit tone tables and the corrector that brightens or darkens pixels away
 * from the image centre. Expected values are exact where a table clips or a pixel must pass
 * through, and bounds elsewhere, which leaves the curve between them open. The two tests share no
 * state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "libs/seamjoin/ToneTables.h"
#include "libs/seamjoin/VignetteCorrector.h"

namespace seamjoin {
namespace {

TEST(ToneTables, ContrastClipsBothEnds) {
  uint8_t table[256];
  BuildToneTable(table, 0, 0, 1);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(table[i], i);
  BuildToneTable(table, 50, 0, 1);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(table[i], 0) << i;
  // A contrast of 50 cuts 50 levels from each end: 255 - 50 = 205, so 206 and above must be 255.
  for (int i = 206; i < 256; ++i) EXPECT_EQ(table[i], 255) << i;
  EXPECT_GT(table[128], 100);
  EXPECT_LT(table[128], 160);
  BuildToneTable(table, 0, 30, 1);
  EXPECT_EQ(table[0], 30);
  EXPECT_EQ(table[240], 255);

  std::vector<uint16_t> wide(65536);
  BuildToneTable16(wide.data(), 0, 0, 1);
  EXPECT_EQ(wide[12345], 12345);
  BuildToneTable16(wide.data(), 40, 0, 1);
  EXPECT_EQ(wide[39], 0);
  // 65535 - 40 = 65495, so 65496 is the first value past the upper cut; the contrast counts 16-bit
  // steps here.
  EXPECT_EQ(wide[65496], 65535);
  EXPECT_GT(wide[40000], 39000);
}

TEST(VignetteCorrector, BrightensTowardsTheCornersOnly) {
  const VignetteCorrector none(100, 80, 0, 0.5, false);
  const uint32_t colour = 0x00336699;
  EXPECT_EQ(none.Apply(colour, 0, 0), colour) << "strength 0 only converts there and back";

  const VignetteCorrector brighter(100, 80, 40, 0.5, false);
  EXPECT_EQ(brighter.Apply(colour, 50, 40), colour) << "the centre keeps its colour";
  const uint32_t corner = brighter.Apply(colour, 0, 0);
  // Comparing byte by byte keeps a carry out of one channel from passing for a gain in the next.
  for (int c = 0; c < 3; ++c) EXPECT_GT((corner >> (8 * c)) & 0xFF, (colour >> (8 * c)) & 0xFF) << c;
  EXPECT_EQ(brighter.Apply(0xFF000000u | colour, 0, 0), 0xFF000000u | colour) << "empty pixels stay";
  EXPECT_EQ(brighter.Apply(0x80000000u | colour, 0, 0) >> 24, 0x80u) << "marker kept";

  const VignetteCorrector darker(100, 80, -40, 0.5, false);
  const uint32_t dark = darker.Apply(colour, 0, 0);
  EXPECT_LT(dark & 0xFF, 0x99u);

  const VignetteCorrector wide(100, 80, 40, 0.5, true);
  const uint64_t grey = 0x0000800080008000ull;
  EXPECT_EQ(wide.Apply16(grey, 50, 40), grey);
  EXPECT_GT(wide.Apply16(grey, 0, 0) & 0xFFFF, 0x8000u);
}

}  // namespace
}  // namespace seamjoin
