// The search for catalogue files moved outside the program: 1,000 rows whose
// files moved to another folder, matched against a generated tree of
// 100,000 files on a disk of the benchmark's own, beside find walking the
// same tree and printing each file's size and times. Goal: at most twice
// find's time. LUMIRA_BENCH_RELINK_FILES sets another tree size for a quick
// trial (a hundredth of the files are the moved rows).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/mediadb/BenchDisk.h"
#include "bench/mediadb/BenchHome.h"
#include "bench/mediadb/RunTool.h"
#include "bench/support/Comparison.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "mediadb/catalogue/CScanDisplacedDBFiles.h"
#include "platform/mfc/CWinApp.h"

namespace {

namespace fs = std::filesystem;
using lumira::bench::BenchDisk;
using lumira::bench::BenchHome;
using lumira::bench::RunTool;

int FileCount() {
  const char* text = std::getenv("LUMIRA_BENCH_RELINK_FILES");
  const int count = text ? std::atoi(text) : 0;
  return count >= 100 ? count : 100000;
}
const int kFiles = FileCount();
constexpr int kPerFolder = 100;

// Searches only the benchmark's disk.
class DiskSearch : public CScanDisplacedDBFiles {
 public:
  void OnProgress(int, const char*) override {}

 protected:
  void ScanDrives() override { AddScannedVolume("D:"); }
};

std::string Name(int i) { return "p" + std::to_string(100000 + i) + ".jpg"; }
std::string FolderName(int i) { return "F" + std::to_string(1000 + i / kPerFolder); }

struct Fixture {
  BenchHome home{"relink-bench"};
  CWinApp app{"RelinkBench"};
  BenchDisk disk{home.Folder() / "drives"};
  int moved = 0;

  Fixture() {
    SetDatabaseHandler(&home.handler);
    for (int i = 0; i < kFiles; ++i) {
      const fs::path folder = disk.Folder() / "Tree" / FolderName(i);
      if (i % kPerFolder == 0) fs::create_directories(folder);
      std::ofstream(folder / Name(i), std::ios::binary) << std::string(1 + i % 4000, 'x');
    }
    // Every hundredth file gets a row, then moves to a folder of its own.
    fs::create_directories(disk.Folder() / "Moved");
    for (int i = 0; i < kFiles; i += kPerFolder) {
      const std::string path = "D:\\Tree\\" + FolderName(i) + "\\" + Name(i);
      CFileInfo* record = new CFileInfo;
      record->AddRef();
      const bool stored = GetTavikQZ()->GetFileInfo(path.c_str(), record, TRUE, nullptr, FALSE, FALSE) &&
                          home.handler.WriteFileInfo(record, nullptr, FALSE, FALSE, nullptr);
      record->Release();
      if (!stored) throw std::runtime_error("no row for " + path);
      fs::rename(disk.Folder() / "Tree" / FolderName(i) / Name(i), disk.Folder() / "Moved" / Name(i));
      ++moved;
    }
  }
  ~Fixture() { SetDatabaseHandler(nullptr); }

  int Search() const {
    DiskSearch search;
    if (search.Run() != 1) throw std::runtime_error("the search found no missing rows");
    return search.GetMovedCount();
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("mediadb/relink 1,000 moved rows in a tree of 100,000 files",
                              "find -printf of size and times over the same tree", "<= 2");
  c.ours.prepare = [] {
    const int found = Data().Search();
    if (found != Data().moved)
      throw std::runtime_error("the search relinked " + std::to_string(found) + " of " +
                               std::to_string(Data().moved) + " rows");
  };
  c.ours.run = [] { benchmark::DoNotOptimize(Data().Search()); };
  c.theirs.run = [] {
    if (!RunTool({"find", Data().disk.Folder().string(), "-printf", "%s %T@ %C@ %p\\n"}))
      throw std::runtime_error("find failed");
  };
  return c;
});

void BM_Relink(benchmark::State& state) {
  Data();
  for (auto _ : state) benchmark::DoNotOptimize(Data().Search());
}
BENCHMARK(BM_Relink)->Unit(benchmark::kMillisecond);

}  // namespace
