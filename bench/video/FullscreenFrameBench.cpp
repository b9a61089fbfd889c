// The full-screen view's frame path: a 1920 x 1080 BGR24 frame stretched
// without interpolation to the 2560 x 1440 view (the preview window's
// nearest-neighbour stretch into its front buffer) and painted into the
// window's surface, 30 frames of a second; beside ffmpeg scaling the same
// frames with flags=neighbor (one thread, output dropped).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "bench/support/NoiseDib.h"
#include "bench/support/PeerProgram.h"
#include "imaging/dib/DibUtility.h"
#include "platform/gdi/Gdi.h"
#include "video/avi/PaintDib.h"

namespace {

using lumira::bench::Comparison;
namespace fs = std::filesystem;

// Times a frame's way from packed DIB to painted surface: Stretch enlarges one of 30 prepared
// frames into the front buffer, and Paint draws that buffer into a bitmap selected in a memory DC.
// Data builds the frames, both targets and ffmpeg's raw input file on its first call, and the
// benchmarks and the comparison share that one fixture. Paint takes whatever the front buffer
// holds, so ShowFrame has to stretch first. A stretch or paint that fails aborts the process
// instead of leaving a misleading time.
constexpr int kFrameWidth = 1920, kFrameHeight = 1080, kViewWidth = 2560, kViewHeight = 1440, kFrames = 30;

struct Fixture {
  fs::path folder;
  std::vector<std::vector<uint8_t>> frames;
  std::vector<uint8_t> front = lumira::bench::NoiseDib(kViewWidth, kViewHeight, 0);
  HDC dc = nullptr;
  HBITMAP surface = nullptr;
};

Fixture& Data() {
  static Fixture fixture = [] {
    Fixture f;
    f.folder = fs::temp_directory_path() / "lumira-fullscreen-bench";
    fs::create_directories(f.folder);
    // The stream is local to this initializer, so it is flushed and closed before Data first
    // returns and ffmpeg can read the whole file.
    std::ofstream raw((f.folder / "frames.bgr").string(), std::ios::binary);
    for (int i = 0; i < kFrames; ++i) {
      f.frames.push_back(lumira::bench::NoiseDib(kFrameWidth, kFrameHeight, static_cast<uint32_t>(i + 1)));
      // Skips the 40-byte header, since rawvideo input is bare pixels. A row is 1920 * 3 = 5760
      // bytes, a multiple of 4, so the DIB rows have no padding; a width of 1918 would add 2 bytes
      // to each row and shift ffmpeg's picture.
      raw.write(reinterpret_cast<const char*>(f.frames.back().data() + 40),
                static_cast<std::streamsize>(f.frames.back().size() - 40));
    }
    // The window's surface: a 32-bit picture of the view's size.
    f.dc = ::CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kViewWidth;
    // A negative height makes the DIB section top-down.
    info.bmiHeader.biHeight = -kViewHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    f.surface = ::CreateDIBSection(f.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!f.dc || !f.surface) std::abort();
    ::SelectObject(f.dc, f.surface);
    return f;
  }();
  return fixture;
}

void Stretch(int index) {
  Fixture& d = Data();
  auto* front = reinterpret_cast<BITMAPINFOHEADER*>(d.front.data());
  CDibStretchParams stretch;
  stretch.target = front;
  stretch.source = reinterpret_cast<const BITMAPINFOHEADER*>(d.frames[static_cast<size_t>(index)].data());
  // Both sides grow by 4/3 (2560 / 1920 = 1440 / 1080), so keeping the aspect still covers the
  // whole view, without bars.
  stretch.keepAspect = 1;
  stretch.enlargeSmall = 1;
  stretch.nearestNeighbour = 1;
  stretch.fillBackground = 1;
  if (!HighQualityStretchDib(&stretch)) std::abort();
  benchmark::DoNotOptimize(d.front.data());
}

void Paint() {
  Fixture& d = Data();
  if (!PaintDib(d.dc, kViewWidth, kViewHeight, reinterpret_cast<BITMAPINFOHEADER*>(d.front.data()), 0, 0))
    std::abort();
}

void ShowFrame(int index) {
  Stretch(index);
  Paint();
}

void FullscreenFrame(benchmark::State& state) {
  // Builds the fixture before the timed loop, which would otherwise include making 30 frames and
  // writing the file.
  Data();
  int i = 0;
  for (auto _ : state) ShowFrame(i++ % kFrames);
}
BENCHMARK(FullscreenFrame)->Unit(benchmark::kMillisecond);

// The two halves apart.
void FullscreenStretch(benchmark::State& state) {
  Data();
  int i = 0;
  for (auto _ : state) Stretch(i++ % kFrames);
}
BENCHMARK(FullscreenStretch)->Unit(benchmark::kMillisecond);

void FullscreenPaint(benchmark::State& state) {
  for (auto _ : state) Paint();
}
BENCHMARK(FullscreenPaint)->Unit(benchmark::kMillisecond);

Comparison CompareFrames() {
  Comparison c("video/full-screen frame 1920x1080 to 2560x1440 nearest, stretched and painted, 30 frames",
               "ffmpeg scale=2560:1440:flags=neighbor, one thread, -f null", "<= 1.0");
  c.note = "per frame against the 33 ms of 30 fps: divide the times by 30";
  // Without a working ffmpeg the comparison returns here, before either side gets its run
  // function.
  if (!lumira::bench::RunPeer({"ffmpeg", "-v", "error", "-version"})) {
    c.skipped = "ffmpeg is not installed";
    return c;
  }
  c.ours.prepare = [] { Data(); };
  c.ours.run = [] {
    for (int i = 0; i < kFrames; ++i) ShowFrame(i);
  };
  // The peer needs the fixture too, because building it writes frames.bgr.
  c.theirs.prepare = [] { Data(); };
  c.theirs.run = [] {
    const Fixture& d = Data();
    // Raw video carries no header, so pixel format, size and rate must be given before -i and
    // match what Data wrote.
    if (!lumira::bench::RunPeer({"ffmpeg", "-v", "error", "-threads", "1", "-filter_threads", "1", "-f", "rawvideo",
                                 "-pix_fmt", "bgr24", "-s", "1920x1080", "-framerate", "30", "-i",
                                 (d.folder / "frames.bgr").string(), "-vf", "scale=2560:1440:flags=neighbor",
                                 "-f", "null", "-"}))
      std::abort();
  };
  return c;
}

LUMIRA_COMPARISON(CompareFrames);

}  // namespace
