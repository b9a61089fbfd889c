// The program's CPU use while it idles: lumira runs on a virtual X server
// of its own with a fresh home and one folder of pictures, is left 20 s for
// its start-up work, and its CPU time over the next 10 s is read from the
// scheduler's counts as a share of one core (goal: below 0.1 %). It needs Xvfb; with
// --compare the share of each round's window is set against the goal.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/Comparison.h"
#include "bench/support/VirtualScreenProgram.h"

namespace {

using namespace std::chrono_literals;

// A shell line of the bench's own, with no outside text in it.
bool Shell(const std::string& line) { return std::system(line.c_str()) == 0; }

// The CPU time of the process's threads in nanoseconds, from the
// scheduler's own count: the clock ticks of /proc/<pid>/stat are 10 ms,
// coarser than the goal over a few seconds. A thread that ends between two
// readings takes its time with it, which at rest is none.
long long CpuNanoseconds(pid_t pid) {
  std::error_code error;
  long long total = 0;
  bool any = false;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream stat(task.path() / "schedstat");
    long long onCpu = 0;
    if (stat >> onCpu) total += onCpu, any = true;
  }
  return any ? total : -1;
}

// lumira on a virtual X server of its own with a fresh home and one folder
// of pictures, stopped with its server when this goes.
class IdleProgram {
 public:
  // Empty when the program runs; otherwise why it does not.
  std::string Start() {
    char folder[] = "/tmp/lumira-idle-XXXXXX";
    if (!mkdtemp(folder)) return "no temporary folder";
    folder_ = folder;
    const std::string home = folder_ + "/home";
    const std::string photos = folder_ + "/photos";
    bool made = Shell("mkdir -p '" + home + "/.config' '" + photos + "'");
    for (int i = 1; i <= 6; ++i)
      made = made && Shell("convert -size 320x240 plasma:fractal '" + photos + "/p" + std::to_string(i) + ".jpg'");
    if (!made) return "the pictures could not be made (ImageMagick's convert)";

    const std::string failed = screen_.StartServer();
    if (!failed.empty()) return failed;
    if (!screen_.StartProgram({LUMIRA_PROGRAM, "-x", photos + "/p1.jpg"},
                              {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                               "XDG_DATA_HOME=" + home + "/.local/share", "XDG_CACHE_HOME=" + home + "/.cache"}))
      return "the program did not start";
    // The start-up work (the first folder read, the thumbnails) is over by then.
    std::this_thread::sleep_for(20s);
    return {};
  }

  // The program's CPU time over `window` as a percentage of one core, or
  // -1 when it has ended.
  double Share(std::chrono::seconds window) {
    const long long before = CpuNanoseconds(screen_.Program());
    std::this_thread::sleep_for(window);
    const long long after = CpuNanoseconds(screen_.Program());
    // An ended program's counts stand still until it is reaped, which
    // would read as perfect rest.
    if (Ended() || before < 0 || after < 0) return -1;
    return 100.0 * static_cast<double>(std::max(after - before, 0LL)) / (static_cast<double>(window.count()) * 1e9);
  }

  bool Ended() { return screen_.Ended(); }

  ~IdleProgram() {
    screen_.StopProgram();
    if (!folder_.empty()) Shell("rm -rf '" + folder_ + "'");
  }

 private:
  std::string folder_;
  lumira::bench::VirtualScreenProgram screen_;
};

constexpr double kGoalPercent = 0.1;

void BM_IdleCpu(benchmark::State& state) {
  IdleProgram program;
  const std::string failed = program.Start();
  if (!failed.empty()) {
    state.SkipWithError(failed.c_str());
    return;
  }
  double share = -1;
  for (auto _ : state) share = program.Share(10s);
  if (share < 0) {
    state.SkipWithError("the program ended before it was measured");
    return;
  }
  state.counters["cpu_percent_of_a_core"] = share;
}
BENCHMARK(BM_IdleCpu)->Iterations(1)->Unit(benchmark::kSecond);

// One program for all rounds, each round a window of its idling; the peer
// side is the goal itself, so the ratio is the share of the allowed CPU.
IdleProgram& Running() {
  static IdleProgram program;
  return program;
}

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("app/lumira idling on a folder of six pictures, % of one core over 5 s",
                              "the goal of 0.1 % of one core", "<= 1.0");
  c.ours.prepare = [] {
    const std::string failed = Running().Start();
    if (!failed.empty()) {
      std::fprintf(stderr, "idle_cpu_bench: %s\n", failed.c_str());
      std::exit(1);
    }
  };
  c.ours.value = [] {
    const double share = Running().Share(5s);
    if (share < 0) {
      std::fprintf(stderr, "idle_cpu_bench: the program ended while it was measured\n");
      std::exit(1);
    }
    return share;
  };
  c.theirs.value = [] { return kGoalPercent; };
  c.note = "figures in % of one core, after 20 s for the start";
  return c;
});

}  // namespace
