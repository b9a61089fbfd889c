// Audio packed in memory: its size, that FFmpeg reads the packed data as
// Microsoft ADPCM close to the source, the reads at the edges, and what a
// failing source leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/memory/TypedAlloc.h"
#include "audio/files/CPackedRamFile.h"
#include "platform/files/PathConversion.h"
#include "platform/media/Acm.h"
#include "tests/audio/files/TestWaveSource.h"
#include "tests/audio/files/WaveBytes.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::PutLe;
using lumira::test::RunProgram;
using lumira::test::TempDir;

// A RIFF WAVE file around the packed data, its format record as "fmt ".
std::string WrapInWave(const WAVEFORMATEX& format, const BYTE* data, DWORD size) {
  // The codec's cbSize extra bytes are read from directly behind the structure, so `format` must
  // refer to the complete record in place and not to a copy of the WAVEFORMATEX part.
  const DWORD formatSize = sizeof(WAVEFORMATEX) + format.cbSize;
  std::string out = "RIFF";
  // The RIFF size counts everything after its own field: 4 for "WAVE", 8 plus the format record,
  // and 8 plus the data. An 18-byte record with 8144 bytes of data gives 8182.
  PutLe(out, 4 + 8 + formatSize + 8 + size, 4);
  out += "WAVEfmt ";
  PutLe(out, formatSize, 4);
  out.append(reinterpret_cast<const char*>(&format), formatSize);
  out += "data";
  PutLe(out, size, 4);
  out.append(reinterpret_cast<const char*>(data), size);
  return out;
}

// A stereo sine pair of `seconds` at 44100 Hz, 16 bits, made by sox.
std::string MakeSource(const TempDir& dir, const std::string& seconds) {
  const std::string path = dir.file("source.wav");
  int code = -1;
  RunProgram({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", path, "synth", seconds, "sine", "440", "sine",
              "660", "vol", "0.5"},
             &code);
  return code == 0 ? path : std::string();
}

TEST(CPackedRamFile, PacksToAQuarterThatFfmpegDecodesFaithfully) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("sox"), "sox");
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffprobe"), "ffmpeg");
  TempDir dir;
  const std::string source = MakeSource(dir, "10");
  ASSERT_FALSE(source.empty());
  // Must exist before Open, which obtains its PCM from the registered maker of sources. Without a
  // maker Open fails, as the last test shows.
  lumira::test::TestWaveSources sources;
  const std::string path = platform::ToDrivePath(source);
  CPackedRamFile file(0, path.c_str(), nullptr);
  ASSERT_EQ(file.Open(nullptr, 0, 0), 0);
  EXPECT_EQ(file.GetKind(), 4);

  // 10 seconds are 441000 frames of 4 bytes, 1764000 in all. A quarter within 5 percent allows
  // packed sizes from 418950 to 463050 bytes.
  const double pcmBytes = 441000.0 * 4;
  EXPECT_NEAR(file.GetPackedSize() / pcmBytes, 0.25, 0.25 * 0.05);
  // The reported length may differ from the packed size by one block at most.
  EXPECT_NEAR(static_cast<double>(file.GetLength()), file.GetPackedSize(), file.GetFormat()->nBlockAlign);
  EXPECT_EQ(file.GetBlockSize(), file.GetFormat()->nBlockAlign);

  // The packed bytes carry no header of their own, so they are wrapped with the format record the
  // file reports. FFmpeg thereby checks that record along with the data.
  const std::string packed = dir.write(
      "packed.wav", WrapInWave(*file.GetFormat(), file.GetPackedData(), file.GetPackedSize()));
  EXPECT_EQ(RunProgram({"ffprobe", "-v", "error", "-show_entries", "stream=codec_name,sample_rate,channels", "-of",
                        "default=nw=1", packed}),
            "codec_name=adpcm_ms\nsample_rate=44100\nchannels=2\n");

  const std::string decoded = dir.file("decoded.wav");
  int code = -1;
  RunProgram({"ffmpeg", "-v", "error", "-i", packed, "-c:a", "pcm_s16le", decoded}, &code);
  ASSERT_EQ(code, 0);
  const std::vector<int16_t> original = lumira::test::ReadWaveSamples(source);
  const std::vector<int16_t> result = lumira::test::ReadWaveSamples(decoded);
  // The decoded audio may be longer, since the last block is filled up. Only the samples of the
  // original are compared, and fewer than those would make the loop read past the end.
  ASSERT_GE(result.size(), original.size());
  double signal = 0;
  double noise = 0;
  for (size_t i = 0; i < original.size(); ++i) {
    signal += static_cast<double>(original[i]) * original[i];
    const double error = static_cast<double>(original[i]) - result[i];
    noise += error * error;
  }
  // Noise is raised to at least 1 so that a perfect match does not divide by zero. 20 dB means the
  // signal has 100 times the power of the error.
  EXPECT_GT(10 * std::log10(signal / std::max(noise, 1.0)), 20.0);
}

