// The ADPCM packing stream: which formats it takes, the sizes it reports and
// how much of a source each kind of conversion consumes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/media/Acm.h"

namespace {

// 16-bit stereo: 4 bytes a frame, and 44100 * 4 = 176400 bytes a second.
constexpr WAVEFORMATEX kPcm{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};

// The flag makes the tag set here a condition, and the call fills in the rest. The check is an
// EXPECT because ASSERT cannot be used in a function that returns a value.
ADPCMWAVEFORMAT Suggested(const WAVEFORMATEX& pcm) {
  ADPCMWAVEFORMAT adpcm{};
  adpcm.wfx.wFormatTag = WAVE_FORMAT_ADPCM;
  EXPECT_EQ(acmFormatSuggest(nullptr, &pcm, &adpcm.wfx, sizeof adpcm, ACM_FORMATSUGGESTF_WFORMATTAG), MMSYSERR_NOERROR);
  return adpcm;
}

// A stereo block starts with 7 header bytes per channel, which already hold two frames. The other
// 2048 - 14 = 2034 bytes hold one frame each, two samples of 4 bits, which makes 2036. The byte
// rate is 44100 * 2048 / 2036, cut to 44359. The 32 extra bytes are two 2-byte counts and seven
// coefficient pairs of 4 bytes.
TEST(Acm, SuggestedFormatIsTheStandardBlock) {
  const ADPCMWAVEFORMAT adpcm = Suggested(kPcm);
  EXPECT_EQ(adpcm.wfx.nBlockAlign, 2048);
  EXPECT_EQ(adpcm.wSamplesPerBlock, 2036);
  EXPECT_EQ(adpcm.wfx.cbSize, 32);
  EXPECT_EQ(adpcm.wfx.nAvgBytesPerSec, 44359u);
  EXPECT_EQ(adpcm.aCoef[6].iCoef2, -232);
}

TEST(Acm, OnlyPcmToMatchingAdpcmAndAdpcmToItsPcmOpen) {
  // Each altered format below differs from a valid one in a single field, so a refusal can be
  // traced to that field.
  const ADPCMWAVEFORMAT good = Suggested(kPcm);
  ADPCMWAVEFORMAT otherRate = good;
  otherRate.wfx.nSamplesPerSec = 22050;
  ADPCMWAVEFORMAT badSamples = good;
  badSamples.wSamplesPerBlock = 100;
  ADPCMWAVEFORMAT badCoefficients = good;
  badCoefficients.aCoef[0].iCoef1 = 1;
  WAVEFORMATEX eightBit = kPcm;
  eightBit.wBitsPerSample = 8;
  const struct {
    const char* what;
    const WAVEFORMATEX* source;
    const WAVEFORMATEX* destination;
    MMRESULT expected;
  } rows[] = {
      {"PCM to its ADPCM", &kPcm, &good.wfx, MMSYSERR_NOERROR},
      {"rates differ", &kPcm, &otherRate.wfx, ACMERR_NOTPOSSIBLE},
      {"samples per block do not fit the block", &kPcm, &badSamples.wfx, ACMERR_NOTPOSSIBLE},
      {"other coefficients", &kPcm, &badCoefficients.wfx, ACMERR_NOTPOSSIBLE},
      {"8-bit source", &eightBit, &good.wfx, ACMERR_NOTPOSSIBLE},
      {"ADPCM to the PCM of its rate", &good.wfx, &kPcm, MMSYSERR_NOERROR},
      {"ADPCM to PCM of another rate", &otherRate.wfx, &kPcm, ACMERR_NOTPOSSIBLE},
      {"8-bit PCM to 16-bit PCM", &eightBit, &kPcm, ACMERR_NOTPOSSIBLE},
  };
  for (const auto& row : rows) {
    HACMSTREAM stream = nullptr;
    EXPECT_EQ(acmStreamOpen(&stream, nullptr, row.source, row.destination, nullptr, 0, 0, 0), row.expected)
        << row.what;
    if (stream) acmStreamClose(stream, 0);
  }
}

TEST(Acm, SizesAndConsumption) {
  const ADPCMWAVEFORMAT adpcm = Suggested(kPcm);
  HACMSTREAM stream = nullptr;
  ASSERT_EQ(acmStreamOpen(&stream, nullptr, &kPcm, &adpcm.wfx, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME),
            MMSYSERR_NOERROR);
  // The PCM bytes that fill one ADPCM block: 2036 frames of 4 bytes, 8144 in all.
  const DWORD block = 2036 * 4;
  DWORD size = 0;
  // Asked from the source side, the size rounds up: one byte more than a block needs a second
  // block.
  ASSERT_EQ(acmStreamSize(stream, block + 1, &size, ACM_STREAMSIZEF_SOURCE), MMSYSERR_NOERROR);
  EXPECT_EQ(size, 2u * 2048);
  // Asked from the destination side, it rounds down: the 5 bytes beyond three blocks hold nothing
  // usable. A destination of 100 bytes cannot take even one block, which is an error and not a
  // size of 0.
  ASSERT_EQ(acmStreamSize(stream, 3 * 2048 + 5, &size, ACM_STREAMSIZEF_DESTINATION), MMSYSERR_NOERROR);
  EXPECT_EQ(size, 3 * block);
  EXPECT_EQ(acmStreamSize(stream, 100, &size, ACM_STREAMSIZEF_DESTINATION), ACMERR_NOTPOSSIBLE);

  // Two full blocks and 100 frames over, 16688 bytes, with room for three blocks of output.
  std::vector<BYTE> source(2 * block + 400, 3);
  std::vector<BYTE> destination(3 * 2048);
  ACMSTREAMHEADER header{};
  header.cbStruct = sizeof header;
  header.pbSrc = source.data();
  header.cbSrcLength = static_cast<DWORD>(source.size());
  header.pbDst = destination.data();
  header.cbDstLength = static_cast<DWORD>(destination.size());
  // A header must be prepared before it can be converted.
  EXPECT_EQ(acmStreamConvert(stream, &header, 0), ACMERR_UNPREPARED);
  ASSERT_EQ(acmStreamPrepareHeader(stream, &header, 0), MMSYSERR_NOERROR);
  const struct {
    const char* what;
    DWORD flags;
    DWORD sourceUsed;
    DWORD destinationUsed;
  } rows[] = {
      {"whole blocks only", ACM_STREAMCONVERTF_BLOCKALIGN, 2 * block, 2 * 2048},
      {"the end pads the rest into a block", ACM_STREAMCONVERTF_END, 2 * block + 400, 3 * 2048},
  };
  // Both rows convert the same header from the start of the source. The first leaves the 400 odd
  // bytes unused; the second uses them and writes a full third block.
  for (const auto& row : rows) {
    ASSERT_EQ(acmStreamConvert(stream, &header, row.flags), MMSYSERR_NOERROR) << row.what;
    EXPECT_EQ(header.cbSrcLengthUsed, row.sourceUsed) << row.what;
    EXPECT_EQ(header.cbDstLengthUsed, row.destinationUsed) << row.what;
  }
  EXPECT_EQ(acmStreamUnprepareHeader(stream, &header, 0), MMSYSERR_NOERROR);
  EXPECT_EQ(acmStreamClose(stream, 0), MMSYSERR_NOERROR);
}

}  // namespace
