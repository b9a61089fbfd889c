// The normalising reader on files made by FFmpeg: every WAV kind comes out
// as FFmpeg decodes it to 16-bit stereo at 44100 Hz, a read at a position
// equals the same slice of a whole read, and the refusals by extension and
// format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/files/CACMFileReader.h"
#include "audio/files/CDSFile.h"
#include "audio/files/CDecompression.h"
#include "audio/files/CWaveFile.h"
#include "audio/files/CPackedRamFile.h"
#include "audio/files/RegisterACMFileReader.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/files/PathConversion.h"
#include "tests/audio/files/WaveBytes.h"
#include "tests/audio/files/NormalisedPcm.h"
#include "tests/files/support/Record.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::SnrDb;
using lumira::test::TempDir;

// A sine of `seconds` made by FFmpeg in `codec` at `rate` and `channels`.
std::string MakeTone(const TempDir& dir, const std::string& name, const std::string& codec, int rate, int channels,
                     int seconds) {
  // The extension in `name` selects the container and -y overwrites, so a table of cases can reuse
  // one name. A failed run gives an empty string, which callers check before opening.
  const std::string path = dir.file(name);
  // Starts as a failure, so a run that reports no exit code is not taken for a success.
  int code = -1;
  RunProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
              "sine=frequency=440:sample_rate=" + std::to_string(rate) + ":duration=" + std::to_string(seconds), "-af",
              "volume=0.7", "-ac", std::to_string(channels), "-c:a", codec, path},
             &code);
  return code == 0 ? path : std::string();
}

TEST(CACMFileReader, DecodesEveryWaveKindAsFfmpegDoes) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  const struct {
    const char* what;
    const char* codec;
    int rate;
    int channels;
    bool exact;  // else resampled: FFmpeg's filter and ours differ
  } cases[] = {
      {"16-bit stereo", "pcm_s16le", 44100, 2, true},  {"16-bit mono", "pcm_s16le", 44100, 1, true},
      {"8-bit stereo", "pcm_u8", 44100, 2, true},      {"24-bit stereo", "pcm_s24le", 44100, 2, true},
      {"32-bit stereo", "pcm_s32le", 44100, 2, true},  {"float mono", "pcm_f32le", 44100, 1, true},
      {"16-bit 22050 Hz mono", "pcm_s16le", 22050, 1, false}, {"24-bit 48000 Hz stereo", "pcm_s24le", 48000, 2, false},
      {"Microsoft ADPCM stereo", "adpcm_ms", 44100, 2, true},  {"IMA ADPCM stereo", "adpcm_ima_wav", 44100, 2, true},
      {"A-law stereo", "pcm_alaw", 44100, 2, true},           {"mu-law mono", "pcm_mulaw", 44100, 1, true},
  };
  TempDir dir;
  for (const auto& c : cases) {
    // Each case overwrites the same file, which works because the reader of the previous case is
    // gone at the end of its round.
    const std::string file = MakeTone(dir, "tone.wav", c.codec, c.rate, c.channels, 2);
    ASSERT_FALSE(file.empty()) << c.what;
    const std::string path = platform::ToDrivePath(file);
    CACMFileReader reader;
    ASSERT_EQ(reader.Open(0, path.c_str(), nullptr, nullptr, nullptr, 0), 0) << c.what;
    const std::vector<int16_t> expected = lumira::test::FfmpegPcm(file, c.channels);
    const std::vector<int16_t> got = lumira::test::ReadAllFrames(reader, 3001);
    // At the target rate no resampling takes place, so the lengths must match exactly and a sample
    // may differ by one 16-bit step at most, which leaves room for rounding when wider samples are
    // narrowed.
    if (c.exact) {
      ASSERT_EQ(got.size(), expected.size()) << c.what;
      int worst = 0;
      for (size_t i = 0; i < got.size(); ++i) worst = std::max(worst, std::abs(got[i] - expected[i]));
      EXPECT_LE(worst, 1) << c.what;
    } else {
      // Sizes count 16-bit values, two per stereo frame, so 4 values allow a difference of two
      // frames.
      EXPECT_NEAR(static_cast<double>(got.size()), static_cast<double>(expected.size()), 4.0) << c.what;
      // The linear resampler trails by one source frame: about 24 dB
      // against FFmpeg's filter at 440 Hz.
      EXPECT_GT(SnrDb(expected, got), 20.0) << c.what;
    }
  }
}

