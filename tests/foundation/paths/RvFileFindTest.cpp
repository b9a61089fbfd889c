/*
 * Runs file searches against real temporary folders, reached through drive-style paths. A search
 * looks for its first match on construction, so callers test IsFound before reading an entry and
 * then step with FindNext. The single-file variant answers for exactly one path, be it a file or a
 * folder.
 */
#include "foundation/paths/RvFileFind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "foundation/paths/RvSingleFileFind.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

using RvOSAL::RvFileFind;
using RvOSAL::RvPath;
using RvOSAL::RvSingleFileFind;

namespace {

// The closing backslash marks the path as a folder; without it the last part would be read as a
// file name.
std::string DriveFolder(const lumira::test::TempDir& dir) { return platform::ToDrivePath(dir.path().string()) + "\\"; }

TEST(RvFileFind, WalksAFolderWithAMask) {
  lumira::test::TempDir dir;
  dir.write("a.jpg", "12345");
  dir.write("b.JPG", "");
  dir.write("c.txt", "");
  std::filesystem::create_directory(dir.path() / "raw");
  const std::string folder = DriveFolder(dir);

  std::set<std::string> names;
  RvFileFind find(RvPath(folder.c_str()), "*.jpg");
  EXPECT_STREQ(find.GetSearchFolder().GetFullPathString(), folder.c_str());
  // FindNext is called only after the current entry is used, so the first match, found by the
  // constructor, is not skipped. The set makes the order of entries irrelevant.
  for (bool more = find.IsFound(); more; more = find.FindNext()) names.insert(find.GetFoundRelativePath().GetFullPath().str());
  EXPECT_EQ(names, (std::set<std::string>{"a.jpg", "b.JPG"}));
  EXPECT_FALSE(find.IsFound());
  // Running out of entries is a normal end and leaves no error, unlike a search that matched
  // nothing from the start, as tested further down.
  EXPECT_EQ(find.GetLastError(), 0u);

  names.clear();
  RvFileFind all(RvPath(folder.c_str()));
  for (bool more = all.IsFound(); more; more = all.FindNext()) {
    // Without a mask the walk also meets the "." and ".." entries, which must be skipped before
    // names are collected.
    if (all.IsDots()) continue;
    names.insert(all.GetFoundPath().GetFullPath().str());
    if (std::string(all.GetFoundRelativePath().GetFullPath()) == "a.jpg") {
      EXPECT_EQ(all.GetFileSize(), 5u);
    }
    if (all.IsDirectory()) {
      EXPECT_STREQ(all.GetFoundRelativePath().GetFullPathString(), "raw\\");
    }
  }
  EXPECT_EQ(names, (std::set<std::string>{folder + "a.jpg", folder + "b.JPG", folder + "c.txt", folder + "raw\\"}));
}

TEST(RvFileFind, APatternPathSearchesItselfAndSetsTheFolder) {
  lumira::test::TempDir dir;
  dir.write("a.jpg", "");
  const std::string folder = DriveFolder(dir);
  // The pattern is part of the path here, so the search folder has to be split off from it.
  RvFileFind find((folder + "*.jpg").c_str());
  ASSERT_TRUE(find.IsFound());
  EXPECT_STREQ(find.GetSearchFolder().GetFullPathString(), folder.c_str());
  EXPECT_STREQ(find.GetFoundPath().GetFullPathString(), (folder + "a.jpg").c_str());

  RvFileFind none((folder + "*.png").c_str());
  EXPECT_FALSE(none.IsFound());
  EXPECT_NE(none.GetLastError(), 0u);
  // After a failed search, stepping on and asking for the size stay allowed and answer false and
  // 0.
  EXPECT_FALSE(none.FindNext());
  EXPECT_EQ(none.GetFileSize(), 0u);
}

TEST(RvSingleFileFind, LooksUpFoldersAndFiles) {
  lumira::test::TempDir dir;
  dir.write("a.jpg", "");
  const std::string folder = DriveFolder(dir);
  RvSingleFileFind one(folder.c_str());
  EXPECT_TRUE(one.IsFound());
  EXPECT_TRUE(one.IsDirectory());
  EXPECT_FALSE(one.FindNext());
  // The file was written as a.jpg, so the look-up has to ignore case even where the disk does not.
  RvSingleFileFind file((folder + "A.JPG").c_str());
  EXPECT_TRUE(file.IsFound());
  EXPECT_FALSE(file.IsDirectory());
  RvSingleFileFind missing((folder + "x.jpg").c_str());
  EXPECT_FALSE(missing.IsFound());
  EXPECT_NE(missing.GetLastError(), 0u);
}

TEST(RvFileFind, ReportsTheFullSizeOfAHugeFile) {
  lumira::test::TempDir dir;
  const auto path = dir.path() / "big.bin";
  { std::ofstream(path.string()).put('x'); }
  // Five GiB does not fit into 32 bits; a size cut to its low half would read as 1 GiB.
  std::filesystem::resize_file(path, 5ull * 1024 * 1024 * 1024);  // sparse
  RvSingleFileFind find(platform::ToDrivePath(path.string()).c_str());
  ASSERT_TRUE(find.IsFound());
  EXPECT_EQ(find.GetFileSize(), 5ull * 1024 * 1024 * 1024);
}

}  // namespace
