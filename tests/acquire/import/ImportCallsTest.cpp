// How many calls on the file system an import makes for each photo, seen
// by strace in a child that imports a card: the difference between a card
// of many photos and one of few, so that the program's start and the
// job's own set-up count for nothing.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "acquire/import/CImportCopyJob.h"
#include "acquire/import/CardFiles.h"
#include "platform/files/PathConversion.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using lumira::test::RunProgram;

namespace {

// The child of the tests below: imports the card its parent named.
TEST(ImportCalls, ChildImportsTheNamedCard) {
  const char* card = std::getenv("LUMIRA_IMPORT_CALLS_CARD");
  const char* destination = std::getenv("LUMIRA_IMPORT_CALLS_TO");
  if (!card || !destination) GTEST_SKIP() << "started by the tests of this file";
  ImportJobOptions options;
  options.destination = platform::ToDrivePath(destination);
  CImportCopyJob job(ListCardFiles(platform::ToDrivePath(card)).files, options, nullptr);
  job.Run();
  std::printf("copied %d\n", job.CopiedCount());
}

bool CanTrace() {
  int traced = -1;
  return lumira::test::HaveProgram("strace") && (RunProgram({"strace", "-o", "/dev/null", "true"}, &traced), traced == 0);
}

// The calls of each kind a child made importing `photos` files of a card
// made under `home` into `destination` (made too), from strace's summary.
std::map<std::string, long> CallsOfImport(const fs::path& home, int photos, const fs::path& destination) {
  const fs::path card = home / ("card" + std::to_string(photos));
  fs::create_directories(card / "DCIM/100TEST");
  for (int i = 0; i < photos; ++i)
    std::ofstream(card / "DCIM/100TEST" / ("IMG_" + std::to_string(1000 + i) + ".JPG"), std::ios::binary)
        << std::string(3000 + i, static_cast<char>('a' + i % 26));
  fs::create_directories(destination);
  const fs::path summary = home / "summary.txt";
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  int code = -1;
  const std::string out =
      RunProgram({"env", "LUMIRA_IMPORT_CALLS_CARD=" + card.string(), "LUMIRA_IMPORT_CALLS_TO=" + destination.string(),
                  // The leak check stops every thread by tracing them, which strace does already.
                  "ASAN_OPTIONS=detect_leaks=0:intercept_tls_get_addr=0", "strace", "-f", "-qq", "-c", "-o",
                  summary.string(), self, "--gtest_filter=ImportCalls.ChildImportsTheNamedCard"},
                 &code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("copied " + std::to_string(photos)), std::string::npos) << out;
  std::map<std::string, long> calls;
  std::ifstream in(summary);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<std::string> word;
    for (std::string w; words >> w;) word.push_back(w);
    // "% time, seconds, usecs/call, calls[, errors], syscall"
    if (word.size() < 5 || word[0].find_first_not_of("0123456789.") != std::string::npos) continue;
    calls[word.back()] = std::atol(word[3].c_str());
  }
  return calls;
}

long StatCalls(std::map<std::string, long>& calls) {
  return calls["newfstatat"] + calls["statx"] + calls["stat"] + calls["lstat"] + calls["fstat"];
}

// Each photo costs a few looks at its names, however deep the destination
// lies: a name not yet there is looked for in its folder alone, not in
// every folder on its way from the root (that made 47 a photo near the
// root and 86 twelve folders down).
TEST(ImportCalls, APhotosLooksAtTheDiskDoNotGrowWithTheDestinationsDepth) {
  if (!CanTrace()) GTEST_SKIP() << "strace cannot trace here";
  lumira::test::TempDir dir;
  constexpr int kFew = 4, kMany = 24;
  struct Row {
    const char* name;
    const char* destination;
    double statsPerPhoto = 0;
    double opensPerPhoto = 0;
  };
  Row rows[] = {{"near", "near"}, {"far", "a/b/c/d/e/f/g/h/i/j/k/l/far"}};
  for (Row& row : rows) {
    const fs::path home = dir.path() / row.name;
    auto few = CallsOfImport(home, kFew, home / row.destination / "few");
    auto many = CallsOfImport(home, kMany, home / row.destination / "many");
    const auto perPhoto = [&](long manyCalls, long fewCalls) {
      return static_cast<double>(manyCalls - fewCalls) / (kMany - kFew);
    };
    row.statsPerPhoto = perPhoto(StatCalls(many), StatCalls(few));
    row.opensPerPhoto = perPhoto(many["openat"], few["openat"]);
    std::printf("%s: %.1f stats, %.1f opens, %.1f futex a photo\n", row.name, row.statsPerPhoto, row.opensPerPhoto,
                perPhoto(many["futex"], few["futex"]));
  }
  // The copies' temporary names, tried in turn by the copying threads,
  // make a look or two more or less.
  EXPECT_NEAR(rows[0].statsPerPhoto, rows[1].statsPerPhoto, 2.0);
  EXPECT_NEAR(rows[0].opensPerPhoto, rows[1].opensPerPhoto, 1.0);
  EXPECT_LE(rows[1].statsPerPhoto, 36.0);
}

}  // namespace
