// The MP3 readers: the frame header rules, the scan, the "Xing" header and
// the end blocks of files made by FFmpeg with LAME, the decoded PCM against
// FFmpeg's own decode, reads after a jump against a straight read, and
// files that hold no MP3 stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "audio/files/CACMFileReader.h"
#include "audio/files/CMP3ProDecoder.h"
#include "audio/files/MP3Frames.h"
#include "files/manager/IId3v2TagFile.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "thumbs/tags/CId3v2TagFile.h"
#include "platform/files/PathConversion.h"
#include "platform/media/Acm.h"
#include "tests/audio/files/NormalisedPcm.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::SnrDb;
using lumira::test::TempDir;

// A sweep of `seconds` (rich enough that LAME varies its frame sizes)
// encoded with `rate` options, e.g. {"-b:a", "128k"} or {"-q:a", "4"}.
std::string MakeMp3(const TempDir& dir, const std::string& name, double seconds,
                    const std::vector<std::string>& options, int sampleRate = 44100, int channels = 2) {
  // Returns an empty string when FFmpeg fails, so callers can check the path before they use it.
  const std::string path = dir.file(name);
  // One expression makes one channel, and -ac copies it to two when asked. The phase (220+200*t)*t
  // sweeps the pitch as 220 + 400 * t Hz, so 4220 Hz after ten seconds. -y lets a test encode to
  // the same name again.
  std::vector<std::string> command = {
      "ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
      "aevalsrc=0.4*sin(2*PI*(220+200*t)*t)+0.2*sin(2*PI*3000*t)*sin(2*PI*0.5*t):s=" + std::to_string(sampleRate) +
          ":d=" + std::to_string(seconds),
      "-ac", std::to_string(channels), "-c:a", "libmp3lame"};
  // The caller's options come after the default codec, so a later "-c:a" replaces libmp3lame, as
  // the layer II row needs. The output path must stay last, because FFmpeg applies options to the
  // file named after them.
  command.insert(command.end(), options.begin(), options.end());
  command.push_back(path);
  int code = -1;
  RunProgram(command, &code);
  // A failed run gives an empty path, which callers can check before they use it.
  return code == 0 ? path : std::string();
}

// A file that can't be opened gives the same empty string as an empty file.
std::string ReadBytes(const std::string& path) {
  std::string bytes;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    std::fclose(file);
  }
  return bytes;
}

