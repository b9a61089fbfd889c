// Packing five minutes of CD audio into Microsoft ADPCM in memory, beside
// FFmpeg's own program doing the same from and to files (the peer); both
// read the same WAV file. Goal: at most 1.2.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/files/CACMFile.h"
#include "audio/files/CPackedRamFile.h"
#include "bench/support/Comparison.h"
#include "bench/support/PeerProgram.h"
#include "bench/support/ScratchFolder.h"
#include "platform/files/PathConversion.h"

namespace {

namespace fs = std::filesystem;

// Packs a generated WAV file with CPackedRamFile and lets an ffmpeg process pack the same file.
// Data() makes the file on its first call and keeps its path in two forms, a plain one for ffmpeg
// and WaveSource and a drive path for CPackedRamFile. WaveSource is the reader that g_registered
// installs in CACMFile; it loads the whole file on Open and serves frames from memory. PackOurs
// opens a new packed file in each run, so no packed data is carried over.
constexpr DWORD kFrames = 44100 * 300;

// Five minutes of a stereo tone pair with some noise, as a WAV file.
struct Source {
  lumira::bench::ScratchFolder folder{"packed-bench"};
  std::string wav = (folder / "source.wav").string();
  std::string drivePath;

  Source() {
    // A frame is 4 bytes, left sample first. The samples are copied in the machine's own byte
    // order, which is what the cast to int16_t below reads back.
    std::string samples(static_cast<size_t>(kFrames) * 4, '\0');
    unsigned noise = 1;
    for (DWORD i = 0; i < kFrames; ++i) {
      noise = noise * 1103515245u + 12345u;
      const double t = i / 44100.0;
      // The noise adds 0 to 799 to the left tone and takes as much from the right, so neither side
      // passes 12799 in size.
      const auto left = static_cast<int16_t>(12000 * std::sin(2 * M_PI * 440 * t) + (noise >> 20) % 800);
      const auto right = static_cast<int16_t>(12000 * std::sin(2 * M_PI * 660 * t) - (noise >> 21) % 800);
      std::memcpy(&samples[i * 4], &left, 2);
      std::memcpy(&samples[i * 4 + 2], &right, 2);
    }
    const std::string file =
        lumira::bench::CdWaveFile(reinterpret_cast<const int16_t*>(samples.data()), static_cast<uint32_t>(kFrames));
    FILE* out = std::fopen(wav.c_str(), "wb");
    if (!out) std::abort();
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    drivePath = platform::ToDrivePath(wav);
  }
};

Source& Data() {
  static Source source;
  return source;
}

// Reads the WAV file that the bench wrote: 44-byte header, then PCM.
class WaveSource : public CACMFile {
 public:
  // The arguments are ignored: whatever path is asked for, this reads the bench's own file. A
  // short read counts as a failure, so after a result of 0 the buffer holds all frames and
  // ReadFrames needs no further check of its size.
  int Open(BYTE, LPCSTR, HWND, const WAVEFORMATEX*, const CCDInfo*, int) override {
    FILE* in = std::fopen(Data().wav.c_str(), "rb");
    if (!in) return 2;
    m_data.resize(44 + static_cast<size_t>(kFrames) * 4);
    const size_t got = std::fread(m_data.data(), 1, m_data.size(), in);
    std::fclose(in);
    return got == m_data.size() ? 0 : 2;
  }
  void Close() override { m_data.clear(); }
  DWORD GetFrameCount() override { return kFrames; }
  int ReadFrames(DWORD frame, DWORD count, void* buffer) override {
    if (frame >= kFrames) return 0;
    // The test above keeps this subtraction from wrapping. Asked for 4096 frames at 13,229,900, it
    // gives the last 100; from 13,230,000 on the answer is 0.
    const DWORD n = std::min(count, kFrames - frame);
    std::memcpy(buffer, m_data.data() + 44 + static_cast<size_t>(frame) * 4, static_cast<size_t>(n) * 4);
    return static_cast<int>(n);
  }
  // 44100 frames * 2 channels * 16 bits = 1,411,200 bit/s.
  double GetBitRate() override { return 1411200.0; }
  int IsVariableBitRate() override { return 0; }
  bool ReadTags(CFileInfo*) override { return false; }

 private:
  std::vector<char> m_data;
};

void PackOurs() {
  // The path belongs to the static Source, so the pointer stays valid for the life of `file`.
  CPackedRamFile file(0, Data().drivePath.c_str(), nullptr);
  if (const int result = file.Open(nullptr, 0, 0); result != 0) {
    std::fprintf(stderr, "packing failed: %d\n", result);
    std::abort();
  }
  benchmark::DoNotOptimize(file.GetPackedData());
}

bool RunFfmpeg() {
  const std::string output = (Data().folder / "peer.wav").string();
  // The probe run already leaves peer.wav behind; without -y ffmpeg would not simply overwrite it
  // in the runs that follow.
  std::vector<std::string> arguments = {"ffmpeg", "-v", "error", "-y", "-i", Data().wav, "-c:a", "adpcm_ms",
                                        "-block_size", "2048", output};
  return lumira::bench::RunPeer(arguments);
}

// The variable exists to run this lambda during static initialisation, so the maker is in place
// before a benchmark opens a file.
bool g_registered = [] {
  CACMFile::SetMaker([] { return std::make_unique<WaveSource>(); });
  return true;
}();

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("audio/CPackedRamFile 5 min stereo to MS ADPCM", "ffmpeg -c:a adpcm_ms", "<= 1.2");
  c.ours.prepare = [] { Data(); };
  c.ours.run = PackOurs;
  c.theirs.run = [] {
    if (!RunFfmpeg()) std::abort();
  };
  if (!RunFfmpeg()) c.skipped = "ffmpeg is not installed";
  return c;
});

void BM_PackFiveMinutes(benchmark::State& state) {
  Data();
  for (auto _ : state) PackOurs();
}
BENCHMARK(BM_PackFiveMinutes)->Unit(benchmark::kMillisecond);

}  // namespace
