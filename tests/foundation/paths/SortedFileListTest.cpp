/*
 * Checks that a sorted listing holds only the files that match, as full paths ordered without
 * regard to case.
 */
#include "foundation/paths/SortedFileList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

TEST(SortedFileList, ListsMatchesInNameOrderWithoutCase) {
  lumira::test::TempDir dir;
  dir.write("c.jpg", "");
  dir.write("B.JPG", "");
  dir.write("a.jpg", "");
  dir.write("d.txt", "");
  // A folder whose name fits the mask, to prove that only files are listed.
  std::filesystem::create_directory(dir.path() / "e.jpg");
  const std::string folder = platform::ToDrivePath(dir.path().string()) + "\\";

  // Ordering by character code would put B.JPG first.
  EXPECT_EQ(RvOSAL::ListFilesSorted(folder, "*.jpg"),
            (std::vector<std::string>{folder + "a.jpg", folder + "B.JPG", folder + "c.jpg"}));
  EXPECT_TRUE(RvOSAL::ListFilesSorted(folder + "missing\\", "*.jpg").empty());
}

}  // namespace
