// Stream facts agree with ffprobe on files that ffmpeg makes; empty and
// foreign files are refused.
#include "platform/media/MediaProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

// Makes `name` in `dir` with ffmpeg from the given input arguments.
std::string MakeMedia(const TempDir& dir, const std::string& name, std::vector<std::string> arguments) {
  std::vector<std::string> command = {"ffmpeg", "-loglevel", "error", "-y"};
  // The output name must come last: ffmpeg applies the options before a file name to that file.
  command.insert(command.end(), arguments.begin(), arguments.end());
  command.push_back(dir.file(name));
  // Starts as a failure, so a run that never reports an exit code does not pass for a good one.
  int code = -1;
  RunProgram(command, &code);
  EXPECT_EQ(code, 0) << name;
  return dir.file(name);
}

double FfprobeSeconds(const std::string& file) {
  // The output options strip the section wrapper and the key, leaving a bare number of seconds. If
  // ffprobe prints nothing, std::stod throws and the test fails there.
  return std::stod(RunProgram({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of",
                               "default=noprint_wrappers=1:nokey=1", file}));
}

TEST(MediaProbe, AgreesWithFfprobe) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg") && lumira::test::HaveProgram("ffprobe"), "ffmpeg");
  TempDir dir;
  const std::vector<std::string> tone = {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=3.5"};
  // Only a picture stream: the movie cases therefore check size and frame rate and say nothing
  // about sound.
  const std::vector<std::string> movie = {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2"};
  struct Case {
    std::string name;
    std::vector<std::string> input;
    bool video;
  } cases[] = {
      {"tone.mp3", tone, false},
      {"tone.mp2", tone, false},
      {"tone.wma", tone, false},
      {"movie.avi", movie, true},
      {"movie.mpg", movie, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = MakeMedia(dir, c.name, c.input);
    platform::MediaProbeResult result;
    ASSERT_TRUE(platform::ProbeMediaFile(platform::ToDrivePath(file).c_str(), result));
    const double expected = FfprobeSeconds(file) * 1000;
    // ffprobe's seconds become milliseconds first; the margin grows with the length, about 35 ms
    // for the 3.5 s tone and 20 ms for the 2 s movie.
    EXPECT_LE(std::abs(static_cast<double>(result.durationMs) - expected), expected / 100) << "within 1%";
    EXPECT_EQ(result.hasVideo, c.video);
    if (c.video) {
      EXPECT_EQ(result.width, 160);
      EXPECT_EQ(result.height, 120);
      // Compared with a margin because the rate is a floating-point value.
      EXPECT_NEAR(result.framesPerSecond, 25.0, 0.01);
    } else {
      EXPECT_TRUE(result.hasAudio);
      EXPECT_EQ(result.sampleRate, 44100);
      EXPECT_EQ(result.channels, 1);
    }
  }
}

TEST(MediaProbe, RefusesWhatIsNoMedia) {
  TempDir dir;
  dir.write("empty.mp3", "");
  dir.write("text.avi", "just some words, no header at all");
  platform::MediaProbeResult result;
  // Three different ways to fail: a file with no bytes, one whose content is no media despite its
  // extension, and one that does not exist. None needs ffmpeg, so this test runs without the
  // tools. A refused file must leave the duration at -1, which cannot be mistaken for a real
  // length of 0.
  for (const char* name : {"empty.mp3", "text.avi", "missing.wav"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(platform::ProbeMediaFile(platform::ToDrivePath(dir.file(name)).c_str(), result));
    EXPECT_EQ(result.durationMs, -1);
  }
}

}  // namespace
