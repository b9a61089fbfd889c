// Decompression to 16-bit PCM: the formats it takes, its sizes, and
// conversion in place with the capacity respected.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/files/CDecompression.h"

namespace {

// The byte rate is sample rate times block size, as PCM defines it: stereo 24-bit with align 6
// gives 132300. The last field, cbSize, is 0, so no codec-specific bytes follow the structure.
WAVEFORMATEX Format(WORD tag, WORD channels, WORD bits, WORD align) {
  return {tag, channels, 22050, 22050u * align, align, bits, 0};
}

TEST(CDecompression, FormatsAndSizes) {
  const struct {
    const char* what;
    WAVEFORMATEX format;
    BOOL opens;
    // Bytes of 16-bit PCM expected from 1200 input bytes. Stereo 24-bit: 1200 / 6 = 200 frames, at
    // 4 bytes each 800.
    DWORD outputOf1200;
  } cases[] = {
      {"16-bit PCM passes through", Format(WAVE_FORMAT_PCM, 2, 16, 4), TRUE, 1200},
      {"8-bit PCM doubles", Format(WAVE_FORMAT_PCM, 1, 8, 1), TRUE, 2400},
      {"24-bit PCM", Format(WAVE_FORMAT_PCM, 2, 24, 6), TRUE, 800},
      {"32-bit PCM halves", Format(WAVE_FORMAT_PCM, 2, 32, 8), TRUE, 600},
      {"24 bits padded to 4 bytes", Format(WAVE_FORMAT_PCM, 2, 24, 8), FALSE, 0},
      {"12-bit PCM", Format(WAVE_FORMAT_PCM, 2, 12, 4), FALSE, 0},
      {"a codec the platform cannot decode", Format(0x0161, 1, 16, 256), FALSE, 0},
      {"ADPCM blocks too short for their headers", Format(WAVE_FORMAT_ADPCM, 2, 4, 14), FALSE, 0},
      {"GSM blocks of another size", Format(WAVE_FORMAT_GSM610, 1, 0, 64), FALSE, 0},
  };
  for (const auto& c : cases) {
    CDecompression decompression;
    ASSERT_EQ(decompression.Open(&c.format), c.opens) << c.what;
    if (!c.opens) continue;
    EXPECT_EQ(decompression.GetOutputSize(1200), c.outputOf1200) << c.what;
    // The way back is exact because 1200 is a whole number of blocks in the accepted formats, e.g.
    // 150 of 8 bytes.
    EXPECT_EQ(decompression.GetInputSize(c.outputOf1200), 1200u) << c.what;
    EXPECT_EQ(decompression.GetDestinationFormat().wBitsPerSample, 16) << c.what;
    EXPECT_EQ(decompression.GetDestinationFormat().nBlockAlign, 2 * c.format.nChannels) << c.what;
  }
  CDecompression none;
  EXPECT_FALSE(none.Open(nullptr));
}

// One block of each codec becomes the samples its header and nibbles hold;
// the sizes count whole blocks, a multiple of 4 bytes.
TEST(CDecompression, BlockCodecsDecodeWholeBlocks) {
  const struct {
    const char* what;
    WAVEFORMATEX format;
    // Header samples count too. Microsoft mono: 7 header bytes hold 2 samples, the other 249 bytes
    // two each, so 500. IMA mono: 1 + 508 * 2 = 1017.
    DWORD pcmOfOneBlock;
  } cases[] = {
      {"Microsoft ADPCM mono", Format(WAVE_FORMAT_ADPCM, 1, 4, 256), 500 * 2},
      {"IMA ADPCM mono", Format(WAVE_FORMAT_IMA_ADPCM, 1, 4, 512), 1017 * 2},
      {"IMA ADPCM stereo", Format(WAVE_FORMAT_IMA_ADPCM, 2, 4, 1024), 1017 * 4},
      {"A-law stereo", Format(WAVE_FORMAT_ALAW, 2, 8, 2), 4},
      {"GSM 6.10", Format(WAVE_FORMAT_GSM610, 1, 0, 65), 640},
  };
  for (const auto& c : cases) {
    CDecompression decompression;
    ASSERT_TRUE(decompression.Open(&c.format)) << c.what;
    const DWORD block = c.format.nBlockAlign;
    EXPECT_EQ(decompression.GetOutputSize(block * 8) % 4, 0u) << c.what;
    EXPECT_NEAR(decompression.GetOutputSize(block * 8), c.pcmOfOneBlock * 8, 4) << c.what;
    EXPECT_EQ(decompression.GetDestinationFormat().nSamplesPerSec, 22050u) << c.what;
    // Zeros are valid blocks of every one of these codecs.
    std::vector<BYTE> source(block * 3, 0);
    // The 16 spare bytes and the 0xEE filling make a write past the third block visible.
    std::vector<BYTE> out(c.pcmOfOneBlock * 3 + 16, 0xEE);
    // The one byte beyond three blocks starts a fourth that is incomplete, so it must add nothing
    // to the output.
    EXPECT_EQ(decompression.Convert(source.data(), block * 3 + 1, out.data(), static_cast<DWORD>(out.size())),
              c.pcmOfOneBlock * 3)
        << c.what;
    EXPECT_EQ(out[c.pcmOfOneBlock * 3], 0xEE) << c.what;
    // Less than a block is nothing.
    EXPECT_EQ(decompression.Convert(source.data(), block - 1, out.data(), static_cast<DWORD>(out.size())), 0u)
        << c.what;
  }
}

TEST(CDecompression, ConvertsInPlaceWithinTheCapacity) {
  const WAVEFORMATEX eightBit = Format(WAVE_FORMAT_PCM, 1, 8, 1);
  CDecompression decompression;
  ASSERT_TRUE(decompression.Open(&eightBit));
  // Four bytes grow to eight in the same buffer. Writing sample 0 first would overwrite byte 1
  // before it was read, so the input must be saved or converted from the end.
  std::vector<BYTE> data = {0, 128, 255, 64, 0xEE, 0xEE, 0xEE, 0xEE};
  ASSERT_EQ(decompression.Convert(data.data(), 4, data.data(), 8), 8u);
  int16_t samples[4];
  std::memcpy(samples, data.data(), 8);
  // 8-bit PCM is unsigned around 128, so a sample is (byte - 128) * 256: 0 gives -32768, 255 gives
  // 32512.
  EXPECT_EQ(samples[0], -32768);
  EXPECT_EQ(samples[1], 0);
  EXPECT_EQ(samples[2], 32512);
  EXPECT_EQ(samples[3], -16384);
  std::vector<BYTE> small(3, 0xAA);
  const BYTE source[2] = {128, 128};
  // Two input bytes would need four, but the capacity is two, so one sample is written and the
  // guard byte after it stays.
  EXPECT_EQ(decompression.Convert(source, 2, small.data(), 2), 2u);
  EXPECT_EQ(small[2], 0xAA);
}

}  // namespace
