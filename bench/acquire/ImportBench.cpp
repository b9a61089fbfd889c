// Importing 300 camera-like photos (12 MP, 4:2:0, a camera's Exif; about
// 1.2 MB each) from a card folder into a local folder, with the temporary
// backup off: every file copied, read
// back and compared, given its time and recorded in an empty media
// database. Beside it gphoto2 downloads the same card, seen as its
// "Directory Browse" camera, with --get-all-files. Each run of either side
// starts with an empty destination; the emptying is inside both clocks.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "acquire/import/CImportCopyJob.h"
#include "acquire/import/CardFiles.h"
#include "acquire/import/ImportedFiles.h"
#include "bench/mediadb/BenchHome.h"
#include "bench/support/CameraPhotos.h"
#include "bench/support/Comparison.h"
#include "bench/support/PeerProgram.h"
#include "files/manager/IDatabaseHandler.h"
#include "platform/files/PathConversion.h"

namespace {

namespace fs = std::filesystem;
using lumira::bench::BenchHome;
using lumira::bench::Comparison;

constexpr int kPhotos = 300;

struct Fixture {
  BenchHome home{"import-bench"};
  fs::path card = home.Folder() / "card";
  fs::path ours = home.Folder() / "ours";
  fs::path theirs = home.Folder() / "theirs";
  std::vector<CardFile> files;

  Fixture() {
    SetDatabaseHandler(&home.handler);
    fs::create_directories(card / "DCIM/100BENCH");
    const std::vector<fs::path> originals = lumira::bench::CameraLikePhotos(home.Folder() / "originals", "4000x3000!");
    if (originals.empty()) {
      std::fprintf(stderr, "import_bench: the photos could not be made (convert, exiftool, python3-skimage)\n");
      std::exit(1);
    }
    for (int i = 0; i < kPhotos; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "IMG_%04d.JPG", i);
      std::ifstream in(originals[static_cast<size_t>(i) % originals.size()], std::ios::binary);
      // Bytes after the picture's end make every file a file of its own.
      std::ofstream(card / "DCIM/100BENCH" / name, std::ios::binary) << in.rdbuf() << "photo " << i;
    }
    files = ListCardFiles(platform::ToDrivePath(card.string())).files;
  }
  ~Fixture() { SetDatabaseHandler(nullptr); }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void Fresh(const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
}

void Import() {
  Fixture& data = Data();
  Fresh(data.ours);
  ImportJobOptions options;
  options.destination = platform::ToDrivePath(data.ours.string());
  CDatabaseImportFinisher finisher;
  CImportCopyJob job(data.files, options, &finisher);
  job.Run();
  if (job.CopiedCount() != kPhotos) std::abort();
}

Comparison CompareImport() {
  Comparison c("acquire/import 300 camera JPEGs of 12 MP from a card folder, recorded in the database",
               "gphoto2 --camera \"Directory Browse\" --get-all-files", "<= 1.3");
  c.ours.prepare = [] { Data(); };
  c.ours.run = Import;
  c.theirs.run = [] {
    Fixture& data = Data();
    Fresh(data.theirs);
    if (!lumira::bench::RunPeer({"gphoto2", "--camera", "Directory Browse", "--port", "disk:" + data.card.string(),
                                 "--get-all-files", "--filename", (data.theirs / "%f.%C").string()}))
      std::abort();
  };
  return c;
}

LUMIRA_COMPARISON(CompareImport);

void BM_ImportCard(benchmark::State& state) {
  Data();
  for (auto _ : state) Import();
}
BENCHMARK(BM_ImportCard)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