// Replaces the whole content. The ASSERT leaves just this helper, so after a failure the calling
// test goes on with the failure recorded.
void WriteBytes(const std::string& path, const std::string& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

std::string Probe(const std::string& path, const std::string& entry) {
  // nw=1 and nk=1 drop the section lines and the key, which leaves the bare value. The line end is
  // cut off below so that the text can be turned into a number.
  std::string out = RunProgram({"ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                                "stream=" + entry, "-of", "default=nw=1:nk=1", path});
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

TEST(MP3Frames, HeaderFieldsAndFrameLengths) {
  // The field functions are checked apart from the validity check: a header can be invalid and
  // still give a bit rate. -1 marks a field that has no value, and length 0 a frame whose size
  // can't be worked out.
  struct Row {
    uint8_t header[4];
    bool valid;
    int bitRate;
    int sampleRate;
    int samples;
    int length;
  };
  const Row rows[] = {
      {{0xFF, 0xFB, 0x92, 0x64}, true, 128000, 44100, 1152, 418},
      {{0xFF, 0xFB, 0x90, 0x64}, true, 128000, 44100, 1152, 417},
      // Layer I, 448 kbit/s at 32000 Hz.
      {{0xFF, 0xFF, 0xE8, 0x00}, true, 448000, 32000, 384, 672},
      // MPEG-2 layer III, 64 kbit/s at 22050 Hz.
      {{0xFF, 0xF3, 0x80, 0xC4}, true, 64000, 22050, 576, 208},
      // A reserved version, a reserved layer, bit-rate index 15, rate index 3.
      {{0xFF, 0xEB, 0x90, 0x64}, false, -1, -1, 576, 0},
      {{0xFF, 0xF9, 0x90, 0x64}, false, -1, 44100, -1, 0},
      {{0xFF, 0xFB, 0xF0, 0x64}, false, -1, 44100, 1152, 0},
      {{0xFF, 0xFB, 0x9C, 0x64}, false, 128000, -1, 1152, 0},
      {{0xFE, 0xFB, 0x90, 0x64}, false, 128000, 44100, 1152, 417},
  };
  for (const Row& row : rows) {
    // The casts to int print the bytes as hex numbers; a uint8_t would be printed as a character.
    SCOPED_TRACE(testing::Message() << std::hex << int{row.header[1]} << " " << int{row.header[2]});
    EXPECT_EQ(MP3IsValidHeader(row.header), row.valid);
    EXPECT_EQ(MP3BitRate(row.header), row.bitRate);
    EXPECT_EQ(MP3SampleRate(row.header), row.sampleRate);
    EXPECT_EQ(MP3SamplesPerFrame(row.header), row.samples);
    EXPECT_EQ(MP3FrameLength(row.header), row.length);
  }
}

// Frames of 417 bytes at 128 kbit/s, 44100 Hz, each a header and zeros.
std::string Frames(int count) {
  // The size must match what the header says, 417 bytes without padding, or the next header would
  // not be where a scan looks for it.
  std::string frame(417, '\0');
  frame[0] = '\xFF';
  frame[1] = '\xFB';
  frame[2] = '\x90';
  frame[3] = '\x64';
  std::string out;
  for (int i = 0; i < count; ++i) out += frame;
  return out;
}

TEST(MP3Frames, AChainOfFiveFramesIsFoundInAWindowAndNotInFour) {
  // The junk opens with a valid header, but 417 bytes further on there are zeros of the first real
  // frame, not a header. The scan must drop this start and go on to offset 115, where the chain
  // begins. The explicit length 15 is the four header bytes and the eleven characters after them.
  const std::string junk = std::string("\xFF\xFB\x90\x64 false sync", 15) + std::string(100, 'x');
  for (int count : {4, 5, 8}) {
    const std::string window = junk + Frames(count);
    MP3ScanStatistics statistics;
    const bool found = MP3ScanFrames(reinterpret_cast<const uint8_t*>(window.data()), window.size(), statistics);
    // The chain must lie before the window's last four bytes.
    EXPECT_EQ(found, count >= 5) << count;
    if (!found) continue;
    EXPECT_EQ(statistics.firstFrame - reinterpret_cast<const uint8_t*>(window.data()),
              static_cast<std::ptrdiff_t>(junk.size()));
    EXPECT_EQ(statistics.frameCount, static_cast<uint32_t>(count));
    // Frames of one bit rate must leave the variable flag clear.
    EXPECT_EQ(statistics.flags & MP3ScanStatistics::kVariable, 0u);
    EXPECT_EQ(statistics.flags & MP3ScanStatistics::kCdRate, MP3ScanStatistics::kCdRate);
  }
}

// A shorter chain stands only when it is all the data; a count of frames
// only when that many frames can fill the data.
TEST(MP3Frames, ShortChainsAndFrameCountsThatFitTheData) {
  struct Chain {
    std::string window;
    bool wholeData, found;
  };
  const Chain chains[] = {
      {Frames(2), true, true},          {Frames(4), true, true},
      {Frames(4), false, false},        {Frames(1), true, false},  // one frame is no chain
      {Frames(4) + "x", true, false},  // junk after the frames
      {"x" + Frames(4), true, false},
  };
  for (const Chain& c : chains) {
    MP3ScanStatistics statistics;
    EXPECT_EQ(MP3ScanFrames(reinterpret_cast<const uint8_t*>(c.window.data()), c.window.size(), statistics, c.wholeData),
              c.found)
        << c.window.size() << " bytes, whole " << c.wholeData;
  }
  // 128 kbit/s at 44.1 kHz: 417 or 418 bytes a frame, 104 to 1045 possible.
  const std::string frame = Frames(1);
  const auto* header = reinterpret_cast<const uint8_t*>(frame.data());
  struct Count {
    uint64_t frames, bytes;
    bool fits;
  };
  // 1000 frames in 1049000 bytes are 1049 each, slightly above the largest frame, and still pass,
  // so the upper limit has some slack; 2000 each do not. A count of 0 never fits, and 0xFFFFFF
  // frames in 417000 bytes would leave less than a byte for each.
  const Count counts[] = {
      {1000, 417000, true},  {1000, 104000, true},  {1000, 103000, false},  // too many frames for the bytes
      {1000, 1049000, true}, {1000, 2000000, false},                        // too few
      {0, 417000, false},    {0xFFFFFF, 417000, false},
  };
  for (const Count& c : counts) EXPECT_EQ(MP3FrameCountFits(header, c.frames, c.bytes), c.fits) << c.frames << " " << c.bytes;
}

TEST(MP3Frames, VbriHeaderGivesItsFrameAndByteCounts) {
  std::string frame = Frames(1);
  std::string vbri = "VBRI";
  vbri += std::string("\x00\x01\x02\x40\x00\x4B", 6);  // version 1, delay 576, quality 75
  vbri += std::string("\x00\x0F\x42\x40", 4);          // 1000000 bytes
  vbri += std::string("\x00\x00\x09\x60", 4);          // 2400 frames
  // A VBRI header sits 32 bytes after the 4-byte frame header, whatever the channel mode.
  // Replacing as many bytes as are put in keeps the frame at 417 bytes.
  frame.replace(36, vbri.size(), vbri);
  MP3XingRecord record;
  ASSERT_TRUE(ReadXingHeader(record, reinterpret_cast<const uint8_t*>(frame.data()), frame.size()));
  EXPECT_EQ(record.frames, 2400u);
  EXPECT_EQ(record.bytes, 1000000u);
  // VBRI has no flags of its own; the record reports its two counts with the flags a Xing header
  // would use.
  EXPECT_EQ(record.flags, MP3XingRecord::kFrames | MP3XingRecord::kBytes);
  EXPECT_FALSE(record.info);
  // The fields up to the frame count take 4 + 6 + 4 + 4 = 18 bytes, so 17 cut off the last byte of
  // the count.
  EXPECT_FALSE(ReadXingHeader(record, reinterpret_cast<const uint8_t*>(frame.data()), 36 + 17));  // cut short
}

TEST(MP3Frames, XingHeaderFieldsInTheirOrder) {
  std::string frame = Frames(1);
  std::string xing = "Xing";
  // The flags decide which fields follow: 0x0D is 1 + 4 + 8. The byte count, flag 2, is absent, so
  // the table comes straight after the frame count. A reader that skipped four bytes for it would
  // get the table and quality wrong.
  xing += std::string("\x00\x00\x00\x0D", 4);  // frames, table, quality
  xing += std::string("\x00\x00\x03\xE8", 4);  // 1000 frames
  // Entry i holds 2 * i, so a table read from a shifted position shows at once: entry 50 must be
  // 100.
  for (int i = 0; i < 100; ++i) xing += static_cast<char>(i * 2);
  xing += std::string("\x00\x00\x00\x39", 4);
  frame.replace(36, xing.size(), xing);
  MP3XingRecord record;
  ASSERT_TRUE(ReadXingHeader(record, reinterpret_cast<const uint8_t*>(frame.data()), frame.size()));
  EXPECT_EQ(record.flags, 13u);
  EXPECT_EQ(record.frames, 1000u);
  EXPECT_EQ(record.bytes, 0u);
  EXPECT_EQ(record.table[50], 100);
  EXPECT_EQ(record.quality, 0x39);
  EXPECT_FALSE(record.info);
  // Cut inside the table: no header rather than a read past the frame.
  EXPECT_FALSE(ReadXingHeader(record, reinterpret_cast<const uint8_t*>(frame.data()), 36 + 60));
  // Single channel MPEG-1 puts it at 21.
  frame[3] = '\xC4';
  // The top two bits of 0xC4 mean single channel, whose side information is 17 bytes instead of
  // 32. The header is looked for at 4 + 17 = 21, so the one still at 36 is not found.
  EXPECT_FALSE(ReadXingHeader(record, reinterpret_cast<const uint8_t*>(frame.data()), frame.size()));
}

TEST(CMP3ProDecoder, VariableRateFileTakesCountAndRateFromItsXingHeader) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  const std::string linuxPath = MakeMp3(dir, "vbr.mp3", 10, {"-q:a", "4"});
  ASSERT_FALSE(linuxPath.empty());
  // FFmpeg and ffprobe take the Linux path, the decoder the drive path. The converted path is kept
  // in a named string, so the pointer given to the decoder stays valid as long as the decoder
  // lives.
  const std::string path = platform::ToDrivePath(linuxPath);
  CMP3ProDecoder file(path.c_str());
  ASSERT_EQ(file.Open(nullptr, 0, 0), 0);
  EXPECT_EQ(file.GetKind(), CQZFile::kMP3);
  EXPECT_EQ(file.IsVariableBitRate(), 1);
  ASSERT_TRUE(file.HasXing());
  const double seconds = std::stod(Probe(linuxPath, "duration"));
  // A frame holds 1152 samples per channel, so ten seconds are about 383 frames.
  const double frames = seconds * 44100 / 1152;
  EXPECT_NEAR(file.GetXing().frames, frames, 1.0);
  EXPECT_NEAR(file.GetBitRate() / 1000, std::stod(Probe(linuxPath, "bit_rate")) / 1000, 1.0);
  // Length and block size are in bytes of decoded PCM: 1152 samples times 4 bytes for 16-bit
  // stereo, 4608 a frame.
  EXPECT_EQ(file.GetLength(), file.GetXing().frames * 1152u * 4);
  EXPECT_EQ(file.GetBlockSize(), 1152u * 4);
}

TEST(CMP3ProDecoder, TrailerLengthGivesTheDecodedLength) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  // The trailer says 441000 samples, ten seconds, while the encoded sound lasts two. A length of
  // ten seconds can therefore come from the trailer alone and not from counting frames.
  struct Row {
    int rate;
    const char* magic;
    bool id3v1;
    DWORD bytes;
  };
  // The trailer counts at 44100 Hz whatever the rate of the file. At 44100 Hz that is 441000 * 4 =
  // 1764000 bytes, at 48000 Hz 1764000 * 48000 / 44100 = 1920000. The product passes 32 bits,
  // hence the ull.
  const Row rows[] = {{44100, "TVIK", false, 1764000},
                      {44100, "TVIK", true, 1764000},
                      {48000, "TVIK", false, 1764000ull * 48000 / 44100},
                      {44100, "QVKX", true, 1764000}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.rate << row.magic << row.id3v1);
    const std::string linuxPath = MakeMp3(dir, "cbr.mp3", 2, {"-b:a", "128k"}, row.rate);
    std::string bytes = ReadBytes(linuxPath);
    std::string trailer(128, '\0');
    trailer.replace(0, 4, row.magic);
    const uint32_t length = 441000;
    // The length is a 32-bit number at byte 28 of the 128-byte trailer, copied in the machine's
    // own byte order.
    std::memcpy(&trailer[28], &length, 4);
    bytes += trailer;
    // 3 + 7 + 118 characters make the 128 bytes of a version 1 tag. It goes after the trailer, so
    // the trailer has to be found in front of it as well as at the very end.
    if (row.id3v1) bytes += "TAG" + std::string("Abcd   ") + std::string(118, ' ');
    WriteBytes(linuxPath, bytes);
    const std::string path = platform::ToDrivePath(linuxPath);
    CMP3ProDecoder file(path.c_str());
    ASSERT_EQ(file.Open(nullptr, 0, 0), 0);
    EXPECT_EQ(file.GetTrailerLength(), 441000u);
    EXPECT_EQ(file.GetLength(), row.bytes);
    // Neither block is audio.
    EXPECT_EQ(file.GetDataEnd(), bytes.size() - 128 - (row.id3v1 ? 128 : 0));
    // The block is expected to start at the title, past "TAG", and to have lost the spaces that
    // pad it.
    if (row.id3v1) EXPECT_STREQ(reinterpret_cast<const char*>(file.GetId3v1Block()), "Abcd");
  }
}

// The whole stream of a reader, read in odd-sized pieces.
std::vector<int16_t> ReadAll(CQZFile& file) {
  std::vector<int16_t> samples(file.GetLength() / 2);
  auto* bytes = reinterpret_cast<BYTE*>(samples.data());
  DWORD at = 0;
  while (at < file.GetLength()) {
    // Pieces of 9998 bytes are no multiple of a frame, nor of a 4-byte stereo pair, so reads begin
    // and end inside both.
    const DWORD got = file.Read(at, std::min<DWORD>(4999 * 2, file.GetLength() - at), bytes + at);
    // A read of nothing ends the loop even when the stated length promised more. The vector is
    // then cut to what was really decoded, so that callers compare samples and not leftover zeros.
    if (got == 0) break;
    at += got;
  }
  samples.resize(at / 2);
  return samples;
}

// Decoded as FFmpeg decodes it without trimming the encoder's delay; the
// frame LAME puts first is no audio to either. Decoders may differ in the
// last bits, so the measure is the signal-to-noise ratio.
TEST(CMP3ProDecoder, DecodesAsFfmpegAndReadsAfterAJumpAsAStraightRead) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  struct Row {
    const char* name;
    std::vector<std::string> options;
    int rate;
    int channels;
  };
  // The rows vary what changes the frame layout: constant and variable rate, one and two channels,
  // MPEG-1, 2 and 2.5, layer II.
  const Row rows[] = {{"cbr.mp3", {"-b:a", "128k"}, 44100, 2},
                      {"vbr.mp3", {"-q:a", "4"}, 44100, 2},
                      {"low-vbr.mp3", {"-q:a", "9"}, 44100, 2},
                      {"mono-22050.mp3", {"-b:a", "32k"}, 22050, 1},
                      {"mpeg25-8000.mp3", {"-b:a", "8k"}, 8000, 1},
                      // Layer II in a file named .mp3, as some tools write it.
                      {"layer2.mp3", {"-c:a", "mp2", "-b:a", "192k", "-f", "mp2"}, 48000, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string linuxPath = MakeMp3(dir, row.name, 30, row.options, row.rate, row.channels);
    ASSERT_FALSE(linuxPath.empty());
    const std::string path = platform::ToDrivePath(linuxPath);
    CMP3ProDecoder file(path.c_str());
    ASSERT_EQ(file.Open(nullptr, 1, 0), 0);
    EXPECT_EQ(file.GetFormat()->nSamplesPerSec, static_cast<DWORD>(row.rate));
    EXPECT_EQ(file.GetFormat()->nChannels, row.channels);
    const std::vector<int16_t> all = ReadAll(file);
    // Without +skip_manual FFmpeg would drop the encoder's delay at the start, and the two decodes
    // would be shifted against each other.
    const std::string pcm = RunProgram({"ffmpeg", "-v", "error", "-flags2", "+skip_manual", "-i", linuxPath, "-f",
                                        "s16le", "-"});
    std::vector<int16_t> expected(pcm.size() / 2);
    std::memcpy(expected.data(), pcm.data(), expected.size() * 2);
    // One frame more or less at the ends is allowed, counted in samples of all channels: 2304 for
    // MPEG-1 stereo.
    EXPECT_NEAR(static_cast<double>(all.size()), static_cast<double>(expected.size()),
                file.GetSamplesPerFrame() * row.channels);
    const size_t common = std::min(all.size(), expected.size());
    // 60 dB means an error of about a thousandth of the signal's amplitude. A shift by a few
    // samples would fall far below that.
    EXPECT_GT(SnrDb(expected.data(), all.data(), common), 60.0);

    CMP3ProDecoder seeking(path.c_str());
    ASSERT_EQ(seeking.Open(nullptr, 0, 0), 0);
    const DWORD frameBytes = seeking.GetBlockSize();
    // The order makes the decoder go forward, back to the very start and then near the end, so
    // state left by an earlier read would show.
    for (DWORD second : {10u, 17u, 0u, 29u}) {
      // Dividing and multiplying by the frame size rounds down to a frame start. Ten seconds of
      // 44100 Hz stereo are 1764000 bytes, frame 382.8, so the read starts at 382 * 4608 =
      // 1760256.
      const DWORD at = second * static_cast<DWORD>(row.rate) * 2 * row.channels / frameBytes * frameBytes;
      // One second, or what is left of the stream when the position is close to its end.
      std::vector<int16_t> slice(std::min<size_t>(static_cast<size_t>(row.rate) * row.channels, all.size() - at / 2));
      ASSERT_EQ(seeking.Read(at, static_cast<DWORD>(slice.size() * 2), slice.data()), slice.size() * 2);
      // Both sides come from the same decoder, so here the samples must be equal and not merely
      // close. Layer III frames can take data from frames before them, so a jump has to prepare
      // the decoder first.
      EXPECT_TRUE(std::equal(slice.begin(), slice.end(), all.begin() + at / 2)) << second;
    }
  }
}

TEST(CMP3ProDecoder, TheNormalisingReaderReadsOneSecondAtAPositionAsInAWholeRead) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  for (const char* name : {"cbr.mp3", "vbr.mp3", "mono-22050.mp3"}) {
    SCOPED_TRACE(name);
    // The first letter of the name picks the encoding: 'm' for mono at 22050 Hz, 'v' for variable
    // rate, otherwise constant rate.
    const bool mono = name[0] == 'm';
    const std::string linuxPath =
        MakeMp3(dir, name, 30, name[0] == 'v' ? std::vector<std::string>{"-q:a", "4"}
                                              : std::vector<std::string>{"-b:a", mono ? "48k" : "160k"},
                mono ? 22050 : 44100, mono ? 1 : 2);
    const std::string path = platform::ToDrivePath(linuxPath);
    CACMFileReader whole;
    ASSERT_EQ(whole.Open(0, path.c_str(), nullptr, nullptr, nullptr, 0), 0);
    ASSERT_EQ(whole.GetReader()->GetKind(), CQZFile::kMP3);
    const std::vector<int16_t> all = lumira::test::ReadAllFrames(whole, 4999);
    // The count is in frames at 44100 Hz for the 22050 Hz file too, since the reader converts the
    // rate. The slack of three MP3 frames leaves room for the encoder's delay and padding.
    EXPECT_NEAR(whole.GetFrameCount(), 30 * 44100, 3 * 1152);
    CACMFileReader seeking;
    ASSERT_EQ(seeking.Open(0, path.c_str(), nullptr, nullptr, nullptr, 0), 0);
    std::vector<int16_t> second(44100 * 2);
    // Position, count and result are in frames, here ten seconds in and one second long. The
    // buffers hold two samples a frame, hence the factor 2 in the comparison.
    ASSERT_EQ(seeking.ReadFrames(441000, 44100, second.data()), 44100);
    EXPECT_TRUE(std::equal(second.begin(), second.end(), all.begin() + 441000 * 2));
  }
}