// Compressed WAV files at their own rate: the WAV reader's blocks through
// the decompression give FFmpeg's decode sample for sample.
TEST(CACMFileReader, CompressedWaveBlocksDecodeAsFfmpegDoes) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  const struct {
    const char* codec;
    int rate;
    int channels;
  } cases[] = {{"gsm_ms", 8000, 1}, {"adpcm_ima_wav", 22050, 1}, {"adpcm_ms", 11025, 1}, {"pcm_alaw", 8000, 2}};
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codec);
    const std::string file = MakeTone(dir, "tone.wav", c.codec, c.rate, c.channels, 2);
    ASSERT_FALSE(file.empty());
    const std::string path = platform::ToDrivePath(file);
    CWaveFile wave(path.c_str());
    ASSERT_EQ(wave.Open(nullptr, 0, 0), 0);
    CDecompression decompression;
    ASSERT_TRUE(decompression.Open(wave.GetFormat()));
    std::vector<BYTE> data(wave.GetLength());
    ASSERT_EQ(wave.Read(0, wave.GetLength(), data.data()), wave.GetLength());
    // The spare 4096 bytes keep the buffer from cutting the output short should the estimate be
    // tight. The exact number of bytes is checked against FFmpeg's below.
    std::vector<BYTE> pcm(decompression.GetOutputSize(wave.GetLength()) + 4096);
    const DWORD decoded =
        decompression.Convert(data.data(), wave.GetLength(), pcm.data(), static_cast<DWORD>(pcm.size()));
    // No rate or channel count is given, so FFmpeg keeps those of the file, just as the
    // decompression does. The output is compared in bytes, not in samples.
    const std::string expected = RunProgram({"ffmpeg", "-v", "error", "-i", file, "-f", "s16le", "-"});
    ASSERT_EQ(decoded, expected.size());
    EXPECT_EQ(std::memcmp(pcm.data(), expected.data(), decoded), 0);
  }
}

// Slow, about 20 s on two processors under the sanitizers: ffmpeg makes each file, which is read
// whole and then at many positions.
TEST(CACMFileReader, ReadAtAPositionEqualsTheSliceOfAWholeRead) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  const struct {
    const char* codec;
    int rate;
    int channels;
  } cases[] = {{"pcm_s16le", 44100, 2}, {"pcm_s24le", 44100, 2}, {"pcm_s16le", 22050, 1}, {"pcm_f32le", 48000, 2},
               {"adpcm_ima_wav", 32000, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.codec << " " << c.rate << " " << c.channels);
    const std::string path = platform::ToDrivePath(MakeTone(dir, "long.wav", c.codec, c.rate, c.channels, 30));
    CACMFileReader whole;
    ASSERT_EQ(whole.Open(0, path.c_str(), nullptr, nullptr, nullptr, 0), 0);
    const std::vector<int16_t> all = lumira::test::ReadAllFrames(whole, 3001);
    // 2 * 2048 values are 2048 frames, about 46 ms, as a block codec or the resampler need not end
    // exactly at 30 seconds.
    ASSERT_NEAR(static_cast<double>(all.size()), 30.0 * 44100 * 2, 2 * 2048.0);
    // A second reader, so that the positions are not reached from where the whole read ended.
    CACMFileReader seeking;
    ASSERT_EQ(seeking.Open(0, path.c_str(), nullptr, nullptr, nullptr, 0), 0);
    // The positions jump back and forth on one reader: 10 s, then 12345, then 11 s, then frame 1.
    // Any decoder or resampler state left over from the previous read would show as a difference.
    // The furthest slice ends at frame 529200, well within the 1323000 of the file.
    for (DWORD at : {441000u, 12345u, 441000u + 44100u, 1u}) {
      std::vector<int16_t> second(44100 * 2);
      ASSERT_EQ(seeking.ReadFrames(at, 44100, second.data()), 44100);
      // Positions are in frames and the vector holds two values per frame, hence at * 2.
      EXPECT_TRUE(std::equal(second.begin(), second.end(), all.begin() + at * 2)) << at;
    }
  }
}

