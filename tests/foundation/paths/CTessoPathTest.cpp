/*
 * Checks how path text is cleaned for use as a file name and how numbered temporary files are
 * chosen. Text cleaning is tried first on whole paths, then on single name parts, where separators
 * must not survive, and then through CTessoPath itself, which spares remote paths. The temporary
 * file tests work on real folders, since the number chosen depends on which files exist.
 */
#include "foundation/paths/CTessoPath.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

TEST(CTessoPath, MakeValidPathTextCleansEachCharacter) {
  struct Case {
    const char* what;
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"replaced and dropped", "ab:c*d?e|f", "ab;c-de!f"},
      {"angle brackets", "<x>", "(x)"},
      {"colon in second place stays", "a:b", "a:b"},
      {"drive", "C:", "C:"},
      {"quote and slash", "a\"b/c", "a'b-c"},
      {"control characters dropped", "a\tb\x01" "c\x7F", "abc"},
      {"trailing dot", "name.", "name"},
      {"dot then blank keeps the dot", "name. ", "name."},
      {"dot before a backslash", "\\old.\\new \\", "\\old\\new\\"},
      {"lone dot", ".", ""},
      {"multi-byte kept whole", "\xC3\xA4rger", "\xC3\xA4rger"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CString text(c.in);
    // Cleans the text in place. In "ab:c*d?e|f" the colon becomes a semicolon, the star a hyphen
    // and the bar an exclamation mark, while the question mark is dropped, giving "ab;c-de!f".
    MakeValidPathText(text);
    EXPECT_STREQ(text, c.out);
  }
}

// Separators turn into hyphens here, unlike in the path cleaning above, which keeps backslashes. A
// part left as "." or ".." would step through folders, so those come back empty.
TEST(CTessoPath, ATagMadeNamePartOpensNoFolder) {
  struct Case {
    const char* what;
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"a slash in a band's name", "AC/DC", "AC-DC"},
      {"a backslash", "A\\B", "A-B"},
      {"steps up stay text", "../../evil", "..-..-evil"},
      {"a step up alone is refused", "..", ""},
      {"a dot alone is refused", ".", ""},
      {"dots within a name stay", "Mr. Big", "Mr. Big"},
      {"the path cleaning besides", "a:b*c", "a;b-c"},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanNamePart(c.in), c.out) << c.what;
}

TEST(CTessoPath, MakeValidLeavesRemotePathsAlone) {
  // In a share or URL path the star and question mark must stay, as the text would otherwise name
  // something else.
  for (const char* text : {"\\\\srv\\share\\a*b.txt", "http://h/a?b.jpg"}) {
    CTessoPath p(text);
    p.MakeValid();
    EXPECT_STREQ(p.GetFullPathString(), text);
  }
  CTessoPath local("C:\\a<b>\\c|d.\\x?.jpg");
  local.MakeValid();
  EXPECT_STREQ(local.GetFullPathString(), "C:\\a(b)\\c!d\\x.jpg");
}

TEST(CTessoPath, IsPlainFilePath) {
  EXPECT_FALSE(CTessoPath("C:\\photos\\*.jpg").IsPlainFilePath());
  EXPECT_FALSE(CTessoPath("C:\\").IsPlainFilePath());
  EXPECT_FALSE(CTessoPath("C:\\photos\\").IsPlainFilePath());
  EXPECT_TRUE(CTessoPath("C:\\photos\\a.jpg").IsPlainFilePath());
}

TEST(CTessoPath, MakeTempFilePathReservesTheFirstFreeNumber) {
  lumira::test::TempDir dir;
  dir.write("tmp1.tmp", "");
  dir.write("tmp2.tmp", "");
  CString folder(platform::ToDrivePath(dir.path().string()));
  EnsureTrailingBackslash(folder);
  CTessoPath out;
  // Zero asks for a search from 1: numbers 1 and 2 are taken, so tmp3.tmp is created to reserve
  // it, and the result 4 is the number after it.
  EXPECT_EQ(MakeTempFilePath(RvOSAL::RvPath(folder), "tmp", 0, out), 4);
  EXPECT_STREQ(out.GetFileName(), "tmp3.tmp");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "tmp3.tmp"));

  // A number other than zero is used as given: the name is built, but no file is created and the
  // number comes back unchanged.
  EXPECT_EQ(MakeTempFilePath(RvOSAL::RvPath(folder), "tmp", 7, out), 7);
  EXPECT_STREQ(out.GetFileName(), "tmp7.tmp");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "tmp7.tmp"));
}

TEST(CTessoPath, MakeTempFilePathStopsOnAnotherError) {
  CTessoPath out;
  // A missing folder is not a taken name, so the search ends after its first try instead of
  // counting on: the name holds 1 and the result is 2.
  EXPECT_EQ(MakeTempFilePath(RvOSAL::RvPath("C:\\no\\such\\folder\\"), "t", 0, out), 2);
  EXPECT_STREQ(out.GetFileName(), "t1.tmp");
}

}  // namespace
