/*
 * Checks the 256-entry lookup tables that CToneTable builds for tone edits, and the measurements
 * that choose their values. Tests build a table and read it back through Master or, where the edit
 * differs by colour, through Channel(0..2) in blue, green, red order. Pictures are small synthetic
 * DIB blocks made by Rows. Automatic levels run in two steps that share an AutoLevelBlock:
 * MeasureLevels answers the request set in it, and ApplyAutoLevels then maps the pixels with the
 * range found. One test compares that path with an outside Python script and is skipped when
 * OpenCV is absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "effects/tone/CToneTable.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// The table that changes nothing: entry i holds i. Tests compare whole tables with it, so a single
// wrong level fails.
std::vector<BYTE> Identity() {
  std::vector<BYTE> t(256);
  for (int i = 0; i < 256; ++i) t[i] = static_cast<BYTE>(i);
  return t;
}

// Copies exactly 256 entries from a raw pointer, so that tables can be compared by value; `table`
// must point to at least that many bytes.
std::vector<BYTE> Table(const BYTE* table) { return std::vector<BYTE>(table, table + 256); }

// A DIB block of w × h pixels (padded rows) filled by `pixel`.
template <class F>
std::vector<BYTE> Rows(int w, int h, F pixel) {
  // Rows are padded to a multiple of four bytes: 3 pixels take 9 bytes and get a stride of 12, 2
  // pixels take 6 and get 8.
  const int stride = (3 * w + 3) & ~3;
  std::vector<BYTE> bits(size_t(stride) * h, 0xEE);  // padding stays recognisable
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // x and y count in memory order, and p points at the blue byte, with green and red after it.
      // The callback may write p[0] to p[2] only, or it would spoil the next pixel or the padding.
      BYTE* p = &bits[size_t(y) * stride + 3 * x];
      pixel(x, y, p);
    }
  return bits;
}

// The neutral value of a kind is not zero in all its parameters: levels are neutral at 0..255, and
// tint at strength 0 whatever its hue, here 12000. Contrast alone may be off by one level.
TEST(ToneTable, NoChangeBuildsIdentity) {
  struct Case {
    const char* what;
    uint32_t kind;
    int a, b, c;
    bool perChannel;
  } cases[] = {
      {"linear 0", ToneLinear, 0, 0, 0, false},        {"gamma 0", ToneGamma, 0, 0, 0, false},
      {"s-curve 0", ToneSCurve, 0, 0, 0, false},       {"contrast 0", ToneContrast, 0, 0, 0, false},
      {"selective 0", ToneSelective, 0, 128, 100, false}, {"levels 0..255", ToneLevels, 0, 255, 0, false},
      {"midtone 0", ToneMidtone, 0, 0, 0, false},      {"tint 0", ToneTint, 0, 12000, 0, true},
      {"temperature 0", ToneTemperature, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    CToneTable t;
    t.Build(c.kind, c.a, c.b, c.c);
    // Tint and temperature are read from the three channel tables, the other kinds from the master
    // table.
    if (c.perChannel) {
      for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(Table(t.Channel(ch)), Identity()) << c.what << " channel " << ch;
    } else {
      for (int i = 0; i < 256; ++i)
        EXPECT_NEAR(t.Master()[i], i, c.kind == ToneContrast ? 1 : 0) << c.what << " level " << i;
    }
  }
}

// Both signs are tried at full and at quarter strength. Black and white must stay fixed, while
// level 128 rises for a positive value and falls for a negative one.
TEST(ToneTable, GammaKeepsEndpointsAndMovesMidtones) {
  for (int a : {-32768, -8192, 8192, 32767}) {
    CToneTable t;
    t.BuildGamma(a);
    EXPECT_EQ(t.Master()[0], 0) << a;
    EXPECT_EQ(t.Master()[255], 255) << a;
    if (a > 0)
      EXPECT_GT(t.Master()[128], 128) << a;
    else
      EXPECT_LT(t.Master()[128], 128) << a;
  }
}

// The value picks the input level that comes out as 128. A positive value picks a dark level and
// so brightens: 32767 lifts level 16 to 128, and 16384, half of that, lifts 72, which is halfway
// between 16 and 128.
TEST(ToneTable, MidtoneMapsItsLevelToHalf) {
  struct Case {
    int a, level;
  } cases[] = {{32767, 16}, {-32768, 241}, {16384, 72}};
  for (const Case& c : cases) {
    CToneTable t;
    t.BuildMidtone(c.a);
    EXPECT_EQ(t.Master()[c.level], 128) << c.a;
    EXPECT_EQ(t.Master()[0], 0) << c.a;
    EXPECT_EQ(t.Master()[255], 255) << c.a;
  }
}

// The range 50..200 is stretched to 0..255 with fractions cut off: level 125 gives 75 * 255 / 150
// = 127.5 and so 127, level 199 gives 149 * 255 / 150 = 253.3 and so 253. Levels at or below the
// black point become 0.
TEST(ToneTable, LevelsStretchBetweenBlackAndWhite) {
  CToneTable t;
  t.BuildLevels(50, 200);
  EXPECT_EQ(t.Master()[49], 0);
  EXPECT_EQ(t.Master()[50], 0);
  EXPECT_EQ(t.Master()[125], 127);
  EXPECT_EQ(t.Master()[199], 253);
  EXPECT_EQ(t.Master()[200], 255);
  // The same object still holds the stretched table here, so this also shows that a build replaces
  // every entry of the one before.
  t.BuildLevels(200, 50);  // inverted points leave the picture alone
  EXPECT_EQ(Table(t.Master()), Identity());
}

// A positive contrast darkens level 64 and brightens level 192.
TEST(ToneTable, ContrastCurveIsAnSCurve) {
  CToneTable t;
  t.BuildContrast(16384);
  EXPECT_LT(t.Master()[64], 64);
  EXPECT_GT(t.Master()[192], 192);
  // The curve may be flat in places but must not fall, or a brighter input would come out darker
  // than its neighbour.
  for (int i = 1; i < 256; ++i) EXPECT_GE(t.Master()[i], t.Master()[i - 1]) << i;
  t.BuildContrast(-16384);  // lifts the shadows
  EXPECT_GT(t.Master()[32], 32);
}

// Each pair holds two hues one unit apart. The outer borders lie a third of 65536, about 21845, on
// either side of hue 0.
TEST(ToneTable, TintIsContinuousAcrossItsSectors) {
  // Neighbouring hues on either side of a sector border give tables that
  // differ by at most one level.
  const int borders[][2] = {{-21846, -21845}, {-1, 0}, {21845, 21846}};
  for (const auto& b : borders) {
    CToneTable left, right;
    left.BuildTint(20000, b[0]);
    right.BuildTint(20000, b[1]);
    // The bound of one level leaves room for rounding, while a jump between two sector formulas
    // would exceed it in some entry of some channel.
    for (int ch = 0; ch < 3; ++ch)
      for (int i = 0; i < 256; ++i)
        EXPECT_LE(std::abs(left.Channel(ch)[i] - right.Channel(ch)[i]), 1) << b[0] << " channel " << ch << " level " << i;
  }
  CToneTable red;
  red.BuildTint(20000, 0);  // hue 0 is red alone
  // Channel 2 is red. Green and blue must stay exact identities, so a pure red tint cannot leak
  // into them.
  EXPECT_GT(red.Channel(2)[128], 128);
  EXPECT_EQ(Table(red.Channel(1)), Identity());
  EXPECT_EQ(Table(red.Channel(0)), Identity());
}

// Level 200 is compared between the red and blue tables of one object, so the test fixes the
// direction of the shift and not its size.
TEST(ToneTable, TemperatureWarmsAndCools) {
  CToneTable warm, cool;
  warm.BuildTemperature(32767);
  cool.BuildTemperature(-32768);
  EXPECT_GT(warm.Channel(2)[200], warm.Channel(0)[200]);  // more red than blue
  EXPECT_LT(cool.Channel(2)[200], cool.Channel(0)[200]);
}

// The reference colour is sent through the tables built from it, each component through its own
// channel, and the three results must lie within two levels of a neighbour. 0x009664C8, for
// example, is red 200, green 100 and blue 150.
TEST(ToneTable, WhiteBalanceTurnsTheReferenceGrey) {
  struct Case {
    const char* what;
    COLORREF colour;  // 0x00BBGGRR
  } cases[] = {{"reddish", 0x009664C8}, {"full white channel", 0x0050A0FF}, {"bluish", 0x00F0A080}};
  for (const Case& c : cases) {
    CToneTable t;
    t.BuildWhiteBalance(c.colour);
    // Red sits in the lowest byte of a COLORREF, but blue comes first in the tables, hence the
    // reversed order in `out`.
    const int r = c.colour & 0xFF, g = (c.colour >> 8) & 0xFF, b = (c.colour >> 16) & 0xFF;
    const int out[3] = {t.Channel(0)[b], t.Channel(1)[g], t.Channel(2)[r]};
    EXPECT_LE(std::abs(out[0] - out[1]), 2) << c.what;
    EXPECT_LE(std::abs(out[1] - out[2]), 2) << c.what;
  }
  CToneTable zero;
  // Red is 0 here while green and blue are 128. A zero component has no ratio to scale by, and the
  // expected result is a red table of zeros at every level.
  zero.BuildWhiteBalance(0x00808000);  // no red in the reference
  for (int i = 0; i < 256; ++i) EXPECT_EQ(zero.Channel(2)[i], 0);
}

// The mode selects the bytes that go through the table: 1 all three, 2 red, 3 green, 4 blue, and 5
// none.
TEST(ToneTable, ApplyTableTouchesOnlyItsBytes) {
  BYTE invert[256];
  // Inversion has no fixed point among whole levels, so a byte that went through the table always
  // differs from its old value.
  for (int i = 0; i < 256; ++i) invert[i] = static_cast<BYTE>(255 - i);
  struct Case {
    int mode;
    bool changed[3];  // blue, green, red
  } cases[] = {{1, {true, true, true}}, {2, {false, false, true}}, {3, {false, true, false}},
               {4, {true, false, false}}, {5, {false, false, false}}};
  for (const Case& c : cases) {
    // Each channel has its own value, (ch + 1) * 10, so a mix-up of channels shows as well. Three
    // pixels take 9 of the 12 bytes in a row.
    auto bits = Rows(3, 2, [](int, int, BYTE* p) { p[0] = 10, p[1] = 20, p[2] = 30; });
    ApplyTable(invert, c.mode, bits.data(), 3, 2, 12);
    for (int y = 0; y < 2; ++y) {
      const BYTE* p = &bits[size_t(y) * 12];
      for (int x = 0; x < 3; ++x)
        for (int ch = 0; ch < 3; ++ch)
          EXPECT_EQ(p[3 * x + ch], c.changed[ch] ? 255 - (ch + 1) * 10 : (ch + 1) * 10) << "mode " << c.mode;
      // Byte 9 is the first one after the pixels. Running the table over the whole stride would
      // turn 0xEE into 0x11.
      EXPECT_EQ(p[9], 0xEE) << "padding, mode " << c.mode;
    }
  }
}

// A range of 20 levels, 140..160, is widened to 60 around the same centre, 150, which gives
// 120..180. A single level has no range and gives the full 0..255.
TEST(ToneTable, MeasureLevelsFindsAndWidensTheRange) {
  struct Case {
    const char* what;
    int from, to;  // grey levels spread over the columns
    int low, high;
  } cases[] = {
      {"uniform grey: no range", 128, 128, 0, 255},
      {"narrow grey: widened", 140, 160, 120, 180},
      {"dark to light", 20, 230, 20, 230},
  };
  for (const Case& c : cases) {
    // One column per grey level gives each level the same count of 2560 pixels.
    const int w = c.to - c.from + 1, h = 2560;  // every level counts above the noise threshold
    auto bits = Rows(w, h, [&](int x, int, BYTE* p) { p[0] = p[1] = p[2] = static_cast<BYTE>(c.from + x); });
    AutoLevelBlock block;
    // The request flag is answered in place: a successful measurement clears it and sets the
    // matching valid flag, and ApplyAutoLevels is later steered by the valid flag.
    block.channelsRequested = 1;
    CToneTable t;
    ASSERT_TRUE(t.MeasureLevels({bits.data(), w, h, 0, &block})) << c.what;
    EXPECT_EQ(block.channelsValid, 1);
    EXPECT_EQ(block.channelsRequested, 0);
    EXPECT_EQ(block.redLow, c.low) << c.what;
    EXPECT_EQ(block.redHigh, c.high) << c.what;
    EXPECT_EQ(block.blueLow, c.low) << c.what;
    // The luminance request fills its own pair of fields. One level of tolerance allows for
    // rounding when luminance is computed from three equal components.
    AutoLevelBlock luma;
    luma.luminanceRequested = 1;
    ASSERT_TRUE(t.MeasureLevels({bits.data(), w, h, 0, &luma}));
    EXPECT_EQ(luma.luminanceValid, 1);
    EXPECT_NEAR(luma.luminanceLow, c.low, 1) << c.what;
    EXPECT_NEAR(luma.luminanceHigh, c.high, 1) << c.what;
  }
  // A block with neither request set asks for nothing, and the call returns false.
  AutoLevelBlock nothing;
  CToneTable t;
  const BYTE pixel[4] = {1, 2, 3, 0};
  EXPECT_FALSE(t.MeasureLevels({pixel, 1, 1, 0, &nothing}));
  EXPECT_FALSE(t.MeasureLevels({nullptr, 1, 1, 0, &nothing}));
}

// Pixels of 50 and 200 meet a different range in each channel, so one call covers a normal
// stretch, an unusable range and clipping.
TEST(ToneTable, ApplyAutoLevelsPerChannelAndByLuminance) {
  auto bits = Rows(2, 1, [](int x, int, BYTE* p) { p[0] = p[1] = p[2] = x ? 200 : 50; });
  AutoLevelBlock block;
  block.channelsValid = 1;
  block.blueLow = 50, block.blueHigh = 200;
  block.greenLow = 0, block.greenHigh = 300;  // out of range: identity
  block.redLow = 0, block.redHigh = 100;
  CToneTable t;
  // The result is 1 for ranges per channel and 0 for the luminance range below, although the
  // pixels are changed in both cases.
  EXPECT_EQ(t.ApplyAutoLevels(bits.data(), 2, 1, block), 1);
  EXPECT_EQ(bits[0], 0);
  EXPECT_EQ(bits[3], 255);
  EXPECT_EQ(bits[1], 50);
  // Red uses 0..100: 50 gives 127.5, cut to 127, and 200 lies above the range and is held at 255.
  EXPECT_EQ(bits[2], 127);
  EXPECT_EQ(bits[5], 255);

  auto grey = Rows(2, 1, [](int x, int, BYTE* p) { p[0] = p[1] = p[2] = x ? 200 : 50; });
  AutoLevelBlock luma;
  // Only the luminance fields are set, and this one range maps all three channels: 50 becomes 0
  // and 200 becomes 255.
  luma.luminanceValid = 1, luma.luminanceLow = 50, luma.luminanceHigh = 200;
  EXPECT_EQ(t.ApplyAutoLevels(grey.data(), 2, 1, luma), 0);
  EXPECT_EQ(grey[0], 0);
  EXPECT_EQ(grey[5], 255);
}

TEST(ToneTable, AutoCorrectionBrightensADarkPicture) {
  // The levels run from 10 to 41, since x + y reaches 126 and 126 / 4 is 31.
  auto bits = Rows(64, 64, [](int x, int y, BYTE* p) { p[0] = p[1] = p[2] = static_cast<BYTE>(10 + (x + y) / 4); });
  CToneTable t;
  int gamma = 0, contrast = 0;
  ASSERT_TRUE(t.EstimateAutoCorrection(&gamma, &contrast, bits.data(), 64, 64));
  EXPECT_GT(gamma, 0);
  EXPECT_GE(contrast, -32768);
  EXPECT_LE(contrast, 32767);
  EXPECT_FALSE(t.EstimateAutoCorrection(&gamma, &contrast, nullptr, 64, 64));
  // A failed estimate also resets gamma to 0, so a caller does not go on with the value of an
  // earlier picture.
  EXPECT_EQ(gamma, 0);
}

// The automatic levels of a photo-like picture agree within one level with
// OpenCV's LUT over tables built independently from the levels formula.
TEST(ToneTable, AutoLevelsAgreeWithOpenCv) {
  // Starts as a failure, so the comparison runs only when the import is reported with status 0.
  int status = -1;
  lumira::test::RunProgram({"/usr/bin/python3", "-c", "import cv2, numpy"}, &status);
  if (status != 0) GTEST_SKIP() << "OpenCV for Python is not installed";
  constexpr int w = 123, h = 97;  // rows padded
  // The remainders keep each channel inside its own range, blue 40..189, green 60..179 and red
  // 30..219, so the levels have room to stretch at both ends and differ between channels.
  auto bits = Rows(w, h, [](int x, int y, BYTE* p) {
    p[0] = static_cast<BYTE>(40 + (x * 7 + y * 3) % 150);
    p[1] = static_cast<BYTE>(60 + (x * 5 + y * 11) % 120);
    p[2] = static_cast<BYTE>(30 + (x * 13 + y) % 190);
  });
  lumira::test::TempDir dir;
  for (const char* mode : {"channels", "luma"}) {
    SCOPED_TRACE(mode);
    AutoLevelBlock block;
    (std::string(mode) == "luma" ? block.luminanceRequested : block.channelsRequested) = 1;
    CToneTable t;
    ASSERT_TRUE(t.MeasureLevels({bits.data(), w, h, 0, &block}));
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the script reads it.
    std::ofstream(dir.file("in.raw"), std::ios::binary).write(reinterpret_cast<const char*>(bits.data()), bits.size());
    std::vector<std::string> command = {"/usr/bin/python3", LUMIRA_LEVELS_LUT, dir.file("in.raw"), dir.file("out.raw"),
                                        std::to_string(w), std::to_string(h), mode};
    // The script gets the points that MeasureLevels found, low before high: six numbers in blue,
    // green, red order, or two for luminance. Both sides thus use the same range, and only the
    // mapping is compared.
    const std::vector<int> points =
        block.channelsValid ? std::vector<int>{block.blueLow, block.blueHigh, block.greenLow, block.greenHigh,
                                               block.redLow, block.redHigh}
                            : std::vector<int>{block.luminanceLow, block.luminanceHigh};
    for (int v : points) command.push_back(std::to_string(v));
    lumira::test::RunProgram(command, &status);
    ASSERT_EQ(status, 0);
    std::ifstream in(dir.file("out.raw"), std::ios::binary);
    const std::vector<BYTE> expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(expected.size(), bits.size());
    // Works on a copy, because `bits` is the input of the second mode too.
    std::vector<BYTE> ours = bits;
    t.ApplyAutoLevels(ours.data(), w, h, block);
    int worst = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < 3 * w; ++x) {
        // x counts bytes and stops at 3 * w = 369, so the three padding bytes of each 372-byte row
        // are not compared.
        const size_t i = size_t(y) * ((3 * w + 3) & ~3) + x;
        worst = std::max(worst, std::abs(ours[i] - expected[i]));
      }
    EXPECT_LE(worst, 1);
    EXPECT_NE(ours, bits);  // the levels did change the picture
  }
}

}  // namespace

// Values far outside the sliders' range (a hostile side file, a preset of
// another build) build a table like any other: the sanitized build ends the
// test at the first overflow or undefined conversion on the way.
TEST(ToneTable, ExtremeValuesBuildWithoutOverflow) {
  // INT32_MIN has no positive counterpart in 32 bits, so negating it overflows, while INT32_MIN +
  // 1 is the lowest value that can be negated.
  const int extremes[] = {INT32_MIN, INT32_MIN + 1, -32768, 32767, INT32_MAX};
  for (const uint32_t kind : {ToneLinear, ToneGamma, ToneSCurve, ToneContrast, ToneSelective, ToneLevels, ToneMidtone,
                              ToneTint, ToneTemperature})
    for (const int a : extremes)
      for (const int b : {0, 128, INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE(std::to_string(kind) + ": " + std::to_string(a) + ", " + std::to_string(b));
        CToneTable t;
        // b is passed twice so that the third parameter meets the extremes as well. With INT32_MIN
        // and INT32_MAX together, a plain 32-bit difference of the two would overflow.
        t.Build(kind, a, b, b);
      }
}
