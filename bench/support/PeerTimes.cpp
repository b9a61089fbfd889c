/*
 * Collects named timings in one static object whose destructor prints the chosen ratios.
 */
#include "bench/support/PeerTimes.h"

#include <cstdio>
#include <map>

namespace lumira::bench {

namespace {

struct Times {
  std::map<std::string, double> seconds;
  std::vector<Ratio> ratios;
  ~Times() {
    for (const Ratio& r : ratios) {
      auto numerator = seconds.find(r.numerator);
      auto denominator = seconds.find(r.denominator);
      // A filtered-out benchmark leaves no entry, so its pair is passed over, as is a zero
      // denominator.
      if (numerator == seconds.end() || denominator == seconds.end() || denominator->second <= 0) continue;
      std::printf("%s / %s = %.3f\n", r.numerator.c_str(), r.denominator.c_str(),
                  numerator->second / denominator->second);
    }
  }
};

// Made on first use, so it is destroyed (and prints) after the benchmarks.
Times& AllTimes() {
  static Times times;
  return times;
}

}  // namespace

void PrintRatiosAtExit(std::vector<Ratio> ratios) { AllTimes().ratios = std::move(ratios); }

// A repeated name overwrites: Google Benchmark may call a benchmark several times while settling
// its iteration count, and the last call stands.
void RecordSeconds(const std::string& name, double seconds) { AllTimes().seconds[name] = seconds; }

}  // namespace lumira::bench
