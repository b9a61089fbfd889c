// Splitting paths into drive, folder, title and extension, and the bounded
// copy that never writes past its size.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/text/CPathParts.h"
#include "foundation/text/CopyBounded.h"

namespace {

// A last name without a dot counts as a folder: "2008" joins the folder part, gets a closing
// backslash and leaves the title empty. Only the last dot starts an extension, so "name.tar.gz"
// gives "name.tar" and ".gz".
TEST(CPathParts, SplitTable) {
  const struct {
    const char* path;
    const char* drive;
    const char* folder;
    const char* title;
    const char* extension;
  } rows[] = {
      {"C:\\Photos\\a.jpg", "C:", "\\Photos\\", "a", ".jpg"},
      {"C:\\Photos\\2008", "C:", "\\Photos\\2008\\", "", ""},
      {"C:\\Photos\\", "C:", "\\Photos\\", "", ""},
      {"name.tar.gz", "", "", "name.tar", ".gz"},
  };
  for (const auto& row : rows) {
    CPathParts parts(row.path);
    parts.Split();
    EXPECT_STREQ(parts.m_drive, row.drive) << row.path;
    EXPECT_STREQ(parts.m_folder, row.folder) << row.path;
    EXPECT_STREQ(parts.m_title, row.title) << row.path;
    EXPECT_STREQ(parts.m_extension, row.extension) << row.path;
  }
}

TEST(CPathParts, LongFolderIsCutAndCopiesKeepEverything) {
  const std::string folder(400, 'f');
  CPathParts parts(("C:\\" + folder + "\\x.png").c_str());
  parts.Split();
  // The folder is cut to leave room for the terminator, yet the extension behind it is still found
  // in full.
  EXPECT_EQ(std::strlen(parts.m_folder), static_cast<size_t>(CPathParts::kPartSize - 1));
  CPathParts copy;
  copy = parts;
  EXPECT_EQ(copy.m_path, parts.m_path);
  EXPECT_STREQ(copy.m_extension, ".png");
  copy.Clear();
  EXPECT_STREQ(copy.m_folder, "");
}

TEST(CopyBounded, Table) {
  const struct {
    const char* source;
    int size;
    const char* expected;
  } rows[] = {
      {"abc", 4, "abc"},
      {"abcd", 4, "abc"},
      {"abcdef", 1, ""},
      {"", 4, ""},
  };
  for (const auto& row : rows) {
    // The buffer is larger than the sizes passed, so the byte at index size can be read and must
    // still hold its 'z'. The size counts the terminator: "abcd" with size 4 gives "abc".
    char buffer[8];
    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_EQ(CopyBounded(buffer, row.source, row.size), buffer);
    EXPECT_STREQ(buffer, row.expected) << row.source << " " << row.size;
    EXPECT_EQ(buffer[row.size], 'z') << "wrote past the size";
  }
  char untouched[4] = "xyz";
  // A null source leaves the target alone, without even ending it at the first byte.
  CopyBounded(untouched, nullptr, 4);
  EXPECT_STREQ(untouched, "xyz");
  EXPECT_EQ(CopyBounded(nullptr, "abc", 4), nullptr);
}

}  // namespace
