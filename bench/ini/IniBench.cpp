// Parsing a settings file of 10,000 keys and 1,000,000 look-ups in it, by
// the program's ini reader and by GLib's GKeyFile (the peer) in the same
// run. At exit the ratios peer / ours are printed: above 1 means faster
// than GKeyFile.

#include <benchmark/benchmark.h>
#include <glib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/support/PeerTimes.h"
#include "foundation/ini/CRVIniFileReader.h"
#include "platform/files/PathConversion.h"

namespace {

constexpr int kSections = 100;
constexpr int kKeysPerSection = 100;
constexpr int kLookups = 1000000;

struct Fixture {
  std::string linuxPath;
  std::string drivePath;
  std::vector<std::pair<std::string, std::string>> queries;

  Fixture() {
    linuxPath = (std::filesystem::temp_directory_path() / "lumira-ini-bench.ini").string();
    drivePath = platform::ToDrivePath(linuxPath);
    std::ofstream out(linuxPath, std::ios::binary);
    for (int s = 0; s < kSections; ++s) {
      out << "[Section" << s << "]\r\n";
      for (int k = 0; k < kKeysPerSection; ++k)
        out << "Key" << k << "=value " << s << "," << k << ",0x" << (s * 131 + k) << "\r\n";
      out << "\r\n";
    }
    std::mt19937 random(42);
    queries.reserve(kLookups);
    for (int i = 0; i < kLookups; ++i)
      queries.emplace_back("Section" + std::to_string(random() % kSections),
                           "Key" + std::to_string(random() % kKeysPerSection));
  }
  ~Fixture() { std::filesystem::remove(linuxPath); }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

using lumira::bench::Measure;

const bool kRatiosPrinted = [] {
  lumira::bench::PrintRatiosAtExit({{"parse_gkeyfile", "parse"}, {"lookup_gkeyfile", "lookup"}});
  return true;
}();

void BM_Parse(benchmark::State& state) {
  Fixture& data = Data();
  Measure(state, "parse", [&] {
    CRVIniFileReader reader;
    benchmark::DoNotOptimize(reader.Load(data.drivePath.c_str()));
  });
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_ParseGKeyFile(benchmark::State& state) {
  Fixture& data = Data();
  Measure(state, "parse_gkeyfile", [&] {
    GKeyFile* file = g_key_file_new();
    benchmark::DoNotOptimize(g_key_file_load_from_file(file, data.linuxPath.c_str(), G_KEY_FILE_NONE, nullptr));
    g_key_file_free(file);
  });
}
BENCHMARK(BM_ParseGKeyFile)->Unit(benchmark::kMillisecond);

void BM_Lookup(benchmark::State& state) {
  Fixture& data = Data();
  CRVIniFileReader reader;
  reader.Load(data.drivePath.c_str());
  char buffer[256];
  Measure(state, "lookup", [&] {
    size_t total = 0;
    for (const auto& [section, key] : data.queries)
      total += static_cast<size_t>(reader.GetString(section.c_str(), key.c_str(), "", buffer, sizeof buffer));
    benchmark::DoNotOptimize(total);
  });
}
BENCHMARK(BM_Lookup)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LookupGKeyFile(benchmark::State& state) {
  Fixture& data = Data();
  GKeyFile* file = g_key_file_new();
  g_key_file_load_from_file(file, data.linuxPath.c_str(), G_KEY_FILE_NONE, nullptr);
  Measure(state, "lookup_gkeyfile", [&] {
    size_t total = 0;
    for (const auto& [section, key] : data.queries) {
      gchar* value = g_key_file_get_value(file, section.c_str(), key.c_str(), nullptr);
      total += value ? std::char_traits<char>::length(value) : 0;
      g_free(value);
    }
    benchmark::DoNotOptimize(total);
  });
  g_key_file_free(file);
}
BENCHMARK(BM_LookupGKeyFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
