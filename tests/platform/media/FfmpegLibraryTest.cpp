// FFmpeg is opened by the first read of a media file, not at start-up, and a
// library that lacks its entry points makes the reads fail, not crash. Each
// case runs in a fresh copy of this program, whose libraries are its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files/PathConversion.h"
#include "platform/media/FfmpegLibrary.h"
#include "platform/media/MediaProbe.h"
#include "platform/media/VideoFrameReader.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

bool Mapped(const char* name) {
  std::ifstream maps("/proc/self/maps");
  const std::string text((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  return text.find(name) != std::string::npos;
}

// Made by the ffmpeg program with the system's libraries, whatever a test
// put before them for itself.
std::string MakeVideo(const TempDir& dir) {
  int code = -1;
  lumira::test::RunProgram({"env", "-u", "LD_LIBRARY_PATH", "ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            "testsrc=size=64x48:rate=25:duration=1", dir.file("clip.avi")},
                           &code);
  return code == 0 ? dir.file("clip.avi") : std::string();
}

TEST(FfmpegLibrary, OpenedByTheFirstRead) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  const std::string video = MakeVideo(dir);
  ASSERT_FALSE(video.empty());
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (Mapped("libavcodec.so") || Mapped("libavformat.so") || Mapped("libswscale.so")) std::_Exit(1);
        platform::MediaProbeResult probe;
        if (!platform::ProbeMediaFile(platform::ToDrivePath(video).c_str(), probe) || !platform::ffmpeg::Api().loaded)
          std::_Exit(2);
        std::_Exit(Mapped("libavcodec.so") && Mapped("libavformat.so") ? 0 : 3);
      },
      testing::ExitedWithCode(0), "");
}

TEST(FfmpegLibrary, WithoutItsFunctionsEveryReadFails) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  const std::string video = MakeVideo(dir);
  ASSERT_FALSE(video.empty());
  // A library of the scaler's name that holds none of its functions, found
  // before the real one.
  const std::filesystem::path fake = dir.file("libs");
  std::filesystem::create_directories(fake);
  std::filesystem::copy_file(LUMIRA_EMPTY_LIBRARY, fake / ("libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR)));
  const char* before = std::getenv("LD_LIBRARY_PATH");
  const std::string path = fake.string() + (before ? ":" + std::string(before) : std::string());
  setenv("LD_LIBRARY_PATH", path.c_str(), 1);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::string windowsPath = platform::ToDrivePath(video);
        platform::MediaProbeResult probe;
        if (platform::ProbeMediaFile(windowsPath.c_str(), probe)) std::_Exit(1);
        const platform::ffmpeg::Library& library = platform::ffmpeg::Api();
        if (library.loaded || library.missing.find("sws_") == std::string::npos) std::_Exit(2);
        platform::VideoFrameReader reader;
        if (reader.Open(windowsPath.c_str(), 0)) std::_Exit(3);
        const platform::VideoFileCheck check = platform::VideoFrameReader::CheckFile(windowsPath.c_str());
        if (check.error == platform::VideoFileError::kNone || check.text.empty()) std::_Exit(4);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
  if (before)
    setenv("LD_LIBRARY_PATH", before, 1);
  else
    unsetenv("LD_LIBRARY_PATH");
}

}  // namespace