TEST(CMP3ProDecoder, ReadsInARowNeitherLoseNorRepeatBytes) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  const std::string path = platform::ToDrivePath(MakeMp3(dir, "cbr.mp3", 3, {"-b:a", "128k"}));
  CMP3ProDecoder straight(path.c_str());
  ASSERT_EQ(straight.Open(nullptr, 1, 0), 0);
  std::vector<BYTE> whole(40000);
  ASSERT_EQ(straight.Read(0, 40000, whole.data()), 40000u);
  CMP3ProDecoder pieces(path.c_str());
  ASSERT_EQ(pieces.Open(nullptr, 0, 0), 0);
  std::vector<BYTE> joined(40000);
  // 1000 does not divide the 4608 bytes of a decoded frame. The fifth read, 4000 to 5000, crosses
  // from the first frame into the second, so the rest of a decoded frame must be kept for the read
  // after it.
  for (DWORD at = 0; at < 40000; at += 1000) ASSERT_EQ(pieces.Read(at, 1000, joined.data() + at), 1000u);
  EXPECT_EQ(whole, joined);
  // Frame 3 read first decodes frames 0 to 2 before it.
  CMP3ProDecoder jump(path.c_str());
  ASSERT_EQ(jump.Open(nullptr, 0, 0), 0);
  std::vector<BYTE> third(4608);
  ASSERT_EQ(jump.Read(3 * 4608, 4608, third.data()), 4608u);
  EXPECT_TRUE(std::equal(third.begin(), third.end(), whole.begin() + 3 * 4608));
  // Past the end: nothing.
  EXPECT_EQ(jump.Read(0x7FFFFFF0, 16, third.data()), 0u);
}

