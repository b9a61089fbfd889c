/*
 * Checks the cache of sub-folder records that a folder listing draws on. The tests build a small
 * tree on disk with rows in the database, construct CDBDirDirs for its top folder and look up find
 * data entries in it. A sub-folder with a row comes from the cache, and one without is read from
 * the disk. The database handler is a process-wide setting read while CDBDirDirs is built, so a
 * test that swaps in a closed one does so before construction and puts the environment's handler
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/paths/CTessoPath.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/listing/CDBDirDirs.h"
#include "platform/files/FileApi.h"
#include "rvdba/mapping/IRVDBDirectory.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

using mediadb::test::MediaDbTestEnv;

// Cuts at the last backslash, so D:\Lib\Top becomes D:\Lib. A path that ends in a backslash would
// lose only that character, which is why folders are passed around here without one.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('\\')); }

// The folder's row as the database handler writes it, with extra flags.
void StoreFolder(const std::string& folder, int flags = 0) {
  DbRef<rvdba::IRVDBDirectory> directory;
  // The row's path takes a trailing backslash, added here. A failed ASSERT leaves just this
  // helper: the calling test goes on with the failure recorded.
  ASSERT_EQ(rvdba::RVDBCreateDirectory(directory.Put(), (folder + "\\").c_str()), 0u) << folder;
  if (flags) {
    ASSERT_EQ(directory->SetFlags(flags), 0u);
  }
  ASSERT_EQ(directory->Commit(), 0u) << folder;
}

// The sub-folders of the folder on disk, by name.
std::map<std::string, WIN32_FIND_DATA> SubFolders(const std::string& folder) {
  std::map<std::string, WIN32_FIND_DATA> entries;
  WIN32_FIND_DATA found{};
  HANDLE find = FindFirstFile((folder + "\\*.*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return entries;
  do {
    const std::string name = found.cFileName;
    // The search also yields the entries . and .., which are no sub-folders and would spoil the
    // count the tests compare.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..") entries[name] = found;
  } while (FindNextFile(find, &found));
  FindClose(find);
  return entries;
}

WIN32_FIND_DATA ParentEntry() {
  WIN32_FIND_DATA entry{};
  std::strcpy(entry.cFileName, "..");
  entry.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
  return entry;
}

// Frees a record that came without a reference: the count goes from 0 to 1 and back to 0. It is
// meant for fresh records, not for those the cache holds.
void Drop(CFileInfo* fresh) {
  fresh->AddRef();
  fresh->Release();
}

// Top\Known (a watched folder row, with a row two levels down), Top\Gone
// (a row whose folder was deleted) and Top\New (on disk only).
struct Tree {
  explicit Tree(MediaDbTestEnv& env) {
    // Three cuts lead from the file to the top folder: a.mp3 gives Deep, then Known, then Top.
    top = FolderOf(FolderOf(FolderOf(env.File("mnt/disk", "D:", "Lib/Top/Known/Deep/a.mp3"))));
    env.File("mnt/disk", "D:", "Lib/Top/New/b.mp3");
    const std::string gone = FolderOf(env.File("mnt/disk", "D:", "Lib/Top/Gone/c.mp3"));
    StoreFolder(top + "\\Known\\Deep");
    StoreFolder(top + "\\Known", 0x10000);
    StoreFolder(gone);
    // The file has to go first, since RemoveDirectory takes only an empty folder. The row stored
    // above stays behind, and that leftover is what the test needs.
    EXPECT_TRUE(DeleteFile((gone + "\\c.mp3").c_str()));
    EXPECT_TRUE(RemoveDirectory(gone.c_str()));
  }
  std::string top;
};

TEST(CDBDirDirs, HoldsTheDirectSubFoldersThatStillExistWithTheirRowFlags) {
  MediaDbTestEnv env;
  const Tree tree(env);
  CDBDirDirs dirs(tree.top.c_str());
  EXPECT_EQ(dirs.GetCount(), 1u) << "Gone is not on disk and Deep lies two levels down";

  const auto entries = SubFolders(tree.top);
  // Known and New. The disk shows two folders and the cache holds one, so the two lookups below
  // take different paths.
  ASSERT_EQ(entries.size(), 2u);
  CFileInfo* known = dirs.GetFolderInfo(entries.at("Known"));
  ASSERT_NE(known, nullptr);
  EXPECT_STREQ(known->GetDisplayName(), "Known");
  EXPECT_EQ(known->GetType(), FileTypeFolder);
  EXPECT_NE(known->m_stateB & CFileInfo::B8_FolderFlag10000, 0) << "the row's flags are applied";
  EXPECT_NE(known->m_stateB & CFileInfo::B9_FolderUpToDate, 0);
  EXPECT_NE(known->m_volumeFlags & CVolumeInfo::VolumeIdKnown, 0u);
  EXPECT_GT(known->m_databaseVolumeId, 0);
  EXPECT_EQ(dirs.GetFolderInfo(entries.at("Known")), known) << "a cached record is handed out again";

  CFileInfo* fresh = dirs.GetFolderInfo(entries.at("New"));
  ASSERT_NE(fresh, nullptr);
  EXPECT_STREQ(fresh->GetDisplayName(), "New");
  EXPECT_EQ(fresh->GetType(), FileTypeFolder);
  EXPECT_EQ(fresh->m_stateB & CFileInfo::B9_FolderUpToDate, 0) << "read from the disk alone";
  // AddRef returns the new count, so 1 means it was 0 before. The Release that follows then frees
  // the record.
  EXPECT_EQ(fresh->AddRef(), 1) << "a fresh record comes without a reference";
  fresh->Release();
}

TEST(CDBDirDirs, TheParentEntryIsTheParentFolderShownInBrackets) {
  MediaDbTestEnv env;
  const Tree tree(env);
  for (const bool open : {true, false}) {
    CDatabaseHandler closed;
    // With the handler swapped before dirs is built, the second pass shows that the parent entry
    // needs no database.
    if (!open) SetDatabaseHandler(&closed);
    CDBDirDirs dirs(tree.top.c_str());
    CFileInfo* up = dirs.GetFolderInfo(ParentEntry());
    ASSERT_NE(up, nullptr) << open;
    EXPECT_STREQ(up->GetDisplayName(), "[..]");
    EXPECT_EQ(up->GetType(), FileTypeFolder);
    EXPECT_TRUE(CTessoPath(up->GetPath()).IsSamePath(CTessoPath(FolderOf(tree.top) + "\\")))
        << up->GetPath() << " open " << open;
    Drop(up);
    SetDatabaseHandler(&env.handler);
  }
}

TEST(CDBDirDirs, WithTheDatabaseClosedEveryFolderIsReadFromTheDisk) {
  MediaDbTestEnv env;
  const Tree tree(env);
  CDatabaseHandler closed;
  SetDatabaseHandler(&closed);
  {
    // The inner block ends the life of dirs while the closed handler is still installed.
    CDBDirDirs dirs(tree.top.c_str());
    EXPECT_EQ(dirs.GetCount(), 0u);
    for (const auto& [name, entry] : SubFolders(tree.top)) {
      CFileInfo* record = dirs.GetFolderInfo(entry);
      ASSERT_NE(record, nullptr) << name;
      EXPECT_STREQ(record->GetDisplayName(), name.c_str());
      EXPECT_TRUE(CTessoPath(record->GetPath()).IsSamePath(CTessoPath(tree.top + "\\" + name + "\\")))
          << record->GetPath();
      Drop(record);
    }
    WIN32_FIND_DATA missing{};
    std::strcpy(missing.cFileName, "NotThere");
    // An entry with neither a row nor a folder on disk gives null, so callers must check the
    // result.
    EXPECT_EQ(dirs.GetFolderInfo(missing), nullptr);
  }
  SetDatabaseHandler(&env.handler);
}

}  // namespace