// Kinds without a reader of their own go through FFmpeg: Windows Media, FLAC,
// AAC and the sound of a video, each as FFmpeg decodes it, with its tags.
TEST(CACMFileReader, OtherKindsDecodeThroughFfmpegWithTheirTags) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  const struct {
    const char* what;
    const char* name;
    std::vector<std::string> output;
    int channels;
    // The floor is 60 dB where the file is already at 44100 Hz and 40 dB where 48000 Hz has to be
    // resampled.
    double snr;  // against FFmpeg's own decode; resampling filters differ
    std::vector<std::string> beside = {};  // another input in the file, before the sound in it
  } cases[] = {
      {"Windows Media", "a.wma", {"-ac", "2", "-ar", "44100", "-c:a", "wmav2", "-b:a", "128k"}, 2, 60},
      {"FLAC at 48 kHz mono", "a.flac", {"-ac", "1", "-ar", "48000", "-c:a", "flac"}, 1, 40},
      {"AAC", "a.m4a", {"-ac", "2", "-ar", "44100", "-c:a", "aac", "-b:a", "160k"}, 2, 60},
      {"Vorbis at 48 kHz beside Theora", "a.ogv",
       {"-map", "1:v", "-map", "0:a", "-c:v", "libtheora", "-ac", "2", "-ar", "48000", "-c:a", "libvorbis"}, 2, 40,
       {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = dir.file(c.name);
    std::vector<std::string> command = {"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                                        "sine=frequency=440:duration=5", "-af", "volume=0.7",
                                        "-metadata", "title=Song \xc3\x84", "-metadata", "artist=Band",
                                        "-metadata", "album=Record"};
    // FFmpeg applies options to the file that follows them, so the extra input has to go after the
    // sine and before the first output option, "-af". It becomes input 1, and the map options of
    // that case then place its video stream ahead of the sound.
    command.insert(std::find(command.begin(), command.end(), "-af"), c.beside.begin(), c.beside.end());
    command.insert(command.end(), c.output.begin(), c.output.end());
    command.push_back(file);
    int code = -1;
    RunProgram(command, &code);
    ASSERT_EQ(code, 0);
    CACMFileReader reader;
    ASSERT_EQ(reader.Open(0, platform::ToDrivePath(file).c_str(), nullptr, nullptr, nullptr, 0), 0);
    // These codecs work in blocks and may add padding; 4096 frames are about 93 ms.
    EXPECT_NEAR(static_cast<double>(reader.GetFrameCount()), 5.0 * 44100, 4096.0);
    const std::vector<int16_t> expected = lumira::test::FfmpegPcm(file, c.channels);
    const std::vector<int16_t> got = lumira::test::ReadAllFrames(reader, 3001);
    EXPECT_NEAR(static_cast<double>(got.size()), static_cast<double>(expected.size()), 2 * 4096.0);
    EXPECT_GT(SnrDb(expected, got), c.snr);
    CFileInfo tags;
    EXPECT_TRUE(reader.ReadTags(&tags));
    // The title carries a non-ASCII letter as UTF-8 and must come back as the same bytes.
    EXPECT_STREQ(tags.GetTitle(), "Song \xc3\x84");
    EXPECT_STREQ(tags.GetArtist(), "Band");
    EXPECT_STREQ(tags.GetAlbum(), "Record");
    // Reading one second at a position equals that slice of the whole.
    CACMFileReader seeking;
    ASSERT_EQ(seeking.Open(0, platform::ToDrivePath(file).c_str(), nullptr, nullptr, nullptr, 0), 0);
    // The last slice ends at frame 150000 + 44100 = 194100. The whole read has at least about
    // 216400 frames, so all slices lie inside it. The second position goes back, which needs a
    // real seek.
    for (DWORD at : {88200u, 1000u, 150000u}) {
      std::vector<int16_t> second(44100 * 2);
      ASSERT_EQ(seeking.ReadFrames(at, 44100, second.data()), 44100);
      // Compared by signal-to-noise ratio and not by value as for the WAV files, since a lossy
      // decoder restarted in the middle need not give identical samples.
      EXPECT_GT(SnrDb(std::vector<int16_t>(got.begin() + at * 2, got.begin() + (at + 44100) * 2), second), 40) << at;
    }
  }
}

// A file that cannot be opened gives an empty string, so callers must check the content before
// they index into it.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void PutFileBytes(const std::string& path, const std::string& bytes) {
  // The stream is a temporary, closed at the end of this statement, so the bytes are written out
  // before another program or reader opens the file.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A stream whose container states no length is measured by decoding it:
// before, it was 0 bytes long and played as silence.
TEST(CACMFileReader, StreamsThatStateNoLengthAreMeasuredByTheirDecode) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  const std::string wavpack = MakeTone(dir, "unknown.wv", "wavpack", 44100, 2, 3);
  ASSERT_FALSE(wavpack.empty());
  // Every block's total sample count set to "unknown", as streaming
  // encoders write it.
  std::string bytes = FileBytes(wavpack);
  int blocks = 0;
  // The total sits in bytes 12 to 15 of a block's header. The check of at + 16 keeps the
  // replacement inside the header of a block cut short at the end, and the search goes on behind
  // the mark just found.
  for (size_t at = bytes.find("wvpk"); at != std::string::npos && at + 16 <= bytes.size(); at = bytes.find("wvpk", at + 4)) {
    bytes.replace(at + 12, 4, "\xFF\xFF\xFF\xFF");
    ++blocks;
  }
  // Without this check a file in which no block was found would keep its stated length and the
  // test would prove nothing.
  ASSERT_GT(blocks, 0);
  PutFileBytes(wavpack, bytes);
  const std::string aac = MakeTone(dir, "raw.aac", "aac", 44100, 2, 3);  // ADTS: no length but an estimate
  ASSERT_FALSE(aac.empty());
  for (const std::string& file : {wavpack, aac}) {
    SCOPED_TRACE(file);
    const std::vector<int16_t> expected = lumira::test::FfmpegPcm(file, 2);
    // At least a second of sound, so that an empty decode on both sides cannot pass for a match.
    ASSERT_GT(expected.size(), 44100u * 2);
    CACMFileReader reader;
    ASSERT_EQ(reader.Open(0, platform::ToDrivePath(file).c_str(), nullptr, nullptr, nullptr, 0), 0);
    // Within 1 % or 150 ms of FFmpeg's decode.
    const double tolerance = std::max(0.01 * static_cast<double>(expected.size() / 2), 0.150 * 44100);
    EXPECT_NEAR(static_cast<double>(reader.GetFrameCount()), static_cast<double>(expected.size() / 2), tolerance);
    const std::vector<int16_t> got = lumira::test::ReadAllFrames(reader, 3001);
    EXPECT_GT(SnrDb(expected, got), 40);
  }
}