// The ID3 version 2 tag wins over the version 1 tag where it holds a value;
// a play count above the record's becomes pending usage. Reading and closing
// leave the file as it was, even with the record's tags changed.
TEST(CMP3ProDecoder, TagsFromBothTagsAndTheFileLeftAsItWas) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  // The tag reader is registered for this test and taken out again at its end, so that later tests
  // do not find it in place.
  RegisterId3v2TagFile();
  TempDir dir;
  const std::string linuxPath =
      MakeMp3(dir, "tagged.mp3", 2, {"-b:a", "96k", "-id3v2_version", "3", "-metadata", "title=Version two",
                                     "-metadata", "genre=(17)Rock", "-metadata", "track=4"});
  std::string id3v1 = "TAG";
  // Adding 30 spaces and cutting at 30 pads a field of whatever length to the fixed width of the
  // version 1 tag.
  for (const char* field : {"Version one   ", "Artist one", "Album one"}) id3v1 += (std::string(field) + std::string(30, ' ')).substr(0, 30);
  // Year, comment and genre byte complete the 128 bytes: 3 + 90 + 4 + 30 + 1.
  id3v1 += "1999" + std::string(30, ' ') + "\x0C";
  WriteBytes(linuxPath, ReadBytes(linuxPath) + id3v1);
  // Taken after the version 1 tag is added, since this is the state the reader must leave behind.
  const std::string before = ReadBytes(linuxPath);
  const std::string path = platform::ToDrivePath(linuxPath);
  {
    CACMFileReader reader;
    ASSERT_EQ(reader.Open(0, path.c_str(), nullptr, nullptr, nullptr, 0), 0);
    CFileInfo record;
    record.SetType(FileTypeMp3);
    ASSERT_TRUE(reader.ReadTags(&record));
    // Title, genre and track are in the version 2 tag and win. Artist, album and year come from
    // the version 1 tag, which alone was given them. "(17)Rock" must lose its number in brackets.
    EXPECT_STREQ(record.GetTitle(), "Version two");
    EXPECT_STREQ(record.GetArtist(), "Artist one");
    EXPECT_STREQ(record.GetAlbum(), "Album one");
    EXPECT_EQ(record.GetYear(), 1999);
    EXPECT_STREQ(record.GetGenre(), "Rock");
    EXPECT_EQ(record.GetTrackNumber(), 4);
    EXPECT_EQ(record.m_tagsRead, 0u);
    // The record now differs from the file, so a reader that wrote its tags back on closing would
    // change the bytes compared below.
    record.SetTitle("Changed");
    record.SetArtist("Someone else");
    std::vector<int16_t> frames(2 * 1000);
    reader.ReadFrames(500, 1000, frames.data());
    reader.Close();
  }
  // The reader's scope has ended, so its destructor has run as well as Close before the file is
  // read again.
  EXPECT_EQ(ReadBytes(linuxPath), before);
  // Takes out the factory, so that tests run later in this process do not find it in place.
  SetId3v2TagFileFactory(nullptr);
}

