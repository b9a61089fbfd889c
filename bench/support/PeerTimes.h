#pragma once
// Timing shared by the benchmarks that run beside a peer: each measurement
// keeps its mean seconds per iteration under a name, and the program prints
// the ratios of chosen pairs when it ends, after every benchmark ran.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace lumira::bench {

struct Ratio {
  std::string numerator;
  std::string denominator;
};

// Printed at exit as "numerator / denominator = value" for every pair whose
// two measurements ran.
void PrintRatiosAtExit(std::vector<Ratio> ratios);
void RecordSeconds(const std::string& name, double seconds);

template <typename Body>
void Measure(benchmark::State& state, const std::string& name, Body body) {
  double total = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    body();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++runs;
  }
  if (runs) RecordSeconds(name, total / static_cast<double>(runs));
}

}  // namespace lumira::bench
