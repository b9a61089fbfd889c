/*
 * Checks the Windows shell path functions against tables of literal paths with exact expected
 * results. The first four tests work on text alone: they make no files, and the drives and shares
 * they name are examples. The last test makes a real folder, turns its Linux path into drive form
 * and asks about the disk through that. Functions that edit a path in place get a writable array,
 * and where a buffer serves several calls, what one call leaves in it can be what the next check
 * expects.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "tests/support/TempDir.h"

namespace {

TEST(ShellPath, RootAndUncTests) {
  // A drive is a root only with its backslash, so "C:" is none. A share is a root with or without
  // the closing backslash, but counts as a server share only without it. The prefix "\\?\" before
  // a drive starts with two backslashes and still is no network name.
  struct Case {
    const char* path;
    bool root, unc, server, serverShare;
  } cases[] = {
      {"\\", true, false, false, false},
      {"C:\\", true, false, false, false},
      {"C:", false, false, false, false},
      {"C:\\a", false, false, false, false},
      {"\\\\srv", true, true, true, false},
      {"\\\\srv\\share", true, true, false, true},
      {"\\\\srv\\share\\", true, true, false, false},
      {"\\\\srv\\share\\dir\\a.txt", false, true, false, false},
      {"\\\\?\\C:\\a", false, false, false, false},
      {"photos\\a.jpg", false, false, false, false},
  };
  for (const auto& c : cases) {
    // These functions return a BOOL, an int in which any non-zero value means true, so each result
    // is compared with FALSE before it is matched with a bool.
    EXPECT_EQ(PathIsRoot(c.path) != FALSE, c.root) << c.path;
    EXPECT_EQ(PathIsUNC(c.path) != FALSE, c.unc) << c.path;
    EXPECT_EQ(PathIsUNCServer(c.path) != FALSE, c.server) << c.path;
    EXPECT_EQ(PathIsUNCServerShare(c.path) != FALSE, c.serverShare) << c.path;
  }
  EXPECT_TRUE(PathIsURL("scheme://host/pics/a.jpg"));
  EXPECT_FALSE(PathIsURL("C:\\a"));
  EXPECT_TRUE(PathIsSameRoot("c:\\a\\b", "C:\\x"));
  EXPECT_FALSE(PathIsSameRoot("C:\\a", "D:\\a"));
  // Drives count from 0 for A in either case, so c gives 2. A share has no drive letter and gives
  // -1.
  EXPECT_EQ(PathGetDriveNumber("c:\\x"), 2);
  EXPECT_EQ(PathGetDriveNumber("\\\\srv\\share"), -1);
  // The result points past the root: three characters for a drive, and server, share and the
  // backslash after them for a network path. Text without a root gives null.
  EXPECT_STREQ(PathSkipRoot("C:\\a\\b"), "a\\b");
  EXPECT_STREQ(PathSkipRoot("\\\\srv\\share\\dir"), "dir");
  EXPECT_EQ(PathSkipRoot("photos"), nullptr);
}

// The extension starts at the last dot of the last name, so "C:\a.b\noext" has none although its
// folder holds a dot, and ".profile" is all extension. A missing extension is an empty string, not
// null.
TEST(ShellPath, NamesAndExtensions) {
  struct Case {
    const char* path;
    const char* name;
    const char* extension;
  } cases[] = {
      {"C:\\photos\\2004\\img.jpg", "img.jpg", ".jpg"},
      {"archive.tar.gz", "archive.tar.gz", ".gz"},
      {"C:\\a.b\\noext", "noext", ""},
      {".profile", ".profile", ".profile"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(PathFindFileName(c.path), c.name) << c.path;
    EXPECT_STREQ(PathFindExtension(c.path), c.extension) << c.path;
  }
  char path[] = "C:\\a\\photo.old.jpg";
  // The text is cut in place, and one extension goes per call: photo.old.jpg becomes photo.old.
  PathRemoveExtension(path);
  EXPECT_STREQ(path, "C:\\a\\photo.old");
}

TEST(ShellPath, CanonicalPrefixAndRelative) {
  // A ".." that would climb above the root is dropped, as in "C:\..\x", and a share's root stays
  // whole. Letter case comes through unchanged.
  struct Canonical {
    const char* path;
    const char* expected;
  } canonical[] = {
      {"\\a\\b\\..\\c\\", "\\a\\c\\"},
      {"C:\\a\\.\\b", "C:\\a\\b"},
      {"C:\\..\\x", "C:\\x"},
      {"c:\\A\\b\\..\\x.JPG", "c:\\A\\x.JPG"},
      {"\\\\srv\\share\\a\\..\\b", "\\\\srv\\share\\b"},
  };
  char out[MAX_PATH];
  for (const auto& c : canonical) {
    // A failed call might leave an earlier row's text in the buffer, so the test stops here
    // instead of comparing it.
    ASSERT_TRUE(PathCanonicalize(out, c.path)) << c.path;
    EXPECT_STREQ(out, c.expected) << c.path;
  }
  // The common part is made of whole names: "C:\ab" and "C:\abc" share just the root. Case is
  // ignored and the text follows the first path. A root keeps its backslash, a deeper folder has
  // none, and the return value is the length, 4 for "C:\a".
  struct Prefix {
    const char* a;
    const char* b;
    const char* expected;
  } prefixes[] = {
      {"C:\\a\\b.jpg", "c:\\A\\c.jpg", "C:\\a"},
      {"C:\\x", "C:\\y", "C:\\"},
      {"C:\\a", "D:\\a", ""},
      {"C:\\ab", "C:\\abc", "C:\\"},
  };
  for (const auto& p : prefixes) {
    EXPECT_EQ(PathCommonPrefix(p.a, p.b, out), static_cast<int>(std::string(p.expected).size())) << p.a;
    EXPECT_STREQ(out, p.expected) << p.a;
  }
  // The attributes, not the disk, tell whether the last name of the start is a folder. With x.jpg
  // as a file the way starts at C:\a\b, so one ".." is enough to reach C:\a\c.
  struct Relative {
    const char* from;
    DWORD fromAttributes;
    const char* to;
    const char* expected;  // null: no relative path
  } relatives[] = {
      {"C:\\a\\b\\", FILE_ATTRIBUTE_DIRECTORY, "C:\\a\\b\\c.txt", ".\\c.txt"},
      {"C:\\a\\b\\x.jpg", FILE_ATTRIBUTE_NORMAL, "C:\\a\\c\\y.jpg", "..\\c\\y.jpg"},
      {"C:\\a\\b", FILE_ATTRIBUTE_DIRECTORY, "C:\\", ".."  "\\.."},
      {"C:\\a", FILE_ATTRIBUTE_DIRECTORY, "D:\\a", nullptr},
  };
  for (const auto& r : relatives) {
    const BOOL ok = PathRelativePathTo(out, r.from, r.fromAttributes, r.to, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ok != FALSE, r.expected != nullptr) << r.from << " -> " << r.to;
    if (r.expected) {
      EXPECT_STREQ(out, r.expected) << r.from << " -> " << r.to;
    }
  }
}

TEST(ShellPath, AddExtensionAndBuildRoot) {
  // A null extension stands for ".exe".
  struct Case {
    const char* path;
    const char* extension;
    BOOL ok;
    const char* expected;
  } cases[] = {
      {"C:\\a\\file", ".jpg", TRUE, "C:\\a\\file.jpg"},
      {"C:\\a\\file.png", ".jpg", TRUE, "C:\\a\\file.png"},   // an extension is kept
      {"C:\\a.b\\file", nullptr, TRUE, "C:\\a.b\\file.exe"},  // a dot in a folder is no extension
  };
  for (const auto& c : cases) {
    char path[MAX_PATH];
    std::strcpy(path, c.path);
    EXPECT_EQ(PathAddExtensionA(path, c.extension), c.ok) << c.path;
    EXPECT_STREQ(path, c.expected) << c.path;
  }
  char full[MAX_PATH];
  // MAX_PATH is 260, so the text has 257 characters. Adding ".jpg" and the terminator would need
  // 262 bytes, so the call must fail and leave the length as it was.
  std::memset(full, 'x', MAX_PATH - 3);
  full[MAX_PATH - 3] = '\0';
  EXPECT_FALSE(PathAddExtension(full, ".jpg")) << "no room";
  EXPECT_EQ(std::strlen(full), MAX_PATH - 3u);

  // Letter, colon, backslash and terminator fill the four bytes exactly.
  char root[4] = "old";
  EXPECT_STREQ(PathBuildRootA(root, 0), "A:\\");
  EXPECT_STREQ(PathBuildRoot(root, 25), "Z:\\");
  EXPECT_STREQ(PathBuildRoot(root, 26), "Z:\\") << "an unknown drive leaves the text";
  EXPECT_STREQ(PathBuildRoot(root, -1), "Z:\\");
  EXPECT_TRUE(PathIsSameRootA("C:\\a\\b", "c:\\x"));
}

TEST(ShellPath, DiskChecks) {
  lumira::test::TempDir dir;
  dir.write("Sub/File.txt", "x");
  const std::string folder = platform::ToDrivePath(dir.file("Sub"));
  // The true result is the attribute bit itself and not TRUE, so the exact value is compared.
  EXPECT_EQ(PathIsDirectory(folder.c_str()), static_cast<BOOL>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_FALSE(PathIsDirectory((folder + "\\file.txt").c_str()));
  // The file was written as File.txt, so finding it here shows that lookup ignores case even where
  // the disk does not.
  EXPECT_TRUE(PathFileExists((folder + "\\FILE.TXT").c_str()));
  EXPECT_FALSE(PathFileExists((folder + "\\none").c_str()));
}

}  // namespace