// Seven hours of CD audio are more bytes than a 32-bit length holds: the
// 64-bit length gives them whole, the old call its largest count.
// A DSD stream file (one channel, 2.8224 MHz, one bit per sample) of a
// 1 kHz sine at half scale, made by a second-order sigma-delta modulator:
// the input WavPack's encoder takes for a DSD song.
std::string MakeDsdSine(const TempDir& dir, double seconds) {
  constexpr uint32_t kRate = 2822400, kBlock = 4096;
  // Rounded down to whole blocks of 4096 bytes, as the format stores its data in full blocks. Two
  // seconds are 5644800 bits, which makes 172 blocks or 5636096 bits. The division must come
  // before the multiplication.
  const uint64_t bits = static_cast<uint64_t>(seconds * kRate) / (kBlock * 8) * (kBlock * 8);
  std::string data(bits / 8, '\0');
  // `first` and `second` are the modulator's two integrators and `out` the last bit given as +1 or
  // -1; all three carry over from bit to bit.
  double first = 0, second = 0, out = 1;
  for (uint64_t k = 0; k < bits; ++k) {
    const double in = 0.5 * std::sin(2 * M_PI * 1000.0 * static_cast<double>(k) / kRate);
    // Each step adds up the error between the input and the last output, then adds up that sum.
    // The sign of the second sum decides the next bit, so the density of ones follows the sine
    // while the quantising noise moves to high frequencies. The second line must use the updated
    // `first`.
    first += in - out;
    second += first - out;
    out = second >= 0 ? 1 : -1;
    // The data starts as zeros, so only the ones need to be written.
    if (out > 0) data[k / 8] = static_cast<char>(data[k / 8] | (1 << (k % 8)));  // first bit lowest
  }
  std::string file;
  // Appends the low `bytes` bytes of a number, lowest first, as all numbers of this format are
  // stored.
  const auto put = [&file](uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file += static_cast<char>(value >> (8 * i));
  };
  // The opening chunk (28), the format chunk (52) and the data chunk's head (12), plus the data.
  // The fields written below must add up to these sizes, or the stated lengths no longer fit the
  // file.
  const uint64_t total = 28 + 52 + 12 + data.size();
  file += "DSD ";
  put(28, 8), put(total, 8), put(0, 8);
  file += "fmt ";
  // With the four letters before it and the chunk size of 8 bytes, these fields make exactly the
  // 52 bytes stated first. The sample count is in bits, as each sample is one bit.
  put(52, 8), put(1, 4), put(0, 4), put(1, 4), put(1, 4), put(kRate, 4), put(1, 4), put(bits, 8), put(kBlock, 4),
      put(0, 4);
  file += "data";
  put(12 + data.size(), 8);
  file += data;
  PutFileBytes(dir.file("sine.dsf"), file);
  return dir.file("sine.dsf");
}

