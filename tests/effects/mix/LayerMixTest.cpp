// A layer mixed onto the frame below it by its mix mode.
#include <gtest/gtest.h>

#include <array>

#include "effects/core/CEffectBlock.h"
#include "effects/mix/LayerMix.h"
#include "tests/effects/support/TestFrame.h"

namespace {

using lumira::test::TestFrame;
using namespace effectblock;

// These defaults serve most rows of the table; a row that needs other levels gets its own copy
// with just those fields changed.
struct Levels {
  int32_t mix = 128, mix2 = 0, ghost = 20, blackBox = 5, colourBox = 200, blueBox = 255;
};

// The frame pixel at memory row `y`, column `x` after a layer of one colour
// is mixed over a frame of grey 40.
std::array<int, 3> Mixed(uint32_t mode, std::array<BYTE, 3> colour, const Levels& levels, int x = 3, int y = 2) {
  // Block and frames are made anew for each call, so no row of the table can influence the next.
  // The default position (3, 2) is the centre of the 7 x 5 frame.
  CEffectBlock block;
  block[kMixMode] = static_cast<int32_t>(mode);
  block[kLevel] = levels.mix;
  block[kLevel2] = levels.mix2;
  block[kGhostLevel] = levels.ghost;
  block[kBlackBoxLevel] = levels.blackBox;
  block[kColourBoxLevel] = levels.colourBox;
  block[kBlueBoxLevel] = levels.blueBox;
  TestFrame frame = TestFrame::Filled(7, 5, 40, 40, 40);
  TestFrame layer = TestFrame::Filled(7, 5, colour[0], colour[1], colour[2]);
  layermix::MixLayer(block, layer.data(), frame.data(), 7, 5, 255);
  const uint8_t* p = frame.Pixel(x, y);
  return {p[0], p[1], p[2]};
}

std::array<int, 3> Grey(int v) { return {v, v, v}; }

TEST(LayerMix, EachModeMixesTheLayerAsItsLevelsSay) {
  using namespace layermix;
  // At mix 128 the layer gives 200 * 128 / 256 = 100 and the frame 40 * 127 / 256 = 19 after
  // truncation, 119 in all.
  Levels standard;
  Levels additive;
  // The weights sum to 510, past 256, so the two pictures add up: (40 + 200) * 255 >> 8 = 239.
  // Shifting each product by itself would give 39 + 199 = 238.
  additive.mix = 255, additive.mix2 = 255;
  Levels parametric;
  // 64 + 128 = 192 stays below 256. Here mix weights the frame, 40 * 64 / 256 = 10, and mix2 the
  // layer, 200 * 128 / 256 = 100.
  parametric.mix = 64, parametric.mix2 = 128;
  Levels relief0;
  // Relief reads the ghost level as its radius, so the same field serves two modes.
  relief0.ghost = 0;
  const struct {
    const char* what;
    uint32_t mode;
    std::array<BYTE, 3> colour;  // blue, green, red
    Levels levels;
    // In the row with several bits, blue 255 tells the modes apart: the blue box would key it out
    // and leave 40, while the stamp copies it as 255 * 255 >> 8 = 254.
    std::array<int, 3> expected;
  } rows[] = {
      {"standard mix at 128: half of each", kStandard, {200, 200, 200}, standard, Grey(40 * 127 / 256 + 100)},
      {"parametric mix adds what reaches 256", kParametric, {200, 200, 200}, additive, Grey(239)},
      {"parametric mix below 256 blends", kParametric, {200, 200, 200}, parametric, Grey(10 + 100)},
      {"ghost adds a faint layer", kGhost, {200, 200, 200}, standard, Grey((40 * 255 + 200 * 20) >> 8)},
      {"blue box 1 keys out pure blue", kBlueBox1, {255, 0, 0}, standard, Grey(40)},
      {"blue box 1 lets grey through", kBlueBox1, {128, 128, 128}, standard, Grey(128)},
      {"green box keys out screen green", kGreenBox, {0, 255, 0}, standard, Grey(40)},
      {"green box lets red through", kGreenBox, {0, 0, 255}, standard, {0, 0, 255}},
      {"black box keys out black", kBlackBox, {0, 0, 0}, standard, Grey(40)},
      {"black box lets dark grey through", kBlackBox, {30, 30, 30}, standard, Grey(30)},
      {"white box keys out white", kWhiteBox, {250, 250, 250}, standard, Grey(40)},
      {"white box lets mid grey through", kWhiteBox, {100, 100, 100}, standard, Grey(100)},
      {"blue box 2 leaves black out", kBlueBox2, {0, 0, 0}, standard, Grey(40)},
      {"stamp copies into the centre", kStamp, {200, 200, 200}, standard, Grey(199)},
      {"relief of an even layer leaves the frame", kRelief, {200, 200, 200}, standard, Grey(40)},
      {"relief with radius 0 lights every pixel", kRelief, {200, 200, 200}, relief0, Grey(140)},
      {"several bits: the first button's mode", kStamp | kBlueBox1, {255, 0, 0}, standard, {254, 0, 0}},
      {"no mode: the layer covers the frame", 0, {1, 2, 3}, standard, {1, 2, 3}},
  };
  for (const auto& row : rows) EXPECT_EQ(Mixed(row.mode, row.colour, row.levels), row.expected) << row.what;
  // The same stamp that changes the centre must leave pixel (0, 0) at the frame's 40.
  EXPECT_EQ(Mixed(kStamp, {200, 200, 200}, standard, 0, 0), Grey(40)) << "the stamp leaves the frame's corner";
}

}  // namespace
