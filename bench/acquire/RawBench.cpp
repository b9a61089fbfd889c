// Developing camera RAW files at full size into 8-bit RGB through the RAW
// importer, beside LibRaw's own `dcraw_emu -T` (one process per file, which
// also writes its TIFF) on the same ten DNGs in the same run. The DNGs are
// 4000 × 3000 uncompressed 12-bit Bayer arrays (12 MP), made here by the
// tests' DNG writer.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "acquire/raw/CRawImport.h"
#include "bench/support/Comparison.h"
#include "bench/support/PeerProgram.h"
#include "bench/support/ScratchFolder.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"
#include "tests/acquire/raw/DngFixture.h"

namespace {

namespace fs = std::filesystem;
using lumira::bench::Comparison;

constexpr int kFiles = 10;

struct RawFiles {
  lumira::bench::ScratchFolder folder{"raw-bench"};
  std::vector<std::string> files;
  bool ok = true;

  RawFiles() {
    for (int i = 0; i < kFiles && ok; ++i) {
      lumira::test::DngPicture picture;
      picture.width = 4000;
      picture.height = 3000;
      picture.orientation = i % 2 ? 6 : 1;
      files.push_back((folder / ("photo" + std::to_string(i) + ".dng")).string());
      ok = lumira::test::WriteDng(files.back(), picture);
    }
  }
};

RawFiles& Data() {
  static RawFiles files;
  return files;
}

void Develop(const std::string& linuxPath) {
  CRawImport import;
  BITMAPINFOHEADER* dib = nullptr;
  unsigned size = 0;
  if (import.Open(platform::ToDrivePath(linuxPath).c_str()) != 0 || import.ReadNew(&dib, &size, nullptr) != 0)
    std::abort();
  benchmark::DoNotOptimize(dib);
  import.FreeBuffers();
}

Comparison CompareDevelop() {
  Comparison c("acquire/develop 10 DNGs (12 MP) at full size into 8-bit RGB", "dcraw_emu -T, one process per file",
               "<= 1.1");
  c.ours.prepare = [] { Data(); };
  c.ours.run = [] {
    for (const std::string& file : Data().files) Develop(file);
  };
  c.theirs.run = [] {
    for (const std::string& file : Data().files)
      if (!lumira::bench::RunPeer({"dcraw_emu", "-T", file})) std::abort();
  };
  if (!Data().ok) c.skipped = "the DNGs could not be written";
  return c;
}

LUMIRA_COMPARISON(CompareDevelop);

void BM_DevelopDng(benchmark::State& state) {
  Data();
  for (auto _ : state) Develop(Data().files.front());
}
BENCHMARK(BM_DevelopDng)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
