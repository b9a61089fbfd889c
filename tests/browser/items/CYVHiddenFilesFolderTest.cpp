// The hidden-files folder counts each hidden file once (same path without
// regard to case, same volume), holds one reference on each, forgets them
// when a refresh clears it, and changes nothing while no database is open.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "browser/items/CYVHiddenFilesFolder.h"
#include "files/model/CFileInfo.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

CFileInfo* Hidden(const char* path, DWORD serial) {
  auto* record = new CFileInfo;
  record->SetPath(path);
  record->m_volumeSerial = serial;
  record->SetPrivate(TRUE);
  record->AddRef();
  return record;
}

TEST(CYVHiddenFilesFolderTest, EachFileCountsOnce) {
  auto* folder = new CYVHiddenFilesFolder;
  folder->AddRef();
  CFileInfo* records[] = {
      Hidden("C:\\p\\a.jpg", 7),
      Hidden("C:\\P\\A.JPG", 7),  // the same file as another record
      Hidden("C:\\p\\a.jpg", 8),  // the same path on another volume
      Hidden("C:\\p\\b.jpg", 7),
  };
  const int counts[] = {1, 1, 2, 3};
  for (int i = 0; i < 4; ++i) {
    folder->AddHiddenRecord(records[i]);
    EXPECT_EQ(folder->GetCount(), counts[i]) << i;
  }
  EXPECT_STREQ(folder->GetText().GetString(), "3 hidden file(s) or folders");
  EXPECT_EQ(records[0]->AddRef(), 3);
  records[0]->Release();
  EXPECT_EQ(records[1]->AddRef(), 2);  // not taken
  records[1]->Release();

  CShellIcon* icon = folder->GetShellIcon(TRUE, FALSE);
  CShellIcon* ghost = GetStockShellIcon(1, true);
  EXPECT_EQ(icon, ghost);
  if (icon) icon->Release();
  if (ghost) ghost->Release();

  // Without an open database nothing is made visible.
  folder->UnhideAll();
  EXPECT_TRUE(records[0]->m_stateA & CFileInfo::A3_Private);

  folder->ClearSeenFlag();
  EXPECT_FALSE(folder->IsSeen());
  EXPECT_EQ(folder->GetCount(), 0);
  EXPECT_EQ(records[0]->AddRef(), 2);
  records[0]->Release();

  folder->AddHiddenRecord(records[3]);
  EXPECT_EQ(folder->Release(), 0);
  for (CFileInfo* record : records) EXPECT_EQ(record->Release(), 0);
}

// Folders are shown again in the database, files lose their hidden mark in
// the record and in the database.
TEST(CYVHiddenFilesFolderTest, UnhideAllShowsFoldersAndFilesAgain) {
  mediadb::test::MediaDbTestEnv env;
  using mediadb::test::MediaDbTestEnv;
  const std::string inFolder = env.File("mnt/disk", "D:", "Album/a.mp3");
  const std::string file = env.File("mnt/disk", "D:", "Other/b.mp3");
  for (const std::string& path : {inFolder, file}) {
    mediadb::test::Record record;
    env.ReadFromDisk(path, record.get());
    ASSERT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
  }
  env.handler.SetFolderHidden("D:\\Album\\", TRUE);
  mediadb::test::Record hiddenFile;
  env.ReadFromDisk(file, hiddenFile.get());
  hiddenFile->SetPrivate(TRUE);
  ASSERT_TRUE(env.handler.WriteFileInfo(hiddenFile.get(), nullptr, FALSE, FALSE, nullptr));
  ASSERT_EQ(MediaDbTestEnv::Count("T_Directory WHERE bin_and(C_DirectoryFlags,2)=2"), 1);
  ASSERT_EQ(MediaDbTestEnv::Count("T_Files WHERE bin_and(C_FileFlags,2)=2"), 2);

  mediadb::test::Record folderRecord;
  env.ReadFromDisk("D:\\Album\\", folderRecord.get());
  ASSERT_TRUE(folderRecord->IsFolder());
  auto* folder = new CYVHiddenFilesFolder;
  folder->AddRef();
  folder->AddHiddenRecord(folderRecord.get());
  folder->AddHiddenRecord(hiddenFile.get());
  folder->UnhideAll();
  EXPECT_FALSE(hiddenFile->m_stateA & CFileInfo::A3_Private);
  EXPECT_EQ(MediaDbTestEnv::Count("T_Directory WHERE bin_and(C_DirectoryFlags,2)=2"), 0);
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files WHERE bin_and(C_FileFlags,2)=2"), 0);
  folder->Release();
}

}  // namespace
