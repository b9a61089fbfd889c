#include "platform/files/AbandonedTemporaries.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The id of a process that has ended and been reaped.
std::string GonePid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return std::to_string(child);
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AbandonedTemporaries, OnlyTheTemporariesOfGoneWritersAreRemoved) {
  lumira::test::TempDir dir;
  const std::string gone = GonePid(), self = std::to_string(getpid()), running = std::to_string(getppid());
  struct Row {
    std::string name;
    bool removed;
    bool removedWithUnnamed;
  };
  const std::vector<Row> rows = {
      {".a.zip." + gone + ".0.1f.part", true, true},       // its writer is gone
      {".a.zip." + self + ".0.1f.part", false, false},     // this program may still write it
      {".a.zip." + running + ".0.1f.part", false, false},  // a running writer's
      {".b.zip." + gone + ".0.1f.part", false, false},     // another target's
      {".a.zip." + gone + ".0.1f.tmp", false, false},      // another kind of file
      {".a.zip.1a2b3c4d.part", false, true},               // from before names had the id
      {".a.zip.12345678.part", false, true},               // eight digits are no id
      {"a.zip", false, false},
  };
  for (const bool unnamedToo : {false, true}) {
    SCOPED_TRACE(unnamedToo);
    fs::remove_all(dir.path() / "f");
    fs::create_directories(dir.path() / "f");
    for (const Row& row : rows) dir.write("f/" + row.name, "x");
    // A folder of such a name is nobody's temporary.
    fs::create_directories(dir.path() / "f" / (".a.zip." + gone + ".9.9.part"));
    std::vector<std::string> expected{".a.zip." + gone + ".9.9.part"};
    for (const Row& row : rows)
      if (!(unnamedToo ? row.removedWithUnnamed : row.removed)) expected.push_back(row.name);
    std::sort(expected.begin(), expected.end());
    const int removed = platform::RemoveAbandonedTemporaries(dir.file("f"), ".a.zip.", ".part", unnamedToo);
    EXPECT_EQ(Names(dir.path() / "f"), expected);
    EXPECT_EQ(removed, static_cast<int>(rows.size() + 1 - expected.size()));
  }
}

// A copy killed on the way left its hidden temporary in the target folder;
// the next copy there removes it.
TEST(AbandonedTemporaries, TheNextCopyIntoTheFolderRemovesAKilledCopysTemporary) {
  lumira::test::TempDir dir;
  fs::create_directories(dir.path() / "to");
  const std::string leftover = ".lumira-copy-" + GonePid() + "-Ab12Cd";
  dir.write("to/" + leftover, "half a photo");
  dir.write("a.jpg", "photo");
  ASSERT_TRUE(CopyFile(platform::ToDrivePath(dir.file("a.jpg")).c_str(),
                       platform::ToDrivePath(dir.file("to/a.jpg")).c_str(), TRUE));
  EXPECT_EQ(Names(dir.path() / "to"), std::vector<std::string>{"a.jpg"});
}

}  // namespace
