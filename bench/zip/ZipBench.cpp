// Packing and unpacking a tree of 1,000 small files with the program's
// archive class beside Info-ZIP's `zip -qr` and `unzip -q` (the peers), on
// the same files in the same run. Both sides start a fresh archive or an
// emptied target folder on every run.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "bench/support/ScratchFolder.h"
#include "foundation/zip/CTessoZipArchive.h"
#include "platform/files/PathConversion.h"

// posix_spawnp takes the environment as an argument; passing environ gives the tools the
// environment of this process.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using lumira::bench::Comparison;

constexpr int kFiles = 1000;

// The input tree, generated from a fixed seed so that the sizes and words drawn repeat from run to
// run. The files are listed as drive paths for the archive class; Linux and Drive give the same
// scratch path in the form each side needs.
struct Tree {
  lumira::bench::ScratchFolder folder{"zip-bench"};
  std::vector<CString> files;
  Tree() {
    std::mt19937 random(7);
    const std::string words[] = {"photo ", "album ", "song ", "video ", "play list ", "export ", "1234 "};
    for (int i = 0; i < kFiles; ++i) {
      const fs::path file = folder / "tree" / ("dir" + std::to_string(i % 20)) / ("file" + std::to_string(i) + ".txt");
      fs::create_directories(file.parent_path());
      std::ofstream out(file, std::ios::binary);
      // The size drawn is 500 to 3,999 bytes. Only whole words are written, so a file may end up
      // to 9 bytes past it: at 3,998 of 3,999, the 10-byte word "play list " gives 4,008.
      const int size = 500 + static_cast<int>(random() % 3500);
      for (int written = 0; written < size;) {
        const std::string& word = words[random() % 7];
        out << word;
        written += static_cast<int>(word.size());
      }
      files.emplace_back(platform::ToDrivePath(file.string()).c_str());
    }
  }
  std::string Linux(const char* name) const { return (folder / name).string(); }
  std::string Drive(const char* name) const { return platform::ToDrivePath(Linux(name)); }
};

Tree& Data() {
  static Tree tree;
  return tree;
}

// Runs a tool found through PATH and waits for it. The folder is changed in the child alone. The
// arguments are taken by value because argv points into their text. True needs a normal exit with
// code 0; a failed start, a signal or exit code 1 gives false.
bool Run(std::vector<std::string> arguments, const std::string& folder = {}) {
  std::vector<char*> argv;
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t child = 0;
  const bool started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return started && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void PackOurs() {
  Tree& t = Data();
  fs::remove(t.Linux("ours.zip"));
  CTessoZipArchive zip;
  if (!zip.Pack(t.Drive("ours.zip").c_str(), t.files, t.Drive("tree").c_str(), nullptr, nullptr)) std::abort();
}

void PackPeer() {
  Tree& t = Data();
  // zip would update an archive that is already there instead of packing afresh.
  fs::remove(t.Linux("peer.zip"));
  // Run from inside the tree, so names are stored relative to it; the archive lies outside and is
  // not packed into itself.
  if (!Run({"zip", "-qr", t.Linux("peer.zip"), "."}, t.Linux("tree"))) std::abort();
}

void UnpackOurs() {
  Tree& t = Data();
  fs::remove_all(t.Linux("out-ours"));
  CTessoZipArchive zip;
  // Reads the archive PackPeer made, so PackPeer must have run before.
  if (!zip.Unpack(t.Drive("peer.zip").c_str(), t.Drive("out-ours").c_str(), nullptr, nullptr)) std::abort();
}

void UnpackPeer() {
  Tree& t = Data();
  fs::remove_all(t.Linux("out-peer"));
  if (!Run({"unzip", "-q", "-o", t.Linux("peer.zip"), "-d", t.Linux("out-peer")})) std::abort();
}

LUMIRA_COMPARISON([] {
  Comparison c("zip/pack 1,000 small files", "zip -qr", "<= 1.5");
  c.ours.run = PackOurs;
  c.theirs.run = PackPeer;
  c.note = "default compression on both sides";
  return c;
});

LUMIRA_COMPARISON([] {
  Comparison c("zip/unpack 1,000 small files", "unzip -q", "<= 1.5");
  c.ours.prepare = PackPeer;
  c.ours.run = UnpackOurs;
  c.theirs.prepare = PackPeer;
  c.theirs.run = UnpackPeer;
  c.note = "the same archive, made by zip";
  return c;
});

void BM_Pack(benchmark::State& state) {
  for (auto _ : state) PackOurs();
}
BENCHMARK(BM_Pack)->Unit(benchmark::kMillisecond);

void BM_Unpack(benchmark::State& state) {
  // Outside the loop, so making the archive is not timed.
  PackPeer();
  for (auto _ : state) UnpackOurs();
}
BENCHMARK(BM_Unpack)->Unit(benchmark::kMillisecond);

}  // namespace
