// Keying an overlay into the frame.
#include <gtest/gtest.h>

#include <array>

#include "effects/mix/MixOverlay.h"
#include "tests/effects/support/TestFrame.h"

namespace {

using lumira::test::TestFrame;

// The frame's pixel at (x, row from the top) after mixing one overlay pixel
// colour over a grey frame with `mix`.
std::array<int, 3> MixedPixel(const COverlayMix& mix, std::array<BYTE, 3> overlayColour, int level = 255) {
  // The overlay has one colour and the frame is an even grey 40, so a single pixel tells the
  // outcome: 40 means keyed out, the overlay's colour means copied.
  TestFrame frame = TestFrame::Filled(7, 5, 40, 40, 40);
  const TestFrame overlay = TestFrame::Filled(7, 5, overlayColour[0], overlayColour[1], overlayColour[2]);
  MixOverlay(mix, 7, 5, frame.stride, frame.data(), overlay.bytes.data(), level);
  const uint8_t* p = frame.Pixel(3, 2);
  return {p[0], p[1], p[2]};
}

TEST(MixOverlay, KeysLetThroughWhatTheyDoNotKey) {
  COverlayMix blue;
  blue.modeFlags = COverlayMix::kBlueKey;
  COverlayMix range;
  range.modeFlags = COverlayMix::kRangeKey;
  // Red 34 lies just above the limit of 30 yet is still keyed because the range is widened, while
  // red 80 is far enough out to pass. Green and blue stay inside their limits in both rows, so red
  // alone decides.
  range.redLow = 0, range.redHigh = 30, range.greenLow = 200, range.greenHigh = 255, range.blueLow = 0,
  range.blueHigh = 30;
  COverlayMix green;
  green.modeFlags = COverlayMix::kGreenKey;
  COverlayMix plain;
  const struct {
    const char* what;
    const COverlayMix* mix;
    std::array<BYTE, 3> colour;  // blue, green, red
    bool copied;
  } cases[] = {
      {"pure blue is keyed out", &blue, {255, 0, 0}, false},
      {"grey passes the blue key (R >= C)", &blue, {128, 128, 128}, true},
      {"dim blue passes (C < 70)", &blue, {60, 0, 0}, true},
      {"screen green is keyed out", &green, {0, 255, 0}, false},
      {"green inside the range is keyed out", &range, {10, 230, 10}, false},
      {"green just outside, within the widening, still keyed", &range, {10, 230, 34}, false},
      {"red outside the range passes", &range, {10, 230, 80}, true},
      {"no key copies everything", &plain, {255, 0, 0}, true},
  };
  for (const auto& c : cases) {
    const std::array<int, 3> got = MixedPixel(*c.mix, c.colour);
    const std::array<int, 3> expected =
        c.copied ? std::array<int, 3>{c.colour[0], c.colour[1], c.colour[2]} : std::array<int, 3>{40, 40, 40};
    EXPECT_EQ(got, expected) << c.what;
  }
}

TEST(MixOverlay, PlacementAndFade) {
  // A placement of 2 x 2 from the top left: only the top rows change.
  COverlayMix corner;
  // y counts from the top but rows are stored bottom up, so y = 0 is memory row 5 - 1 - 0 = 4. The
  // rectangle covers columns 1 and 2 of memory rows 4 and 3, and the two checks for 40 look just
  // right of it and just below it.
  corner.x = 1, corner.y = 0, corner.width = 2, corner.height = 2;
  TestFrame frame = TestFrame::Filled(7, 5, 40, 40, 40);
  const TestFrame overlay = TestFrame::Filled(7, 5, 200, 200, 200);
  MixOverlay(corner, 7, 5, frame.stride, frame.data(), overlay.bytes.data(), 255);
  EXPECT_EQ(frame.Pixel(1, 4)[0], 200) << "the top row is the last in memory";
  EXPECT_EQ(frame.Pixel(2, 3)[0], 200);
  EXPECT_EQ(frame.Pixel(3, 4)[0], 40);
  EXPECT_EQ(frame.Pixel(1, 2)[0], 40);
  // A width past the edge is shortened; x = -1 covers the whole frame.
  COverlayMix wide;
  // From column 5 just two columns remain, 5 and 6. The padding check reads offset 21 of that row,
  // the first byte after 7 pixels of 3 bytes, where an overlong copy would land.
  wide.x = 5, wide.y = 0, wide.width = 100, wide.height = 1;
  TestFrame f2 = TestFrame::Filled(7, 5, 40, 40, 40);
  MixOverlay(wide, 7, 5, f2.stride, f2.data(), overlay.bytes.data(), 255);
  EXPECT_EQ(f2.Pixel(6, 4)[0], 200);
  EXPECT_EQ(f2.bytes[static_cast<size_t>(4) * f2.stride + 21], 0) << "padding untouched";
  COverlayMix all;
  // With x = -1 the other three fields are ignored: two opposite corners of the frame change
  // although they describe a single pixel.
  all.x = -1, all.y = 3, all.width = 1, all.height = 1;
  TestFrame f3 = TestFrame::Filled(7, 5, 40, 40, 40);
  MixOverlay(all, 7, 5, f3.stride, f3.data(), overlay.bytes.data(), 255);
  EXPECT_EQ(f3.Pixel(0, 0)[0], 200);
  EXPECT_EQ(f3.Pixel(6, 4)[0], 200);
  // Faded: the frame shows through.
  COverlayMix plain;
  // The overlay's 100 goes in unscaled and the level weakens just the frame, which adds 40 * 127
  // >> 8 = 19 for a total of 119.
  EXPECT_EQ(MixedPixel(plain, {100, 100, 100}, 128)[0], 100 + ((40 * 127) >> 8));
}

TEST(MixOverlay, LightKeyBlendsBrightOverlayPixels) {
  COverlayMix light;
  light.modeFlags = COverlayMix::kLightKey;
  // Black leaves exactly 40. Blending with a frame weight of 255 would already lose one level, as
  // the next case shows.
  EXPECT_EQ(MixedPixel(light, {0, 0, 0}), (std::array<int, 3>{40, 40, 40})) << "black is transparent";
  // Bright blue: a = 255, w = 255 -> the frame keeps its weight 255.
  const std::array<int, 3> blue = MixedPixel(light, {255, 10, 10});
  // The overlay's weight is 0, so the result is 255 * 40 >> 8 = 39: shifting by 8 divides by 256,
  // not 255.
  EXPECT_EQ(blue[0], (0 * 255 + 255 * 40) >> 8);
  // White: w = (255 * 255 * 750) / (511 << 8) = 371 -> 255 as well.
  const std::array<int, 3> dimRed = MixedPixel(light, {1, 0, 200});
  // The weights are now reversed, 255 for the overlay and 0 for the frame, which gives 255 * 200
  // >> 8 = 199.
  EXPECT_EQ(dimRed[2], ((255 - 0) * 200 + 0 * 40) >> 8) << "a = 1: the overlay wins";
}

}  // namespace
