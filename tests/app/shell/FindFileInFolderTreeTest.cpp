/*
 * Checks two ways to find a file whose recorded path may be out of date: by its bare name down a
 * folder tree, and by the same path under other drive letters. The tests build real files in a
 * TempDir and pass their paths through Drive, since both searches take and return drive-letter
 * paths. A hit returns true and fills the caller's MAX_PATH buffer; null inputs give false.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/shell/FindFileInFolderTree.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using lumira::test::TempDir;

namespace {

std::string Drive(const fs::path& path) { return platform::ToDrivePath(path.string()); }

// Only the name counts: the recorded folder of song.mp3 is ignored and the file is found two
// levels below top.
TEST(FindFileInFolderTree, FindsTheNameDirectlyOrDepthFirstBelow) {
  TempDir dir;
  dir.write("top/a/deep/song.mp3", "x");
  dir.write("top/b/other.mp3", "x");
  dir.write("top/direct.mp3", "x");
  struct Case {
    const char* file;
    fs::path expected;  // empty: not found
  } cases[] = {
      {"C:\\old\\place\\song.mp3", dir.path() / "top/a/deep/song.mp3"},
      {"direct.mp3", dir.path() / "top/direct.mp3"},
      {"C:\\old\\missing.mp3", {}},
  };
  for (const Case& c : cases) {
    char out[MAX_PATH] = {};
    const BOOL found = FindFileInFolderTree(c.file, Drive(dir.path() / "top").c_str(), out, nullptr);
    EXPECT_EQ(found != 0, !c.expected.empty()) << c.file;
    if (!c.expected.empty()) {
      EXPECT_EQ(std::string(out), Drive(c.expected)) << c.file;
    }
  }
  char out[MAX_PATH] = {};
  EXPECT_FALSE(FindFileInFolderTree(nullptr, "C:\\", out, nullptr));
  EXPECT_FALSE(FindFileInFolderTree("a.mp3", nullptr, out, nullptr));
  EXPECT_FALSE(FindFileInFolderTree("a.mp3", "C:\\", nullptr, nullptr));
}

TEST(FindFileInFolderTree, FolderLinksThatLoopAreNotFollowed) {
  TempDir dir;
  fs::create_directories(dir.path() / "top/a");
  // Both links lead back to top, so following them would double the paths with each round, 1024
  // after ten. The name does not exist, so the search must exhaust the tree before it can return.
  fs::create_directory_symlink(dir.path() / "top", dir.path() / "top/a/up");
  fs::create_directory_symlink(dir.path() / "top", dir.path() / "top/a/up2");
  char out[MAX_PATH] = {};
  EXPECT_FALSE(FindFileInFolderTree("none.mp3", Drive(dir.path() / "top").c_str(), out, nullptr));
}

}  // namespace

namespace {

TEST(FindFileOnDrives, PutsEachFixedDriveLetterInFrontUntilOneHasIt) {
  TempDir dir;
  dir.write("photo.jpg", "x");
  std::string elsewhere = Drive(dir.path() / "photo.jpg");
  elsewhere[0] = 'Y';  // no such drive: the system drive must be tried instead
  char out[MAX_PATH] = {};
  ASSERT_TRUE(FindFileOnDrives(elsewhere.c_str(), out, nullptr));
  // The result carries the letter that worked, with the rest of the path unchanged.
  EXPECT_EQ(std::string(out), Drive(dir.path() / "photo.jpg"));

  std::string missing = Drive(dir.path() / "none.jpg");
  EXPECT_FALSE(FindFileOnDrives(missing.c_str(), out, nullptr));
  EXPECT_FALSE(FindFileOnDrives(nullptr, out, nullptr));
  EXPECT_FALSE(FindFileOnDrives("", out, nullptr));
}

}  // namespace
