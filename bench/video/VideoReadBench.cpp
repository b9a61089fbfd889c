// Reading every frame of a 10 s 1080p H.264 clip as 24-bit packed DIBs
// through the program's video file handle, beside ffmpeg decoding the same
// clip to raw BGR24 on one thread; and the video player's frame path (each
// frame decoded and painted letterboxed into an 800 x 450 host, the clock
// off) beside ffmpeg scaling the clip to 800 x 450 BGR24. Goal for both: at
// most 1.1 times the peer's time.

#include <spawn.h>
#include <sys/wait.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "video/directshow/CDirectVideo.h"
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

// Runs `work` over the clip for every iteration.
void RunOnClip(benchmark::State& state, bool (*work)(const std::string&), const char* failure) {
  const std::string clip = Clip();
  if (clip.empty()) {
    state.SkipWithError("ffmpeg could not make the clip");
    return;
  }
  const std::string path = platform::ToDrivePath(clip);
  for (auto _ : state)
    if (!work(path)) state.SkipWithError(failure);
}

// `work` over the clip beside ffmpeg on one thread with `ffmpegOutput` (the
// arguments after the input).
lumira::bench::Comparison CompareOnClip(const char* name, const char* peer, bool (*work)(const std::string&),
                                        std::vector<std::string> ffmpegOutput) {
  lumira::bench::Comparison comparison(name, peer, "<= 1.1");
  const std::string clip = Clip();
  if (clip.empty()) {
    comparison.skipped = "ffmpeg could not make the clip";
    return comparison;
  }
  const std::string path = platform::ToDrivePath(clip);
  comparison.ours.run = [path, work] { work(path); };
  comparison.theirs.run = [clip, ffmpegOutput] {
    std::vector<std::string> arguments = {"ffmpeg", "-v", "error", "-threads", "1", "-i", clip};
    arguments.insert(arguments.end(), ffmpegOutput.begin(), ffmpegOutput.end());
    Run(arguments);
  };
  return comparison;
}

void BM_ReadAllFrames(benchmark::State& state) { RunOnClip(state, ReadAllFrames, "a frame did not decode"); }
BENCHMARK(BM_ReadAllFrames)->Unit(benchmark::kMillisecond);

LUMIRA_COMPARISON([] {
  return CompareOnClip("video/CVCMFile all frames 1080p H.264 to BGR24", "ffmpeg -threads 1 to rawvideo bgr24",
                       ReadAllFrames, {"-pix_fmt", "bgr24", "-f", "rawvideo", "-y", "/dev/null"});
});

// Every frame of the clip painted by the player into an 800 x 450 host.
bool PaintAllFrames(const std::string& drivePath) {
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  static const bool registered = [] {
    WNDCLASSEX windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = "PlayerBenchHost";
    return RegisterClassEx(&windowClass) != 0;
  }();
  (void)registered;
  HWND host = CreateWindowEx(0, "PlayerBenchHost", "", WS_POPUP, 0, 0, 800, 450, nullptr, nullptr, nullptr, nullptr);
  if (!host) return false;
  CDirectVideo* player = new CDirectVideo(host);
  player->AddRef();
  bool ok = player->Open(drivePath.c_str(), nullptr, nullptr) == S_OK;
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 800;
  info.bmiHeader.biHeight = 450;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  if (ok) {
    player->SetHostWindow(host);
    LONGLONG length = 0;
    player->GetLength(2, 2, &length);
    for (LONGLONG ms = 0; ms < length; ms += 40) {
      player->SetPosition(ms);
      player->Paint(dc);
    }
    benchmark::DoNotOptimize(bits);
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  player->Release();
  DestroyWindow(host);
  return ok;
}

void BM_PlayerPaintsAllFrames(benchmark::State& state) {
  RunOnClip(state, PaintAllFrames, "the player could not open the clip");
}
BENCHMARK(BM_PlayerPaintsAllFrames)->Unit(benchmark::kMillisecond);

LUMIRA_COMPARISON([] {
  return CompareOnClip("video/CDirectVideo frames 1080p H.264 painted into 800x450",
                       "ffmpeg -threads 1 scale=800:450 to rawvideo bgr24", PaintAllFrames,
                       {"-vf", "scale=800:450", "-pix_fmt", "bgr24", "-f", "rawvideo", "-y", "/dev/null"});
});

}  // namespace
