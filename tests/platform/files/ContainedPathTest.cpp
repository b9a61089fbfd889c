// Whether a path from outside input stays inside the folders it may reach:
// below them for writing, and for reading also the folder itself but no
// hidden entry on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/ContainedPath.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;

// Runs both checks over the same paths. They part in two places: the folder itself may be read but
// is not below itself, and a hidden entry may lie below the folder yet is not visible. Links are
// judged by where they lead, so "Documents/keys/key" counts as hidden though no part of its own
// spelling is.
TEST(ContainedPathTest, VisibleAndBelowDifferOnTheFolderItselfAndHiddenEntries) {
  TempDir dir;
  const fs::path root = dir.path() / "home";
  fs::create_directories(root / ".ssh");
  fs::create_directories(root / "Documents");
  fs::create_directories(dir.path() / "elsewhere");
  dir.write("home/.ssh/key", "k");
  dir.write("home/Documents/a.txt", "a");
  dir.write("elsewhere/b.txt", "b");
  fs::create_symlink(dir.path() / "elsewhere", root / "Documents" / "out");
  fs::create_symlink(root / ".ssh", root / "Documents" / "keys");
  // The folder is given as a drive path, in the same form as the paths tested against it.
  const std::vector<std::string> folders = {platform::ToDrivePath(root.string())};
  const struct {
    const char* what;
    fs::path path;
    bool below, visible;
  } rows[] = {
      {"a file below", root / "Documents" / "a.txt", true, true},
      {"a new file below", root / "Documents" / "new.txt", true, true},
      {"the folder itself", root, false, true},
      {"a hidden folder", root / ".ssh", true, false},
      {"a file in a hidden folder", root / ".ssh" / "key", true, false},
      {"a link to a hidden folder", root / "Documents" / "keys" / "key", true, false},
      {"a link out of the folder", root / "Documents" / "out" / "b.txt", false, false},
      {"climbing out", root / "Documents" / ".." / ".." / "elsewhere" / "b.txt", false, false},
      {"the root of the system", "/etc/passwd", false, false},
  };
  for (const auto& row : rows) {
    std::string resolved;
    EXPECT_EQ(platform::PathInsideFolders(platform::ToDrivePath(row.path.string()), folders, resolved), row.below)
        << row.what;
    EXPECT_EQ(platform::PathVisibleInsideFolders(platform::ToDrivePath(row.path.string()), folders, resolved),
              row.visible)
        << row.what;
  }
  std::string resolved;
  EXPECT_FALSE(platform::PathVisibleInsideFolders("C:\\etc\\passwd", {"C:\\"}, resolved)) << "the root is no folder";
  EXPECT_TRUE(platform::PathVisibleInsideFolders(platform::ToDrivePath((root / "Documents" / "a.txt").string()),
                                                 folders, resolved));
  // The result is a drive path with links resolved. The expected value uses the canonical root
  // because the temporary folder may itself be reached through a link.
  EXPECT_EQ(resolved, platform::ToDrivePath((fs::canonical(root) / "Documents" / "a.txt").string()));
}

TEST(ContainedPathTest, ExistenceCountsADanglingLink) {
  TempDir dir;
  // The target does not exist, so a check that followed the link would call the name free.
  fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling");
  dir.write("file", "x");
  EXPECT_TRUE(platform::EntryExists(platform::ToDrivePath((dir.path() / "dangling").string())));
  EXPECT_TRUE(platform::EntryExists(platform::ToDrivePath((dir.path() / "file").string())));
  EXPECT_FALSE(platform::EntryExists(platform::ToDrivePath((dir.path() / "absent").string())));
  // "sub" was never made, so ".." has to be folded in the text of the path; looking the folder up
  // on disk would fail.
  EXPECT_EQ(platform::ResolvedLinuxPath(platform::ToDrivePath((dir.path() / "sub" / ".." / "file").string())),
            (fs::canonical(dir.path()) / "file").string());
}

}  // namespace