TEST(CACMFileReader, ADsdWavPackSongDecodesAsFfmpegDoes) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg") && lumira::test::HaveProgram("wavpack"), "ffmpeg, wavpack");
  TempDir dir;
  const std::string song = dir.file("dsd.wv");
  int code = -1;
  RunProgram({"wavpack", "-q", "-y", MakeDsdSine(dir, 2.0), "-o", song}, &code);
  ASSERT_EQ(code, 0);
  const std::vector<int16_t> expected = lumira::test::FfmpegPcm(song, 1);
  ASSERT_GT(expected.size(), 44100u * 2);
  CACMFileReader reader;
  ASSERT_EQ(reader.Open(0, platform::ToDrivePath(song).c_str(), nullptr, nullptr, nullptr, 0), 0);
  // 1 % of a second is 441 frames, tight enough to notice a resampler tail that is left out of the
  // length.
  EXPECT_NEAR(static_cast<double>(reader.GetFrameCount()), static_cast<double>(expected.size() / 2), 0.01 * 44100);
  // The last milliseconds too: the resampler gives its held-back frames
  // only when told the stream ended.
  EXPECT_GT(SnrDb(expected, lumira::test::ReadAllFrames(reader, 3001)), 40);
}

TEST(CACMFileReader, LongerThanAFourGigabyteStream) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg") && lumira::test::HaveProgram("ffprobe"), "ffmpeg");
  TempDir dir;
  const std::string flac = MakeTone(dir, "long.flac", "flac", 44100, 2, 1);
  ASSERT_FALSE(flac.empty());
  // STREAMINFO's 36-bit sample count (after "fLaC", the block header and
  // 10 bytes of block and frame sizes) made seven hours.
  std::string bytes = FileBytes(flac);
  ASSERT_EQ(bytes.substr(0, 4), "fLaC");
  // 1111320000 frames of 4 bytes are 4445280000 bytes, above the 4294967295 of a 32-bit length,
  // while the frame count alone still fits into 32 bits.
  const uint64_t samples = 7ull * 3600 * 44100;
  uint64_t packed = 0;
  for (int i = 0; i < 8; ++i) packed = packed << 8 | static_cast<uint8_t>(bytes[18 + i]);
  // The eight bytes are read as one big-endian number. Its upper 28 bits hold the sample rate,
  // channel count and sample width and are kept; only the lower 36 are replaced. The loop below
  // writes the number back from its last byte.
  packed = (packed & ~((1ull << 36) - 1)) | samples;
  for (int i = 7; i >= 0; --i, packed >>= 8) bytes[18 + i] = static_cast<char>(packed & 0xFF);
  PutFileBytes(flac, bytes);
  // FFprobe must accept the patched header first, so that a wrong patch is not mistaken for a
  // failure of the reader. The file still holds one second of sound; only its stated length is
  // seven hours.
  const double seconds = std::stod(RunProgram({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of",
                                              "default=nw=1:nk=1", flac}));
  ASSERT_NEAR(seconds, 7 * 3600.0, 1.0);
  const std::string path = platform::ToDrivePath(flac);  // the reader keeps no copy
  CDSFile file(path.c_str());
  ASSERT_EQ(file.Open(nullptr, 0, 0), 0);
  EXPECT_NEAR(static_cast<double>(file.GetLength64()), seconds * 44100 * 4, 0.01 * seconds * 44100 * 4);
  // The largest 32-bit count that is still whole frames of 4 bytes: 4294967292.
  EXPECT_EQ(file.GetLength(), 0xFFFFFFFFu / 4 * 4);
  // The song's record in lists and the catalogue says seven hours too.
  lumira::test::Record record;
  ASSERT_EQ(GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(path.c_str()), record.get(), 0, nullptr, nullptr), 1);
  // The length is in milliseconds, so seconds * 10 is a tolerance of 1 %.
  EXPECT_NEAR(static_cast<double>(record->GetLengthMs()), seconds * 1000, seconds * 10);
}

