// The slideshow crossfades on two 1920 x 1080 frames: 30 steps of a change
// (one second at 30 frames a second), the cross-dissolve against ffmpeg's
// xfade fade and the soft wipe against ffmpeg's maskedmerge with the same
// map. Each step must stay well inside the 33 ms of a frame at 30 fps; the
// per-step benchmarks report that budget beside their time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "bench/support/NoiseDib.h"
#include "bench/support/PeerProgram.h"
#include "effects/crossfade/CVCFAlphaSmooth.h"
#include "effects/crossfade/CVCFFade.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"

namespace {

using lumira::bench::Comparison;
namespace fs = std::filesystem;

// Blends two noise frames in memory through the crossfade classes and has ffmpeg blend the same
// pixels from raw files. One fixture holds the frames, the wipe's map and the work buffer that
// each step overwrites, so steps must run one after another. The comparisons time a whole change
// of 30 steps, while the plain benchmarks time single steps.
constexpr int kWidth = 1920, kHeight = 1080, kSteps = 30;
// Counts bytes, not pixels: 1920 * 3 * 1080 = 6,220,800. A row of 5,760 bytes is a multiple of
// four, so the DIB rows carry no padding and can be written out as raw video.
constexpr size_t kPixels = static_cast<size_t>(kWidth) * 3 * kHeight;
constexpr double kBudgetMs = 1000.0 / 30;

std::vector<uint8_t> Dib(int seed) { return lumira::bench::NoiseDib(kWidth, kHeight, static_cast<uint32_t>(seed)); }

struct Fixture {
  fs::path folder;
  std::vector<uint8_t> a = Dib(1), b = Dib(2), work;
  std::unique_ptr<CVCFAlphaSmooth> smooth;
};

// The frames, the soft wipe's map as an 8-bit BMP and the raw files the
// peer reads, made once.
Fixture& Data() {
  // Built on the first call and kept in a static, so callers should reach it once before any
  // timing starts.
  static Fixture fixture = [] {
    Fixture f;
    f.folder = fs::temp_directory_path() / "lumira-crossfade-bench";
    fs::create_directories(f.folder);
    std::vector<uint8_t> map(static_cast<size_t>(kWidth) * kHeight);
    // A ramp from left to right: x = 0 gives 0, x = 960 gives 127 and x = 1919 gives 255. Dividing
    // by the width less one is what lets the last column reach 255.
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) map[static_cast<size_t>(y) * kWidth + x] = static_cast<uint8_t>(x * 255 / (kWidth - 1));
    // A 14-byte file header and a 40-byte info header make 54, and 256 palette entries of four
    // bytes make 1,024, so the pixels start at 1,078. The vector starts zeroed, so header fields
    // not set below stay 0.
    std::vector<uint8_t> bmp(54 + 1024 + map.size());
    // BMP fields are little-endian; writing byte by byte gives that order on any machine.
    const auto put32 = [&](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    bmp[0] = 'B', bmp[1] = 'M';
    put32(2, static_cast<uint32_t>(bmp.size()));
    put32(10, 54 + 1024);
    put32(14, 40);
    put32(18, kWidth);
    // A positive height marks the rows as bottom-up, the same order as in the frames.
    put32(22, kHeight);
    // Planes and bits per pixel are 16-bit fields; their high bytes are already zero.
    bmp[26] = 1, bmp[28] = 8;
    // A grey palette in which entry i has blue, green and red all equal to i, so an index and its
    // brightness are the same number.
    for (int i = 0; i < 256; ++i) bmp[54 + 4 * i] = bmp[55 + 4 * i] = bmp[56 + 4 * i] = static_cast<uint8_t>(i);
    std::memcpy(bmp.data() + 54 + 1024, map.data(), map.size());
    std::ofstream((f.folder / "map.bmp").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    // Rows bottom-up in the frames and the map alike; the peer flips
    // neither, so both sides blend the same pixels.
    std::ofstream((f.folder / "a.bgr").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(f.a.data() + 40), static_cast<std::streamsize>(kPixels));
    // Skips the 40-byte DIB header, since the peer is told the format on its command line.
    std::ofstream((f.folder / "b.bgr").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(f.b.data() + 40), static_cast<std::streamsize>(kPixels));
    std::ofstream((f.folder / "map.gray").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(map.data()), static_cast<std::streamsize>(map.size()));
    f.smooth = std::make_unique<CVCFAlphaSmooth>();
    // The folder is set before the attributes, which give the map by its bare file name. The
    // attribute list is made of name and value pairs and ends with a null pointer.
    f.smooth->SetFolder(platform::ToDrivePath(f.folder.string()) + "\\");
    const char* attributes[] = {"File", "map.bmp", nullptr};
    f.smooth->ParseAttributes(attributes);
    // Gives the work buffer its full size now, so the copy in each step fits without allocating.
    f.work = f.a;
    return f;
  }();
  return fixture;
}

// One step of a change at `step` of 30: the new frame blended over the old.
void Step(IVideoCrossfade& crossfade, int step) {
  Fixture& d = Data();
  // Mix writes its result over the new frame, so that frame is copied in afresh, header included,
  // or each step would blend on top of the last. The position runs from 0 to 255: step 0 gives 0,
  // step 15 gives 131 and step 29 gives 255.
  std::memcpy(d.work.data(), d.b.data(), d.b.size());
  crossfade.Mix(reinterpret_cast<BITMAPINFOHEADER*>(d.work.data()),
                reinterpret_cast<const BITMAPINFOHEADER*>(d.a.data()), step * 255 / (kSteps - 1));
}

CVCFFade& Fade() {
  static CVCFFade fade;
  return fade;
}

void BM_CrossfadeStep(benchmark::State& state, bool smooth) {
  IVideoCrossfade& crossfade = smooth ? static_cast<IVideoCrossfade&>(*Data().smooth) : Fade();
  int step = 0;
  for (auto _ : state) {
    Step(crossfade, step);
    // Wraps from 29 back to 0, so the mean covers positions across the whole change and not one
    // cheap or costly point.
    step = (step + 1) % kSteps;
    benchmark::DoNotOptimize(Data().work.data());
  }
  state.counters["budget_ms"] = kBudgetMs;
}
BENCHMARK_CAPTURE(BM_CrossfadeStep, x_fade_1080p, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CrossfadeStep, alpha_smooth_1080p, true)->Unit(benchmark::kMillisecond);

std::vector<std::string> PeerInputs() {
  const Fixture& d = Data();
  const std::vector<std::string> raw = {"-f", "rawvideo", "-pix_fmt", "bgr24", "-s", "1920x1080", "-framerate", "30",
                                        "-stream_loop", std::to_string(kSteps)};
  std::vector<std::string> args = {"ffmpeg", "-v", "error", "-y", "-threads", "1"};
  for (const char* name : {"a.bgr", "b.bgr"}) {
    args.insert(args.end(), raw.begin(), raw.end());
    args.insert(args.end(), {"-i", (d.folder / name).string()});
  }
  return args;
}

Comparison Compare(bool smooth) {
  Comparison c(smooth ? "effects/crossfade AlphaSmooth, 30 steps of 1920x1080"
                      : "effects/crossfade X_Fade, 30 steps of 1920x1080",
               smooth ? "ffmpeg maskedmerge, same map, one thread" : "ffmpeg xfade=transition=fade, one thread",
               "<= 1.0");
  c.note = "budget 33 ms a step at 30 fps";
  // Asks for the version just to see whether the program starts. If not, the comparison returns
  // before anything builds the fixture.
  if (!lumira::bench::RunPeer({"ffmpeg", "-v", "error", "-version"})) {
    c.skipped = "ffmpeg is not installed";
    return c;
  }
  c.ours.prepare = [] { Data(); };
  c.ours.run = [smooth] {
    IVideoCrossfade& crossfade = smooth ? static_cast<IVideoCrossfade&>(*Data().smooth) : Fade();
    for (int step = 0; step < kSteps; ++step) Step(crossfade, step);
  };
  c.theirs.prepare = [] { Data(); };
  c.theirs.run = [smooth] {
    std::vector<std::string> args = PeerInputs();
    const Fixture& d = Data();
    // The map is added as input 2 and steers the merge. Where it is 0 the first named stream,
    // b.bgr, shows; where it is 255 the second, a.bgr, does.
    if (smooth) {
      args.insert(args.end(), {"-f", "rawvideo", "-pix_fmt", "gray", "-s", "1920x1080", "-framerate", "30",
                               "-stream_loop", std::to_string(kSteps), "-i", (d.folder / "map.gray").string(),
                               "-filter_complex", "[1][0][2]maskedmerge"});
    } else {
      // One second at 30 frames a second makes the fade span the same 30 steps as ours.
      args.insert(args.end(), {"-filter_complex", "[1][0]xfade=transition=fade:duration=1:offset=0"});
    }
    // Stops the peer at 30 frames, since the looped inputs hold one more than that.
    args.insert(args.end(), {"-frames:v", std::to_string(kSteps), "-f", "rawvideo", "-pix_fmt", "bgr24",
                             (d.folder / "out.bgr").string()});
    if (!lumira::bench::RunPeer(args)) std::abort();
  };
  return c;
}

LUMIRA_COMPARISON([] { return Compare(false); });
LUMIRA_COMPARISON([] { return Compare(true); });

}  // namespace