TEST(CMP3PosDecoder, ByteOffsetsOfPositionsFallOnFrameHeaders) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  // "vbr" is no FFmpeg value but a mark that selects "-q:a 2"; "128k" is passed on as the bit
  // rate.
  for (const char* quality : {"128k", "vbr"}) {
    const std::string linuxPath =
        MakeMp3(dir, "f.mp3", 20, quality[0] == 'v' ? std::vector<std::string>{"-q:a", "2"}
                                                    : std::vector<std::string>{"-b:a", quality});
    const std::string bytes = ReadBytes(linuxPath);
    const std::string path = platform::ToDrivePath(linuxPath);
    CMP3PosDecoder positions(path.c_str());
    ASSERT_EQ(positions.Open(), 0);
    // Sample 441000 lies 936 samples into frame 382, and 1151 further on is inside frame 383.
    // Positions within a frame must give the offset of a frame's header, not a proportional byte.
    for (uint64_t sample : {0ull, 441000ull, 441000ull + 1151, 44100ull * 19}) {
      // Offsets count from the start of the audio data, so the tag in front of it has to be added
      // to index the file.
      const uint64_t at = positions.GetDataStart() + positions.ByteOffsetOfSample(sample);
      ASSERT_LT(at + 4, bytes.size());
      EXPECT_TRUE(MP3IsValidHeader(reinterpret_cast<const uint8_t*>(bytes.data() + at))) << quality << sample;
    }
    positions.Close();
    EXPECT_EQ(positions.GetLength(), 0u);
  }
}

