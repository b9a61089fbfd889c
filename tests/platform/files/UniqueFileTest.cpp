/*
 * Checks that CreateUniqueFile makes a new empty file, readable and writable by its owner alone,
 * on each call, and reports failure by an empty string.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/files/UniqueFile.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;

TEST(UniqueFile, EachCallMakesANewPrivateFileAndAMissingFolderNone) {
  const TempDir dir;
  const std::string first = platform::CreateUniqueFile(dir.path().string(), "RVTMP", ".html");
  // A closing slash on the folder must make no difference to where the file lands.
  const std::string second = platform::CreateUniqueFile(dir.path().string() + "/", "RVTMP", ".html");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  for (const std::string& path : {first, second}) {
    EXPECT_EQ(fs::path(path).parent_path(), dir.path());
    // Searching backwards from position 0 can match at the start only, which makes this a prefix
    // test.
    EXPECT_EQ(fs::path(path).filename().string().rfind("RVTMP", 0), 0u) << path;
    EXPECT_EQ(fs::path(path).extension(), ".html") << path;
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask drops the file-type bits and leaves the permissions.
    EXPECT_EQ(status.st_mode & 0777, 0600u) << path;
    EXPECT_EQ(status.st_size, 0);
  }
  EXPECT_TRUE(platform::CreateUniqueFile(dir.file("missing"), "RVTMP", ".html").empty());
  EXPECT_TRUE(platform::CreateUniqueFile("", "RVTMP", ".html").empty());
}

}  // namespace
