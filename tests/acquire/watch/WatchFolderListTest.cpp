/*
 * Checks which folders a watch list regards as covered already, and how adding and removing change
 * that.
 */
#include <string>

#include <gtest/gtest.h>

#include "acquire/watch/CWatchFolderList.h"

namespace {

// A folder is covered by a listed folder that holds it, compared whole
// folder by whole folder.
TEST(WatchFolderList, AFolderUnderAWatchedOneIsRefused) {
  CWatchFolderList list;
  ASSERT_TRUE(list.Add("C:\\Photos"));
  ASSERT_TRUE(list.Add("D:\\Card\\DCIM\\"));
  const struct {
    const char* path;
    // Position of the covering folder in the order of adding, or -1 when none covers the path.
    int covering;
    const char* why;
  } rows[] = {
      {"C:\\Photos\\", 0, "the folder itself"},
      {"c:\\photos\\2007\\May", 0, "a sub folder, in other case"},
      {"C:\\Photos2\\", -1, "a sibling whose name starts alike"},
      {"C:\\", -1, "the drive above it"},
      {"D:\\Card\\DCIM\\100TEST\\", 1, "under the second folder"},
  };
  for (const auto& row : rows) EXPECT_EQ(list.FindCovering(row.path), row.covering) << row.why;

  EXPECT_FALSE(list.Add("C:\\Photos\\2007")) << "already watched with its parent";
  EXPECT_TRUE(list.Add("C:\\Photos2"));
  EXPECT_EQ(list.Folders().size(), 3u);
  // Added without a closing backslash, kept with one.
  EXPECT_EQ(list.Folders()[2], "C:\\Photos2\\");
  list.Remove(0);
  // Two folders are left, so 7 is out of range and must remove nothing.
  list.Remove(7);
  EXPECT_EQ(list.FindCovering("C:\\Photos\\2007\\"), -1);
  EXPECT_EQ(list.Folders().size(), 2u);
}

}  // namespace
