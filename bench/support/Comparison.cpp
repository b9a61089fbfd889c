/*
 * Turns a benchmark program into one of three things: a registered mode picked by its first
 * argument, a run of the registered comparisons, or an ordinary Google Benchmark run. Registration
 * fills two process-wide lists, normally from static initialisers before main, and BenchMain reads
 * them. A comparison is built by its maker, filtered by path, prepared, and then measured in
 * alternating rounds. Each round yields a figure per side, and the figures are reduced to medians
 * and ratio extremes in one tab-separated line.
 */
#include "bench/support/Comparison.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace lumira::bench {

namespace {

// The list lives inside the function so that it exists by the first registration, whatever order
// the source files' static initialisers run in. Modes() relies on the same rule.
std::vector<std::function<Comparison()>>& Registered() {
  static std::vector<std::function<Comparison()>> makers;
  return makers;
}

using Mode = std::pair<std::string, std::function<int(const std::vector<std::string>&)>>;

std::vector<Mode>& Modes() {
  static std::vector<Mode> modes;
  return modes;
}

// Text that is unset, empty, not a number, zero or negative gives the fallback, because strtod
// returns 0 where it can read nothing. Trailing text is ignored: "0.25s" gives 0.25.
double EnvNumber(const char* name, double fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  const double value = std::strtod(text, nullptr);
  return value > 0 ? value : fallback;
}

// The count covers the whole process since its start, all threads but no child processes, so a
// caller takes the difference of two readings.
long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

struct Round {
  double secondsPerRun = 0;
  double faultsPerRun = 0;
};

// Runs `side` until `minSeconds` have passed; the first call also finds how
// many runs that takes, later calls reuse the count so both sides of a
// comparison keep their own steady batch size.
Round Measure(const Side& side, double minSeconds, long& runsPerRound) {
  using Clock = std::chrono::steady_clock;
  // A value side passes its figure through secondsPerRun, so the ratios and medians work on it
  // unchanged.
  if (side.value) return {side.value(), 0};
  // The loop tests the time after a run, so the count is at least 1. With minSeconds 0.5 and runs
  // of 0.2 s it stops at 0.6 s with a count of 3. These runs only set the count; the timed batch
  // below follows them.
  if (runsPerRound == 0) {
    long runs = 0;
    const auto start = Clock::now();
    do {
      side.run();
      ++runs;
    } while (std::chrono::duration<double>(Clock::now() - start).count() < minSeconds);
    runsPerRound = runs;
  }
  // The fault counter is read before the clock starts and again after it stops, so that getrusage
  // adds nothing to the time.
  const long faultsBefore = MinorFaults();
  const auto start = Clock::now();
  for (long i = 0; i < runsPerRound; ++i) side.run();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const long faults = MinorFaults() - faultsBefore;
  return {seconds / static_cast<double>(runsPerRound),
          static_cast<double>(faults) / static_cast<double>(runsPerRound)};
}

// Takes a copy because it sorts, which leaves the caller's rounds in order. It needs at least one
// value; an even count averages the middle two, so 4, 1, 3, 2 gives 2.5.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void RunComparison(const Comparison& comparison, double minSeconds, int rounds) {
  // Tested before prepare, so a skipped comparison builds no fixtures.
  if (!comparison.skipped.empty()) {
    std::printf("SKIPPED\t%s\t%s\t%s\n", comparison.path.c_str(), comparison.peer.c_str(),
                comparison.skipped.c_str());
    std::fflush(stdout);
    return;
  }
  if (comparison.ours.prepare) comparison.ours.prepare();
  if (comparison.theirs.prepare) comparison.theirs.prepare();
  // Zero makes the first Measure of each side find its count; the variables outlive the loop so
  // that later rounds reuse it.
  long oursRuns = 0, theirRuns = 0;
  std::vector<double> ratios, oursTimes, theirTimes, oursFaults, theirFaults;
  for (int round = 0; round < rounds; ++round) {
    const Round ours = Measure(comparison.ours, minSeconds, oursRuns);
    const Round theirs = Measure(comparison.theirs, minSeconds, theirRuns);
    // The ratio pairs two neighbouring measurements, so the printed median ratio can differ from
    // the ratio of the two printed median times.
    ratios.push_back(ours.secondsPerRun / theirs.secondsPerRun);
    oursTimes.push_back(ours.secondsPerRun);
    theirTimes.push_back(theirs.secondsPerRun);
    oursFaults.push_back(ours.faultsPerRun);
    theirFaults.push_back(theirs.faultsPerRun);
  }
  std::string note = comparison.note;
  if (comparison.countPageFaults) {
    char faults[128];
    std::snprintf(faults, sizeof faults, "page faults per run: ours %.1f, peer %.1f", Median(oursFaults),
                  Median(theirFaults));
    note = note.empty() ? faults : note + "; " + faults;
  }
  // Values are printed in their own unit, times in milliseconds.
  const double unit = comparison.ours.value ? 1 : 1000;
  std::printf("RATIO\t%s\t%s\t%s\t%.3f\t%.3f\t%.3f\t%.4f\t%.4f\t%s\n", comparison.path.c_str(),
              comparison.peer.c_str(), comparison.goal.c_str(), *std::min_element(ratios.begin(), ratios.end()),
              Median(ratios), *std::max_element(ratios.begin(), ratios.end()), Median(oursTimes) * unit,
              Median(theirTimes) * unit, note.c_str());
  // Output to a pipe is buffered, so the flush lets a reader see this row before the next
  // comparison ends.
  std::fflush(stdout);
}

}  // namespace

bool RegisterMode(std::string flag, std::function<int(const std::vector<std::string>&)> run) {
  Modes().emplace_back(std::move(flag), std::move(run));
  return true;
}

bool RegisterComparison(std::function<Comparison()> make) {
  Registered().push_back(std::move(make));
  return true;
}

int BenchMain(int argc, char** argv) {
  // A mode is matched on the first argument alone and comes before anything else. "--peak-list 100
  // 0" hands its function "100" and "0".
  if (argc >= 2)
    for (const Mode& mode : Modes())
      if (mode.first == argv[1]) return mode.second(std::vector<std::string>(argv + 2, argv + argc));
  bool compare = false;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--compare") == 0)
      compare = true;
    else
      rest.push_back(argv[i]);
  }
  if (compare) {
    const double minSeconds = EnvNumber("LUMIRA_BENCH_MIN_SECONDS", 0.5);
    const int rounds = static_cast<int>(EnvNumber("LUMIRA_BENCH_ROUNDS", 7));
    // A part of the measured paths keeps only the rows that name it.
    const char* only = std::getenv("LUMIRA_BENCH_ONLY");
    // The path is known only once the maker has run, so makers run even for rows the filter drops;
    // costly set-up belongs in prepare.
    for (const auto& make : Registered()) {
      const Comparison comparison = make();
      if (only && *only && comparison.path.find(only) == std::string::npos) continue;
      RunComparison(comparison, minSeconds, rounds);
    }
    return 0;
  }
  int count = static_cast<int>(rest.size());
  // The terminating null is added after the count is taken, as in main's own argv.
  rest.push_back(nullptr);
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace lumira::bench

int main(int argc, char** argv) { return lumira::bench::BenchMain(argc, argv); }
