// The pace of a slideshow on SDL's silent driver, the sound output of a
// machine without a card: eight changes of 3 s slides without a crossfade
// must take 24 s (within half a second either way, a ratio to 24 s between
// 0.979 and 1.021). slideshow-pace.sh beside this file starts the program
// on a virtual X server and times the changes from its log. A run lasts
// about a minute (the start, the thumbnails, the slides). It needs Xvfb,
// xdotool, ImageMagick and python3-skimage's sample photographs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "bench/support/Comparison.h"
#include "bench/support/PeerProgram.h"

namespace {

constexpr int kChanges = 8;
constexpr double kGoalSeconds = kChanges * 3.0;

// The seconds of eight changes, or -1 when the script could not measure them.
double EightChanges(std::string& intervals) {
  std::string output;
  if (!lumira::bench::RunPeer({"sh", LUMIRA_BENCH_SLIDESHOW_SCRIPT, LUMIRA_PROGRAM, std::to_string(kChanges)}, output))
    return -1;
  // The script's last line: the total, then each interval.
  const size_t end = output.find_last_not_of('\n');
  const size_t start = end == std::string::npos ? std::string::npos : output.rfind('\n', end);
  std::istringstream line(output.substr(start == std::string::npos ? 0 : start + 1));
  double seconds = -1;
  if (!(line >> seconds)) return -1;
  std::getline(line, intervals);
  return seconds;
}

void BM_EightSlideChanges(benchmark::State& state) {
  double seconds = -1;
  std::string intervals;
  for (auto _ : state) seconds = EightChanges(intervals);
  if (seconds < 0) {
    state.SkipWithError("the slideshow could not be timed (slideshow-pace.sh)");
    return;
  }
  state.counters["seconds"] = seconds;
  state.SetLabel("intervals" + intervals);
}
BENCHMARK(BM_EightSlideChanges)->Iterations(1)->Unit(benchmark::kSecond);

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("app/eight changes of a 3 s slideshow on the silent sound driver, s",
                              "the goal of 24 s", "<= 1.021");
  c.ours.value = [] {
    std::string intervals;
    const double seconds = EightChanges(intervals);
    if (seconds < 0) {
      std::fprintf(stderr, "slideshow_pace_bench: the slideshow could not be timed\n");
      std::exit(1);
    }
    std::fprintf(stderr, "slideshow_pace_bench: %.3f s, intervals%s\n", seconds, intervals.c_str());
    return seconds;
  };
  c.theirs.value = [] { return kGoalSeconds; };
  c.note = "24 s +- 0.5 s: a ratio from 0.979 to 1.021; below is too fast";
  return c;
});

}  // namespace