TEST(CPackedRamFile, ReadsAtTheEdges) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("sox"), "sox");
  TempDir dir;
  const std::string source = MakeSource(dir, "0.5");
  ASSERT_FALSE(source.empty());
  lumira::test::TestWaveSources sources;
  const std::string path = platform::ToDrivePath(source);
  CPackedRamFile file(0, path.c_str(), nullptr);
  ASSERT_EQ(file.Open(nullptr, 0, 0), 0);
  const DWORD size = file.GetPackedSize();
  // The 16 spare bytes give room to the row that asks for more than the block holds.
  std::vector<BYTE> buffer(size + 16);
  // The order of the rows matters: the comparison after the loop looks at what the last one, the
  // middle part, left in the buffer.
  const struct {
    const char* what;
    DWORD position;
    DWORD count;
    DWORD expected;
  } rows[] = {
      {"the last byte", size - 1, 4, 1},
      {"at the size", size, 4, 0},
      {"past the size", size + 10, 4, 0},
      {"more than the whole block gives what there is", 0, size + 16, size},
      {"a middle part", 10, 100, 100},
  };
  for (const auto& row : rows) EXPECT_EQ(file.Read(row.position, row.count, buffer.data()), row.expected) << row.what;
  // A null buffer reads nothing and leaves `buffer` as it is, so the comparison below still sees
  // the middle part.
  EXPECT_EQ(file.Read(0, 4, nullptr), 0u);
  EXPECT_EQ(std::memcmp(buffer.data(), file.GetPackedData() + 10, 100), 0) << "the middle part read last";
}

// Sources of whole conversion chunks fill whole blocks and need no padding.
TEST(CPackedRamFile, ChunkSizedSourcesFillWholeBlocks) {
  TempDir dir;
  const WAVEFORMATEX pcm{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
  std::string header;
  // A block holds 2036 frames. 8144 frames fill exactly 4 blocks, and a single frame more costs a
  // whole fifth one.
  const struct {
    DWORD frames;
    DWORD blocks;
  } rows[] = {{4 * 2036, 4}, {4 * 2036 + 1, 5}, {2036, 1}};
  lumira::test::TestWaveSources sources;
  for (const auto& row : rows) {
    std::vector<BYTE> samples(row.frames * 4, 0);
    // A varied pattern that wraps at 256; the check below depends only on the number of frames.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<BYTE>(i * 7);
    const std::string wav = dir.write("chunk.wav", WrapInWave(pcm, samples.data(), static_cast<DWORD>(samples.size())));
    const std::string path = platform::ToDrivePath(wav);
    CPackedRamFile file(0, path.c_str(), nullptr);
    ASSERT_EQ(file.Open(nullptr, 0, 0), 0) << row.frames;
    EXPECT_EQ(file.GetPackedSize(), row.blocks * file.GetFormat()->nBlockAlign) << row.frames;
  }
}

TEST(CPackedRamFile, FailingSourcesLeaveNothingOrWhatWasPacked) {
  // Taken before any packed file exists, so that the later counts show whether failed opens and
  // Close gave back all they allocated.
  const int32_t before = GetTypedAllocCount(19);
  {
    lumira::test::TestWaveSources failing(9);
    CPackedRamFile file(0, "C:\\none.wav", nullptr);
    // The source's own error code comes through Open unchanged.
    EXPECT_EQ(file.Open(nullptr, 0, 0), 9);
    EXPECT_EQ(file.GetPackedSize(), 0u);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(GetTypedAllocCount(19), before);
  }
  {
    // Leaving the block above has already cleared the maker; doing it here keeps this case
    // independent of what ran before.
    CACMFile::SetMaker(nullptr);
    CPackedRamFile file(0, "C:\\none.wav", nullptr);
    EXPECT_EQ(file.Open(nullptr, 0, 0), CQZFile::kErrorOpen) << "no source reader registered";
  }
  TempDir dir;
  const WAVEFORMATEX pcm{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
  // Three conversion chunks of 8144 frames at 4 bytes each, 97728 bytes in all.
  std::vector<BYTE> samples(3 * 4 * 2036 * 4, 1);
  const std::string wav = dir.write("long.wav", WrapInWave(pcm, samples.data(), static_cast<DWORD>(samples.size())));
  const std::string path = platform::ToDrivePath(wav);
  // Reads starting at frame 8144 or later fail. The first chunk is therefore packed into 4 blocks
  // and the second read breaks off, yet Open still succeeds with those 4.
  lumira::test::TestWaveSources breaking(0, 4 * 2036);
  CPackedRamFile file(0, path.c_str(), nullptr);
  ASSERT_EQ(file.Open(nullptr, 0, 0), 0) << "a read error keeps what was packed";
  EXPECT_EQ(file.GetPackedSize(), 4u * file.GetFormat()->nBlockAlign);
  file.Close();
  file.Close();
  // `file` is still alive here, so it is Close and not the destructor that must have released the
  // memory. The second Close must not release it again.
  EXPECT_EQ(GetTypedAllocCount(19), before);
}

}  // namespace