// The offset of every frame from `from` on, walked by their headers.
std::vector<size_t> FrameOffsets(const std::string& bytes, size_t from) {
  std::vector<size_t> offsets;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  // The walk ends at the first bytes that are no valid header, such as a tag at the end, or when
  // fewer than four bytes are left.
  for (size_t at = from; at + 4 <= bytes.size() && MP3IsValidHeader(data + at);) {
    const int length = MP3FrameLength(data + at);
    // A length of 0 would keep the walk on the same frame for ever.
    if (length <= 0) break;
    offsets.push_back(at);
    at += static_cast<size_t>(length);
  }
  return offsets;
}

// Fills from the last byte back, taking the low eight bits each time; bits that do not fit in
// `count` bytes are dropped. 576 in two bytes becomes 02 40. The bytes must already exist in the
// string.
void PutBigEndian(std::string& bytes, size_t at, uint32_t value, int count) {
  for (int i = count - 1; i >= 0; --i, value >>= 8) bytes[at + static_cast<size_t>(i)] = static_cast<char>(value & 0xFF);
}

// An ID3 version 2.3 tag with one title frame, sizes as synchsafe numbers.
std::string Id3v2Tag(const std::string& title, bool footer) {
  std::string frame = "TIT2" + std::string(4, '\0') + std::string(2, '\0') + '\0' + title;
  // The size leaves out the frame's own ten-byte header. It is written as a plain number, which
  // equals the synchsafe form below 128, so it suits version 2.4 as well for titles this short.
  PutBigEndian(frame, 4, static_cast<uint32_t>(frame.size() - 10), 4);
  // A footer exists from version 2.4 on and is announced by flag 0x10, so version and flag change
  // together.
  std::string tag = std::string("ID3") + (footer ? '\x04' : '\x03') + '\0' + (footer ? '\x10' : '\0') + std::string(4, '\0');
  const size_t size = frame.size();
  // Seven bits go into each of the bytes 6 to 9, low bits last: a size of 300 would be 00 00 02
  // 2C.
  for (int i = 0; i < 4; ++i) tag[9 - i] = static_cast<char>((size >> (7 * i)) & 0x7F);
  tag += frame;
  // The footer repeats version, flags and size under a reversed mark, so the tag can be found from
  // the end of the file. The size does not count it.
  if (footer) tag += "3DI" + tag.substr(3, 7);
  return tag;
}

