/*
 * Checks how the catalogue follows files that were moved on disk behind its back. Each test stores
 * files as rows, moves or deletes them on the fake drive without touching the database, and then
 * calls the handler with the old and the found record or with a folder. The user's answers are
 * queued beforehand and the questions asked are collected in the environment, so a test can
 * compare the wording and number of questions with the rows per folder afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/model/CFileInfo.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "platform/user/UserTypes.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

namespace fs = std::filesystem;
using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;

// Number of file rows whose folder is `folder` (volume-relative).
int64_t FilesIn(const std::string& folder) {
  // The folder is compared as stored, without a drive letter and with a backslash at both ends, as
  // in "\Trip\2004\".
  return std::stoll(MediaDbTestEnv::IsqlValue(
      "SELECT COUNT(*) FROM T_Files F JOIN T_Directory D ON D.C_DirectoryID=F.C_RefDirectoryID WHERE "
      "D.C_Directory='" + folder + "';"));
}

// Stores the files of D: as rows; `first` receives the record of the first.
void Store(MediaDbTestEnv& env, const std::vector<std::string>& relatives, Record& first) {
  // Each file is read and written in turn. The first one is read once more after its row exists,
  // while it is still at its old place, because the tests move it afterwards.
  for (const std::string& relative : relatives) {
    Record record;
    env.ReadFromDisk(env.File("mnt/disk", "D:", relative), record.get());
    EXPECT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << relative;
    if (relative == relatives.front()) env.ReadFromDisk(record->GetPath(), first.get());
  }
}

void Move(MediaDbTestEnv& env, const std::string& from, const std::string& to) {
  // A rename needs the target's parent folder to exist, so that is created first. The rows are
  // left alone and still name the old place.
  fs::create_directories(fs::path(env.drives.Folder("mnt/disk/" + to)).parent_path());
  fs::rename(env.drives.Folder("mnt/disk/" + from), env.drives.Folder("mnt/disk/" + to));
}

// Only a.jpg is passed as found, yet one yes must carry all three rows along, including the one in
// the subfolder: two end in 2004 and one in deep.
TEST(MovedFolders, ARenamedFolderIsFollowedWithOneQuestion) {
  MediaDbTestEnv env;
  Record old;
  Store(env, {"Trip/2004/a.jpg", "Trip/2004/b.jpg", "Trip/2004/deep/c.jpg"}, old);
  Move(env, "Trip", "Holiday");
  Record found;
  env.ReadFromDisk("D:\\Holiday\\2004\\a.jpg", found.get());
  env.user.answers = {IDYES};
  env.handler.RelinkFile(old.get(), found.get());
  ASSERT_EQ(env.user.asked.size(), 1u);
  // The common tail "2004" is taken off: the folder that moved is Trip.
  EXPECT_NE(env.user.asked[0].find("\"D:\\Trip\\\" has been changed to \"D:\\Holiday\\\""), std::string::npos)
      << env.user.asked[0];
  EXPECT_EQ(FilesIn("\\Trip\\2004\\"), 0);
  EXPECT_EQ(FilesIn("\\Holiday\\2004\\"), 2);
  EXPECT_EQ(FilesIn("\\Holiday\\2004\\deep\\"), 1);
}

// c.jpg stays in Part, so the folder cannot be renamed as a whole. The one question is about the
// other entries, and c.jpg keeps its row in Part even after a yes.
TEST(MovedFolders, SomeFilesMovedAreRelinkedOneByOne) {
  MediaDbTestEnv env;
  Record old;
  Store(env, {"Part/a.jpg", "Part/b.jpg", "Part/c.jpg"}, old);
  Move(env, "Part/a.jpg", "Dest/a.jpg");
  Move(env, "Part/b.jpg", "Dest/b.jpg");
  Record found;
  env.ReadFromDisk("D:\\Dest\\a.jpg", found.get());
  env.user.answers = {IDYES};
  env.handler.RelinkFile(old.get(), found.get());
  ASSERT_EQ(env.user.asked.size(), 1u) << "the folder itself did not move";
  EXPECT_NE(env.user.asked[0].find("There are 2 more database entries"), std::string::npos) << env.user.asked[0];
  EXPECT_EQ(FilesIn("\\Dest\\"), 2);
  EXPECT_EQ(FilesIn("\\Part\\"), 1);
}

// The renamed file must cause no question and the declined folder two; in both cases the single
// row stays in its old folder.
TEST(MovedFolders, DeclinedOrRenamedFilesKeepTheirRows) {
  struct Case {
    const char* name;
    const char* stored;
    const char* moveFrom;
    const char* moveTo;
    const char* found;
    size_t questions;
  };
  // A file found under another name is no folder move; declining the folder
  // question still offers the single files, and declining that changes nothing.
  for (const Case c : {Case{"renamed file", "Ren/a.jpg", "Ren/a.jpg", "Ren2/other.jpg", "D:\\Ren2\\other.jpg", 0},
                       Case{"declined", "Gone/a.jpg", "Gone", "Gone2", "D:\\Gone2\\a.jpg", 2}}) {
    SCOPED_TRACE(c.name);
    MediaDbTestEnv env;
    Record old;
  Store(env, {c.stored}, old);
    Move(env, c.moveFrom, c.moveTo);
    Record found;
    env.ReadFromDisk(c.found, found.get());
    // Two refusals are queued for both cases, though the renamed file uses neither.
    env.user.answers = {IDNO, IDNO};
    env.handler.RelinkFile(old.get(), found.get());
    EXPECT_EQ(env.user.asked.size(), c.questions);
    EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 1);
    // The expected folder is built from the stored path, so "Ren/a.jpg" is looked for in "\Ren\".
    EXPECT_EQ(FilesIn("\\" + fs::path(c.stored).parent_path().string() + "\\"), 1);
  }
}

// The first check runs with all files present and must stay silent, so the one question counted at
// the end can only come from the second check, after two of the three files were deleted.
TEST(MovedFolders, MissingEntriesAreOfferedForDeletionOnlyWhenThereAreSome) {
  MediaDbTestEnv env;
  Record first;
  Store(env, {"Keep/a.jpg", "Keep/b.jpg", "Keep/c.jpg"}, first);
  env.handler.CheckFolderEntries("D:\\Keep\\");
  EXPECT_TRUE(env.user.asked.empty());
  fs::remove(env.drives.Folder("mnt/disk/Keep/b.jpg"));
  fs::remove(env.drives.Folder("mnt/disk/Keep/c.jpg"));
  env.user.answers = {IDNO};
  env.handler.CheckFolderEntries("D:\\Keep\\");
  ASSERT_EQ(env.user.asked.size(), 1u);
  EXPECT_NE(env.user.asked[0].find("There are still 2 database entries"), std::string::npos) << env.user.asked[0];
}

}  // namespace
