// JPEG coding in memory: a bottom-up BGR picture round-trips at its size
// with small errors, and invalid pictures are refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/imaging/ImageCodecs.h"

namespace {

TEST(JpegMemoryTest, APictureRoundTripsThroughMemory) {
  const int width = 37, height = 21, stride = (width * 3 + 3) & ~3;
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &bits[static_cast<size_t>(y) * stride + x * 3];
      p[0] = static_cast<uint8_t>(x * 6), p[1] = static_cast<uint8_t>(y * 10), p[2] = 128;
    }
  std::vector<uint8_t> jpeg;
  ASSERT_TRUE(lumira::imaging::EncodeJpegMemory(bits.data(), width, height, true, 90, jpeg));
  ASSERT_GT(jpeg.size(), 4u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  std::vector<uint8_t> decoded;
  int gotWidth = 0, gotHeight = 0;
  ASSERT_TRUE(lumira::imaging::DecodeJpegMemory(jpeg.data(), jpeg.size(), [&](int w, int h, int s) {
    gotWidth = w, gotHeight = h;
    decoded.assign(static_cast<size_t>(s) * h, 0);
    return decoded.data();
  }));
  EXPECT_EQ(gotWidth, width);
  EXPECT_EQ(gotHeight, height);
  ASSERT_EQ(decoded.size(), bits.size());
  long error = 0;
  for (size_t i = 0; i < bits.size(); ++i) error += std::abs(int(bits[i]) - int(decoded[i]));
  EXPECT_LT(error / static_cast<long>(bits.size()), 6);

  EXPECT_FALSE(lumira::imaging::EncodeJpegMemory(bits.data(), 0, height, true, 90, jpeg));
  EXPECT_FALSE(lumira::imaging::EncodeJpegMemory(nullptr, width, height, true, 90, jpeg));
}

// A header that claims more pixels than a picture may have is refused before
// the decoder sizes any buffer from it.
TEST(JpegMemoryTest, AHeaderClaimingAHugePictureIsRefusedBeforeDecoding) {
  const int width = 16, height = 16, stride = width * 3;
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * height, 90);
  std::vector<uint8_t> jpeg;
  ASSERT_TRUE(lumira::imaging::EncodeJpegMemory(bits.data(), width, height, true, 90, jpeg));
  size_t frame = 0;
  for (size_t i = 0; i + 9 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      frame = i;
      break;
    }
  ASSERT_NE(frame, 0u) << "a baseline frame header";
  // 60,000 x 60,000 pixels: height and width follow the length and precision.
  for (size_t at : {frame + 5, frame + 7}) jpeg[at] = 0xEA, jpeg[at + 1] = 0x60;
  bool allocated = false;
  EXPECT_FALSE(lumira::imaging::DecodeJpegMemory(jpeg.data(), jpeg.size(), [&](int, int, int) -> uint8_t* {
    allocated = true;
    return nullptr;
  }));
  EXPECT_FALSE(allocated);
}

}  // namespace

// The strongest reduction whose decoded sides still reach the size asked
// for; the decoder rounds each side up, and so does the choice.
TEST(JpegMemoryTest, TheCoveringScaleIsTheStrongestThatStillReachesTheSize) {
  const struct {
    int width, height, minWidth, minHeight, scale;
  } cases[] = {
      {1000, 750, 150, 113, 4},  // 250 x 188; an eighth would be 125 wide
      {1000, 750, 125, 94, 8},   // exactly an eighth
      {1001, 750, 126, 94, 8},   // 1001 / 8 rounds up to 126
      {640, 480, 200, 150, 2},
      {400, 300, 400, 300, 1},   // no reduction covers
      {400, 300, 500, 100, 1},   // nor does the whole picture: the caller scales up
  };
  for (const auto& c : cases)
    EXPECT_EQ(lumira::imaging::CoveringJpegScale(c.width, c.height, c.minWidth, c.minHeight), c.scale)
        << c.width << " x " << c.height << " for " << c.minWidth << " x " << c.minHeight;
  // The decoder gives those sides.
  const int width = 1001, height = 750, stride = (width * 3 + 3) & ~3;
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * height, 90), jpeg, decoded;
  ASSERT_TRUE(lumira::imaging::EncodeJpegMemory(bits.data(), width, height, true, 90, jpeg));
  int gotWidth = 0, gotHeight = 0;
  ASSERT_TRUE(lumira::imaging::DecodeJpegMemoryScaled(jpeg.data(), jpeg.size(), 8, [&](int w, int h, int s) {
    gotWidth = w, gotHeight = h;
    decoded.assign(static_cast<size_t>(s) * h, 0);
    return decoded.data();
  }));
  EXPECT_EQ(gotWidth, 126);
  EXPECT_EQ(gotHeight, 94);
  EXPECT_NEAR(decoded[static_cast<size_t>(47) * ((126 * 3 + 3) & ~3) + 60], 90, 3);
  EXPECT_FALSE(lumira::imaging::DecodeJpegMemoryScaled(jpeg.data(), jpeg.size(), 3, [&](int, int, int) {
    return decoded.data();
  })) << "a scale the decoder has no reduction for";
}
