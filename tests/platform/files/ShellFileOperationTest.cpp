/*
 * Drives SHFileOperationA with lists built from short names and checks the result code, the abort
 * flag and what is on disk afterwards. The fixture turns names into drive paths below a temporary
 * folder, and Run fills the request for the tests. Deletes with undo are followed into the trash
 * folder under XDG_DATA_HOME, where the file and its record must both appear. The last test checks
 * which paths count as lying inside a trash folder.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "platform/files/Trash.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;

// Paths of the temporary folder in the program's form, and the shell's lists.
class ShellFileOperationTest : public testing::Test {
 protected:
  std::string Win(const std::string& name) const { return platform::ToDrivePath(dir_.file(base_ + name)); }
  // Each path ends with a zero character and one more ends the list, so two names give "a\0b\0\0".
  // The characters are appended one by one because a literal would stop at its first zero.
  std::string List(const std::vector<std::string>& names) const {
    std::string list;
    for (const auto& name : names) list += Win(name) + '\0';
    return list + '\0';
  }
  bool Exists(const std::string& name) const { return fs::exists(dir_.path() / (base_ + name)); }
  std::string Read(const std::string& name) const { return TempDir::read(dir_.file(base_ + name)); }
  void Write(const std::string& name, const std::string& content) const { dir_.write(base_ + name, content); }
  int Run(UINT function, const std::vector<std::string>& from, const std::vector<std::string>& to, FILEOP_FLAGS flags,
          BOOL* aborted = nullptr) const {
    // The request holds only pointers, so both lists must stay alive until the call returns.
    const std::string fromList = List(from), toList = List(to);
    SHFILEOPSTRUCTA request{};
    request.wFunc = function;
    request.pFrom = fromList.c_str();
    // An empty `to` becomes a null pointer and not an empty list; deletes and the case of a copy
    // without a target rely on it.
    request.pTo = to.empty() ? nullptr : toList.c_str();
    request.fFlags = flags;
    // Preset to TRUE, so a call that never clears the flag is caught by the tests that expect
    // FALSE.
    request.fAnyOperationsAborted = TRUE;
    const int result = SHFileOperationA(&request);
    if (aborted) *aborted = request.fAnyOperationsAborted;
    return result;
  }

  TempDir dir_;
  std::string base_;  // each case of a table works in a folder of its own
};

TEST_F(ShellFileOperationTest, CopiesMovesRenamesAndDeletes) {
  constexpr FILEOP_FLAGS kQuiet = FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_SILENT;
  // A single target is a new file name for one source file, but a folder for several: a.jpg to
  // copy.jpg makes a file, while a.jpg and b.txt to out make out/a.jpg and out/b.txt. With
  // FOF_MULTIDESTFILES the first source goes to the first target and the second to the second.
  struct Case {
    const char* what;
    UINT function;
    std::vector<std::string> from, to;
    FILEOP_FLAGS flags;
    std::vector<std::string> present, absent;
  } cases[] = {
      {"copy one file to a new name", FO_COPY, {"a.jpg"}, {"copy.jpg"}, kQuiet, {"a.jpg", "copy.jpg"}, {}},
      {"copy several into a folder that is made", FO_COPY, {"a.jpg", "b.txt"}, {"out"}, kQuiet,
       {"out/a.jpg", "out/b.txt", "a.jpg"}, {}},
      {"each to its own target", FO_COPY, {"a.jpg", "b.txt"}, {"x/1.jpg", "y/2.txt"}, kQuiet | FOF_MULTIDESTFILES,
       {"x/1.jpg", "y/2.txt"}, {}},
      {"a folder tree into an existing folder", FO_COPY, {"tree"}, {"dest"}, kQuiet,
       {"dest/tree/sub/deep.jpg", "dest/tree/top.jpg", "tree/sub/deep.jpg"}, {}},
      {"a mask moves only what it matches", FO_MOVE, {"*.jpg"}, {"dest"}, kQuiet, {"dest/a.jpg", "b.txt"},
       {"a.jpg", "dest/b.txt"}},
      {"a folder onto a folder of its name merges", FO_MOVE, {"tree"}, {"dest"}, kQuiet,
       {"dest/tree/sub/deep.jpg", "dest/tree/old.jpg", "dest/tree/top.jpg"}, {"tree"}},
      {"rename", FO_RENAME, {"a.jpg"}, {"renamed.jpg"}, kQuiet, {"renamed.jpg"}, {"a.jpg"}},
      {"delete for good, read-only files too", FO_DELETE, {"tree"}, {}, kQuiet, {"a.jpg"}, {"tree"}},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A new folder for each case, as moves and deletes would otherwise take away the next case's
    // files.
    base_ = "case" + std::to_string(n++) + "/";
    Write("a.jpg", "A");
    Write("b.txt", "B");
    Write("tree/top.jpg", "T");
    // This file is made read-only below, so the folder copy, the merge and the delete all have to
    // cope with one.
    Write("tree/sub/deep.jpg", "D");
    ::chmod(dir_.file(base_ + "tree/sub/deep.jpg").c_str(), 0444);
    // Gives dest a folder named tree already. Moving tree there must add top.jpg and sub/deep.jpg
    // and keep old.jpg.
    Write("dest/tree/old.jpg", "O");
    BOOL aborted = TRUE;
    EXPECT_EQ(Run(c.function, c.from, c.to, c.flags, &aborted), 0) << c.what;
    EXPECT_FALSE(aborted) << c.what;
    for (const auto& name : c.present) EXPECT_TRUE(Exists(name)) << c.what << ": " << name;
    for (const auto& name : c.absent) EXPECT_FALSE(Exists(name)) << c.what << ": " << name;
  }
}

TEST_F(ShellFileOperationTest, OverwritesOnlyWhenNoQuestionIsNeeded) {
  // Both rounds use the same folder, so the two files are written afresh at the start of each.
  for (UINT function : {FO_COPY, FO_MOVE}) {
    Write("new.jpg", "new");
    Write("old.jpg", "old");
    BOOL aborted = FALSE;
    // FOF_NOCONFIRMATION is left out, so replacing old.jpg would need a question; the request ends
    // as cancelled with the abort flag set.
    EXPECT_EQ(Run(function, {"new.jpg"}, {"old.jpg"}, FOF_ALLOWUNDO, &aborted), static_cast<int>(ERROR_CANCELLED));
    EXPECT_TRUE(aborted);
    EXPECT_EQ(Read("old.jpg"), "old") << "nobody was asked, so nothing is replaced";
    EXPECT_TRUE(Exists("new.jpg"));

    EXPECT_EQ(Run(function, {"new.jpg"}, {"old.jpg"}, FOF_ALLOWUNDO | FOF_NOCONFIRMATION, &aborted), 0);
    EXPECT_FALSE(aborted);
    EXPECT_EQ(Read("old.jpg"), "new");
    // A copy keeps its source and a move takes it away.
    EXPECT_EQ(Exists("new.jpg"), function == FO_COPY);
  }
}

TEST_F(ShellFileOperationTest, RefusedRequestsChangeNothing) {
  Write("tree/a.jpg", "A");
  Write("b.jpg", "B");
  struct Case {
    const char* what;
    UINT function;
    std::vector<std::string> from, to;
    int result;
  } cases[] = {
      {"a folder into itself", FO_COPY, {"tree"}, {"tree/inner"}, static_cast<int>(ERROR_INVALID_PARAMETER)},
      {"a folder moved below itself", FO_MOVE, {"tree"}, {"tree/inner"}, static_cast<int>(ERROR_INVALID_PARAMETER)},
      {"rename onto an existing name", FO_RENAME, {"b.jpg"}, {"tree"}, static_cast<int>(ERROR_ALREADY_EXISTS)},
      {"missing source", FO_COPY, {"none.jpg"}, {"x.jpg"}, static_cast<int>(ERROR_FILE_NOT_FOUND)},
      {"copy without a target", FO_COPY, {"b.jpg"}, {}, static_cast<int>(ERROR_INVALID_PARAMETER)},
      {"unknown function", 9, {"b.jpg"}, {"x.jpg"}, static_cast<int>(ERROR_INVALID_PARAMETER)},
  };
  for (const auto& c : cases) {
    // Confirmation is waived here, so a refusal comes from the request itself and not from an
    // unanswered question.
    EXPECT_EQ(Run(c.function, c.from, c.to, FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR), c.result) << c.what;
    EXPECT_EQ(Read("tree/a.jpg"), "A") << c.what;
    EXPECT_EQ(Read("b.jpg"), "B") << c.what;
    EXPECT_FALSE(Exists("tree/inner")) << c.what;
    EXPECT_FALSE(Exists("x.jpg")) << c.what;
  }
  EXPECT_EQ(SHFileOperation(nullptr), static_cast<int>(ERROR_INVALID_PARAMETER));
}

TEST_F(ShellFileOperationTest, DeleteWithUndoGoesToTheTrashWithARecord) {
  // The test run has to set XDG_DATA_HOME, since the path is built from it directly.
  const fs::path trash = fs::path(std::getenv("XDG_DATA_HOME")) / "Trash";
  // A name of this folder's own, so that a trash used before does not matter.
  const std::string name = "photo " + dir_.path().filename().string() + ".jpg";
  Write(name, "first");
  ASSERT_EQ(Run(FO_DELETE, {name}, {}, FOF_ALLOWUNDO | FOF_NOCONFIRMATION), 0);
  // The same name is deleted a second time, so the trash must choose another: the first keeps its
  // name and the second gets ".2" after the extension.
  Write(name, "second");
  ASSERT_EQ(Run(FO_DELETE, {name}, {}, FOF_ALLOWUNDO | FOF_NOCONFIRMATION), 0);
  EXPECT_FALSE(Exists(name));

  EXPECT_EQ(TempDir::read((trash / "files" / name).string()), "first");
  EXPECT_EQ(TempDir::read((trash / "files" / (name + ".2")).string()), "second") << "a second name, not a loss";
  const std::string record = TempDir::read((trash / "info" / (name + ".trashinfo")).string());
  std::string escaped = dir_.file(name);
  // The record holds the path percent-encoded. The space after "photo" is the one replaced here,
  // which presumes that the temporary folder's path has none.
  escaped.replace(escaped.find(' '), 1, "%20");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // leaves the date open.
  EXPECT_EQ(record.rfind("[Trash Info]\nPath=" + escaped + "\nDeletionDate=", 0), 0u) << record;
  // The date changes from run to run but its length does not, so the sample date serves to show
  // that nothing more follows it.
  EXPECT_EQ(record.size(), std::string("[Trash Info]\nPath=" + escaped + "\nDeletionDate=2024-01-01T00:00:00\n").size());

  // A file held open without sharing deletes stays where it is.
  Write("open.jpg", "kept");
  // Delete sharing is withheld, so the move to the trash and the permanent delete must both be
  // refused while this handle is open.
  HANDLE held = CreateFile(Win("open.jpg").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The unary plus gives the single flag the promoted type that the combined one already has, as a
  // braced list must deduce one type.
  for (int flags : {FOF_ALLOWUNDO | FOF_NOCONFIRMATION, +FOF_NOCONFIRMATION}) {
    EXPECT_EQ(Run(FO_DELETE, {"open.jpg"}, {}, static_cast<FILEOP_FLAGS>(flags)), static_cast<int>(ERROR_SHARING_VIOLATION))
        << flags;
    EXPECT_EQ(Read("open.jpg"), "kept") << flags;
  }
  CloseHandle(held);
  // The same delete succeeds once the handle is closed, which shows that the handle was the reason
  // for the refusal.
  EXPECT_EQ(Run(FO_DELETE, {"open.jpg"}, {}, FOF_ALLOWUNDO | FOF_NOCONFIRMATION), 0);
}

TEST_F(ShellFileOperationTest, TheTrashIsMadeWhereTheUsersDataFolderIsStillMissing) {
  // Copied into a string, because the pointer from getenv may not outlast the setenv below.
  const std::string saved = std::getenv("XDG_DATA_HOME");
  // Neither "fresh" nor "share" exists yet, so the delete has to make the whole chain of folders
  // down to the trash.
  const std::string fresh = dir_.file("fresh/share");
  ::setenv("XDG_DATA_HOME", fresh.c_str(), 1);
  Write("a.jpg", "A");
  // An EXPECT and not an ASSERT, so that a failure still reaches the line that restores the
  // variable.
  EXPECT_EQ(Run(FO_DELETE, {"a.jpg"}, {}, FOF_ALLOWUNDO | FOF_NOCONFIRMATION), 0);
  ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  EXPECT_FALSE(Exists("a.jpg"));
  EXPECT_EQ(TempDir::read(fresh + "/Trash/files/a.jpg"), "A");
}

}  // namespace

namespace {

// Whole path components decide: "Trash" in the user's data folder counts, the folder itself
// included, but "Trashy" does not. On other volumes the component must be ".Trash" or begin with
// ".Trash-", so a plain "Trash" there and "a.Trash-1" are outside.
TEST(Trash, PathsInsideATrashFolderAreKnown) {
  const std::string home = platform::SpecialLinuxFolder(CSIDL_LOCAL_APPDATA);
  // With an empty home the first rows would test "/Trash" at the root, so the test stops here
  // instead.
  ASSERT_FALSE(home.empty());
  struct Case {
    std::string path;
    bool inside;
  } cases[] = {
      {home + "/Trash/files/a.jpg", true},
      {home + "/Trash", true},
      {home + "/Trashy/a.jpg", false},
      {"/media/ann/STICK/.Trash-1000/files/a.jpg", true},
      {"/media/ann/STICK/.Trash/files/a.jpg", true},
      {"/media/ann/STICK/Trash/a.jpg", false},
      {"/home/ann/a.Trash-1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::IsInTrash(c.path), c.inside) << c.path;
}

}  // namespace
