// Decoding large pictures into a packed 24-bit DIB through the importers,
// beside `vips avg` on the same file in the same run: vips decodes the
// whole picture to average it, one process per run (it pays its start,
// a few milliseconds against a decode of a 24 MP picture). The pictures
// are 6000 × 4000 (24 MP): an uncompressed TIFF, an LZW TIFF (made by vips)
// and a 24-bit BMP.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "imaging/import/CImageImport.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using lumira::bench::Comparison;

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

bool Run(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool RunQuiet(const std::string& program, const std::string& argument, const std::string& file) {
  // vips prints the average on stdout; only its exit counts here.
  std::vector<std::string> arguments{"sh", "-c", program + " " + argument + " \"$0\" >/dev/null", file};
  return Run(arguments);
}

struct Pictures {
  fs::path folder;
  std::string tiff, lzw, bmp;
  bool ok = false;

  Pictures() {
    folder = fs::temp_directory_path() / ("lumira-imaging-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // Smooth gradients with grain, so that LZW compresses as on a photograph.
    std::vector<unsigned char> rgb(size_t{kWidth} * kHeight * 3);
    std::mt19937 random(11);
    unsigned char* p = rgb.data();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x, p += 3) {
        const int grain = static_cast<int>(random() & 7);
        p[0] = static_cast<unsigned char>((x / 24 + grain) & 0xFF);
        p[1] = static_cast<unsigned char>((y / 16 + grain) & 0xFF);
        p[2] = static_cast<unsigned char>(((x + y) / 40 + grain) & 0xFF);
      }
    const std::string ppm = (folder / "picture.ppm").string();
    if (FILE* file = std::fopen(ppm.c_str(), "wb")) {
      std::fprintf(file, "P6\n%d %d\n255\n", kWidth, kHeight);
      std::fwrite(rgb.data(), 1, rgb.size(), file);
      std::fclose(file);
    }
    tiff = (folder / "plain.tif").string();
    lzw = (folder / "lzw.tif").string();
    bmp = (folder / "picture.bmp").string();
    ok = Run({"vips", "copy", ppm, tiff}) && Run({"vips", "copy", ppm, lzw + "[compression=lzw]"}) && WriteBmp(rgb);
  }

  bool WriteBmp(const std::vector<unsigned char>& rgb) const {
    FILE* file = std::fopen(bmp.c_str(), "wb");
    if (!file) return false;
    const int stride = (kWidth * 3 + 3) & ~3;
    const unsigned imageBytes = static_cast<unsigned>(stride) * kHeight;
    unsigned char header[54] = {'B', 'M'};
    auto put = [&](int at, unsigned v, int n) {
      for (int i = 0; i < n; ++i) header[at + i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
    };
    put(2, 54 + imageBytes, 4), put(10, 54, 4), put(14, 40, 4), put(18, kWidth, 4), put(22, kHeight, 4);
    put(26, 1, 2), put(28, 24, 2), put(34, imageBytes, 4);
    std::fwrite(header, 1, sizeof header, file);
    std::vector<unsigned char> row(static_cast<size_t>(stride), 0);
    for (int y = kHeight - 1; y >= 0; --y) {
      const unsigned char* in = rgb.data() + size_t{static_cast<size_t>(y)} * kWidth * 3;
      for (int x = 0; x < kWidth; ++x) row[x * 3] = in[x * 3 + 2], row[x * 3 + 1] = in[x * 3 + 1], row[x * 3 + 2] = in[x * 3];
      std::fwrite(row.data(), 1, row.size(), file);
    }
    return std::fclose(file) == 0;
  }

  ~Pictures() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

Pictures& Data() {
  static Pictures pictures;
  return pictures;
}

void Decode(const std::string& linuxPath) {
  CImageImport import;
  const std::string path = platform::ToDrivePath(linuxPath);
  BITMAPINFOHEADER* dib = nullptr;
  unsigned size = 0;
  if (import.Open(path.c_str()) != 0 || import.ReadNew(&dib, &size, nullptr) != 0) std::abort();
  benchmark::DoNotOptimize(dib);
  import.FreeBuffers();
}

Comparison Compare(const char* what, std::string Pictures::*file) {
  Comparison c(std::string("imaging/decode 24 MP ") + what + " into a packed DIB", "vips avg, one process per file",
               "<= 1.0");
  c.ours.prepare = [] { Data(); };
  c.ours.run = [file] { Decode(Data().*file); };
  c.theirs.run = [file] {
    if (!RunQuiet("vips", "avg", Data().*file)) std::abort();
  };
  if (!Data().ok) c.skipped = "vips could not make the pictures";
  return c;
}

LUMIRA_COMPARISON([] { return Compare("uncompressed TIFF", &Pictures::tiff); });
LUMIRA_COMPARISON([] { return Compare("LZW TIFF", &Pictures::lzw); });
LUMIRA_COMPARISON([] { return Compare("24-bit BMP", &Pictures::bmp); });

void BM_DecodeTiff(benchmark::State& state) {
  Data();
  for (auto _ : state) Decode(Data().tiff);
}
BENCHMARK(BM_DecodeTiff)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DecodeLzwTiff(benchmark::State& state) {
  Data();
  for (auto _ : state) Decode(Data().lzw);
}
BENCHMARK(BM_DecodeLzwTiff)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DecodeBmp(benchmark::State& state) {
  Data();
  for (auto _ : state) Decode(Data().bmp);
}
BENCHMARK(BM_DecodeBmp)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
