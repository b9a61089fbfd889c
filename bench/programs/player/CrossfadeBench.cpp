// The page crossfade: 30 steps blending two 1920 × 1080 frames, against
// pixman compositing the new frame over the old one through a constant
// mask (the old frame copied back first, as the fade starts from it at
// every step). The note gives our milliseconds per step beside the 40 ms
// tick a step has.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "programs/player/FrameSurface.h"
#include "programs/player/RasterEngine.h"

namespace {

using lumira::bench::Comparison;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSteps = 30;

// The blend writes into the player's own memory surface, kept for the
// process.
struct Frames {
  std::vector<uint32_t> oldFrame, newFrame;
  FrameSurface* surface = nullptr;
  uint32_t* frame = nullptr;  // the surface's top-down rows, kWidth * 4 bytes apart
  Frames() : oldFrame(size_t{kWidth} * kHeight), newFrame(size_t{kWidth} * kHeight) {
    uint32_t seed = 12345;
    for (size_t i = 0; i < oldFrame.size(); ++i) {
      seed = seed * 1664525u + 1013904223u;
      oldFrame[i] = seed >> 8;
      newFrame[i] = (seed ^ 0x5A5A5A5Au) >> 8;
    }
    InitBlendTables();
    if (CreateMemorySurface(kWidth, kHeight, 32, &surface) == S_OK && surface->stride == kWidth * 4)
      frame = reinterpret_cast<uint32_t*>(surface->bits);
  }
};

Frames& Data() {
  static Frames frames;
  return frames;
}

int AlphaOf(int step) { return 255 - step * 255 / (kSteps - 1); }

void OurSteps() {
  Frames& f = Data();
  if (!f.frame) return;
  for (int step = 0; step < kSteps; ++step) {
    BlendRows(f.surface, reinterpret_cast<const BYTE*>(f.oldFrame.data()),
              reinterpret_cast<const BYTE*>(f.newFrame.data()), f.surface->frameRect, AlphaOf(step));
  }
  benchmark::DoNotOptimize(f.frame);
}

void PixmanSteps() {
  Frames& f = Data();
  if (!f.frame) return;
  pixman_image_t* oldImage = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, f.oldFrame.data(), kWidth * 4);
  pixman_image_t* newImage = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, f.newFrame.data(), kWidth * 4);
  pixman_image_t* target = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, f.frame, kWidth * 4);
  for (int step = 0; step < kSteps; ++step) {
    const uint16_t weight = static_cast<uint16_t>((255 - AlphaOf(step)) * 257);
    const pixman_color_t colour{0, 0, 0, weight};
    pixman_image_t* mask = pixman_image_create_solid_fill(&colour);
    pixman_image_composite32(PIXMAN_OP_SRC, oldImage, nullptr, target, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    pixman_image_composite32(PIXMAN_OP_OVER, newImage, mask, target, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    pixman_image_unref(mask);
  }
  pixman_image_unref(oldImage);
  pixman_image_unref(newImage);
  pixman_image_unref(target);
  benchmark::DoNotOptimize(f.frame);
}

std::string MsPerStep() {
  OurSteps();
  const auto start = std::chrono::steady_clock::now();
  OurSteps();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  char text[96];
  std::snprintf(text, sizeof text, "%.2f ms per step against the 40 ms tick", ms / kSteps);
  return text;
}

LUMIRA_COMPARISON([] {
  Comparison c("player/crossfade 30 steps of 1920x1080 frames", "pixman OVER with a constant mask", "<= 1.2");
  c.ours.prepare = [] { Data(); };
  c.ours.run = OurSteps;
  c.theirs.run = PixmanSteps;
  c.note = MsPerStep();
  return c;
});

void BM_Crossfade(benchmark::State& state) {
  for (auto _ : state) OurSteps();
}
BENCHMARK(BM_Crossfade)->Unit(benchmark::kMillisecond);

}  // namespace
