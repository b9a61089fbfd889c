// Decompression to 16-bit PCM: the formats it takes, its sizes, and
// conversion in place with the capacity respected.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/files/CDecompression.h"

namespace {

WAVEFORMATEX Format(WORD tag, WORD channels, WORD bits, WORD align) {
  return {tag, channels, 22050, 22050u * align, align, bits, 0};
}

TEST(CDecompression, FormatsAndSizes) {
  const struct {
    const char* what;
    WAVEFORMATEX format;
    BOOL opens;
    DWORD outputOf1200;
  } cases[] = {
      {"16-bit PCM passes through", Format(WAVE_FORMAT_PCM, 2, 16, 4), TRUE, 1200},
      {"8-bit PCM doubles", Format(WAVE_FORMAT_PCM, 1, 8, 1), TRUE, 2400},
      {"24-bit PCM", Format(WAVE_FORMAT_PCM, 2, 24, 6), TRUE, 800},
      {"32-bit PCM halves", Format(WAVE_FORMAT_PCM, 2, 32, 8), TRUE, 600},
      {"24 bits padded to 4 bytes", Format(WAVE_FORMAT_PCM, 2, 24, 8), FALSE, 0},
      {"12-bit PCM", Format(WAVE_FORMAT_PCM, 2, 12, 4), FALSE, 0},
      {"a codec the platform cannot decode", Format(WAVE_FORMAT_ADPCM, 1, 4, 256), FALSE, 0},
  };
  for (const auto& c : cases) {
    CDecompression decompression;
    ASSERT_EQ(decompression.Open(&c.format), c.opens) << c.what;
    if (!c.opens) continue;
    EXPECT_EQ(decompression.GetOutputSize(1200), c.outputOf1200) << c.what;
    EXPECT_EQ(decompression.GetInputSize(c.outputOf1200), 1200u) << c.what;
    EXPECT_EQ(decompression.GetDestinationFormat().wBitsPerSample, 16) << c.what;
    EXPECT_EQ(decompression.GetDestinationFormat().nBlockAlign, 2 * c.format.nChannels) << c.what;
  }
  CDecompression none;
  EXPECT_FALSE(none.Open(nullptr));
}

TEST(CDecompression, ConvertsInPlaceWithinTheCapacity) {
  const WAVEFORMATEX eightBit = Format(WAVE_FORMAT_PCM, 1, 8, 1);
  CDecompression decompression;
  ASSERT_TRUE(decompression.Open(&eightBit));
  std::vector<BYTE> data = {0, 128, 255, 64, 0xEE, 0xEE, 0xEE, 0xEE};
  ASSERT_EQ(decompression.Convert(data.data(), 4, data.data(), 8), 8u);
  int16_t samples[4];
  std::memcpy(samples, data.data(), 8);
  EXPECT_EQ(samples[0], -32768);
  EXPECT_EQ(samples[1], 0);
  EXPECT_EQ(samples[2], 32512);
  EXPECT_EQ(samples[3], -16384);
  std::vector<BYTE> small(3, 0xAA);
  const BYTE source[2] = {128, 128};
  EXPECT_EQ(decompression.Convert(source, 2, small.data(), 2), 2u);
  EXPECT_EQ(small[2], 0xAA);
}

}  // namespace
