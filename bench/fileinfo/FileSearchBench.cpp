// Searching a tree of 50,000 files for "*.jpg" with the file search, beside
// find -name '*.jpg' over the same tree in the same run. Both walk the same
// folders from the page cache once and read names alone, as the program's
// search of a folder does.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/Comparison.h"
#include "bench/support/PeerProgram.h"
#include "bench/support/ScratchFolder.h"
#include "fileinfo/search/CFileSearch.h"
#include "fileinfo/search/CFileSearchCallbackBase.h"
#include "platform/files/PathConversion.h"

namespace {

namespace fs = std::filesystem;
using lumira::bench::Comparison;

constexpr int kFolders = 500;
constexpr int kFilesPerFolder = 100;
const char* const kExtensions[] = {".jpg", ".png", ".txt", ".mp3", ".JPG"};

struct Tree {
  lumira::bench::ScratchFolder root{"search-bench"};
  std::string driveRoot;
  Tree() {
    for (int f = 0; f < kFolders; ++f) {
      const fs::path folder = root / ("album" + std::to_string(f / 50)) / ("day" + std::to_string(f));
      fs::create_directories(folder);
      for (int i = 0; i < kFilesPerFolder; ++i)
        std::ofstream(folder / ("img_" + std::to_string(i) + kExtensions[i % 5])) << "x";
    }
    driveRoot = platform::ToDrivePath(root.Path().string()) + "\\";
  }
};

Tree& Data() {
  static Tree tree;
  return tree;
}

// Keeps paths alone, as the program's search descriptions do, unless told
// to want each find's record.
class Counter : public CFileSearchCallbackBase {
 public:
  explicit Counter(bool records) : records_(records) {}
  int OnProgress(const char*, int) override { return 1; }
  int OnFound(const char*, const WIN32_FIND_DATA&) override { return ++found; }
  bool NeedsRecords() const override { return records_; }
  int found = 0;

 private:
  bool records_;
};

int SearchJpegs(bool records = false) {
  Counter counter(records);
  CFileSearch search;
  search.m_callback = &counter;
  search.m_wordsMode = FALSE;
  search.SetRoot(Data().driveRoot.c_str());
  search.SetSearchString("*.jpg");
  search.Search();
  return counter.found;
}

LUMIRA_COMPARISON([] {
  Comparison c("file search \"*.jpg\" over 50,000 files in 500 folders", "find -name '*.jpg'", "<= 1.5");
  c.ours.prepare = [] {
    // Both sides match case-insensitively differently: ours finds .JPG too.
    if (SearchJpegs() != kFolders * kFilesPerFolder * 2 / 5) std::abort();
  };
  c.ours.run = [] { benchmark::DoNotOptimize(SearchJpegs()); };
  c.theirs.run = [] {
    if (!lumira::bench::RunPeer({"find", Data().root.Path().string(), "-name", "*.jpg", "-fprint", "/dev/null"})) std::abort();
  };
  c.note = "both walk once and read names only";
  return c;
});

// An owner that wants each find's size and times costs a look at each of
// the 20,000 finds; so does this peer.
LUMIRA_COMPARISON([] {
  Comparison c("file search \"*.jpg\" over 50,000 files in 500 folders",
               "find -name '*.jpg' -printf '%s %T@' (size and time of each find)", "reference");
  c.ours.run = [] { benchmark::DoNotOptimize(SearchJpegs(true)); };
  c.theirs.run = [] {
    if (!lumira::bench::RunPeer({"find", Data().root.Path().string(), "-name", "*.jpg", "-fprintf", "/dev/null",
                                 "%s %T@\\n"}))
      std::abort();
  };
  c.note = "like for like: the size and times of each find";
  return c;
});

void BM_Search(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SearchJpegs());
}
BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond);

}  // namespace
