// The photo effects on a 1920 x 1080 frame, each on its own: the classic
// pixel operations, sharpening with the 3 x 3 kernel, hue and saturation,
// the sepia palette, and the whole photo chain through the processor.
// With --compare: the tone-table pass and the 3 x 3 sharpening beside
// libvips's C API doing the same work on one thread (vips_maplut with our
// table, vips_conv with our mask), and the whole photo chain beside
// ImageMagick's convert on the same raw frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#if LUMIRA_BENCH_VIPS
#include <vips/vips.h>
#endif

#include "bench/support/Comparison.h"
#include "bench/support/PeerProgram.h"
#include "effects/catalogue/EffectCatalogue.h"
#include "effects/colour/CGammaCorrect.h"
#include "effects/colour/CHSVEffect.h"
#include "effects/colour/CPalEffects.h"
#include "effects/colour/CVidEffPalette.h"
#include "effects/core/CEffectParamSet.h"
#include "effects/ipl/CBlurSharpEffect.h"
#include "effects/ipl/CVidGroupIpl.h"
#include "effects/pixel/ApplyPixelOperations.h"
#include "effects/processor/CVidEffProcessor.h"
#include "effects/tone/CToneTable.h"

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
    state.SkipWithError("no Palette\\Sepia.bmp beside the benchmark (scripts/resources/make-palettes)");
    return;
  }
  for (auto _ : state)
    CPalEffects::MapThrough(palette, true, frame.data(), static_cast<int>(frame.size()), kWidth, kHeight);
}
BENCHMARK(SepiaPalette)->Unit(benchmark::kMillisecond);

// Every photo effect the catalogue holds, with edits as a photo keeps them.
CEffectParamSet PhotoEdits() {
  CEffectParamSet params;
  for (int bit : {12, 13, 14, 26, 118, 128, 129, 130, 132}) {
    CEffectMask one(0);
    one.SetWord(bit / 32, 1u << (bit % 32));
    SetParam(params, one, 0, 9000);
  }
  return params;
}

void PhotoChain(benchmark::State& state) {
  BuildEffectCatalogue();
  std::vector<BYTE> frame = Frame();
  const CEffectMask mask = effectcatalogue::PhotoEffects();
  const CEffectParamSet params = PhotoEdits();
  CVidEffProcessor processor;
  for (auto _ : state)
    processor.ApplyImmediate(mask, frame.data(), static_cast<int>(frame.size()), kWidth, kHeight, 5155, nullptr,
                             &params);
  DestroyEffectCatalogue();
}
BENCHMARK(PhotoChain)->Unit(benchmark::kMillisecond);

using lumira::bench::Comparison;

// What both sides of a comparison work on: the frame, and our gamma table
// and sharpening mask so that the peer does exactly the same work.
struct Fixture {
  std::vector<BYTE> frame = Frame();
  std::vector<BYTE> work = frame;
  CGammaCorrect gamma{0, CVidEffDescriptor{}};
  BYTE table[256] = {};
  std::vector<double> mask;
  int side = 0;
  CVidGroupIpl group;
  CBlurSharpEffect sharpen{CVidEffDescriptor{}};
  Fixture() {
    CEffectParamValue strength;
    strength.value[0] = 16000;
    gamma.SetParam(&strength);
    CToneTable tone;
    tone.Build(ToneGamma, 16000, 0, 0);
    std::copy(tone.Master(), tone.Master() + 256, table);
    strength.value[0] = 16384;
    sharpen.SetParam(&strength);
    mask = CBlurSharpEffect::KernelWeights(16384, &side);
  }
};

// Kept to the end of the process: its effects stay registered, and the
// registry's lock must not be taken while thread-local state goes away.
Fixture& Data() {
  static Fixture* fixture = new Fixture;
  return *fixture;
}

void OurTonePass() {
  Fixture& d = Data();
  d.work = d.frame;
  d.gamma.Process(d.work.data(), static_cast<int>(d.work.size()), kWidth, kHeight, 0, nullptr);
}

void OurSharpen() {
  Fixture& d = Data();
  d.work = d.frame;
  CVidGroupIpl::SetCurrent(&d.group);
  d.group.Begin(d.work.data(), static_cast<int>(d.work.size()), kWidth, kHeight, 0, nullptr, nullptr);
  d.sharpen.Process(d.work.data(), static_cast<int>(d.work.size()), kWidth, kHeight, 0, nullptr);
  d.group.End();
  CVidGroupIpl::SetCurrent(nullptr);
}

