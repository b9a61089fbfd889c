/*
 * Checks the path rules behind the folder picker without opening a window: completing a typed
 * name, judging a folder for OK and for Enter, finding a start folder, and forming option bits and
 * free-space text. The tests that need folders build them in a temporary directory and pass them
 * in drive form; the others work on strings alone. Most cases sit in tables whose first column
 * labels a failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"
#include "ui/folders/DirPathRules.h"

namespace {

namespace fs = std::filesystem;
using namespace dirpath;

CString RulesDrive(const fs::path& path) { return platform::ToDrivePath(path.string()).c_str(); }

TEST(DirPathRules, CompletionFollowsTheTypedCase) {
  lumira::test::TempDir dir;
  // The three spellings can exist side by side because Linux file names are case-sensitive; the
  // typed case then decides which one is offered.
  for (const char* name : {"Windows", "windows", "WINDOWS", "Other"}) fs::create_directory(dir.path() / name);
  // Also starts with "Wi", so it would turn up as a candidate if files were completed too.
  dir.write("Wide.txt", "not a folder");
  const CString base = RulesDrive(dir.path()) + "\\";
  // Typed letters are kept as they are: "o" finds "Other" but gives "other". A name typed in full
  // completes nothing, as there is nothing left to add.
  const struct {
    const char* typed;
    const char* completed;  // null: nothing completes
  } rows[] = {
      {"Wi", "Windows"}, {"wi", "windows"}, {"WI", "WINDOWS"}, {"o", "other"}, {"Windows", nullptr}, {"x", nullptr},
  };
  for (const auto& row : rows) {
    Completion completion;
    const bool done = CompleteTypedFolder(base + row.typed, completion);
    ASSERT_EQ(done, row.completed != nullptr) << row.typed;
    if (!done) continue;
    EXPECT_EQ(completion.text, base + row.completed) << row.typed;
    // The selection begins where the typing ended and runs to the end of the text.
    EXPECT_EQ(completion.selStart, (base + row.typed).GetLength()) << row.typed;
    EXPECT_EQ(completion.selEnd, completion.text.GetLength()) << row.typed;
  }
}

TEST(DirPathRules, CompletionOfOneNameByTheCaseRules) {
  // The added letters follow the typed ones: "Pro" plus "PROGRAMS" gives "Programs", while "PRO"
  // keeps the capitals. A name with a blank, such as "MY FILES", is not lowered after a capital
  // "M". The last two rows show that a name may also begin after a colon or a slash, not just
  // after a backslash.
  const struct {
    const char* what;
    const char* typed;
    const char* name;
    const char* text;
  } rows[] = {
      {"capitals become a name", "C:\\Pro", "PROGRAMS", "C:\\Programs"},
      {"capitals typed keep capitals", "C:\\PRO", "PROGRAMS", "C:\\PROGRAMS"},
      {"a blank keeps the name's capitals", "C:\\M", "MY FILES", "C:\\MY FILES"},
      {"a small letter where the name has a capital", "C:\\m", "My Files", "C:\\my files"},
      {"after a colon", "C:P", "Pics", "C:Pics"},
      {"after a slash", "C:\\a/Pi", "Pics", "C:\\a/Pics"},
  };
  for (const auto& row : rows) {
    Completion completion;
    ASSERT_TRUE(CompleteWithName(row.typed, row.name, completion)) << row.what;
    EXPECT_EQ(completion.text, CString(row.text)) << row.what;
  }
}

TEST(DirPathRules, TypedFoldersAreJudgedAsTheOkButtonDoes) {
  lumira::test::TempDir dir;
  fs::create_directory(dir.path() / "there");
  dir.write("file.txt", "x");
  const CString base = RulesDrive(dir.path()) + "\\";
  // The drive is judged before the folder: "Q:\a\b" is an invalid drive, not a folder to create.
  // Case is ignored, so "THERE" is accepted for the existing "there".
  const struct {
    const char* what;
    CString text;
    Verdict verdict;
  } rows[] = {
      {"two backslashes", "\\\\", Verdict::kNotValidFolder},
      {"a bare server", "\\\\server", Verdict::kNotValidFolder},
      {"a share nobody mounted", "\\\\server\\share\\x", Verdict::kNotValidFolder},
      {"empty", "", Verdict::kAccept},
      {"one backslash", "\\", Verdict::kAccept},
      {"the system drive", "C:", Verdict::kAccept},
      {"the system root", "C:\\", Verdict::kAccept},
      {"a drive that is not there", "Q:\\", Verdict::kInvalidDrive},
      {"a missing folder on a missing drive", "Q:\\a\\b", Verdict::kInvalidDrive},
      {"an existing folder", base + "there\\", Verdict::kAccept},
      {"an existing folder in other case", base + "THERE", Verdict::kAccept},
      {"a file", base + "file.txt", Verdict::kIsFile},
      {"a missing folder", base + "new\\deeper", Verdict::kAskCreate},
  };
  for (const auto& row : rows) EXPECT_EQ(CheckTypedFolder(row.text), row.verdict) << row.what;

  EXPECT_EQ(CheckEnteredFolder("\\\\server"), Verdict::kAccept) << "Enter navigates to a server";
  // "new" is still missing here, which shows that judging "new\deeper" above created nothing.
  EXPECT_EQ(CheckEnteredFolder(base + "new"), Verdict::kAskCreate);
  EXPECT_EQ(CheckEnteredFolder(base + "there\\"), Verdict::kAccept);
}

TEST(DirPathRules, StartFolderWalksUpToAnExistingOne) {
  lumira::test::TempDir dir;
  fs::create_directory(dir.path() / "top");
  const CString top = RulesDrive(dir.path() / "top");
  // The result has no trailing backslash, unlike the dialog's current folder.
  EXPECT_EQ(ExistingStartFolder(top + "\\a\\b\\c"), top);
  EXPECT_EQ(ExistingStartFolder(top), top);
  // With no existing parent to climb to, the result is empty.
  EXPECT_EQ(ExistingStartFolder("nowhere"), CString());
  EXPECT_EQ(ExistingStartFolder(""), CString());
}

TEST(DirPathRules, TrailingBackslashesAndOptions) {
  // Roots keep their backslash: "C:\" without it would mean the current folder of drive C.
  const struct {
    const char* in;
    const char* out;
  } rows[] = {{"C:\\a\\", "C:\\a"}, {"C:\\", "C:\\"}, {"\\", "\\"}, {"\\\\", "\\\\"}, {"C:\\a", "C:\\a"}};
  for (const auto& row : rows) EXPECT_EQ(WithoutTrailingBackslash(row.in), CString(row.out)) << row.in;

  // One unit flag pulls in the flags it depends on, down to the line that shows the text.
  EXPECT_EQ(NormalizeOptions(kFreeSpaceMB), kFreeSpaceMB | kFreeSpaceKB | kFreeSpaceTemplates | kShowFreeSpace1);
  EXPECT_EQ(NormalizeOptions(kShowFreeSpace2), kShowFreeSpace2 | kShowFreeSpace1);
  EXPECT_EQ(NormalizeOptions(0x3E00 | kShowPathRow), kShowPathRow) << "unknown bits are dropped";
}

TEST(DirPathRules, FreeSpaceLines) {
  // The first row's options hold the KB flag as well, so MB takes precedence. Its size is 12345
  // times 2^20, or 12944670720 bytes, which needs the 64-bit suffix and divides back to exactly
  // 12345.
  const struct {
    const char* what;
    const char* format;
    ULONGLONG bytes;
    WORD options;
    const char* text;
  } rows[] = {
      {"MB with thousands", "Free hard disk space %d MB", 12345ull << 20, NormalizeOptions(kFreeSpaceMB),
       "Free hard disk space 12.345 MB"},
      {"KB", "%d KB", 2048, NormalizeOptions(kFreeSpaceKB), "2 KB"},
      {"bytes", "%d", 1234567, NormalizeOptions(kFreeSpaceTemplates), "1.234.567"},
      {"no placeholder", "Free space", 5, NormalizeOptions(kFreeSpaceMB), "Free space"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(FreeSpaceText(row.format, row.bytes, row.options), CString(row.text)) << row.what;
  EXPECT_EQ(FormatThousands(0), CString("0"));
  // 999 and 1000 mark the edge where the first separator appears.
  EXPECT_EQ(FormatThousands(999), CString("999"));
  EXPECT_EQ(FormatThousands(1000), CString("1.000"));
}

}  // namespace
