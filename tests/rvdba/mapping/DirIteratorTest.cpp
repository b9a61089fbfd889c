#include "rvdba/mapping/CDBDirIterator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/CString.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/CDBDirectory.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"

namespace rvdba {
namespace {

using test::FakeDatabase;
using test::FakeDrives;

void Commit(const char* path, int flags = 0) {
  IRVDBDirectory* folder = nullptr;
  ASSERT_EQ(RVDBCreateDirectory(&folder, path), RVDB_OK) << path;
  if (flags) folder->SetFlags(flags);
  EXPECT_EQ(folder->Commit(), RVDB_OK) << path;
  folder->Release();
}

// "E:\DCIM\" for each fetched folder, sorted.
std::vector<std::string> Walk(IRVDBDirIterator* iterator) {
  std::vector<std::string> paths;
  CDBDirectory* folder = nullptr;
  while (iterator->Fetch(&folder) == RVDB_OK) {
    CString text;
    int location = 0;
    folder->GetDirectory(&text);
    folder->GetLocation(&location);
    paths.push_back(std::to_string(location) + text.str());
    folder->Release();
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

TEST(DirIterator, SubFoldersOfOneFolderOnItsVolume) {
  FakeDrives drives;
  FakeDatabase database;
  for (const char* path : {"C:\\Photos\\2008\\", "C:\\Photos\\2008\\May\\", "C:\\Pictures\\", "C:\\Photos!\\",
                           "C:\\Photosx\\", "E:\\Photos\\2009\\"})
    Commit(path);
  IRVDBDirIterator* iterator = nullptr;
  ASSERT_EQ(IRVDBDirIterator::GetSubDirs(&iterator, "C:\\Photos"), RVDB_OK);
  EXPECT_EQ(iterator->Fetch(nullptr), RVDB_E_INVALIDARG);
  CDBDirectory* none = nullptr;
  EXPECT_EQ(iterator->Fetch(&none), RVDB_E_FAIL) << "before Execute";
  const std::vector<std::string> expected{"1\\Photos\\", "1\\Photos\\2008\\", "1\\Photos\\2008\\May\\"};
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(iterator->Execute(), RVDB_OK);
    EXPECT_EQ(Walk(iterator), expected) << "run " << run;
  }
  iterator->Release();
  ASSERT_EQ(IRVDBDirIterator::GetSubDirs(&iterator, "E:\\"), RVDB_OK);
  ASSERT_EQ(iterator->Execute(), RVDB_OK);
  EXPECT_EQ(Walk(iterator), (std::vector<std::string>{"2\\", "2\\Photos\\", "2\\Photos\\2009\\"}));
  iterator->Release();
  EXPECT_EQ(IRVDBDirIterator::GetSubDirs(&iterator, "C:\\Missing\\"), RVDB_E_NO_DIRECTORY);
  EXPECT_EQ(iterator, nullptr);
  EXPECT_EQ(IRVDBDirIterator::GetSubDirsOnVolume(&iterator, "C:\\Photos\\", 7, 0), RVDB_E_INVALIDARG);

  // A folder object that inserted its own row walks its subtree too.
  IRVDBDirectory* fresh = nullptr;
  ASSERT_EQ(RVDBCreateDirectory(&fresh, "C:\\Photos\\2010\\"), RVDB_OK);
  ASSERT_EQ(fresh->Commit(), RVDB_OK);
  ASSERT_EQ(CDBDirIterator::GetSubDirsOf(&iterator, *static_cast<CDBDirectory*>(fresh)), RVDB_OK);
  ASSERT_EQ(iterator->Execute(), RVDB_OK);
  EXPECT_EQ(Walk(iterator), std::vector<std::string>{"1\\Photos\\2010\\"});
  iterator->Release();
  fresh->Release();
}

TEST(DirIterator, FoldersByFlagsInEachMode) {
  FakeDrives drives;
  FakeDatabase database;
  Commit("C:\\Watched\\", 0x10000);
  Commit("C:\\Both\\", 0x10000 | 0x2);
  Commit("C:\\Hidden\\", 0x2);
  struct Case {
    int flags;
    int mode;
    std::vector<std::string> folders;
  } cases[] = {
      {0x10000, 1, {"1\\Both\\", "1\\Watched\\"}},
      {0x10000, 2, {"1\\", "1\\Hidden\\"}},
      {0x10002, 0, {"1\\Both\\", "1\\Hidden\\", "1\\Watched\\"}},
      {0x10002, 1, {"1\\Both\\"}},
  };
  for (const auto& c : cases) {
    IRVDBDirIterator* iterator = nullptr;
    ASSERT_EQ(IRVDBDirIterator::GetDirsWithFlags(&iterator, c.flags, c.mode), RVDB_OK);
    ASSERT_EQ(iterator->Execute(), RVDB_OK);
    EXPECT_EQ(Walk(iterator), c.folders) << c.flags << " mode " << c.mode;
    iterator->Release();
  }
  IRVDBDirIterator* invalid = nullptr;
  ASSERT_EQ(IRVDBDirIterator::GetDirsWithFlags(&invalid, 0x10000, 3), RVDB_OK);
  EXPECT_NE(invalid->Execute(), RVDB_OK);
  CDBDirectory* none = nullptr;
  EXPECT_EQ(invalid->Fetch(&none), RVDB_E_FAIL);
  invalid->Release();
  // Never executed: released without touching the database.
  ASSERT_EQ(IRVDBDirIterator::GetDirsWithFlags(&invalid, 1, 0), RVDB_OK);
  invalid->Release();
}

}  // namespace
}  // namespace rvdba
