// Time ranges of audio files made by ffmpeg, checked with ffprobe.
#include "platform/media/MediaRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

// Cuts time ranges out of sound files and lets ffprobe measure the pieces, so the code under test
// never judges its own result. Times are counted in units of 100 ns, ten million to the second.
// Tone makes the source, Drive turns its path into the form the platform calls take, and
// RegionFfprobeSeconds gives the length of the cut. The last test feeds in files without audio and
// checks that a refused copy leaves its target alone.
constexpr int64_t kSecond = 10000000;

std::string Tone(const TempDir& dir, const std::string& name, int rate, double seconds) {
  int code = -1;
  RunProgram({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
              "sine=frequency=440:sample_rate=" + std::to_string(rate) + ":duration=" + std::to_string(seconds),
              dir.file(name)},
             &code);
  EXPECT_EQ(code, 0) << name;
  return dir.file(name);
}

double RegionFfprobeSeconds(const std::string& file) {
  const std::string out = RunProgram({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of",
                                      "default=noprint_wrappers=1:nokey=1", file});
  // No output becomes -1, a length no range can have, so the caller's comparison fails with a
  // readable value instead of an exception from std::stod.
  return out.empty() ? -1 : std::stod(out);
}

std::string Drive(const std::string& path) { return platform::ToDrivePath(path); }

TEST(MediaRegion, TheBytesOfATimeRangeHoldThatMuchAudioAtTheFilesOwnRate) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg") && lumira::test::HaveProgram("ffprobe"), "ffmpeg");
  TempDir dir;
  // One rate from each side of the 32000 Hz limit below, since MP3 frames hold a different number
  // of samples there.
  for (int rate : {48000, 22050}) {
    SCOPED_TRACE(rate);
    const std::string file = Tone(dir, "tone" + std::to_string(rate) + ".mp3", rate, 6);
    int64_t first = 0, last = 0;
    // The second time is the end of the range, not its length: 1 s to 3 s must give 2 s of audio.
    ASSERT_TRUE(platform::FindAudioByteRange(Drive(file).c_str(), 1 * kSecond, 3 * kSecond, first, last));
    std::ifstream in(file, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // last is one past the final byte, so it may equal the file size but not exceed it.
    ASSERT_LT(last, static_cast<int64_t>(all.size()) + 1);
    const std::string part = dir.write("part" + std::to_string(rate) + ".mp3", all.substr(first, last - first));
    // A cut can only fall between frames, so the length may be off by one: 1152 / 48000 is 24 ms,
    // 576 / 22050 about 26 ms.
    const double frame = (rate >= 32000 ? 1152.0 : 576.0) / rate;
    EXPECT_NEAR(RegionFfprobeSeconds(part), 2.0, frame + 1e-3);
  }
}

TEST(MediaRegion, ATimeRangeCopiedFromAWmaFileLastsThatLong) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg") && lumira::test::HaveProgram("ffprobe"), "ffmpeg");
  TempDir dir;
  const std::string file = Tone(dir, "tone.wma", 44100, 5);
  const std::string target = dir.file("part.wma");
  // Here the second time is a length, unlike in FindAudioByteRange: starting at 1 s and taking 2 s
  // gives the 2 s expected below.
  ASSERT_EQ(platform::CopyMediaTimeRange(Drive(file).c_str(), Drive(target).c_str(), 1 * kSecond, 2 * kSecond), 0);
  EXPECT_NEAR(RegionFfprobeSeconds(target), 2.0, 0.1);
  // Only the source and the target may remain, so a working file left in the directory fails the
  // test.
  const std::vector<std::string> left = {"part.wma", "tone.wma"};
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  // A directory is listed in no particular order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, left);
}

TEST(MediaRegion, FilesWithoutAudioAreRefusedAndTheTargetKept) {
  TempDir dir;
  // MP3 frames start with a 0xFF byte; a run of 0x55 holds none, so there is no frame to find.
  const std::string junk = dir.write("junk.mp3", std::string(4096, '\x55'));
  const std::string target = dir.write("target.wma", "older");
  int64_t first = 0, last = 0;
  EXPECT_FALSE(platform::FindAudioByteRange(Drive(junk).c_str(), 0, kSecond, first, last));
  EXPECT_FALSE(platform::FindAudioByteRange(Drive(dir.file("none.mp3")).c_str(), 0, kSecond, first, last));
  EXPECT_LT(platform::CopyMediaTimeRange(Drive(junk).c_str(), Drive(target).c_str(), 0, kSecond), 0);
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "older");
}

}  // namespace
