/*
 * Runs the flag-driven pixel operations in place on small frames and compares the result with the
 * untouched original or with fixed bytes. Geometry is checked by where a result pixel came from,
 * colour operations by the values they leave. The last test reaches the same operations through
 * COldEffect, which takes its flags from its identity mask and also changes the shared frame fade
 * level.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "effects/pixel/ApplyPixelOperations.h"
#include "effects/pixel/COldEffect.h"
#include "tests/effects/support/TestFrame.h"

namespace {

using lumira::test::TestFrame;
using namespace pixelops;

// Compares the three colour bytes and leaves padding out. The pattern frames used with it stay
// under 256 bytes, so no byte value repeats and a match names exactly one source pixel.
bool SamePixel(const TestFrame& a, int ax, int ay, const TestFrame& b, int bx, int by) {
  return std::memcmp(a.Pixel(ax, ay), b.Pixel(bx, by), 3) == 0;
}

TEST(PixelOperations, GeometryMovesWholePixels) {
  // An odd size, so that the middle row and column stay where they are.
  const int w = 5, h = 7;
  const TestFrame source = TestFrame::Pattern(w, h);
  struct Case {
    uint32_t flag;
    const char* what;
    // Where result pixel (x, y) comes from in the source.
    int (*fromX)(int x, int w);
    int (*fromY)(int y, int h);
  };
  // Rows count in memory order, bottom first, so the picture's lower half is y < 3 here and takes
  // rows 6, 5 and 4. For the left mirror, columns 3 and 4 take 1 and 0.
  const Case cases[] = {
      {kFlipVertical, "vertical flip", [](int x, int) { return x; }, [](int y, int h) { return h - 1 - y; }},
      {kFlipHorizontal, "horizontal flip", [](int x, int w) { return w - 1 - x; }, [](int y, int) { return y; }},
      {kMirrorUpperHalf, "lower half mirrors the upper", [](int x, int) { return x; },
       [](int y, int h) { return y < h / 2 ? h - 1 - y : y; }},
      {kMirrorLeftHalf, "right half mirrors the left", [](int x, int w) { return x >= w - w / 2 ? w - 1 - x : x; },
       [](int y, int) { return y; }},
  };
  for (const Case& c : cases) {
    TestFrame f = source;
    ApplyPixelOperations(c.flag, f.data(), f.size(), w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_TRUE(SamePixel(f, x, y, source, c.fromX(x, w), c.fromY(y, h))) << c.what << " at " << x << "," << y;
  }
}

TEST(PixelOperations, QuarterMirrorFillsAllFourQuartersFromTheUpperLeft) {
  const int w = 6, h = 5;
  const TestFrame source = TestFrame::Pattern(w, h);
  TestFrame f = source;
  ApplyPixelOperations(kMirrorQuarter, f.data(), f.size(), w, h);
  // Memory rows 2 and 3 (h2 = 2 .. 3) are the upper quarter's rows at the
  // bottom of memory order; row 2 (the middle of an odd height) is untouched.
  for (int x = 0; x < w; ++x) {
    // The left half maps to itself, the right half back onto it: column 4 takes 6 - 1 - 4 = 1.
    const int mirrored = x < w / 2 ? x : w - 1 - x;
    EXPECT_TRUE(SamePixel(f, x, 3, source, mirrored, 3));
    EXPECT_TRUE(SamePixel(f, x, 0, source, mirrored, 4)) << "row 0 copies row 4";
    // Both sides are the result: row 3 has just been tied to the source, so this ties row 1 to it
    // as well.
    EXPECT_TRUE(SamePixel(f, x, 1, f, x, 3)) << "row 1 copies the mirrored row 3";
    EXPECT_TRUE(SamePixel(f, x, 2, source, x, 2)) << "middle row untouched";
  }
}

TEST(PixelOperations, InversePairsRestoreThePicture) {
  const TestFrame source = TestFrame::Pattern(9, 4);
  // The first three undo themselves when run twice. A rotation does not, as {1, 2, 3} becomes {2,
  // 3, 1} and then {3, 1, 2}, so both directions go into one call and must cancel there.
  for (uint32_t flag : {kFlipVertical, kFlipHorizontal, kNegative, kRotateChannels | kRotateChannelsBack}) {
    TestFrame f = source;
    ApplyPixelOperations(flag, f.data(), f.size(), f.width, f.height);
    if (flag != (kRotateChannels | kRotateChannelsBack))
      ApplyPixelOperations(flag, f.data(), f.size(), f.width, f.height);
    EXPECT_EQ(f.bytes, source.bytes) << std::hex << flag;
  }
}

TEST(PixelOperations, PerPixelValues) {
  struct Case {
    uint32_t flag;
    uint8_t in[3];
    uint8_t out[3];
    const char* what;
  };
  // Bytes are blue, green, red. An input of all ones makes the posterise result equal to its
  // masks, and 127 next to 128 shows that the threshold works on single channels.
  const Case cases[] = {
      {kGrey, {10, 20, 33}, {21, 21, 21}, "grey is the exact third of the sum"},
      {kNegative, {0, 100, 255}, {255, 155, 0}, "negative"},
      {kRotateChannels, {1, 2, 3}, {2, 3, 1}, "blue takes green, green red, red blue"},
      {kRotateChannelsBack, {1, 2, 3}, {3, 1, 2}, "blue takes red, green blue, red green"},
      {kPosterise, {0xFF, 0xFF, 0xFF}, {0x70, 0x70, 0xE0}, "posterise masks"},
      {kOr1F, {0x40, 0x00, 0xE0}, {0x5F, 0x1F, 0xFF}, "or 0x1F"},
      {kOr3F, {0x40, 0x00, 0x80}, {0x7F, 0x3F, 0xBF}, "or 0x3F"},
      {kThreshold, {127, 128, 0}, {0, 255, 0}, "threshold at 128"},
  };
  for (const Case& c : cases) {
    TestFrame f = TestFrame::Filled(3, 2, c.in[0], c.in[1], c.in[2]);
    ApplyPixelOperations(c.flag, f.data(), f.size(), f.width, f.height);
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) ASSERT_EQ(0, std::memcmp(f.Pixel(x, y), c.out, 3)) << c.what;
  }
}

TEST(PixelOperations, ShortBufferIsProcessedOnlyAsFarAsItHoldsRows) {
  TestFrame f = TestFrame::Pattern(4, 6);
  const TestFrame source = f;
  // Claims six rows but hands over three and a bit.
  const int given = f.stride * 3 + 5;
  // The stride is 12, so 41 bytes hold 3 whole rows and the flip pairs row 0 with row 2, not with
  // row 5.
  ApplyPixelOperations(kFlipVertical | kFlipHorizontal, f.data(), given, f.width, f.height);
  EXPECT_TRUE(SamePixel(f, 0, 0, source, 3, 2)) << "rows 0-2 flipped among themselves";
  // Byte 41 is the first one not handed over; from there on nothing may change.
  EXPECT_TRUE(std::equal(f.bytes.begin() + given, f.bytes.end(), source.bytes.begin() + given));
}

TEST(PixelOperations, OldEffectUsesItsIdentityAsFlagsAndSetsTheFadeLevel) {
  CVidEffDescriptor entry;
  entry.identity = CEffectMask(kGrey);
  entry.second = CEffectMask(kGrey | 0x800000);
  COldEffect grey(entry);
  EXPECT_EQ(grey.GetExclusionMask().Word(0), kGrey | 0x800000u) << "built without a descriptor: keeps its own bit";
  // A value other than 255, so that the check below proves Process overwrote it.
  SetFrameFadeLevel(7);
  TestFrame f = TestFrame::Filled(2, 2, 0, 30, 60);
  grey.Process(f.data(), f.size(), f.width, f.height, 0, nullptr);
  EXPECT_EQ(f.Pixel(1, 1)[2], 30);
  EXPECT_EQ(GetFrameFadeLevel(), 255);
}

}  // namespace
