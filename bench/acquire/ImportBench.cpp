// Importing 300 photos of about 1 MB each (300 MB) from a card folder into
// a local folder, with the temporary backup off: every file copied, read
// back and compared, given its time and recorded in an empty media
// database. Beside it gphoto2 downloads the same card, seen as its
// "Directory Browse" camera, with --get-all-files. Each run of either side
// starts with an empty destination; the emptying is inside both clocks.

#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "acquire/import/CImportCopyJob.h"
#include "acquire/import/CardFiles.h"
#include "acquire/import/ImportedFiles.h"
#include "bench/mediadb/BenchHome.h"
#include "bench/support/Comparison.h"
#include "bench/support/PeerProgram.h"
#include "files/manager/IDatabaseHandler.h"
#include "platform/files/PathConversion.h"

namespace {

namespace fs = std::filesystem;
using lumira::bench::BenchHome;
using lumira::bench::Comparison;

constexpr int kPhotos = 300;

// An 800 x 600 picture of noise at quality 95: about a megabyte, as a
// camera's photo of a busy scene.
std::string NoiseJpeg() {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = 800;
  info.image_height = 600;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::mt19937 random(7);
  std::vector<unsigned char> row(800 * 3);
  for (int y = 0; y < 600; ++y) {
    for (unsigned char& value : row) value = static_cast<unsigned char>(random());
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&info, &pointer, 1);
  }
  jpeg_finish_compress(&info);
  std::string body(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return body;
}

struct Fixture {
  BenchHome home{"import-bench"};
  fs::path card = home.Folder() / "card";
  fs::path ours = home.Folder() / "ours";
  fs::path theirs = home.Folder() / "theirs";
  std::vector<CardFile> files;

  Fixture() {
    SetDatabaseHandler(&home.handler);
    fs::create_directories(card / "DCIM/100BENCH");
    const std::string photo = NoiseJpeg();
    for (int i = 0; i < kPhotos; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "IMG_%04d.JPG", i);
      // Bytes after the picture's end make every file a file of its own.
      std::ofstream(card / "DCIM/100BENCH" / name, std::ios::binary) << photo << "photo " << i;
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
  Comparison c("acquire/import 300 JPEGs (300 MB) from a card folder, recorded in the database",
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