TEST(CACMFileReader, TheSoundOfAVideoAndAVideoWithout) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  const std::string clip = dir.file("clip.mp4");
  const std::string mute = dir.file("mute.mp4");
  int code = -1;
  RunProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=2", "-f",
              "lavfi", "-i", "sine=frequency=880:sample_rate=48000:duration=2", "-c:v", "mpeg4", "-c:a", "aac",
              "-shortest", clip},
             &code);
  ASSERT_EQ(code, 0);
  RunProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=1", "-c:v",
              "mpeg4", mute},
             &code);
  ASSERT_EQ(code, 0);
  CACMFileReader reader;
  ASSERT_EQ(reader.Open(0, platform::ToDrivePath(clip).c_str(), nullptr, nullptr, nullptr, 0), 0);
  EXPECT_NEAR(static_cast<double>(reader.GetFrameCount()), 2.0 * 44100, 4096.0);
  std::vector<int16_t> frames(44100 * 2);
  // Starts half a second in and ends at frame 66150 of about 88200, clear of any encoder padding
  // at the two ends.
  ASSERT_EQ(reader.ReadFrames(22050, 44100, frames.data()), 44100);
  int peak = 0;
  for (int16_t v : frames) peak = std::max(peak, std::abs(static_cast<int>(v)));
  // FFmpeg's sine peaks at an eighth of full scale, 32768 / 8 = 4096. The limit of 3500 leaves
  // room for coding loss, but not for a track at a much lower level.
  EXPECT_GT(peak, 3500) << "the clip's tone is heard at its level (an eighth of full scale)";
  CACMFileReader silent;
  EXPECT_EQ(silent.Open(0, platform::ToDrivePath(mute).c_str(), nullptr, nullptr, nullptr, 0),
            CQZFile::kErrorNoAudioStream);
}

TEST(CACMFileReader, MoviesAndMotionJpegVideosOpenTheirSoundTrack) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  int code = -1;
  RunProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=2", "-f",
              "lavfi", "-i", "sine=frequency=880:sample_rate=48000:duration=2", "-c:v", "mjpeg", "-c:a", "pcm_s16le",
              "-shortest", dir.file("clip.mov")},
             &code);
  ASSERT_EQ(code, 0);
  RunProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=1", "-c:v",
              "mjpeg", dir.file("mute.mov")},
             &code);
  ASSERT_EQ(code, 0);
  // Not a video at all: 64 bytes of text under a video extension, so that opening fails on the
  // content.
  dir.write("still.rvv", std::string(64, 'x'));
  // The movie without sound gives kErrorOpen here, whereas the MP4 without sound in the test
  // before gives kErrorNoAudioStream. The two kinds of video report this case differently.
  struct Case {
    const char* file;
    int result;
  } cases[] = {{"clip.mov", 0}, {"mute.mov", CQZFile::kErrorOpen}, {"still.rvv", CQZFile::kErrorOpen}};
  for (const Case& c : cases) {
    CACMFileReader reader;
    EXPECT_EQ(reader.Open(0, platform::ToDrivePath(dir.file(c.file)).c_str(), nullptr, nullptr, nullptr, 0), c.result)
        << c.file << ": a movie's reader has one failure, whatever the cause";
  }
  CACMFileReader reader;
  ASSERT_EQ(reader.Open(0, platform::ToDrivePath(dir.file("clip.mov")).c_str(), nullptr, nullptr, nullptr, 0), 0);
  ASSERT_NE(reader.GetReader(), nullptr);
  EXPECT_EQ(reader.GetReader()->GetKind(), CQZFile::kVideoSound);
  // The bit rate does not come from the track, whose 16-bit mono PCM at 48000 Hz would be 768 kbit
  // per second.
  EXPECT_DOUBLE_EQ(reader.GetBitRate(), 128.0);
  EXPECT_NEAR(static_cast<double>(reader.GetFrameCount()), 2.0 * 44100, 4096.0);
  std::vector<int16_t> frames(44100 * 2);
  ASSERT_EQ(reader.ReadFrames(22050, 44100, frames.data()), 44100);
  int peak = 0;
  for (int16_t v : frames) peak = std::max(peak, std::abs(static_cast<int>(v)));
  EXPECT_GT(peak, 3500) << "the movie's tone is heard";
}

