/*
 * Checks permission bits, symbolic links, path resolution and folder creation on a real temporary
 * folder. The tests build their trees with plain Linux paths and hand the platform calls drive
 * paths made by Drive. Where a call changes something, the outcome is read back through stat or
 * std::filesystem, so it is not judged by its own return value alone. Paths on the unmapped drive
 * Q: provide a failure that does not depend on what the folder holds.
 */
#include "platform/files/FileSecurity.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/WinError.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;

std::string Drive(const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); }

TEST(FileSecurity, PermissionsRoundTripThroughDrivePaths) {
  TempDir dir;
  const std::string file = dir.write("a.txt", "x");
  struct Case {
    unsigned bits;
  } cases[] = {{0600}, {0644}, {0755}, {0400}};
  for (const Case& c : cases) {
    ASSERT_TRUE(platform::SetFilePermissions(Drive(file), c.bits));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // st_mode also carries the file type: a regular file set to 0600 reads as 0100600, and the
    // mask leaves 0600 to compare.
    EXPECT_EQ(st.st_mode & 07777, c.bits);
    unsigned read = 0;
    ASSERT_TRUE(platform::GetFilePermissions(Drive(file), read));
    EXPECT_EQ(read, c.bits);
  }
  unsigned ignored = 0;
  EXPECT_FALSE(platform::GetFilePermissions(Drive(dir.file("missing")), ignored));
  // Read straight after the failed call, before another call can replace the thread's last error.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(platform::GetFilePermissions("Q:\\not\\mapped", ignored)) << "an unmapped drive is an error";
  EXPECT_FALSE(platform::SetFilePermissions("", 0600));
}

TEST(FileSecurity, LinksAreSeenAndRemovedAsThemselves) {
  TempDir dir;
  fs::create_directory(dir.path() / "real");
  dir.write("real/keep.txt", "kept");
  fs::create_directory_symlink(dir.path() / "real", dir.path() / "link");
  struct Case {
    const char* name;
    bool link;
  } cases[] = {{"link", true}, {"link\\", true}, {"real", false}, {"real/keep.txt", false}, {"missing", false}};
  for (const Case& c : cases) {
    std::string name = c.name;
    const bool separator = name.back() == '\\';
    // The backslash is taken off before the conversion and put back after it, because in a Linux
    // path it would be an ordinary character of the name. "link\" is thus looked up as "link" and
    // passed on as a drive path that ends in a separator.
    if (separator) name.pop_back();
    EXPECT_EQ(platform::IsSymbolicLink(Drive(dir.file(name)) + (separator ? "\\" : "")), c.link) << c.name;
  }

  EXPECT_FALSE(platform::RemoveSymbolicLink(Drive(dir.file("real")))) << "a folder is no link";
  ASSERT_TRUE(platform::RemoveSymbolicLink(Drive(dir.file("link"))));
  // symlink_status looks at the link itself. Plain exists would follow it, and would also report a
  // link that is still there but leads nowhere as gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path() / "link")));
  EXPECT_TRUE(fs::exists(dir.path() / "real" / "keep.txt")) << "what the link pointed at stays";
}

TEST(FileSecurity, ResolvedPathFollowsLinksAndKeepsAMissingTail) {
  TempDir dir;
  fs::create_directory(dir.path() / "real");
  fs::create_directory_symlink(dir.path() / "real", dir.path() / "link");
  // The temporary folder may itself lie behind a link, so the expected paths start from the
  // canonical form, as the resolved ones do.
  const std::string real = fs::canonical(dir.path() / "real").string();
  struct Case {
    const char* name;
    std::string expected;
  } cases[] = {
      {"link", real},
      {"link/sub/new.txt", real + "/sub/new.txt"},
      {"real", real},
  };
  for (const Case& c : cases) {
    std::string resolved;
    // Neither "sub" nor "new.txt" exists: only "link" can be resolved, and "link/sub/new.txt" must
    // come out as the real folder followed by "/sub/new.txt".
    ASSERT_TRUE(platform::ResolvedPath(Drive(dir.file(c.name)), resolved)) << c.name;
    EXPECT_EQ(resolved, Drive(c.expected)) << c.name;
  }
}

TEST(FileSecurity, PointLinkAtMakesAndRepointsLinks) {
  TempDir dir;
  fs::create_directory(dir.path() / "one");
  fs::create_directory(dir.path() / "two");
  const std::string link = Drive(dir.file("link"));
  ASSERT_TRUE(platform::PointLinkAt(link, Drive(dir.file("one"))));
  EXPECT_EQ(fs::read_symlink(dir.path() / "link"), dir.path() / "one");
  ASSERT_TRUE(platform::PointLinkAt(link, Drive(dir.file("one")))) << "already pointing there";
  ASSERT_TRUE(platform::PointLinkAt(link, Drive(dir.file("two"))));
  EXPECT_EQ(fs::read_symlink(dir.path() / "link"), dir.path() / "two");
  // The three entries are "one", "two" and the link; the iterator leaves out "." and "..". A
  // fourth would be something left over from repointing.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3)
      << "no temporary name is left behind";
  EXPECT_FALSE(platform::PointLinkAt(link, "Q:\\not\\mapped"));
}

TEST(FileSecurity, CreateFolderTreeMakesEveryMissingLevel) {
  TempDir dir;
  dir.write("file", "x");
  struct Case {
    const char* name;
    bool made;
  } cases[] = {
      {"a/b/c", true},
      {"a/b/c/", true},  // again, and with a trailing separator
      {"a/d", true},
      {"file", false},
      {"file/below", false},
  };
  // The cases share one tree and run in order: "a/b/c/" meets folders that already exist, and
  // "a/d" needs only its last level. A plain file in the way fails both as the last name and as a
  // parent.
  for (const Case& c : cases) {
    EXPECT_EQ(platform::CreateFolderTree(Drive(dir.file(c.name))), c.made) << c.name;
    if (c.made) {
      EXPECT_TRUE(fs::is_directory(dir.path() / c.name)) << c.name;
    }
  }
  EXPECT_FALSE(platform::CreateFolderTree("Q:\\not\\mapped"));
}

}  // namespace
