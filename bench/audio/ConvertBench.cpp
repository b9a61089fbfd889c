// Converting ten one-minute WAV files to MP3 at 192 kbit/s as conversion
// jobs (normalising reader, LAME encoder, temporary file renamed into
// place), one after another as the conversion thread runs them, beside
// `lame -b 192` run on the same files one after another. Goal: at most 1.1.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "audio/convert/CConversionInfo.h"
#include "audio/convert/CEncoderCache.h"
#include "audio/files/RegisterACMFileReader.h"
#include "bench/support/Comparison.h"
#include "bench/support/PeerProgram.h"
#include "bench/support/ScratchFolder.h"
#include "platform/files/PathConversion.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kFrames = 60 * 44100;
constexpr int kFiles = 10;

struct Songs {
  lumira::bench::ScratchFolder folder{"convert-bench"};
  fs::path out;
  std::vector<std::string> waves;
  Songs() {
    RegisterACMFileReader();
    // A target remembers its folders in the user's settings: these go to a
    // settings folder of the run's own.
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    out = folder / "out";
    fs::create_directories(out);
    std::vector<int16_t> samples(static_cast<size_t>(kFrames) * 2);
    std::mt19937 noise(11);
    std::uniform_int_distribution<int> hiss(-800, 800);
    for (int f = 0; f < kFiles; ++f) {
      for (uint32_t i = 0; i < kFrames; ++i) {
        const double t = i / 44100.0;
        samples[2 * i] = static_cast<int16_t>(9000 * std::sin(2 * M_PI * (330 + 20 * f) * t) + hiss(noise));
        samples[2 * i + 1] = static_cast<int16_t>(9000 * std::sin(2 * M_PI * (550 + 20 * f) * t) + hiss(noise));
      }
      waves.push_back((folder / ("song" + std::to_string(f) + ".wav")).string());
      std::ofstream(waves.back(), std::ios::binary) << lumira::bench::CdWaveFile(samples.data(), kFrames);
    }
  }
  void ClearOutput() const {
    for (const auto& entry : fs::directory_iterator(out)) fs::remove(entry.path());
  }
};

const Songs& Input() {
  static Songs songs;
  return songs;
}

// The record written field by field: the settings store would read the
// user's own stored settings.
TEncoderSettings Mp3Settings() {
  TEncoderSettings record;
  record.type = kEncoderLame;
  using namespace lame_area;
  SetAreaInt(record.area, kSampleRate, 44100);
  SetAreaInt(record.area, kBitRate, 192000);
  SetAreaInt(record.area, kMaxBitRate, 192000);
  SetAreaInt(record.area, kAverageBitRate, 192000);
  SetAreaInt(record.area, kMode, 2);
  return record;
}

void ConvertOurs() {
  const Songs& songs = Input();
  const TEncoderSettings settings = Mp3Settings();
  CEncFileInfo target;
  target.SetDestinationFolder(platform::ToDrivePath(songs.out.string()).c_str());
  // The thread keeps its encoder from job to job.
  CEncoderCache encoders;
  for (const std::string& wave : songs.waves) {
    CFileInfo source;
    source.SetPath(platform::ToDrivePath(wave).c_str());
    CConversionInfo job(source, settings, target);
    if (!job.MakeTargetPath() || RunConversionJob(job, 1, nullptr, {}, &encoders) != 0) std::abort();
  }
  songs.ClearOutput();
}

void ConvertPeer() {
  const Songs& songs = Input();
  for (int f = 0; f < kFiles; ++f) {
    const std::string mp3 = (songs.out / ("song" + std::to_string(f) + ".mp3")).string();
    if (!lumira::bench::RunPeer({"lame", "--silent", "-b", "192", songs.waves[static_cast<size_t>(f)], mp3}))
      std::abort();
  }
  songs.ClearOutput();
}

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("audio/CConversionInfo 10 WAV files of 1 min to MP3 192 kbit/s", "lame -b 192",
                              "<= 1.1");
  c.ours.prepare = [] { Input(); };
  c.ours.run = ConvertOurs;
  c.theirs.run = ConvertPeer;
  if (!lumira::bench::RunPeer({"lame", "--version"})) c.skipped = "lame is not installed";
  return c;
});

void BM_ConvertTenSongs(benchmark::State& state) {
  for (auto _ : state) ConvertOurs();
}
BENCHMARK(BM_ConvertTenSongs)->Unit(benchmark::kMillisecond);

}  // namespace
