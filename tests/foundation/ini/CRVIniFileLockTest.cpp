#include "foundation/ini/CRVIniFileLock.h"

#include <gtest/gtest.h>

#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// Every spelling of one file shares one lock; a path that names no file
// here gets none, rather than a lock keyed by its Windows text.
TEST(CRVIniFileLock, HeldForEverySpellingOfAFileAndNeverForAPathThatNamesNone) {
  TempDir dir;
  const std::string file = dir.write("Settings.ini", "[s]\n");
  const std::string drive = platform::ToDrivePath(file);
  struct Case {
    std::string path;
    bool held;
  } cases[] = {
      {drive, true},
      {platform::ToDrivePath(dir.file("SETTINGS.INI")), true},
      {"Q:\\not\\mapped\\Settings.ini", false},
      {"", false},
  };
  for (const Case& c : cases) {
    const CRVIniFileLock lock(c.path);
    EXPECT_EQ(lock.IsHeld(), c.held) << c.path;
  }
}

}  // namespace
