/*
 * Checks the path helpers that work on plain character buffers: edits in place, comparisons,
 * splitting, free names, folder creation and time texts. The edits and comparisons need no disk
 * and use made-up drive paths, while the tests for free names and folders create real files and
 * pass their drive form to the helpers. Most cases are rows of input and expected text, and a
 * failing row reports its reason or its path.
 */
#include "files/paths/PathTexts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <functional>
#include <string>

#include "platform/base/CString.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"
#include "tests/support/ScopedEnv.h"

namespace {

// The edits change their argument, so each row gets its own copy in a buffer of MAX_PATH, which
// the input must fit. The result is copied into a string before the buffer goes.
std::string Apply(void (*edit)(char*), const char* input) {
  char buffer[MAX_PATH] = {};
  std::strcpy(buffer, input);
  edit(buffer);
  return buffer;
}

TEST(PathTexts, InPlaceEdits) {
  struct Case {
    void (*edit)(char*);
    const char* input;
    const char* expected;
    const char* why;
  };
  const Case cases[] = {
      {MakeValidPath, "C:\\a<b>\\what?.jpg", "C:\\a(b)\\what.jpg", "brackets become parentheses, ? dropped"},
      {MakeValidPath, "C:\\a:b\\x|y\"z", "C:\\a;b\\x!y'z", "colon kept only in second place"},
      {MakeValidPath, "C:\\name. .\\x", "C:\\name. \\x", "only the last dot before a backslash goes"},
      {MakeValidPath, "C:\\dir\\end. ", "C:\\dir\\end.", "one blank at the end goes"},
      {MakeValidPath, "C:\\Fotos\\Stra\xc3\x9f" "e*1", "C:\\Fotos\\Stra\xc3\x9f" "e-1", "multi-byte kept whole"},
      {MakeValidFileName, "C:\\a<b\\t?i:tle.jpg", "C:\\a<b\\ti;tle.jpg", "folder untouched"},
      {RemoveFileName, "C:\\a\\b\\c.jpg", "C:\\a\\b\\", "folder keeps its backslash"},
      {StripDirectory, "C:\\a\\b\\c.jpg", "c.jpg", "name and extension"},
      {RemoveTrailingBackslashes, "C:\\a\\\\", "C:\\a", "all trailing backslashes"},
      {TruncateToParentFolder, "C:\\A\\B\\", "C:\\A\\", "parent folder"},
      {TruncateToParentFolder, "C:\\", "", "a drive becomes empty"},
      {TruncateToParentFolder, "file.jpg", "file.jpg", "bare name unchanged"},
      {ReduceToLastComponent, "C:\\A\\B", "B", "last component"},
      {ReduceToLastComponent, "C:\\", "", "short text becomes empty"},
      {ReduceToLastComponent, "file.jpg", "", "whole text is the component"},
  };
  for (const Case& c : cases) EXPECT_EQ(Apply(c.edit, c.input), c.expected) << c.why;

  char title[MAX_PATH] = "C:\\keep\\";
  // 70 letters exceed the limit by ten. Neither the folder nor the extension counts towards the
  // 60.
  std::strcat(title, std::string(70, 'a').c_str());
  std::strcat(title, ".jpg");
  MakeValidFileName(title);
  EXPECT_EQ(std::string(title), "C:\\keep\\" + std::string(60, 'a') + ".jpg") << "title cut to 60";
}

TEST(PathTexts, Queries) {
  // The folder matches with or without its trailing backslash. PhotosOld begins with the same
  // letters but must not count, so the match has to end at a whole component.
  EXPECT_TRUE(IsInFolder("C:\\Photos\\", "C:\\Photos"));
  EXPECT_FALSE(IsInFolder("C:\\Photos\\", "C:\\PhotosOld"));
  EXPECT_TRUE(IsInFolder("C:\\Photos\\", "C:\\PHOTOS\\2004"));
  EXPECT_TRUE(IsSamePath("C:\\a\\B\\", "c:\\A\\b"));
  EXPECT_TRUE(IsSameFolder("C:\\a\\x.jpg", "c:\\A\\y.png"));
  EXPECT_TRUE(IsCompleteFilePath("C:\\a\\x.jpg"));
  EXPECT_FALSE(IsCompleteFilePath("C:\\a\\*.jpg"));
  EXPECT_FALSE(IsCompleteFilePath("x.jpg"));
  EXPECT_TRUE(EndsWithBackslash("C:\\a\\"));
  EXPECT_FALSE(EndsWithBackslash("C:\\a"));
  EXPECT_EQ(GetFileNameOffset("C:\\a\\b.jpg"), 5);

  char path[MAX_PATH] = "C:\\a\\b.jpg";
  // The next three calls work on one buffer, each on the result of the one before.
  // ReplaceDirectory is given no trailing backslash and has to add it.
  ReplaceExtension(path, ".png");
  EXPECT_STREQ(path, "C:\\a\\b.png");
  ReplaceDirectory(path, "D:\\x\\y");
  EXPECT_STREQ(path, "D:\\x\\y\\b.png");
  char folder[MAX_PATH], name[MAX_PATH];
  SplitFolderAndName(path, folder, name);
  EXPECT_STREQ(folder, "D:\\x\\y\\");
  EXPECT_STREQ(name, "b.png");
  // The size counts the terminator, which leaves room for three characters.
  char small[4];
  SafeCopy(small, "abcdef", sizeof(small));
  EXPECT_STREQ(small, "abc");
}

TEST(PathTexts, UniqueAndNumberedNames) {
  lumira::test::TempDir dir;
  dir.write("photo.jpg", "x");
  dir.write("img007.jpg", "x");
  const std::string folder = platform::ToDrivePath(dir.path().string()) + "\\";
  char path[MAX_PATH];
  std::strcpy(path, (folder + "photo.jpg").c_str());
  MakeUniqueFileName(path);
  // The number is padded with a blank to two places.
  EXPECT_EQ(std::string(path), folder + "photo ( 1).jpg");
  std::strcpy(path, (folder + "free.jpg").c_str());
  MakeUniqueFileName(path);
  EXPECT_EQ(std::string(path), folder + "free.jpg");

  int counter = 7;
  char out[MAX_PATH];
  // With FALSE the number is used as it stands, padded with zeros to three digits.
  MakeNumberedFileName(out, "C:", "\\x\\", "img", ".jpg", counter, 3, FALSE);
  EXPECT_STREQ(out, "C:\\x\\img007.jpg");
  // The helper takes the drive and the folder apart: the first two characters are the letter and
  // the colon, and the rest starts with a backslash.
  const std::string drive = folder.substr(0, 2);
  const std::string rest = folder.substr(2);
  // With TRUE a number whose file exists is not used. img007.jpg is on the disk, so the name gets
  // 8, and the counter is left at the number used.
  MakeNumberedFileName(out, drive.c_str(), rest.c_str(), "img", ".jpg", counter, 3, TRUE);
  EXPECT_EQ(std::string(out), folder + "img008.jpg");
  EXPECT_EQ(counter, 8);
}

// The folder part is tested and made whole, however long: a path cut to a
// buffer could name another folder.
TEST(PathTexts, TheFolderOfAPathIsTestedAndMadeWhole) {
  lumira::test::TempDir dir;
  dir.write("a.txt", "x");
  std::filesystem::create_directory(dir.path() / "present");
  const std::string folder = platform::ToDrivePath(dir.path().string());
  // Together with a name of 104 characters this goes beyond the 260 of MAX_PATH, while each
  // component stays within the 255 bytes that common Linux file systems allow.
  const std::string deep(200, 'd');
  std::filesystem::create_directory(dir.path() / deep);
  // A doubled backslash still names the same folder, and the root of a drive counts as one. A file
  // in the folder's place does not, nor does a path without a folder part.
  const struct {
    std::string path;
    bool exists;
  } cases[] = {
      {folder + "\\present\\photo.jpg", true},
      {folder + "\\present\\\\photo.jpg", true},
      {folder + "\\missing\\photo.jpg", false},
      {folder + "\\a.txt\\photo.jpg", false},
      {folder.substr(0, 2) + "\\photo.jpg", true},
      {folder + "\\" + deep + "\\" + std::string(100, 'n') + ".jpg", true},
      {"photo.jpg", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FolderOfPathExists(c.path.c_str()) != FALSE, c.exists) << c.path;

  const std::string child(100, 'c');
  CreateFolderOfPath((folder + "\\" + deep + "\\" + child + "\\photo.jpg").c_str());
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / deep / child));
  // The new folder must be the only entry. A path cut short would have left a folder with a
  // shorter name here.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / deep), {}), 1);
  // One level only: a missing parent is not made.
  CreateFolderOfPath((folder + "\\one\\two\\photo.jpg").c_str());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "one"));
  CreateFolderOfPath((folder + "\\one\\photo.jpg").c_str());
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "one"));
}