// An APEv2 tag with header and footer around one item.
std::string ApeTag() {
  const std::string item = std::string("\x05\0\0\0\0\0\0\0", 8) + "Title" + '\0' + "Pier!";
  const auto block = [&](bool header) {
    std::string b = "APETAGEX" + std::string(24, '\0');
    // The size covers the item and the footer but not the header: 19 + 32 = 51. Bit 31 says that
    // the tag has a header, and bit 29 marks the block that is the header.
    const uint32_t fields[] = {2000, static_cast<uint32_t>(item.size() + 32), 1, header ? 0xA0000000u : 0x80000000u};
    for (int f = 0; f < 4; ++f) std::memcpy(&b[8 + 4 * f], &fields[f], 4);
    return b;
  };
  return block(true) + item + block(false);
}

// Files that other readers decode and that were once silence, refused or of
// the wrong length: the reader's samples and length against FFmpeg's decode.
TEST(CMP3ProDecoder, AwkwardFilesDecodeAsFfmpegDecodesThem) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  // Without the ID3 tag FFmpeg puts first, so that the frames start the file.
  const std::string plain =
      ReadBytes(MakeMp3(dir, "plain.mp3", 10, {"-q:a", "4", "-write_xing", "0", "-id3v2_version", "0"}));
  const std::string xing = ReadBytes(MakeMp3(dir, "xing.mp3", 10, {"-q:a", "4", "-id3v2_version", "0"}));
  const std::string cbr = ReadBytes(MakeMp3(dir, "cbr.mp3", 10, {"-b:a", "128k", "-id3v2_version", "0"}));
  const std::string shortest = ReadBytes(MakeMp3(dir, "short.mp3", 0.03, {"-q:a", "9", "-id3v2_version", "0"}));
  ASSERT_FALSE(plain.empty() || xing.empty() || cbr.empty() || shortest.empty());
  const std::string id3v1 = "TAG" + std::string("Abcd") + std::string(121, ' ');

  // A frame like the first one, silent, carrying a VBRI header that counts
  // the frames after it.
  std::string vbri = plain;
  {
    const std::vector<size_t> frames = FrameOffsets(plain, 0);
    // Guards against a walk that stopped early, which would put a wrong count in the VBRI header;
    // ten seconds give about 383 frames.
    ASSERT_GT(frames.size(), 100u);
    std::string frame(static_cast<size_t>(MP3FrameLength(reinterpret_cast<const uint8_t*>(plain.data()))), '\0');
    // The first frame's header and length are reused, so the made-up frame joins the chain of the
    // real ones.
    frame.replace(0, 4, plain.substr(0, 4));
    frame.replace(36, 4, "VBRI");
    PutBigEndian(frame, 40, 1, 2);
    PutBigEndian(frame, 42, 576, 2);
    PutBigEndian(frame, 44, 75, 2);
    // Both counts describe the frames after this one and leave the added frame out.
    PutBigEndian(frame, 46, static_cast<uint32_t>(plain.size()), 4);
    PutBigEndian(frame, 50, static_cast<uint32_t>(frames.size()), 4);
    vbri = frame + plain;
  }
  // The frame count of the Xing header (MPEG-1 stereo: at 36, after the
  // tag and its flags) made impossible.
  std::string badXing = xing;
  // The count is patched at a fixed place, so the test stops if the header is not where that place
  // assumes.
  ASSERT_EQ(badXing.substr(36, 4), "Xing");
  PutBigEndian(badXing, 44, 0x00FFFFFF, 4);

  struct Row {
    const char* name;
    std::string bytes;
    size_t audioEnd;  // where the audio data ends: the tags after it are none
  };
  const Row rows[] = {
      {"vbri.mp3", vbri, vbri.size()},
      {"bad-xing.mp3", badXing, badXing.size()},
      {"no-header-vbr.mp3", plain, plain.size()},  // counted by its frames
      {"short.mp3", shortest, shortest.size()},   // fewer than five frames, all of the data
      {"id3v2-at-end.mp3", cbr + Id3v2Tag("End title", false) + id3v1, cbr.size()},
      {"id3v24-footer-at-end.mp3", xing + Id3v2Tag("Footer", true), xing.size()},
      {"ape-at-end.mp3", xing + ApeTag() + id3v1, xing.size()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string linuxPath = dir.file(row.name);
    WriteBytes(linuxPath, row.bytes);
    const std::string pcm =
        RunProgram({"ffmpeg", "-v", "quiet", "-flags2", "+skip_manual", "-i", linuxPath, "-f", "s16le", "-"});
    std::vector<int16_t> expected(pcm.size() / 2);
    std::memcpy(expected.data(), pcm.data(), expected.size() * 2);
    ASSERT_FALSE(expected.empty());
    const std::string path = platform::ToDrivePath(linuxPath);
    CMP3ProDecoder file(path.c_str());
    ASSERT_EQ(file.Open(nullptr, 0, 0), 0);
    ASSERT_EQ(file.GetFormat()->nChannels, 2);
    EXPECT_EQ(file.GetDataEnd(), row.audioEnd);
    const std::vector<int16_t> all = ReadAll(file);
    // Within 1 % or 150 ms, whichever is more.
    const double tolerance = std::max(0.01 * static_cast<double>(expected.size()), 0.150 * 44100 * 2);
    EXPECT_NEAR(static_cast<double>(all.size()), static_cast<double>(expected.size()), tolerance);
    EXPECT_NEAR(static_cast<double>(file.GetLength()) / 2, static_cast<double>(expected.size()), tolerance);
    EXPECT_EQ(file.GetLength64(), file.GetLength());
    const size_t common = std::min(all.size(), expected.size());
    // The shortest file has fewer than five frames, under 11520 samples, so its noise is not
    // measured and just its length is checked.
    if (common > 44100) EXPECT_GT(SnrDb(expected.data(), all.data(), common), 40.0);
  }
}

