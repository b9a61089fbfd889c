// The start of the program to its painted main window with the explorer on
// a folder it has never seen: every run a fresh home (no catalogue, no
// thumbnail cache) and a folder without cache files, on a virtual X server
// of its own, measured from the spawn to the first title of the menu bar
// drawn (the program's text log, LUMIRA_TEXT_LOG), the last part of the
// main window to be painted.
// The photos are camera-like: Debian's sample photographs (python3-skimage,
// opencv-doc) scaled to 4000 x 3000, 4:2:0 at quality 90, with the Exif of
// a camera written by exiftool; made once under the build folder, the
// folders of 100, 1,000 and 10,000 photos as hard links to them.
// Rows: 1,000 and 10,000 photos against the goal of 1.5 s (the ratio is
// the share of it), and 10,000 against 100 (at most 1.3 times as long).
// On a folder of 100,000 empty files, whose list fills long after the
// window shows: the start to the painted window and SIGTERM to the
// program's end while the list fills, each against 5 s.
// The rows of 10,000 photos and of 100,000 files wait for
// LUMIRA_BENCH_LARGE=1: they are meant for an unloaded machine.

#include <benchmark/benchmark.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/CameraPhotos.h"
#include "bench/support/Comparison.h"
#include "bench/support/PeerProgram.h"
#include "bench/support/ScratchFolder.h"
#include "bench/support/VirtualScreenProgram.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr double kGoalSeconds = 1.5;
constexpr auto kLongestStart = 300s;

// The camera-like originals, made once; empty when none could be made.
std::vector<fs::path> Originals() {
  return lumira::bench::CameraLikePhotos(fs::path(LUMIRA_BENCH_START_DATA) / "camera-originals", "4000x3000!");
}

// A folder of `count` photos (hard links to the originals); empty when it
// could not be made.
fs::path Folder(int count) {
  const fs::path folder = fs::path(LUMIRA_BENCH_START_DATA) / ("camera-" + std::to_string(count));
  const fs::path marker = folder / ("complete-" + std::to_string(count));
  if (fs::exists(marker)) return folder;
  const std::vector<fs::path> originals = Originals();
  if (originals.empty()) return {};
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (int i = 0; i < count; ++i) {
    const fs::path photo = folder / ("IMG_" + std::to_string(10000 + i) + ".jpg");
    std::error_code linked;
    fs::create_hard_link(originals[i % originals.size()], photo, linked);
    if (linked) fs::copy_file(originals[i % originals.size()], photo);
  }
  std::ofstream(marker) << count;
  return folder;
}

bool MenuBarDrawn(const fs::path& log) {
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line))
    if (line.find("\tFile\t") != std::string::npos) return true;
  return false;
}

// A program started with the explorer on `folder`'s first photo, on a
// virtual screen of its own, with a fresh home.
class StartedProgram {
 public:
  StartedProgram(const fs::path& folder, const std::string& first) : scratch_("lumira-start") {
    if (folder.empty()) {
      std::fprintf(stderr, "start_bench: the photos could not be made (convert, exiftool, python3-skimage)\n");
      std::exit(1);
    }
    // The thumbnail cache of an earlier run would make the visit a second one.
    fs::remove(folder / "Cache.rvc3");
    log_ = scratch_ / "drawn.txt";
    if (!Started(folder / first, scratch_ / "home")) {
      std::fprintf(stderr, "start_bench: no painted main window on %s\n", folder.string().c_str());
      std::exit(1);
    }
    shown_ = std::chrono::steady_clock::now();
  }
  // False when the program ended before its window was painted.
  bool Started(const fs::path& photo, const fs::path& home) {
    fs::create_directories(home / ".config");
    screen_ = std::make_unique<lumira::bench::VirtualScreenProgram>();
    const std::string failed = screen_->StartServer();
    if (!failed.empty()) {
      std::fprintf(stderr, "start_bench: %s\n", failed.c_str());
      std::exit(1);
    }
    fs::remove(log_);
    start_ = std::chrono::steady_clock::now();
    if (!screen_->StartProgram({LUMIRA_PROGRAM, "-x", photo.string()},
                               {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                "XDG_DATA_HOME=" + (home / ".local/share").string(),
                                "XDG_CACHE_HOME=" + (home / ".cache").string(), "LUMIRA_TEXT_LOG=" + log_.string()})) {
      std::fprintf(stderr, "start_bench: the program did not start\n");
      std::exit(1);
    }
    while (!MenuBarDrawn(log_)) {
      if (screen_->Ended()) return false;
      if (std::chrono::steady_clock::now() - start_ > kLongestStart) {
        std::fprintf(stderr, "start_bench: no painted main window on %s\n", photo.string().c_str());
        std::exit(1);
      }
      std::this_thread::sleep_for(5ms);
    }
    return true;
  }
  double SecondsToWindow() const { return std::chrono::duration<double>(shown_ - start_).count(); }
  // Seconds from SIGTERM to the program's end, at most `longest`.
  double SecondsToEnd(std::chrono::seconds longest) {
    const auto asked = std::chrono::steady_clock::now();
    kill(screen_->Program(), SIGTERM);
    while (!screen_->Ended() && std::chrono::steady_clock::now() - asked < longest) std::this_thread::sleep_for(5ms);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
  }

