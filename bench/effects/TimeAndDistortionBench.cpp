// One distortion remap of a 1920 x 1080 frame through the whirlpool's maps
// beside libvips's vips_mapim with the same maps (one thread), and the echo
// beside OpenCV's addWeighted doing the same blend.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#if LUMIRA_BENCH_VIPS
#include <vips/vips.h>
#endif
#if LUMIRA_BENCH_OPENCV
#include <opencv2/core.hpp>
#endif

#include "bench/support/Comparison.h"
#include "effects/distort/CIplWhirlpoolMaps.h"
#include "effects/distort/CRemapEffects.h"
#include "effects/ipl/CVidGroupIpl.h"
#include "effects/time/CVidEffEcho.h"
#include "platform/imaging/Ipl.h"

namespace {

using lumira::bench::Comparison;

// Builds one fixed set of inputs on first use and feeds the same pixels and maps to both
// contenders. Data() owns everything: frame is the untouched source, work is the buffer our
// effects change in place, history belongs to the OpenCV blend, and index carries the maps to
// libvips. The Compare functions pair the two sides, while Remap and Echo time our side alone.
// Since work is shared, its contents depend on the run before unless something refills it from
// frame.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// Rounds a row up to a multiple of 4 bytes. 1920 * 3 is already 5760, so no padding is added, and
// RunMapim relies on that because libvips takes packed rows.
constexpr size_t kStride = (kWidth * 3 + 3) & ~3;

struct Fixture {
  std::vector<BYTE> frame, work, history;
  CIplWhirlpoolMaps maps;
  CRemapEffects whirl{&maps, 14000, CVidEffDescriptor{}};
  CVidEffEcho echo{CVidEffDescriptor{}};
  CVidGroupIpl group;
  // The maps as one two-band float image for vips_mapim.
  std::vector<float> index;

  Fixture() : frame(kStride * kHeight), work(frame.size()), history(frame.size()) {
    for (size_t i = 0; i < frame.size(); ++i) {
      // Bits 24 to 31 of the product make a repeatable, noise-like pattern: byte 1 becomes 158 and
      // byte 2 becomes 60.
      frame[i] = static_cast<BYTE>((i * 2654435761u) >> 24);
      history[i] = static_cast<BYTE>((i * 40503u) >> 8);
    }
    maps.Update(kWidth, kHeight, 14000);
    index.resize(static_cast<size_t>(kWidth) * kHeight * 2);
    const IplImage* xs = maps.GetXMap();
    const IplImage* ys = maps.GetYMap();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const size_t i = (static_cast<size_t>(y) * kWidth + x) * 2;
        // widthStep counts bytes, so the row offset is added before the cast to float.
        index[i] = reinterpret_cast<const float*>(xs->imageData + static_cast<long>(y) * xs->widthStep)[x];
        index[i + 1] = reinterpret_cast<const float*>(ys->imageData + static_cast<long>(y) * ys->widthStep)[x];
      }
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void OurRemap() {
  Fixture& d = Data();
  // Refills work because the effect overwrites it. The sizes match, so nothing is allocated, but
  // the copy is part of the timed run.
  d.work = d.frame;
  CVidGroupIpl::SetCurrent(&d.group);
  d.group.Begin(d.work.data(), static_cast<int>(d.work.size()), kWidth, kHeight, 0, nullptr, nullptr);
  d.whirl.Process(d.work.data(), static_cast<int>(d.work.size()), kWidth, kHeight, 0, nullptr);
  d.group.End();
  CVidGroupIpl::SetCurrent(nullptr);
}

void OurEcho() {
  Fixture& d = Data();
  d.echo.Process(d.work.data(), static_cast<int>(d.work.size()), kWidth, kHeight, 1, nullptr);
}

void Remap(benchmark::State& state) {
  for (auto _ : state) OurRemap();
}
BENCHMARK(Remap)->Unit(benchmark::kMillisecond);

void Echo(benchmark::State& state) {
  Data().work = Data().frame;
  for (auto _ : state) OurEcho();
}
BENCHMARK(Echo)->Unit(benchmark::kMillisecond);

#if LUMIRA_BENCH_VIPS
void RunMapim() {
  static const bool ready = [] {
    if (VIPS_INIT("effects_bench")) std::abort();
    vips_concurrency_set(1);
    // With the operation cache off, repeated calls on the same inputs are computed again instead
    // of being answered from the cache.
    vips_cache_set_max(0);
    return true;
  }();
  (void)ready;
  Fixture& d = Data();
  VipsImage* in = vips_image_new_from_memory(d.frame.data(), d.frame.size(), kWidth, kHeight, 3, VIPS_FORMAT_UCHAR);
  VipsImage* index = vips_image_new_from_memory(d.index.data(), d.index.size() * sizeof(float), kWidth, kHeight, 2,
                                                VIPS_FORMAT_FLOAT);
  VipsImage* out = nullptr;
  if (vips_mapim(in, &out, index, "interpolate", vips_interpolate_bilinear_static(), nullptr)) std::abort();
  size_t size = 0;
  // libvips computes on demand, so the pixels are produced here and not in the vips_mapim call.
  void* result = vips_image_write_to_memory(out, &size);
  if (!result) std::abort();
  g_free(result);
  g_object_unref(out);
  g_object_unref(index);
  g_object_unref(in);
}
#endif

Comparison CompareRemap() {
  Comparison c("effects/distortion remap 1920x1080 (whirlpool)", "libvips vips_mapim, same maps, one thread", "<= 1.0");
  c.ours.prepare = [] { Data(); };
  c.ours.run = OurRemap;
#if LUMIRA_BENCH_VIPS
  c.theirs.prepare = [] { Data(); };
  c.theirs.run = RunMapim;
#else
  c.skipped = "libvips-dev is not installed (scripts/install-deps --bench)";
#endif
  return c;
}

Comparison CompareEcho() {
  Comparison c("effects/echo 1920x1080", "OpenCV cv::addWeighted (1/11, 10/11)", "<= 1.0");
  c.ours.prepare = [] { Data().work = Data().frame; };
  c.ours.run = OurEcho;
#if LUMIRA_BENCH_OPENCV
  c.theirs.prepare = [] { Data(); };
  c.theirs.run = [] {
    Fixture& d = Data();
    cv::Mat frame(kHeight, kWidth * 3, CV_8UC1, d.work.data(), kStride);
    cv::Mat history(kHeight, kWidth * 3, CV_8UC1, d.history.data(), kStride);
    // Blends byte by byte, so frame 220 and history 110 give 20 + 100 = 120. The result lands in
    // history, which the next run reads again.
    cv::addWeighted(frame, 1.0 / 11, history, 10.0 / 11, 0, history);
    history.copyTo(frame);
  };
#else
  c.skipped = "OpenCV is not installed (scripts/install-deps --bench)";
#endif
  return c;
}

LUMIRA_COMPARISON(CompareRemap);
LUMIRA_COMPARISON(CompareEcho);

}  // namespace