// The same Windows Media file with a content-encryption object put first
// into its header (the header's size and object count grown to match).
std::string WithContentEncryption(const std::string& file) {
  static const unsigned char kEncryption[16] = {0xFB, 0xB3, 0x11, 0x22, 0x23, 0xBD, 0xD2, 0x11,
                                                0xB4, 0xB7, 0x00, 0xA0, 0xC9, 0x55, 0xFC, 0x6E};
  std::string object(reinterpret_cast<const char*>(kEncryption), 16);
  // An object starts with its 16-byte identifier and an 8-byte size that counts the whole object:
  // 24 bytes of head and 16 of zero content make 40.
  const uint64_t objectSize = 24 + 16;
  object.append(reinterpret_cast<const char*>(&objectSize), 8);
  object.append(16, '\0');
  std::string out = file;
  uint64_t size = 0;
  uint32_t count = 0;
  // The header object starts the file: identifier at 0, size at 16, number of objects at 24 and
  // two more bytes, so its first inner object begins at 30. The input must be at least that long,
  // which the caller checks. Both counts have to grow with the insertion, or a parser would stop
  // early or miss an object.
  std::memcpy(&size, out.data() + 16, 8);
  std::memcpy(&count, out.data() + 24, 4);
  size += object.size();
  ++count;
  std::memcpy(out.data() + 16, &size, 8);
  std::memcpy(out.data() + 24, &count, 4);
  out.insert(30, object);
  return out;
}

TEST(CACMFileReader, ProtectedWindowsMediaIsRefused) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  const std::string plain = dir.file("plain.wma");
  int code = -1;
  RunProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "sine=duration=2", "-c:a", "wmav2", plain}, &code);
  ASSERT_EQ(code, 0);
  std::ifstream in(plain, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(bytes.size(), 30u);
  dir.write("locked.wma", WithContentEncryption(bytes));
  dir.write("locked.asf", WithContentEncryption(bytes));
  struct Case {
    const char* file;
    // The plain file has to open, so that the refusals can be put down to the added object alone.
    // The same protected bytes are tried under both extensions.
    int result;
  } cases[] = {{"plain.wma", 0}, {"locked.wma", CQZFile::kErrorProtected}, {"locked.asf", CQZFile::kErrorProtected}};
  for (const Case& c : cases) {
    CACMFileReader reader;
    EXPECT_EQ(reader.Open(0, platform::ToDrivePath(dir.file(c.file)).c_str(), nullptr, nullptr, nullptr, 0), c.result)
        << c.file;
  }
}

TEST(CACMFileReader, ReadsPastTheEndAreSilence) {
  TempDir dir;
  std::string data;
  // Each frame carries its own number, so a read shows exactly where it started: frame 90 must be
  // 0x0100015A.
  for (int i = 0; i < 100; ++i) lumira::test::PutLe(data, 0x01000100u + i, 4);
  const std::string path = platform::ToDrivePath(
      dir.write("short.wav", lumira::test::RiffFile({{"fmt ", lumira::test::FmtBody(1, 2, 44100, 4, 16)}, {"data", data}})));
  CACMFileReader reader;
  ASSERT_EQ(reader.Open(0, path.c_str(), nullptr, nullptr, nullptr, 0), 0);
  ASSERT_EQ(reader.GetFrameCount(), 100u);
  // For a WAV file the rate is in bits per second: 44100 frames of 32 bits, 1411200.
  EXPECT_DOUBLE_EQ(reader.GetBitRate(), 44100 * 32.0);
  // The filler is not silence, so the zeros checked below must have been written by the read.
  std::vector<uint32_t> frames(50, 0xDEADBEEF);
  // Only frames 90 to 99 exist: the result counts these 10, and the remaining 40 of the buffer are
  // zeroed.
  EXPECT_EQ(reader.ReadFrames(90, 50, frames.data()), 10);
  EXPECT_EQ(frames[0], 0x01000100u + 90);
  EXPECT_EQ(frames[10], 0u);
  EXPECT_EQ(frames[49], 0u);
  // Starting right at the end is no error: the result is 0, not the -1 of a reader that is not
  // open.
  EXPECT_EQ(reader.ReadFrames(100, 50, frames.data()), 0);
}

