/*
 * Checks how path text is split into drive, folder, title and extension, put together again, and
 * changed or compared. Tables cover parsing and composing, where the full text may differ from the
 * input because separators are added or merged. Later tests move through folders, relate two paths
 * to each other and combine them; operations that cannot succeed return false. The last test
 * covers the free text helpers for backslashes and drive letters.
 */
#include "foundation/paths/RvPath.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/paths/RvPathText.h"

using RvOSAL::RvPath;

namespace {

// One path with the parts expected from it. The folder keeps its separators at both ends and the
// extension keeps its dot, so the parts can be joined without adding anything.
struct ParseCase {
  const char* what;
  const char* text;
  const char* drive;
  const char* folder;
  const char* title;
  const char* extension;
  const char* full;
  // Counts from zero for drive letters, so C is 2; 100 stands for a server path and -1 for a path
  // with no drive, URLs included.
  int driveNumber;
};

TEST(RvPath, ParsesLocalUncAndUrlPaths) {
  const ParseCase cases[] = {
      {"local file", "C:\\photos\\2004\\img.jpg", "C:", "\\photos\\2004\\", "img", ".jpg", "C:\\photos\\2004\\img.jpg", 2},
      {"last dot starts the extension", "archive.tar.gz", "", "", "archive.tar", ".gz", "archive.tar.gz", -1},
      {"dot file is all extension", ".profile", "", "", "", ".profile", ".profile", -1},
      {"forward slash separates", "d:/a/b.txt", "d:", "/a/", "b", ".txt", "d:/a/b.txt", 3},
      {"server share", "\\\\srv\\share", "\\\\srv\\share", "\\", "", "", "\\\\srv\\share\\", 100},
      {"server alone", "\\\\srv", "\\\\srv", "", "", "", "\\\\srv", 100},
      {"file on a share", "\\\\srv\\share\\dir\\a.txt", "\\\\srv\\share", "\\dir\\", "a", ".txt",
       "\\\\srv\\share\\dir\\a.txt", 100},
      {"url file", "scheme://host/pics/a.jpg", "scheme://host", "/pics/", "a", ".jpg", "scheme://host/pics/a.jpg", -1},
      {"url host alone", "scheme://host", "scheme://host", "", "", "", "scheme://host", -1},
      {"dot in a url folder", "http://h/a.b/c", "http://h", "/a.b/", "c", "", "http://h/a.b/c", -1},
      {"url name with only a leading dot", "http://h/x/.cfg", "http://h", "/x/", "", ".cfg", "http://h/x/.cfg", -1},
      {"empty", "", "", "", "", "", "", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RvPath p(c.text);
    EXPECT_STREQ(p.GetDriveString(), c.drive);
    EXPECT_STREQ(p.GetDirectoryString(), c.folder);
    EXPECT_STREQ(p.GetFileTitleString(), c.title);
    EXPECT_STREQ(p.GetExtensionString(), c.extension);
    // Not always the input: a bare "\\\\srv\\share" gains a closing backslash, because its folder
    // is taken to be the root of the share.
    EXPECT_STREQ(p.GetFullPathString(), c.full);
    EXPECT_EQ(p.GetDriveNumber(), c.driveNumber);
  }
}

TEST(RvPath, LongPartsAreCutToTheirLimits) {
  // The title is cut to 255 characters, and the extension behind it must still be found and kept
  // whole.
  const std::string longTitle(300, 'a');
  const RvPath p(("C:\\x\\" + longTitle + ".jpg").c_str());
  EXPECT_EQ(p.GetFileTitleString().GetLength(), 255);
  EXPECT_STREQ(p.GetExtensionString(), ".jpg");
}

// Components as a caller might pass them, with separators, colon or dot missing or doubled, and
// the full path that must come out.
struct ComposeCase {
  const char* what;
  const char* drive;
  const char* folder;
  const char* title;
  const char* extension;
  const char* full;
};

TEST(RvPath, ComposesFromComponents) {
  const ComposeCase cases[] = {
      {"bare drive letter and names", "c", "photos", "a", "jpg", "c:\\photos\\a.jpg"},
      {"empty folder becomes the root", "C:", "", "a", ".jpg", "C:\\a.jpg"},
      {"relative", "", "photos", "a", "", "photos\\a"},
      {"drive with backslash", "c:\\", "\\x\\\\", "t", "", "c:\\x\\t"},
      {"trailing blanks of the title go", "C:", "f", "name  ", "", "C:\\f\\name"},
      {"unc drive", "\\\\srv\\share", "dir", "a", "txt", "\\\\srv\\share\\dir\\a.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RvPath p;
    // Composing supplies what is missing: "c" gains its colon, "photos" its backslashes and "jpg"
    // its dot. With an empty drive the folder gets no leading backslash, so the path stays
    // relative.
    EXPECT_TRUE(p.ComposeFromText(c.drive, c.folder, c.title, c.extension));
    EXPECT_STREQ(p.GetFullPathString(), c.full);
  }
}

TEST(RvPath, DriveConstructorAndSpecialFolders) {
  const RvPath c = RvPath::RvPathDrive(2);
  EXPECT_STREQ(c.GetFullPathString(), "C:");
  // A drive alone counts as a folder although its text has no closing backslash.
  EXPECT_TRUE(c.IsFolder());
  // Valid drive numbers run from 0 to 25; the first one past either end gives an empty path.
  EXPECT_TRUE(RvPath::RvPathDrive(26).IsEmpty());
  EXPECT_TRUE(RvPath::RvPathDrive(-1).IsEmpty());

  // Kinds with no folder on this machine give an empty path; an unknown kind
  // asks for the desktop.
  EXPECT_TRUE(RvPath::RvPathSpecialFolder(7).IsEmpty());  // cookies
  // Two results are compared instead of a fixed text, as the folder's place depends on the
  // machine.
  EXPECT_STREQ(RvPath::RvPathSpecialFolder(99).GetFullPathString(), RvPath::RvPathSpecialFolder(8).GetFullPathString());
  const RvPath appData = RvPath::RvPathSpecialFolder(RvPath::kAppData);
  ASSERT_FALSE(appData.IsEmpty());
  EXPECT_TRUE(appData.IsFolder());
  EXPECT_TRUE(RvPath::RvPathSpecialFolder(RvPath::kTemp).IsFolder());
}

TEST(RvPath, MovesUpAndAppends) {
  RvPath p("C:\\a\\b\\x.jpg");
  // Only the last folder is removed; the file name stays, so the result names the same file one
  // level up.
  EXPECT_TRUE(p.GoToParentFolder());
  EXPECT_STREQ(p.GetFullPathString(), "C:\\a\\x.jpg");

  // With no folder to leave, be it at the root, in a bare name or behind a drive without a folder,
  // the call fails and the path stays as it was.
  for (const char* text : {"C:\\", "x.jpg", "C:x.jpg"}) {
    SCOPED_TRACE(text);
    RvPath q(text);
    EXPECT_FALSE(q.GoToParentFolder());
    EXPECT_STREQ(q.GetFullPathString(), text);
  }

  RvPath file("C:\\a\\file.txt");
  // A path that ends in a file name cannot take a relative part; only a folder can.
  EXPECT_FALSE(file.AppendRelative(RvPath("sub\\")));

  RvPath folder("C:\\a\\b\\");
  EXPECT_TRUE(folder.AppendFolderText("c"));
  EXPECT_STREQ(folder.GetFullPathString(), "C:\\a\\b\\c\\");
  EXPECT_TRUE(folder.AppendRelative(RvPath("..\\d\\e.txt")));
  EXPECT_STREQ(folder.GetFullPathString(), "C:\\a\\b\\d\\e.txt");

  RvPath sibling("C:\\a\\b\\");
  // Replaces the last folder by name, so b becomes c under the same parent.
  EXPECT_TRUE(sibling.SetSiblingFolder("c"));
  EXPECT_STREQ(sibling.GetFullPathString(), "C:\\a\\c\\");

  RvPath named("C:\\a\\x.jpg");
  // The whole name is replaced, so the old .jpg must not linger behind a name that has no
  // extension.
  named.SetFileName("readme");
  EXPECT_STREQ(named.GetFullPathString(), "C:\\a\\readme");
  named.SetFileName("b.tar.gz");
  EXPECT_STREQ(named.GetFileTitleString(), "b.tar");
}

TEST(RvPath, ComparesCanonicalFormsWithoutCase) {
  EXPECT_TRUE(RvPath("c:\\A\\b\\..\\x.JPG").IsSamePath("C:\\a\\x.jpg"));
  // The closing backslash matters: one path names a folder, the other a file called a.
  EXPECT_FALSE(RvPath("C:\\a\\").IsSamePath("C:\\a"));
  EXPECT_TRUE(RvPath("C:\\a\\b\\").IsInside(RvPath("C:\\A\\")));
  // A plain text prefix is not enough, since "C:\\ab" begins with "C:\\a" yet is another folder.
  // Nor does a folder lie inside itself, as the next check shows.
  EXPECT_FALSE(RvPath("C:\\ab\\").IsInside(RvPath("C:\\a\\")));
  EXPECT_FALSE(RvPath("C:\\a\\").IsInside(RvPath("C:\\a\\")));
  EXPECT_TRUE(RvPath("C:\\a\\b\\").IsDirectlyIn(RvPath("C:\\a\\")));
  EXPECT_STREQ(RvPath("C:\\a\\b.jpg").GetCommonPrefix("C:\\a\\c.jpg"), "C:\\a\\");
  // Two equal paths share everything, so the file name stays in the result; CommonFolderOf, below,
  // gives a folder.
  EXPECT_STREQ(RvPath("C:\\a\\b.jpg").GetCommonPrefix("C:\\a\\b.jpg"), "C:\\a\\b.jpg");
  EXPECT_STREQ(RvPath::CommonFolderOf("C:\\x\\y\\1.jpg", "C:\\x\\z\\2.jpg").GetFullPathString(), "C:\\x\\");
  CString relative;
  EXPECT_TRUE(RvPath("C:\\a\\b\\").GetRelativePathTo("C:\\a\\c\\d.txt", relative));
  EXPECT_STREQ(relative, "..\\c\\d.txt");
  // Filled beforehand, so the last check proves that a failed call clears the result and does not
  // merely leave it alone.
  RvPath out("x");
  EXPECT_FALSE(RvPath("C:\\a\\").MakeRelativePath(RvPath("\\\\srv\\share\\x"), out));
  EXPECT_TRUE(out.IsEmpty());
}

TEST(RvPath, CombinesBaseAndRelative) {
  RvPath out;
  EXPECT_TRUE(RvPath::Combine(RvPath("C:\\base\\"), RvPath("sub\\file.txt"), out));
  EXPECT_STREQ(out.GetFullPathString(), "C:\\base\\sub\\file.txt");
  // The order of the two paths does not matter when just one has a drive: that one is the base. If
  // neither has a drive, the first is the base; if both do, the call fails and empties the result.
  EXPECT_TRUE(RvPath::Combine(RvPath("sub\\file.txt"), RvPath("C:\\base\\"), out));
  EXPECT_STREQ(out.GetFullPathString(), "C:\\base\\sub\\file.txt");
  EXPECT_TRUE(RvPath::Combine(RvPath("a\\"), RvPath("b\\c.txt"), out));
  EXPECT_STREQ(out.GetFullPathString(), "a\\b\\c.txt");
  EXPECT_FALSE(RvPath::Combine(RvPath("C:\\a\\"), RvPath("D:\\b.txt"), out));
  EXPECT_TRUE(out.IsEmpty());
}

TEST(RvPath, RootAndRemoteTests) {
  EXPECT_TRUE(RvPath("C:\\").IsRoot());
  EXPECT_FALSE(RvPath("C:\\a\\").IsRoot());
  EXPECT_TRUE(RvPath("\\\\srv\\share").IsUNCServerShare());
  EXPECT_TRUE(RvPath("\\\\srv").IsUNCServer());
  EXPECT_TRUE(RvPath("\\\\srv\\share\\a.txt").IsRemote());
  EXPECT_TRUE(RvPath("http://h/a.jpg").IsRemote());
  EXPECT_FALSE(RvPath("C:\\a.jpg").IsRemote());
  // Only the drive is compared, without case; the folders may differ.
  EXPECT_TRUE(RvPath("C:\\a\\x").IsSameRoot("c:\\b"));
}

TEST(RvPathText, StringHelpers) {
  struct Case {
    const char* in;
    const char* trailing;
    const char* noTrailing;
    const char* drive;
  };
  // A closing slash of either kind counts as present when adding, but removal takes only
  // backslashes, whole runs of them and blanks before them. Drive texts lose what follows the
  // letter and gain a colon, while server paths stay as they are.
  const Case cases[] = {
      {"", "", "", ""},
      {"a", "a\\", "a", "a:"},
      {"a/", "a/", "a/", "a:"},
      {"c:\\\\", "c:\\\\", "c:", "c:"},
      {"x \\", "x \\", "x", "x :"},
      {"\\\\srv\\s\\", "\\\\srv\\s\\", "\\\\srv\\s", "\\\\srv\\s\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    CString a(c.in), b(c.in), d(c.in);
    RvOSAL::AddTrailingBackslash(a);
    RvOSAL::RemoveTrailingBackslash(b);
    RvOSAL::NormalizeDrive(d);
    EXPECT_STREQ(a, c.trailing);
    EXPECT_STREQ(b, c.noTrailing);
    EXPECT_STREQ(d, c.drive);
  }
  int index = 25;
  // Stepping stops one past the last drive, at 26, and one before the first, at -1; a second call
  // with the same variable gives the same result.
  EXPECT_EQ(RvOSAL::NextDriveIndex(index), 26);
  EXPECT_EQ(RvOSAL::NextDriveIndex(index), 26);
  index = 0;
  EXPECT_EQ(RvOSAL::PrevDriveIndex(index), -1);
  EXPECT_EQ(RvOSAL::PrevDriveIndex(index), -1);
  EXPECT_EQ(RvOSAL::DriveLetterToNumber("z:"), 25);
  EXPECT_EQ(RvOSAL::DriveLetterToNumber("1:"), -1);
  EXPECT_STREQ(RvOSAL::DriveNumberToText(3), "D:");
}

}  // namespace
