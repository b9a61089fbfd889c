// The audio stream decoder on streams that change their form between
// frames, as a broadcast recording or a hostile file does.
#include "platform/media/AudioStreamDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

// One second of a tone as an MP3 of the given channels and rate.
std::string MakeTone(const TempDir& dir, const std::string& name, int channels, int rate, int frequency) {
  int code = -1;
  RunProgram({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
              "sine=frequency=" + std::to_string(frequency) + ":sample_rate=" + std::to_string(rate) + ":duration=1",
              "-ac", std::to_string(channels), "-c:a", "libmp3lame", "-b:a", "64k", "-write_xing", "0",
              dir.file(name)},
             &code);
  EXPECT_EQ(code, 0) << name;
  return dir.file(name);
}

// The MPEG audio frames of both files one after the other, as one stream.
std::string Join(const TempDir& dir, const std::vector<std::string>& parts, const std::string& name) {
  std::ofstream out(dir.file(name), std::ios::binary);
  for (const std::string& part : parts) out << std::ifstream(part, std::ios::binary).rdbuf();
  return dir.file(name);
}

// Every frame of the stream, read in blocks as the players read it; the
// loudest sample of each half second.
struct Decoded {
  int64_t frames = 0;
  std::vector<int> peaks;
};
Decoded DecodeAll(const std::string& path) {
  platform::AudioStreamDecoder decoder;
  Decoded result;
  if (decoder.Open(platform::ToDrivePath(path).c_str()) != platform::AudioStreamDecoder::kOk) return result;
  std::vector<int16_t> block(2 * 4096);
  for (int guard = 0; guard < 1000; ++guard) {
    const int got = decoder.Read(result.frames, 4096, block.data());
    if (got <= 0) break;
    for (int i = 0; i < 2 * got; ++i) {
      const size_t half = static_cast<size_t>((result.frames + i / 2) / 22050);
      if (result.peaks.size() <= half) result.peaks.resize(half + 1, 0);
      result.peaks[half] = std::max(result.peaks[half], std::abs(static_cast<int>(block[static_cast<size_t>(i)])));
    }
    result.frames += got;
  }
  return result;
}

// A stream whose frames turn from stereo at 44.1 kHz to mono at 22.05 kHz
// (or back) is decoded whole, both tones heard: a frame of the new form
// never reaches the resampler made for the old one, which read the second
// channel of a mono frame through a null pointer.
TEST(AudioStreamDecoder, AStreamThatChangesItsFormBetweenFramesIsDecodedWhole) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  const std::string stereo = MakeTone(dir, "stereo.mp3", 2, 44100, 440);
  const std::string mono = MakeTone(dir, "mono.mp3", 1, 22050, 660);
  const struct {
    const char* name;
    std::vector<std::string> parts;
  } cases[] = {
      {"stereo-then-mono.mp3", {stereo, mono}},
      {"mono-then-stereo.mp3", {mono, stereo}},
  };
  for (const auto& c : cases) {
    const Decoded decoded = DecodeAll(Join(dir, c.parts, c.name));
    // Two seconds at 44.1 kHz and the coder's padding of each part.
    EXPECT_GE(decoded.frames, 2 * 44100 - 2205) << c.name;
    EXPECT_LE(decoded.frames, 2 * 44100 + 6615) << c.name;
    ASSERT_GE(decoded.peaks.size(), 4u) << c.name;
    for (size_t half : {1u, 2u}) EXPECT_GT(decoded.peaks[half], 1000) << c.name << ", half second " << half;
  }
}

}  // namespace