TEST(CACMFileReader, RefusesWhatItCannotRead) {
  TempDir dir;
  const std::string data(1200, '\0');
  std::string wma = lumira::test::FmtBody(0x0161, 1, 22050, 256, 16);
  // Two more bytes after the basic format fields: the size of the codec's extra data, here none.
  lumira::test::PutLe(wma, 0, 2);
  const struct {
    const char* what;
    std::string name;
    std::string bytes;
    int result;
  } cases[] = {
      {"picture", "a.jpg", "x", CACMFileReader::kErrorNoReader},
      {"packed sound", "a.RVS", "x", CACMFileReader::kErrorNoReader},
      {"CD track without a drive", "Track03.cda", "x", CACMFileReader::kErrorNoDrive},
      {"no reader for the extension", "a.xyz", "x", CQZFile::kErrorOpen},
      {"not a WAV", "a.wav", "not a riff file", CQZFile::kErrorOpen},
      {"six channels", "six.wav", lumira::test::RiffFile({{"fmt ", lumira::test::FmtBody(1, 6, 44100, 12, 16)}, {"data", data}}),
       CACMFileReader::kErrorSetup},
      {"a codec without a decoder", "wma.wav", lumira::test::RiffFile({{"fmt ", wma}, {"data", data}}),
       CACMFileReader::kErrorSetup},
      {"a rate of 1.8 GHz", "fast.wav",
       lumira::test::RiffFile({{"fmt ", lumira::test::FmtBody(1, 2, 1812016196, 4, 16)}, {"data", data}}),
       CACMFileReader::kErrorSetup},
      {"12-bit PCM", "odd.wav", lumira::test::RiffFile({{"fmt ", lumira::test::FmtBody(1, 2, 44100, 4, 12)}, {"data", data}}),
       CACMFileReader::kErrorSetup},
  };
  for (const auto& c : cases) {
    const std::string path = platform::ToDrivePath(dir.write(c.name, c.bytes));
    CACMFileReader reader;
    EXPECT_EQ(reader.Open(0, path.c_str(), nullptr, nullptr, nullptr, 0), c.result) << c.what;
    // A failed Open must leave nothing half open: no inner reader and no frames, as before the
    // call.
    EXPECT_EQ(reader.GetReader(), nullptr) << c.what;
    EXPECT_EQ(reader.GetFrameCount(), 0u) << c.what;
  }
  CACMFileReader closed;
  std::vector<uint32_t> frames(4, 0xDEADBEEF);
  // A reader that was never opened reports -1 but still clears the buffer, so a caller that
  // ignores the result gets silence instead of old memory.
  EXPECT_EQ(closed.ReadFrames(0, 4, frames.data()), -1);
  EXPECT_EQ(frames, std::vector<uint32_t>(4, 0));
}

TEST(CACMFileReader, RegisteredMakerLetsPackedAudioOpenRealFiles) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  const std::string path = platform::ToDrivePath(MakeTone(dir, "mono.wav", "pcm_s16le", 22050, 1, 1));
  // Installs the maker for the whole process; CPackedRamFile relies on it to read a real file.
  RegisterACMFileReader();
  {
    // The block ends the packed file's life before the maker is taken away below.
    CPackedRamFile packed(0, path.c_str(), nullptr);
    EXPECT_EQ(packed.Open(nullptr, 0, 0), 0);
    // The source holds 22050 mono samples of 2 bytes, 44100 bytes in all, so a size above 40000
    // shows that more than a header was loaded.
    EXPECT_GT(packed.GetPackedSize(), 40000u);
  }
  // Taken out again because the setting outlives this test and would change what later tests in
  // the same process see.
  CACMFile::SetMaker({});
}

}  // namespace
