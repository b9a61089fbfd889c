#pragma once
// Measurements of our code beside a peer doing the same work, taken in
// interleaved rounds (ours, peer, ours, peer ...) so that a noisy machine
// moves both sides alike. Each side repeats its work until a round lasts at
// least LUMIRA_BENCH_MIN_SECONDS (0.5 by default); LUMIRA_BENCH_ROUNDS
// rounds (7 by default) are taken; with LUMIRA_BENCH_ONLY set, only the
// comparisons whose path contains it are run. For every round the ratio
// ours / peer of the time per run is kept, so lower is better, and min,
// median and max of those ratios are printed as one line that scripts/bench
// collects:
//
//   RATIO <path> <peer> <goal> <min> <median> <max> <ours ms> <peer ms> <note>
//
// separated by tabs. A goal of "reference" marks a peer that shows where we
// stand without a target.
//
// A benchmark program registers its comparisons with LUMIRA_COMPARISON and
// runs them when started with --compare; without it, the program runs its
// Google Benchmark cases as usual.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace lumira::bench {

struct Side {
  std::function<void()> run;
  // When set, a round's figure is what one call returns (a peak size, say)
  // instead of the time per run, and `run` is not used.
  std::function<double()> value;
  // Called once before the first round, outside the clock.
  std::function<void()> prepare;
};

struct Comparison {
  Comparison(std::string path_, std::string peer_, std::string goal_)
      : path(std::move(path_)), peer(std::move(peer_)), goal(std::move(goal_)) {}

  std::string path;
  std::string peer;
  std::string goal;
  Side ours;
  Side theirs;
  // Minor page faults per run of each side are added to the note.
  bool countPageFaults = false;
  std::string note;
  // When set, the comparison is not run and this reason is printed instead
  // as "SKIPPED <path> <peer> <reason>".
  std::string skipped;
};

// Registers a comparison made by `make` when --compare runs; the maker runs
// only then, so fixtures cost nothing in plain benchmark runs.
bool RegisterComparison(std::function<Comparison()> make);

// A mode of the program run instead of the benchmarks when its first
// argument is `flag` (a child process a comparison starts to measure
// itself apart); it gets the arguments after the flag and gives the exit
// code.
bool RegisterMode(std::string flag, std::function<int(const std::vector<std::string>&)> run);

// The entry point of every benchmark program.
int BenchMain(int argc, char** argv);

}  // namespace lumira::bench

#define LUMIRA_BENCH_CONCAT2(a, b) a##b
#define LUMIRA_BENCH_CONCAT(a, b) LUMIRA_BENCH_CONCAT2(a, b)
#define LUMIRA_COMPARISON(...) \
  static const bool LUMIRA_BENCH_CONCAT(kComparison, __LINE__) = ::lumira::bench::RegisterComparison(__VA_ARGS__)
