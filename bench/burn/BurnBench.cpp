// Building and writing a data-disc image of 2,000 files (1 GB in all)
// through the disc project to an image-file drive, beside xorriso making
// the same image with Joliet and Rock Ridge names.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "bench/support/ScratchFolder.h"
#include "burn/dvd/CDVDProject.h"
#include "burn/kinds/BurnResult.h"
#include "burn/kinds/TAryOfBurnArrays.h"
#include "files/arrays/CBurnFilesArray.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "platform/files/PathConversion.h"

namespace {

namespace fs = std::filesystem;
using lumira::bench::Comparison;

// Makes a tree of random files once, then burns it in each run through a new project, while the
// peer masters the same folder in a child process. Both sides share the one tree but write
// separate images, ours.iso and peer.iso. A failed step aborts the program, so a broken burn
// cannot pass for a fast one.
constexpr int kFiles = 2000;
constexpr int kFileBytes = 500 * 1000;  // 2,000 files: 1 GB

struct Tree {
  lumira::bench::ScratchFolder folder{"burn-bench"};
  CFileInfoArray records;
  Tree() {
    // The fixed seed gives the same bytes in every run of the program.
    std::mt19937 random(11);
    std::string block(kFileBytes, '\0');
    for (int i = 0; i < kFiles; ++i) {
      // Spreads the files over 25 albums of 80 each; photo27, for example, goes to album2.
      const fs::path file = folder / "tree" / ("album" + std::to_string(i % 25)) / ("photo" + std::to_string(i) + ".jpg");
      fs::create_directories(file.parent_path());
      // The block is refilled for each file, so the files differ from one another and hold no
      // pattern that would make them cheap to store.
      for (char& c : block) c = static_cast<char>(random());
      std::ofstream(file, std::ios::binary).write(block.data(), static_cast<std::streamsize>(block.size()));
      CFileInfo* record = new CFileInfo;
      record->SetPath(platform::ToDrivePath(file.string()).c_str());
      record->m_driveType = 3;
      records.Add(record);
    }
  }
  std::string Linux(const char* name) const { return (folder / name).string(); }
};

Tree& Data() {
  static Tree tree;
  return tree;
}

// Takes its arguments by value because argv points into these strings, which must be writable and
// stay alive until the child is started. It succeeds only if the child exits by itself with status
// 0; a child ended by a signal counts as failed.
bool Run(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The peer's banner would land in the table's output.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Replaces descriptor 2 in the child alone; this program's own error output is untouched.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const bool started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!started) return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BurnOurs() {
  Tree& t = Data();
  // The list and the project are made anew for each burn. The project must be open before the
  // playlists go in, and they must be in before the image is written.
  CBurnFilesArray list(t.records);
  CDVDProject project;
  CBurnProject::Settings settings;
  settings.folderMode = CBurnProject::kFolderCommonBase;
  if (!project.OpenProject(settings, platform::ToDrivePath(t.Linux("temp")).c_str(), "BENCH")) std::abort();
  TAryOfBurnArrays lists{&list};
  if (!project.InsertPlaylists(lists, FALSE)) std::abort();
  if (project.BurnOnRecorder(("stdio:" + t.Linux("ours.iso")).c_str(), TRUE, FALSE) != BURN_OK) std::abort();
}

// xorriso making the peer's image, after `options` of its own.
void BurnPeer(const std::vector<std::string>& options) {
  Tree& t = Data();
  std::vector<std::string> arguments{"xorriso"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  // The peer's own options have to stand before -as mkisofs, since xorriso reads what follows it
  // as mkisofs arguments.
  arguments.insert(arguments.end(),
                   {"-as", "mkisofs", "-quiet", "-J", "-R", "-o", t.Linux("peer.iso"), t.Linux("tree")});
  if (!Run(std::move(arguments))) std::abort();
}

Comparison CompareImage(const std::string& peer, const std::string& goal, std::vector<std::string> options,
                        const std::string& note) {
  Comparison c("burn/data-disc image of 2,000 files (1 GB)", peer, goal);
  // Touching the tree here writes its gigabyte of files before the clock starts.
  c.ours.prepare = [] { Data(); };
  c.ours.run = BurnOurs;
  // The options are captured by copy because the lambda runs after this function has returned.
  c.theirs.run = [options] { BurnPeer(options); };
  c.note = note;
  return c;
}

LUMIRA_COMPARISON([] {
  return CompareImage("xorriso -as mkisofs -J -R", "<= 1.1", {},
                      "both write Joliet and Rock Ridge to an image file; the peer leaves its image in the page cache");
});

// The peer as durable as ours: its image forced to the disk once, at its
// end, as ours is before the burn reports done.
LUMIRA_COMPARISON([] {
  return CompareImage("xorriso -stdio_sync end -as mkisofs -J -R", "reference", {"-stdio_sync", "end"},
                      "like for like: both force the image to the disk once, at its end");
});

void BM_BurnImage(benchmark::State& state) {
  for (auto _ : state) BurnOurs();
}
// One iteration is fixed because each one writes a full image of about 1 GB.
BENCHMARK(BM_BurnImage)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