 private:
  lumira::bench::ScratchFolder scratch_;
  std::unique_ptr<lumira::bench::VirtualScreenProgram> screen_;
  fs::path log_;
  std::chrono::steady_clock::time_point start_, shown_;
};

// Seconds from the spawn to the painted main window; exits the bench when
// the program does not get there.
double StartSeconds(const fs::path& folder) { return StartedProgram(folder, "IMG_10000.jpg").SecondsToWindow(); }

// A folder of `count` empty photo files: what grows is the folder alone.
fs::path EmptyFolder(int count) {
  const fs::path folder = fs::path(LUMIRA_BENCH_START_DATA) / ("empty-" + std::to_string(count));
  const fs::path marker = folder / ("complete-" + std::to_string(count));
  if (fs::exists(marker)) return folder;
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (int i = 0; i < count; ++i) std::ofstream(folder / ("IMG_" + std::to_string(10000 + i) + ".jpg"));
  std::ofstream(marker) << count;
  return folder;
}

bool LargeAllowed() {
  const char* large = std::getenv("LUMIRA_BENCH_LARGE");
  return large && std::string(large) == "1";
}

void BM_Start(benchmark::State& state) {
  const fs::path folder = Folder(static_cast<int>(state.range(0)));
  double seconds = 0;
  for (auto _ : state) seconds = StartSeconds(folder);
  state.counters["seconds"] = seconds;
}
BENCHMARK(BM_Start)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

lumira::bench::Comparison AgainstTheGoal(int count) {
  lumira::bench::Comparison c("app/lumira start to the painted main window, explorer on " + std::to_string(count) +
                                  " new camera photos, fresh home",
                              "the goal of 1.5 s", "<= 1.0");
  if (count >= 10000 && !LargeAllowed()) {
    c.skipped = "set LUMIRA_BENCH_LARGE=1 on an unloaded machine";
    return c;
  }
  c.ours.prepare = [count] { Folder(count); };
  c.ours.value = [count] { return StartSeconds(Folder(count)); };
  c.theirs.value = [] { return kGoalSeconds; };
  c.note = "figures in s";
  return c;
}

// While the list of a very large folder fills, the program still answers:
// its window shows and SIGTERM ends it, each within 5 s.
lumira::bench::Comparison WhileTheListFills(bool ending) {
  constexpr int kEmptyFiles = 100000;
  constexpr double kGoal = 5;
  lumira::bench::Comparison c(ending ? "app/lumira SIGTERM to its end while the explorer fills 100,000 empty files"
                                     : "app/lumira start to the painted main window, explorer on 100,000 empty files",
                              "the goal of 5 s", "<= 1.0");
  if (!LargeAllowed()) {
    c.skipped = "set LUMIRA_BENCH_LARGE=1 on an unloaded machine";
    return c;
  }
  c.ours.prepare = [] { EmptyFolder(kEmptyFiles); };
  c.ours.value = [ending] {
    StartedProgram program(EmptyFolder(kEmptyFiles), "IMG_10000.jpg");
    // A program that never ends counts as four times the goal.
    return ending ? program.SecondsToEnd(std::chrono::seconds(static_cast<int>(kGoal * 4))) : program.SecondsToWindow();
  };
  c.theirs.value = [] { return kGoal; };
  c.note = "figures in s";
  return c;
}

LUMIRA_COMPARISON([] { return AgainstTheGoal(1000); });
LUMIRA_COMPARISON([] { return AgainstTheGoal(10000); });
LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("app/lumira start to the painted main window, explorer on 10,000 new camera photos",
                              "the same start on 100 photos", "<= 1.3");
  if (!LargeAllowed()) {
    c.skipped = "set LUMIRA_BENCH_LARGE=1 on an unloaded machine";
    return c;
  }
  c.ours.prepare = [] { Folder(10000); };
  c.ours.value = [] { return StartSeconds(Folder(10000)); };
  c.theirs.prepare = [] { Folder(100); };
  c.theirs.value = [] { return StartSeconds(Folder(100)); };
  c.note = "figures in s; the start should not grow with the folder";
  return c;
});

LUMIRA_COMPARISON([] { return WhileTheListFills(false); });
LUMIRA_COMPARISON([] { return WhileTheListFills(true); });

}  // namespace
