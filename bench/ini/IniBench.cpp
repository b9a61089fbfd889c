// The program's settings reader beside GLib's GKeyFile (the peer), on the
// same files and keys:
// - parsing a settings file of 10,000 keys;
// - what settings code really does: load a file of a few hundred keys, then
//   tens of look-ups, some in other letter case and some missing, repeated
//   (with the page faults of each load, which show whether the reader's
//   memory goes back to the system between loads);
// - the same look-ups alone, in a loaded file;
// - a million exact-case look-ups in the large file, as a reference only:
//   real settings code never does that.

#include <benchmark/benchmark.h>
#include <glib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "foundation/ini/CRVIniFileReader.h"
#include "platform/files/PathConversion.h"

namespace {

using lumira::bench::Comparison;

// One look-up to make, held as std::string so that both readers can be given plain C strings from
// the same list.
struct Query {
  std::string section;
  std::string key;
};

// A generated settings file that exists as long as the object does. It keeps two spellings of one
// path: the program's reader is given the drive path, while GLib and the standard library need the
// Linux one.
struct SettingsFile {
  std::string linuxPath;
  std::string drivePath;

  SettingsFile(const std::string& name, int sections, int keysPerSection) {
    linuxPath = (std::filesystem::temp_directory_path() / name).string();
    drivePath = platform::ToDrivePath(linuxPath);
    // Binary mode leaves the CR LF pairs below exactly as written.
    std::ofstream out(linuxPath, std::ios::binary);
    for (int s = 0; s < sections; ++s) {
      out << "[Section" << s << "]\r\n";
      // Section 2, key 3 becomes "Key3=value 2,3,0x265", since 2 * 131 + 3 is 265, so the values
      // differ in text and slightly in length.
      for (int k = 0; k < keysPerSection; ++k)
        out << "Key" << k << "=value " << s << "," << k << ",0x" << (s * 131 + k) << "\r\n";
      out << "\r\n";
    }
  }
  ~SettingsFile() { std::filesystem::remove(linuxPath); }
};

// The products must agree with the counts in the comparisons' titles: 100 * 100 is the 10,000 keys
// of the large file, and 6 * 50 the 300 of the small one.
constexpr int kLargeSections = 100;
constexpr int kLargeKeys = 100;
constexpr int kSmallSections = 6;
constexpr int kSmallKeys = 50;

// The file is written on the first call and removed when the static is destroyed at exit, so all
// users share one copy.
SettingsFile& Large() {
  static SettingsFile file("lumira-ini-bench-large.ini", kLargeSections, kLargeKeys);
  return file;
}

SettingsFile& Small() {
  static SettingsFile file("lumira-ini-bench-small.ini", kSmallSections, kSmallKeys);
  return file;
}

// Forty look-ups: most as written, some in other letter case, some missing.
const std::vector<Query>& RealisticQueries() {
  // The fixed seed gives the same forty queries in each run of the program, and both readers walk
  // this one list.
  static const std::vector<Query> queries = [] {
    std::vector<Query> list;
    std::mt19937 random(11);
    for (int i = 0; i < 40; ++i) {
      std::string section = "Section" + std::to_string(random() % kSmallSections);
      std::string key = "Key" + std::to_string(random() % kSmallKeys);
      // Of 40 values of i, 8 leave remainder 1 and 8 leave remainder 3, so 24 queries stay exact.
      // Here the 7 letters of "Section" and the 3 of "Key" are swapped for the other case and the
      // number is kept: "Section4" becomes "SECTION4".
      if (i % 5 == 1) {
        section = "SECTION" + section.substr(7);
        key = "key" + key.substr(3);
      } else if (i % 5 == 3) {
        // The section still exists, so this look-up fails on the key alone, as with "Missing3".
        key = "Missing" + std::to_string(i);
      }
      list.push_back({section, key});
    }
    return list;
  }();
  return queries;
}

const std::vector<Query>& MillionQueries() {
  static const std::vector<Query> queries = [] {
    std::vector<Query> list;
    std::mt19937 random(42);
    list.reserve(1000000);
    // A braced list is evaluated from left to right, so the section is drawn before the key and
    // the seed fixes the whole sequence.
    for (int i = 0; i < 1000000; ++i)
      list.push_back({"Section" + std::to_string(random() % kLargeSections),
                      "Key" + std::to_string(random() % kLargeKeys)});
    return list;
  }();
  return queries;
}

// Sums what GetString returns, so that the caller has one result to hand to DoNotOptimize. The
// buffer has ample room: the longest generated value, "value 99,99,0x13068", has 19 characters.
size_t LookUp(CRVIniFileReader& reader, const std::vector<Query>& queries) {
  char buffer[256];
  size_t total = 0;
  for (const Query& q : queries)
    total += static_cast<size_t>(reader.GetString(q.section.c_str(), q.key.c_str(), "", buffer, sizeof buffer));
  return total;
}

size_t LookUp(GKeyFile* file, const std::vector<Query>& queries) {
  size_t total = 0;
  for (const Query& q : queries) {
    // GLib returns a newly allocated copy, or null when the section or key is missing. A miss adds
    // 0, and g_free accepts null, so both cases share one path. The allocation is part of the
    // peer's measured cost.
    gchar* value = g_key_file_get_value(file, q.section.c_str(), q.key.c_str(), nullptr);
    total += value ? std::char_traits<char>::length(value) : 0;
    g_free(value);
  }
  return total;
}

// The reader is local, so each call also pays for building and destroying it, as the peer's call
// does with its key file. A null query list means parsing only.
void LoadOurs(const SettingsFile& file, const std::vector<Query>* queries) {
  CRVIniFileReader reader;
  benchmark::DoNotOptimize(reader.Load(file.drivePath.c_str()));
  if (queries) benchmark::DoNotOptimize(LookUp(reader, *queries));
}

void LoadPeer(const SettingsFile& file, const std::vector<Query>* queries) {
  GKeyFile* keys = g_key_file_new();
  benchmark::DoNotOptimize(g_key_file_load_from_file(keys, file.linuxPath.c_str(), G_KEY_FILE_NONE, nullptr));
  if (queries) benchmark::DoNotOptimize(LookUp(keys, *queries));
  g_key_file_free(keys);
}

LUMIRA_COMPARISON([] {
  Comparison c("ini/parse 10,000 keys", "GKeyFile", "<= 0.5");
  c.ours.run = [] { LoadOurs(Large(), nullptr); };
  c.theirs.run = [] { LoadPeer(Large(), nullptr); };
  c.countPageFaults = true;
  return c;
});

LUMIRA_COMPARISON([] {
  Comparison c("ini/load 300 keys + 40 mixed look-ups", "GKeyFile", "<= 0.5");
  c.ours.run = [] { LoadOurs(Small(), &RealisticQueries()); };
  c.theirs.run = [] { LoadPeer(Small(), &RealisticQueries()); };
  c.countPageFaults = true;
  return c;
});

// The readers are static because they must outlive this setup function, and because lambdas
// without captures can still name them.
LUMIRA_COMPARISON([] {
  static CRVIniFileReader reader;
  static GKeyFile* keys = g_key_file_new();
  Comparison c("ini/40 mixed look-ups in a loaded file", "GKeyFile", "<= 0.5");
  // Loading belongs to the preparation, which leaves only look-ups in the run.
  c.ours.prepare = [] { reader.Load(Small().drivePath.c_str()); };
  c.ours.run = [] { benchmark::DoNotOptimize(LookUp(reader, RealisticQueries())); };
  c.theirs.prepare = [] { g_key_file_load_from_file(keys, Small().linuxPath.c_str(), G_KEY_FILE_NONE, nullptr); };
  c.theirs.run = [] { benchmark::DoNotOptimize(LookUp(keys, RealisticQueries())); };
  // For GKeyFile the 8 queries in other letter case therefore add nothing to the total, just like
  // the 8 missing keys.
  c.note = "other letter case misses in GKeyFile, which is case-sensitive";
  return c;
});

LUMIRA_COMPARISON([] {
  static CRVIniFileReader reader;
  static GKeyFile* keys = g_key_file_new();
  Comparison c("ini/1,000,000 exact look-ups", "GKeyFile", "reference");
  c.ours.prepare = [] {
    reader.Load(Large().drivePath.c_str());
    // Called for its side effect: the million strings are built here and not inside the first run.
    MillionQueries();
  };
  c.ours.run = [] { benchmark::DoNotOptimize(LookUp(reader, MillionQueries())); };
  c.theirs.prepare = [] { g_key_file_load_from_file(keys, Large().linuxPath.c_str(), G_KEY_FILE_NONE, nullptr); };
  c.theirs.run = [] { benchmark::DoNotOptimize(LookUp(keys, MillionQueries())); };
  return c;
});

// The benchmarks from here on put the same load functions under Google Benchmark's own timing
// loop.
void BM_Parse(benchmark::State& state) {
  for (auto _ : state) LoadOurs(Large(), nullptr);
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_ParseGKeyFile(benchmark::State& state) {
  for (auto _ : state) LoadPeer(Large(), nullptr);
}
BENCHMARK(BM_ParseGKeyFile)->Unit(benchmark::kMillisecond);

void BM_LoadAndLookUp(benchmark::State& state) {
  for (auto _ : state) LoadOurs(Small(), &RealisticQueries());
}
BENCHMARK(BM_LoadAndLookUp)->Unit(benchmark::kMicrosecond);

void BM_LoadAndLookUpGKeyFile(benchmark::State& state) {
  for (auto _ : state) LoadPeer(Small(), &RealisticQueries());
}
BENCHMARK(BM_LoadAndLookUpGKeyFile)->Unit(benchmark::kMicrosecond);

}  // namespace
