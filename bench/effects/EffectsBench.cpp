// The photo effects on a 1920 x 1080 frame, each on its own: the classic
// pixel operations, sharpening with the 3 x 3 kernel, hue and saturation,
// the sepia palette, and the whole photo chain through the processor. No
// peer is measured yet: the single-threaded libvips passes (maplut, conv)
// need its development headers in the benchmark set-up.

#include <benchmark/benchmark.h>

#include <vector>

#include "effects/catalogue/EffectCatalogue.h"
#include "effects/colour/CHSVEffect.h"
#include "effects/colour/CPalEffects.h"
#include "effects/colour/CVidEffPalette.h"
#include "effects/core/CEffectParamSet.h"
#include "effects/ipl/CBlurSharpEffect.h"
#include "effects/ipl/CVidGroupIpl.h"
#include "effects/pixel/ApplyPixelOperations.h"
#include "effects/processor/CVidEffProcessor.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

std::vector<BYTE> Frame() {
  const size_t stride = (kWidth * 3 + 3) & ~3;
  std::vector<BYTE> frame(stride * kHeight);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<BYTE>((i * 2654435761u) >> 24);
  return frame;
}

void SetParam(CEffectParamSet& set, const CEffectMask& mask, int id, int value) {
  CEffectParamValue v;
  v.mask = mask;
  v.id = id;
  v.type = kParamInt;
  v.value[0] = static_cast<uint32_t>(value);
  set.AddOrReplace(&v);
}

void PixelOperations(benchmark::State& state) {
  std::vector<BYTE> frame = Frame();
  for (auto _ : state) {
    ApplyPixelOperations(pixelops::kGrey | pixelops::kFlipHorizontal, frame.data(), static_cast<int>(frame.size()),
                         kWidth, kHeight);
    benchmark::DoNotOptimize(frame.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frame.size()));
}
BENCHMARK(PixelOperations)->Unit(benchmark::kMillisecond);

void Sharpen3x3(benchmark::State& state) {
  std::vector<BYTE> frame = Frame();
  CVidGroupIpl group;
  CVidGroupIpl::SetCurrent(&group);
  CBlurSharpEffect sharpen(CVidEffDescriptor{});
  CEffectParamValue strength;
  strength.value[0] = 16384;
  sharpen.SetParam(&strength);
  for (auto _ : state) {
    group.Begin(frame.data(), static_cast<int>(frame.size()), kWidth, kHeight, 0, nullptr, nullptr);
    sharpen.Process(frame.data(), static_cast<int>(frame.size()), kWidth, kHeight, 0, nullptr);
    group.End();
  }
  CVidGroupIpl::SetCurrent(nullptr);
}
BENCHMARK(Sharpen3x3)->Unit(benchmark::kMillisecond);

void HueSaturation(benchmark::State& state) {
  std::vector<BYTE> frame = Frame();
  CHSVEffect hsv(5000, -8000, 2000, 0, CVidEffDescriptor{});
  for (auto _ : state) hsv.Process(frame.data(), static_cast<int>(frame.size()), kWidth, kHeight, 0, nullptr);
}
BENCHMARK(HueSaturation)->Unit(benchmark::kMillisecond);

void SepiaPalette(benchmark::State& state) {
  std::vector<BYTE> frame = Frame();
  CVidEffPalette palette;
  if (!palette.Load("Palette\\Sepia.bmp")) {
    state.SkipWithError("no Palette\\Sepia.bmp beside the benchmark (scripts/make-palettes)");
    return;
  }
  for (auto _ : state)
    CPalEffects::MapThrough(palette, true, frame.data(), static_cast<int>(frame.size()), kWidth, kHeight);
}
BENCHMARK(SepiaPalette)->Unit(benchmark::kMillisecond);

// Every photo effect the catalogue holds, with edits as a photo keeps them.
void PhotoChain(benchmark::State& state) {
  BuildEffectCatalogue();
  std::vector<BYTE> frame = Frame();
  const CEffectMask mask = effectcatalogue::PhotoEffects();
  CEffectParamSet params;
  for (int bit : {12, 13, 14, 26, 118, 128, 129, 130, 132}) {
    CEffectMask one(0);
    one.SetWord(bit / 32, 1u << (bit % 32));
    SetParam(params, one, 0, 9000);
  }
  CVidEffProcessor processor;
  for (auto _ : state)
    processor.ApplyImmediate(mask, frame.data(), static_cast<int>(frame.size()), kWidth, kHeight, 5155, nullptr,
                             &params);
  DestroyEffectCatalogue();
}
BENCHMARK(PhotoChain)->Unit(benchmark::kMillisecond);

}  // namespace
