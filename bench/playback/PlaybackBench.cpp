// One minute of eight voices rendered offline by the play engine (as an
// export renders a song), four of them a semitone up through resampling,
// beside FFmpeg's own program mixing the same eight WAV files (resampling
// the same four) into nothing. Our voices are held in memory, as the
// engine plays them; FFmpeg reads its files. Goal: at most 1.0.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/buffer/CAudioBuffer.h"
#include "bench/support/Comparison.h"
#include "bench/support/PeerProgram.h"
#include "bench/support/ScratchFolder.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/engine/TPlaySlot.h"
#include "playback/unit/CPlayUnit.h"
#include "playback/unit/IPlaybackHost.h"

namespace {

namespace fs = std::filesystem;

constexpr int kVoices = 8;
constexpr int kFrames = 44100 * 60;
// The engine's export step: 1,764 bytes.
constexpr int kStepBytes = 1764;

struct Data {
  lumira::bench::ScratchFolder folder{"playback-bench"};
  std::vector<std::unique_ptr<CAudioBuffer>> tones;
  std::vector<std::string> wavs;

  Data() {
    for (int v = 0; v < kVoices; ++v) {
      auto tone = std::make_unique<CAudioBuffer>();
      tone->Create(kFrames, CAudioBuffer::kShort);
      auto* samples = static_cast<int16_t*>(tone->GetFramePtr(0));
      const double hertz = 220.0 * (v + 1);
      for (int i = 0; i < kFrames; ++i)
        samples[2 * i] = samples[2 * i + 1] = static_cast<int16_t>(3000 * std::sin(2 * M_PI * hertz * i / 44100.0));
      const std::string file = lumira::bench::CdWaveFile(samples, kFrames);
      const std::string path = (folder / ("voice" + std::to_string(v) + ".wav")).string();
      if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(file.data(), 1, file.size(), out);
        std::fclose(out);
      }
      wavs.push_back(path);
      tones.push_back(std::move(tone));
    }
  }
};

Data& TheData() {
  static Data data;
  return data;
}

void RenderOurs() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::recursive_mutex lock;
  IPlaybackHost host;
  CPlayEngine engine(352800, lock, host);
  if (!engine.Init() || !engine.StartOutput()) std::abort();
  engine.SetOfflineMode(TRUE);
  std::vector<TPlaySlot> slots(kVoices);
  for (int v = 0; v < kVoices; ++v) {
    TPlaySlot& slot = slots[static_cast<size_t>(v)];
    slot.samples = TheData().tones[static_cast<size_t>(v)].get();
    slot.channel = v;
    int index = -1;
    // Half of them a semitone up: a resample ratio of 1.059463.
    engine.StartVoice(&slot, &index, v < 4 ? 61 : 60, 127, 0);
  }
  for (int done = 0; done < kFrames; done += kStepBytes / 4) engine.RenderBlockForExport(kStepBytes, FALSE);
  benchmark::DoNotOptimize(engine.GetUnit(0)->GetMixRing()->GetPeak(0, kStepBytes / 4));
}

bool RunFfmpeg() {
  std::vector<std::string> arguments = {"ffmpeg", "-v", "error"};
  for (const std::string& wav : TheData().wavs) {
    arguments.push_back("-i");
    arguments.push_back(wav);
  }
  std::string graph;
  for (int v = 0; v < 4; ++v)
    graph += "[" + std::to_string(v) + ":a]asetrate=46716,aresample=44100[r" + std::to_string(v) + "];";
  graph += "[r0][r1][r2][r3][4:a][5:a][6:a][7:a]amix=inputs=8";
  for (const char* tail : {"-filter_complex", graph.c_str(), "-f", "null", "-"}) arguments.emplace_back(tail);
  return lumira::bench::RunPeer(arguments);
}

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("playback/CPlayEngine 60 s offline, 8 voices, 4 resampled",
                              "ffmpeg aresample + amix=inputs=8", "<= 1.0");
  c.ours.prepare = [] { TheData(); };
  c.ours.run = RenderOurs;
  c.theirs.run = [] {
    if (!RunFfmpeg()) std::abort();
  };
  if (!RunFfmpeg()) c.skipped = "ffmpeg is not installed";
  return c;
});

void BM_RenderOneMinute(benchmark::State& state) {
  TheData();
  for (auto _ : state) RenderOurs();
}
BENCHMARK(BM_RenderOneMinute)->Unit(benchmark::kMillisecond);

}  // namespace
