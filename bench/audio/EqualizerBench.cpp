// Sixty seconds of CD stereo through the ten-band equaliser bank with every
// band moved, beside SoX applying the same ten bands (a bass shelf, eight
// peaks, a treble shelf) from and to WAV files (the peer). Ours filters the
// same samples in memory, block by block as the play engine does. Goal: at
// most 1.5.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/effects/CGraphicEQ.h"
#include "audio/effects/EqualizerFilterBank.h"
#include "bench/support/Comparison.h"
#include "bench/support/PeerProgram.h"
#include "bench/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Filters one generated signal with a fixed set of gains, in memory on our side and through a SoX
// process on the other. Source makes the samples, writes them as a WAV file and lets CGraphicEQ
// design the filters once; Data() shares the result. FilterOurs then works on copies of the
// samples and filter states, and RunSox builds its effect chain from the same gains and band
// frequencies.
constexpr uint32_t kFrames = 44100 * 60;
constexpr int kBlockFrames = 4096;
// Index 0 is the bass shelf, 1 to 8 are the peaks and 9 is the treble shelf; RunSox relies on this
// order.
constexpr float kGains[CGraphicEQ::kBandCount] = {3, 2, 2, 1, 1, 1, -1, 2, 3, 3.5f};

struct Source {
  lumira::bench::ScratchFolder folder{"eq-bench"};
  // This initialiser uses `folder`, which must stay declared above it, as members are initialised
  // in order of declaration.
  std::string wav = (folder / "source.wav").string();
  std::vector<int16_t> samples;
  std::array<EqBand, CGraphicEQ::kBandCount> bands{};
  std::array<EqFilterState, CGraphicEQ::kBandCount> designed{};

  Source() : samples(static_cast<size_t>(kFrames) * 2) {
    unsigned noise = 1;
    for (uint32_t i = 0; i < kFrames; ++i) {
      // Unsigned arithmetic wraps by definition, so the sequence is the same in each run. The
      // shifts and remainders below leave 0 to 1999, which keeps the samples between -10999 and
      // 10999.
      noise = noise * 1103515245u + 12345u;
      const double t = i / 44100.0;
      samples[2 * i] = static_cast<int16_t>(9000 * std::sin(2 * M_PI * 440 * t) + (noise >> 20) % 2000);
      samples[2 * i + 1] = static_cast<int16_t>(9000 * std::sin(2 * M_PI * 5000 * t) - (noise >> 21) % 2000);
    }
    const std::string file = lumira::bench::CdWaveFile(samples.data(), kFrames);
    FILE* out = std::fopen(wav.c_str(), "wb");
    if (!out) std::abort();
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    CGraphicEQ eq;
    eq.SetOn(true, true, false);
    for (int band = 0; band < CGraphicEQ::kBandCount; ++band) eq.SetParameterValueById(band, kGains[band], true, true);
    // The equaliser object ends with this constructor; its bands and designed states are copied
    // out for the runs.
    bands = eq.GetBands();
    designed = eq.GetFilterStates();
  }
};

Source& Data() {
  static Source source;
  return source;
}

void FilterOurs() {
  Source& data = Data();
  // The filter bank works in place, so each run needs fresh samples and states; otherwise a second
  // run would filter sound already filtered.
  std::vector<int16_t> audio = data.samples;
  auto states = data.designed;
  for (uint32_t start = 0; start < kFrames; start += kBlockFrames) {
    const int frames = static_cast<int>(std::min<uint32_t>(kBlockFrames, kFrames - start));
    // The states carry over from block to block, so they are copied before the loop and not inside
    // it. The last of the 646 blocks has 4080 frames.
    FilterBank16(audio.data() + 2 * static_cast<size_t>(start), frames, data.bands.data(), states.data(),
                 CGraphicEQ::kBandCount);
  }
  benchmark::DoNotOptimize(audio.data());
}

bool RunSox() {
  const Source& data = Data();
  std::vector<std::string> arguments = {"sox", "-q", data.wav, (data.folder / "peer.wav").string(), "bass",
                                        std::to_string(kGains[0]), "60"};
  // The centre frequencies come from our own bands, while the shelves' 60 and 16000 are written
  // out and must be changed by hand if the bands move. "1o" is a width of one octave.
  for (int band = 1; band < CGraphicEQ::kBandCount - 1; ++band) {
    arguments.push_back("equalizer");
    arguments.push_back(std::to_string(static_cast<int>(data.bands[static_cast<size_t>(band)].frequency)));
    arguments.push_back("1o");
    arguments.push_back(std::to_string(kGains[band]));
  }
  arguments.insert(arguments.end(), {"treble", std::to_string(kGains[9]), "16000"});
  return lumira::bench::RunPeer(arguments);
}

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("audio/effects equaliser bank 60 s stereo, ten bands", "sox equalizer", "<= 1.5");
  c.ours.prepare = [] { Data(); };
  c.ours.run = FilterOurs;
  c.theirs.run = [] {
    if (!RunSox()) std::abort();
  };
  if (!RunSox()) c.skipped = "sox is not installed";
  return c;
});

void BM_EqualiseSixtySeconds(benchmark::State& state) {
  // Builds the signal before the timed loop, so that its cost stays out of the figure.
  Data();
  for (auto _ : state) FilterOurs();
}
BENCHMARK(BM_EqualiseSixtySeconds)->Unit(benchmark::kMillisecond);

}  // namespace
