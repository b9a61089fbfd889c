/*
 * Checks that file searches, attributes and the shell's file operations treat symbolic links as
 * links and do not walk through them. LinkedTree supplies a tree with links, some leading out of
 * it, and a listing of what lies outside. The operations run on drive paths, and their results are
 * examined through std::filesystem.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "tests/support/LinkedTree.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::LinkedTree;
using lumira::test::TempDir;
using platform::ToDrivePath;

// The shell takes a list of NUL-terminated paths that ends with an empty one, so a single path
// needs two NULs at its end.
std::string DoubleNul(const std::string& path) { return path + '\0' + '\0'; }

int Shell(UINT function, const std::string& from, const std::string& to) {
  // The request keeps only pointers into these strings, so they must live until SHFileOperationA
  // returns.
  const std::string fromList = DoubleNul(from), toList = DoubleNul(to);
  SHFILEOPSTRUCTA request{};
  request.wFunc = function;
  request.pFrom = fromList.c_str();
  request.pTo = to.empty() ? nullptr : toList.c_str();
  request.fFlags = FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_SILENT;
  return SHFileOperationA(&request);
}

TEST(FolderLinksTest, SearchAndAttributesReportLinksAsReparsePoints) {
  TempDir dir;
  LinkedTree links(dir.path().string());
  // The target does not exist, so only the link itself can supply the attributes: a reparse point
  // without the directory flag.
  fs::create_symlink("nowhere.jpg", links.tree() + "/broken.jpg");
  struct Case {
    const char* name;
    DWORD attributes;
  } cases[] = {
      {"out", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT},
      {"alias.jpg", FILE_ATTRIBUTE_REPARSE_POINT},
      {"broken.jpg", FILE_ATTRIBUTE_REPARSE_POINT},
      {"sub", FILE_ATTRIBUTE_DIRECTORY},
      {"a.jpg", FILE_ATTRIBUTE_NORMAL},
  };
  const std::string tree = ToDrivePath(links.tree());
  for (const auto& c : cases) {
    const std::string path = tree + "\\" + c.name;
    EXPECT_EQ(GetFileAttributes(path.c_str()), c.attributes) << c.name;
    WIN32_FIND_DATA data{};
    HANDLE find = FindFirstFile(path.c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE) << c.name;
    EXPECT_EQ(data.dwFileAttributes, c.attributes) << c.name;
    FindClose(find);
  }
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFile((tree + "\\alias.jpg").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.nFileSizeLow, 4u) << "a link to a file has the size of what it leads to";
  FindClose(find);
}

// Every walk of the file functions over a tree with links: nothing outside
// the tree changes, each walk ends, and the links go or come along as links.
TEST(FolderLinksTest, WalksNeverEnterLinks) {
  struct Case {
    const char* what;
    UINT function;  // 0: RemoveDirectory on the link alone
    const char* from;
    const char* to;
    const char* linkAfter;  // where the folder link must be a link afterwards, or null
    const char* goneAfter;  // what must be gone, or null
  } cases[] = {
      {"delete for good", FO_DELETE, "tree", "", nullptr, "tree"},
      {"copy", FO_COPY, "tree", "copy", "copy/out", nullptr},
      {"move onto an existing folder of the name", FO_MOVE, "tree", "dest", "dest/tree/out", "tree"},
      {"remove the folder link itself", 0, "tree/out", "", nullptr, "tree/out"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    LinkedTree links(dir.path().string());
    // This puts a folder named "tree" in the destination beforehand, so the move has to merge into
    // it and cannot simply rename the source.
    dir.write("dest/tree/old.jpg", "old");
    // Taken before the operation, so that anything removed, added or changed outside the tree
    // shows up as a difference afterwards.
    const std::string before = links.OutsideListing();
    const std::string from = ToDrivePath(dir.file(c.from));
    if (c.function) {
      EXPECT_EQ(Shell(c.function, from, c.to[0] ? ToDrivePath(dir.file(c.to)) : ""), 0) << c.what;
    } else {
      EXPECT_TRUE(RemoveDirectory(from.c_str())) << c.what;
    }
    EXPECT_EQ(links.OutsideListing(), before) << c.what;
    if (c.linkAfter) {
      const fs::path link = dir.file(c.linkAfter);
      EXPECT_TRUE(fs::is_symlink(link)) << c.what;
      // The stored text is compared, not where it leads: moved to dest/tree/out, the relative
      // target would name dest/outside. A link that was rewritten or followed would fail here.
      EXPECT_EQ(fs::read_symlink(link), "../outside") << c.what;
      EXPECT_TRUE(fs::is_symlink(link.parent_path() / "sub/up")) << c.what << ": the loop stays a link";
      EXPECT_TRUE(fs::is_symlink(link.parent_path() / "alias.jpg")) << c.what;
    }
    if (c.goneAfter) {
      // Without symlink_status, the removed folder link could pass as gone merely because its
      // target was missing.
      EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file(c.goneAfter)))) << c.what;
    }
  }
}

}  // namespace
