// The user's cache folder follows XDG_CACHE_HOME, and private folders are
// made for the user alone while folders that exist keep their mode.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files/CacheFolder.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

TEST(CacheFolderTest, TheCacheFolderFollowsTheEnvironment) {
  lumira::test::TempDir dir;
  const char* old = std::getenv("XDG_CACHE_HOME");
  const std::string saved = old ? old : "";
  ::setenv("XDG_CACHE_HOME", dir.path().c_str(), 1);
  EXPECT_EQ(platform::UserCacheFolder(), platform::ToDrivePath(dir.path().string()) + "\\");
  ::setenv("XDG_CACHE_HOME", "relative", 1);  // not absolute: ignored
  EXPECT_NE(platform::UserCacheFolder().find(".cache"), std::string::npos);
  if (old) {
    ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_CACHE_HOME");
  }
}

TEST(CacheFolderTest, PrivateFoldersAreForTheUserAlone) {
  lumira::test::TempDir dir;
  std::filesystem::create_directory(dir.path() / "open");
  ::chmod((dir.path() / "open").c_str(), 0755);
  const std::string target = platform::ToDrivePath((dir.path() / "open" / "lumira" / "Cache").string());
  ASSERT_TRUE(platform::CreatePrivateFolderPath(target.c_str()));
  struct stat st {};
  ASSERT_EQ(::stat((dir.path() / "open" / "lumira" / "Cache").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((dir.path() / "open" / "lumira").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((dir.path() / "open").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  // Again: nothing to make, still true.
  EXPECT_TRUE(platform::CreatePrivateFolderPath(target.c_str()));
  // A file in the way fails.
  lumira::test::TempDir other;
  other.write("file", "x");
  EXPECT_FALSE(platform::CreatePrivateFolderPath(platform::ToDrivePath((other.path() / "file" / "sub").string()).c_str()));
}

}  // namespace