TEST(CMP3ProDecoder, FilesWithoutAStreamAreRefused) {
  TempDir dir;
  struct Row {
    const char* name;
    std::string bytes;
    int error;
  };
  // The sizes in the oversized tag read as 268435455 bytes, so the three frames behind its header
  // count as part of the tag and not as audio.
  const Row rows[] = {
      {"empty.mp3", "", CQZFile::kErrorNoAudio},
      {"text.mp3", std::string(50000, 'a'), CQZFile::kErrorNoAudio},
      // Four frames are a song only when they are all of its data.
      {"four-frames-then-text.mp3", Frames(4) + std::string(5000, 'a'), CQZFile::kErrorNoAudio},
      {"tag-only.mp3", "TAG" + std::string(125, ' '), CQZFile::kErrorNoAudio},
      // An ID3 version 2 tag that claims more than the file holds.
      {"big-tag.mp3", std::string("ID3\x03\x00\x00\x7F\x7F\x7F\x7F", 10) + Frames(3), CQZFile::kErrorNoAudio},
  };
  for (const Row& row : rows) {
    const std::string linuxPath = dir.file(row.name);
    WriteBytes(linuxPath, row.bytes);
    const std::string path = platform::ToDrivePath(linuxPath);
    // Opening must fail alike with the second argument 0 and 1, and leave no format behind.
    for (int preload : {0, 1}) {
      CMP3ProDecoder file(path.c_str());
      EXPECT_EQ(file.Open(nullptr, preload, 0), row.error) << row.name;
      EXPECT_EQ(file.GetFormat(), nullptr);
    }
  }
  // A file that is not there must give another error than a file without audio.
  const std::string missingPath = platform::ToDrivePath(dir.file("missing.mp3"));
  CMP3ProDecoder missing(missingPath.c_str());
  EXPECT_EQ(missing.Open(nullptr, 0, 0), CQZFile::kErrorOpen);
}

}  // namespace