TEST(PathTexts, TimeTexts) {
  // The third field is the day of the week, so this is 6 May 2004, a Thursday, at 07:08:09.
  const SYSTEMTIME time = {2004, 5, 4, 6, 7, 8, 9, 0};
  char buffer[64];
  // A buffer below 64 characters is refused even though this style needs only 15 with the
  // terminator. Style 5 is refused whatever the size.
  EXPECT_FALSE(FormatSystemTime(time, buffer, 63, 4));
  EXPECT_FALSE(FormatSystemTime(time, buffer, 64, 5));
  ASSERT_TRUE(FormatSystemTime(time, buffer, 64, 4));
  EXPECT_STREQ(buffer, "20040506070809");
  ASSERT_TRUE(FormatSystemTime(time, buffer, 64, 1));
  EXPECT_STREQ(buffer, "2004:05:06 07:08:09");
  CString text;
  // Shown dates take the user's one date style; a day shows no time of day.
  lumira::test::ScopedEnv locale("LC_ALL", "C");
  // Style 3 leaves out the time when it is exactly midnight.
  const SYSTEMTIME midnight = {2004, 5, 4, 6, 0, 0, 0, 0};
  const struct {
    SYSTEMTIME time;
    int style;
    const char* shown;
  } shownCases[] = {
      {time, 2, "05/06/2004"},
      {time, 3, "05/06/2004 07:08"},
      {midnight, 3, "05/06/2004"},
  };
  for (const auto& c : shownCases) {
    ASSERT_TRUE(FormatSystemTimeToCString(c.time, text, c.style));
    EXPECT_STREQ(text, c.shown) << c.style;
  }
  // The low half comes first. The expected text is midnight as well, so this function must not
  // convert to local time.
  const FILETIME epoch = {0xD53E8000u, 0x019DB1DEu};  // 1970-01-01 00:00:00 UTC
  ASSERT_TRUE(FormatFileTimeToCString(epoch, text, 4));
  EXPECT_STREQ(text, "19700101000000");
}

}  // namespace