#if LUMIRA_BENCH_VIPS
// libvips on one thread, its input the frame in memory (the row padding
// is none at 1920 pixels), its output written to memory so that the whole
// pass runs.
void PrepareVips() {
  static const bool ready = [] {
    if (VIPS_INIT("effects_bench")) std::abort();
    vips_concurrency_set(1);
    vips_cache_set_max(0);
    return true;
  }();
  (void)ready;
  Data();
}

void RunVips(bool sharpen) {
  Fixture& d = Data();
  VipsImage* in = vips_image_new_from_memory(d.frame.data(), d.frame.size(), kWidth, kHeight, 3, VIPS_FORMAT_UCHAR);
  VipsImage* out = nullptr;
  VipsImage* operand = nullptr;
  int failed;
  if (sharpen) {
    operand = vips_image_new_matrix_from_array(d.side, d.side, d.mask.data(), static_cast<int>(d.mask.size()));
    failed = vips_conv(in, &out, operand, "precision", VIPS_PRECISION_FLOAT, nullptr);
  } else {
    operand = vips_image_new_from_memory(d.table, sizeof d.table, 256, 1, 1, VIPS_FORMAT_UCHAR);
    failed = vips_maplut(in, &out, operand, nullptr);
  }
  size_t size = 0;
  void* result = failed ? nullptr : vips_image_write_to_memory(out, &size);
  if (!result) std::abort();
  g_free(result);
  g_object_unref(out);
  g_object_unref(operand);
  g_object_unref(in);
}
#endif

Comparison CompareTone() {
  Comparison c("effects/tone table: gamma over 1920x1080", "libvips vips_maplut, one thread", "<= 1.0");
  c.ours.prepare = [] { Data(); };
  c.ours.run = OurTonePass;
#if LUMIRA_BENCH_VIPS
  c.theirs.prepare = PrepareVips;
  c.theirs.run = [] { RunVips(false); };
#else
  c.skipped = "libvips-dev is not installed (scripts/install-deps --bench)";
#endif
  return c;
}

Comparison CompareSharpen() {
  Comparison c("effects/sharpen 3x3 over 1920x1080", "libvips vips_conv, same mask, one thread", "<= 1.0");
  c.ours.prepare = [] { Data(); };
  c.ours.run = OurSharpen;
#if LUMIRA_BENCH_VIPS
  c.theirs.prepare = PrepareVips;
  c.theirs.run = [] { RunVips(true); };
#else
  c.skipped = "libvips-dev is not installed (scripts/install-deps --bench)";
#endif
  return c;
}

// The raw frame the peer reads and writes, made once.
const std::filesystem::path& RawFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path f = std::filesystem::temp_directory_path() / "lumira-effects-bench";
    std::filesystem::create_directories(f);
    const std::vector<BYTE> frame = Frame();
    std::ofstream((f / "frame.bgr").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
    return f;
  }();
  return folder;
}

Comparison CompareChain() {
  Comparison c("effects/photo chain: every photo effect over 1920x1080",
               "ImageMagick convert: -gamma -sigmoidal-contrast -modulate -sepia-tone -sharpen", "<= 0.25");
  static CVidEffProcessor processor;
  static CEffectParamSet params;
  c.ours.prepare = [] {
    BuildEffectCatalogue();
    params = PhotoEdits();
    Data();
  };
  c.ours.run = [] {
    Fixture& d = Data();
    d.work = d.frame;
    CEffectMask mask = effectcatalogue::PhotoEffects();
    processor.ApplyImmediate(mask, d.work.data(), static_cast<int>(d.work.size()), kWidth, kHeight, 5155, nullptr,
                             &params);
  };
  c.theirs.prepare = [] { RawFolder(); };
  c.theirs.run = [] {
    const std::string in = (RawFolder() / "frame.bgr").string(), out = (RawFolder() / "out.bgr").string();
    if (!lumira::bench::RunPeer({"convert", "-size", "1920x1080", "-depth", "8", "bgr:" + in, "-gamma", "1.2",
                                 "-sigmoidal-contrast", "3x50%", "-modulate", "105,90,100", "-sepia-tone", "80%",
                                 "-sharpen", "0x1", "bgr:" + out}))
      std::abort();
  };
  return c;
}

LUMIRA_COMPARISON(CompareTone);
LUMIRA_COMPARISON(CompareSharpen);
LUMIRA_COMPARISON(CompareChain);

}  // namespace
