// The exclusive output's frame conversion: a 1920 x 1080 bottom-up BGR24
// frame written into 5-6-5 and XRGB8888 surface rows, beside OpenCV's
// cvtColor doing the same conversion (BGR2BGR565, BGR2BGRA) of the frame.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#if LUMIRA_BENCH_OPENCV
#include <opencv2/imgproc.hpp>
#endif

#include "bench/support/Comparison.h"
#include "video/exclusive/SurfaceRows.h"

namespace {

using lumira::bench::Comparison;

// Times CopyFrameRows turning one generated frame into 16-bit or 32-bit surface rows. Data holds a
// single fixture with the source frame and a buffer for each depth, and both OurRows and the
// OpenCV side read that frame and write into those same buffers. The depth, 16 or 32, selects
// buffer, pitch and mask throughout.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Fixture {
  std::vector<BYTE> frame;
  std::vector<BYTE> surface16, surface32;
  FrameRows rows;

  Fixture()
      : frame(static_cast<size_t>(FrameStride(kWidth)) * kHeight),
        surface16(static_cast<size_t>(kWidth) * 2 * kHeight),
        surface32(static_cast<size_t>(kWidth) * 4 * kHeight) {
    // A multiplicative hash gives varied but repeatable bytes, taken from bits 24 to 31 of the
    // product: i = 1 gives 0x9E, i = 2 gives 0x3C.
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<BYTE>((i * 2654435761u) >> 24);
    // Points into this object's own vector, so a copied Fixture would still refer to the first
    // one's pixels; Data constructs it in place.
    rows.bottomRow = frame.data();
    rows.width = kWidth;
    rows.height = kHeight;
    rows.stride = FrameStride(kWidth);
  }
  SurfaceRows Surface(int bitsPerPixel) {
    SurfaceRows surface;
    surface.pixels = bitsPerPixel == 16 ? surface16.data() : surface32.data();
    // Rows are tightly packed, 3840 bytes at 16 bits and 7680 at 32, which matches the buffer
    // sizes set in the constructor.
    surface.pitch = kWidth * bitsPerPixel / 8;
    surface.width = kWidth;
    surface.height = kHeight;
    surface.bitsPerPixel = bitsPerPixel;
    // Green is bits 5 to 10 in 5-6-5 and the second-lowest byte in XRGB8888.
    surface.greenMask = bitsPerPixel == 16 ? 0x7E0 : 0xFF00;
    return surface;
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void OurRows(int bitsPerPixel) {
  Fixture& d = Data();
  if (!CopyFrameRows(d.rows, d.Surface(bitsPerPixel))) std::abort();
  benchmark::DoNotOptimize(bitsPerPixel == 16 ? d.surface16.data() : d.surface32.data());
}

void Rows565(benchmark::State& state) {
  for (auto _ : state) OurRows(16);
}
BENCHMARK(Rows565)->Unit(benchmark::kMillisecond);

void Rows8888(benchmark::State& state) {
  for (auto _ : state) OurRows(32);
}
BENCHMARK(Rows8888)->Unit(benchmark::kMillisecond);

Comparison CompareRows(int bitsPerPixel) {
  const bool wide = bitsPerPixel == 32;
  Comparison c(wide ? "video/surface rows 1920x1080 BGR24 to XRGB8888" : "video/surface rows 1920x1080 BGR24 to 5-6-5",
               wide ? "OpenCV cv::cvtColor BGR2BGRA" : "OpenCV cv::cvtColor BGR2BGR565", "<= 1.0");
  c.ours.prepare = [] { Data(); };
  c.ours.run = [bitsPerPixel] { OurRows(bitsPerPixel); };
#if LUMIRA_BENCH_OPENCV
  c.theirs.prepare = [] { Data(); };
  c.theirs.run = [wide] {
    Fixture& d = Data();
    const cv::Mat frame(kHeight, kWidth, CV_8UC3, d.frame.data(), static_cast<size_t>(FrameStride(kWidth)));
    // Wraps the surface buffer without copying. Size and type already match the conversion's
    // result, so cvtColor writes here instead of allocating a new image.
    cv::Mat out(kHeight, kWidth, wide ? CV_8UC4 : CV_8UC2, wide ? d.surface32.data() : d.surface16.data());
    cv::cvtColor(frame, out, wide ? cv::COLOR_BGR2BGRA : cv::COLOR_BGR2BGR565);
    benchmark::DoNotOptimize(out.data);
  };
#else
  c.skipped = "OpenCV is not installed (scripts/install-deps --bench)";
#endif
  return c;
}

LUMIRA_COMPARISON([] { return CompareRows(16); });
LUMIRA_COMPARISON([] { return CompareRows(32); });

}  // namespace
