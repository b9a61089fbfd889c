// Reading every frame of a 10 s 1080p H.264 clip as 24-bit packed DIBs
// through the program's video file handle, beside ffmpeg decoding the same
// clip to raw BGR24 on one thread. Goal: at most 1.1 times the peer's time.

#include <spawn.h>
#include <sys/wait.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "platform/files/PathConversion.h"
#include "video/files/CVCMFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs a program with an argument vector; its exit status, -1 when it could
// not be started.
int Run(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The clip, made once and kept with the build.
std::string Clip() {
  const fs::path folder = fs::path(LUMIRA_BENCH_VIDEO_DATA);
  const fs::path clip = folder / "clip1080.mp4";
  if (!fs::exists(clip)) {
    fs::create_directories(folder);
    Run({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=1920x1080:rate=25:duration=10", "-c:v",
         "libx264", "-pix_fmt", "yuv420p", "-preset", "fast", clip.string()});
  }
  return fs::exists(clip) ? clip.string() : std::string();
}

bool ReadAllFrames(const std::string& drivePath) {
  CVCMFile file;
  VideoFormatInfo format;
  if (file.Open(drivePath.c_str(), &format) != CVCMFile::kOpened) return false;
  const BITMAPINFOHEADER* header = file.GetFormatHeader();
  std::vector<BYTE> buffer(sizeof(BITMAPINFOHEADER) + header->biSizeImage);
  int decoded = 0;
  for (DWORD frame = 0; frame < format.frameCount; ++frame)
    decoded += file.ReadFrames(static_cast<int>(frame), static_cast<int>(frame), buffer.data(),
                               static_cast<int>(buffer.size())) > 0;
  benchmark::DoNotOptimize(buffer.data());
  return decoded == static_cast<int>(format.frameCount);
}

void BM_ReadAllFrames(benchmark::State& state) {
  const std::string clip = Clip();
  if (clip.empty()) {
    state.SkipWithError("ffmpeg could not make the clip");
    return;
  }
  const std::string path = platform::ToDrivePath(clip);
  for (auto _ : state)
    if (!ReadAllFrames(path)) state.SkipWithError("a frame did not decode");
}
BENCHMARK(BM_ReadAllFrames)->Unit(benchmark::kMillisecond);

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison comparison("video/CVCMFile all frames 1080p H.264 to BGR24",
                                       "ffmpeg -threads 1 to rawvideo bgr24", "<= 1.1");
  const std::string clip = Clip();
  if (clip.empty()) {
    comparison.skipped = "ffmpeg could not make the clip";
    return comparison;
  }
  const std::string path = platform::ToDrivePath(clip);
  comparison.ours.run = [path] { ReadAllFrames(path); };
  comparison.theirs.run = [clip] {
    Run({"ffmpeg", "-v", "error", "-threads", "1", "-i", clip, "-pix_fmt", "bgr24", "-f", "rawvideo", "-y",
         "/dev/null"});
  };
  return comparison;
});

}  // namespace
