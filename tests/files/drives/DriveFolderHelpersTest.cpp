/*
 * Checks the text form of grouped numbers, then builds folders below a temporary directory and
 * asks the folder helpers about them.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "files/drives/DriveFolderHelpers.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

TEST(FormatGroupedNumber, GroupsThousandsWithDots) {
  struct Case {
    const char* format;
    ULONGLONG value;
    const char* expected;
  } cases[] = {
      {"%d KB", 999, "999 KB"},
      {"%d KB", 1000, "1.000 KB"},
      {" %d KB", 1234567, " 1.234.567 KB"},
      {"%d", 1002003, "1.002.003"},
      {"free: none", 5, "free: none"},
      {"%d", 0, "0"},
  };
  // Groups are cut from the right and keep their zeros: 1002003 becomes 1.002.003. Text around the
  // %d stays, and a format without one is copied as it is.
  for (const Case& c : cases) {
    CString out;
    FormatGroupedNumber(out, c.format, c.value);
    EXPECT_STREQ(out, c.expected) << c.format << " " << c.value;
  }
}

TEST(CreateFolderTree, MakesEveryMissingParent) {
  lumira::test::TempDir dir;
  // The helpers take drive paths with backslashes, so the temporary folder's path is converted
  // first.
  const std::string base = platform::ToDrivePath(dir.path().string());
  EXPECT_TRUE(CreateFolderTree((base + "\\a\\b\\c").c_str(), nullptr));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "a/b/c"));
  // A tree that already exists counts as success, as does a bare root below.
  EXPECT_TRUE(CreateFolderTree((base + "\\a\\b").c_str(), nullptr));
  EXPECT_TRUE(IsExistingFolder((base + "\\a\\b\\").c_str()));
  EXPECT_FALSE(IsExistingFolder((base + "\\a\\x").c_str()));
  EXPECT_FALSE(CreateFolderTree(nullptr, nullptr));
  EXPECT_TRUE(CreateFolderTree("C:\\", nullptr));
  EXPECT_TRUE(IsDriveRoot("C:"));
  EXPECT_FALSE(IsDriveRoot("C:\\a"));
  EXPECT_GT(GetFreeDiskSpace(base.c_str()), 0u);
}

}  // namespace
