// The backup tree on a headless display: where rows go under their drive
// and folders, how a folder's action follows its children, and what the
// sizes and the files to burn are, with and without whole folders.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "burn/backup/CBackupInfoListbox.h"
#include "burn/backup/CBackupStatus.h"
#include "burn/backup/CYVBackupItem.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "platform/display/Display.h"
#include "tests/burn/backup/HeadlessOwner.h"
#include "skin/treelist/CRV_RVTLCView.h"

namespace {

using backup_test::Owner;
using backup_test::SilentMessageBoxes;

std::string Folder() {
  static const std::string folder = [] {
    const auto made = std::filesystem::temp_directory_path() / ("backup-tree-" + std::to_string(getpid()));
    std::filesystem::create_directories(made);
    return made.string();
  }();
  return folder;
}

class BackupTree : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    list_ = new CBackupInfoListbox;
    list_->AddRef();
    ASSERT_EQ(list_->CreateWithView(&owner_, CBackupInfoListbox::kListId, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
  }
  void TearDown() override {
    CYVBackupItem::SetCompleteFolderMode(false);
    if (list_->GetSafeHwnd()) list_->DestroyWindow();
    list_->Release();
    owner_.DestroyWindow();
    lumira::display::StopDisplay();
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
  }

  // A candidate row of `path`; its size is that of the file on disk when
  // there is one.
  CYVBackupItem* Add(const std::string& path) {
    auto* record = new CFileInfo;
    record->AddRef();
    record->SetPath(path.c_str());
    CBackupStatus status(*record);
    status.Evaluate();
    EXPECT_TRUE(list_->AddCandidate(status, record));
    record->Release();
    return Find(path);
  }
  // Folder records end in a backslash, which `path` leaves out.
  CYVBackupItem* Find(const std::string& path) {
    for (CYVBackupItem* item = list_->First(); item; item = list_->Next(item))
      if (item->GetFileInfo(TRUE) && Plain(item->GetFileInfo(TRUE)->GetPath()) == path) return item;
    return nullptr;
  }
  static std::string Plain(std::string path) {
    if (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
  }
  // The tree as "path" lines indented by depth, depth first.
  std::vector<std::string> Tree() {
    std::vector<std::string> out;
    for (CYVBackupItem* item = list_->First(); item; item = list_->Next(item)) {
      int depth = 0;
      for (CYVBackupItem* up = list_->Parent(item); up; up = list_->Parent(up)) ++depth;
      out.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + Plain(item->GetFileInfo(TRUE)->GetPath()) +
                    (item->IsFolder() ? "/" : ""));
    }
    return out;
  }

  SilentMessageBoxes quiet_;
  Owner owner_;
  CBackupInfoListbox* list_ = nullptr;
};

// The drive form of a path under the test's folder.
std::string DrivePath(const std::string& relative) {
  std::string drive = "C:" + (std::filesystem::path(Folder()) / relative).string();
  for (char& c : drive)
    if (c == '/') c = '\\';
  return drive;
}

// A file of `bytes` bytes under the test's folder, in drive form.
std::string MakeFile(const std::string& relative, size_t bytes) {
  const std::filesystem::path path = std::filesystem::path(Folder()) / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
  std::string drive = "C:" + path.string();
  for (char& c : drive)
    if (c == '/') c = '\\';
  return drive;
}

TEST_F(BackupTree, RowsGoUnderOneDriveAndTheirFoldersWhateverTheCase) {
  Add("C:\\A\\1.jpg");
  Add("c:\\a\\B\\2.jpg");
  Add("C:\\AB\\3.jpg");
  Add("C:\\A.jpg");
  EXPECT_EQ(Tree(), (std::vector<std::string>{
                        "C:\\/",
                        "  C:\\A/",
                        "    C:\\A\\1.jpg",
                        "    c:\\a\\B/",  // named as the first file below it is
                        "      c:\\a\\B\\2.jpg",
                        "  C:\\AB/",
                        "    C:\\AB\\3.jpg",
                        "  C:\\A.jpg",
                    }));
}

TEST_F(BackupTree, AFolderShowsTheActionAllItsFilesShare) {
  CYVBackupItem* one = Add("C:\\P\\X\\1.jpg");
  CYVBackupItem* two = Add("C:\\P\\X\\2.jpg");
  CYVBackupItem* three = Add("C:\\P\\Y\\3.jpg");
  list_->ArrangeTree();
  CYVBackupItem* x = Find("C:\\P\\X");
  CYVBackupItem* p = Find("C:\\P");
  ASSERT_TRUE(x && p && one && two && three);
  struct Case {
    const char* what;
    int first, second, third;
    int folderX;  // its action afterwards
    int folderP;
  } const cases[] = {
      {"all burn now", 0, 0, 0, 0, 4},  // P holds only folders: no action of its own
      {"all remind later", 1, 1, 0, 1, 4},
      {"files that disagree", 0, 1, 0, 4, 4},
      {"all never: no icon", 3, 3, 0, 4, 4},
  };
  for (const Case& c : cases) {
    list_->SetActionRecursive(one, c.first);
    list_->SetActionRecursive(two, c.second);
    list_->SetActionRecursive(three, c.third);
    x->SetAction(-1);
    list_->UpdateParentAction(one);
    EXPECT_EQ(x->GetAction(), c.folderX) << c.what;
    EXPECT_EQ(p->GetAction(), c.folderP) << c.what;
  }
}

TEST_F(BackupTree, ArrangingGivesEachFolderTheActionItsRowsShare) {
  struct Case {
    const char* what;
    std::vector<int> actions;  // of the files in folder X, in order
    int folderX;
  } const cases[] = {
      {"one file", {1}, 1},
      {"all remind later", {1, 1, 1}, 1},
      {"the last one disagrees", {2, 2, 0}, 4},
      {"all never: no icon", {3, 3}, 4},
  };
  for (const Case& c : cases) {
    list_->DeleteAllItems();
    for (size_t i = 0; i < c.actions.size(); ++i)
      Add("C:\\Q\\X\\" + std::to_string(i) + ".jpg")->SetAction(c.actions[i]);
    list_->ArrangeTree();
    CYVBackupItem* x = Find("C:\\Q\\X");
    ASSERT_TRUE(x) << c.what;
    EXPECT_EQ(x->GetAction(), c.folderX) << c.what;
    EXPECT_EQ(Find("C:\\Q")->GetAction(), CYVBackupItem::kNoAction) << c.what << ": Q holds only a folder";
  }
}

TEST_F(BackupTree, RowsMovedToAnotherListFindTheirFoldersThere) {
  Add("C:\\M\\X\\1.jpg");
  Add("C:\\M\\Y\\2.jpg");
  auto* moved = new CBackupInfoListbox;
  moved->AddRef();
  ASSERT_EQ(moved->CreateWithView(&owner_, CBackupInfoListbox::kListId + 1, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
  moved->TakeItemsFrom(*list_);
  EXPECT_EQ(list_->First(), nullptr);

  // The moved folders take new rows in their new list, and the old list
  // makes its own again.
  auto record = [](const char* path) {
    auto* made = new CFileInfo;
    made->AddRef();
    made->SetPath(path);
    return made;
  };
  for (CBackupInfoListbox* list : {moved, list_}) {
    CFileInfo* three = record("C:\\M\\x\\3.jpg");
    CBackupStatus status(*three);
    EXPECT_TRUE(list->AddCandidate(status, three));
    three->Release();
  }
  std::vector<std::string> tree;
  for (CYVBackupItem* item = moved->First(); item; item = moved->Next(item))
    tree.push_back(Plain(item->GetFileInfo(TRUE)->GetPath()));
  EXPECT_EQ(tree, (std::vector<std::string>{"C:\\", "C:\\M", "C:\\M\\X", "C:\\M\\X\\1.jpg", "C:\\M\\x\\3.jpg",
                                            "C:\\M\\Y", "C:\\M\\Y\\2.jpg"}));
  EXPECT_EQ(Tree(), (std::vector<std::string>{"C:\\/", "  C:\\M/", "    C:\\M\\x/", "      C:\\M\\x\\3.jpg"}));
  moved->DestroyWindow();
  moved->Release();
}

TEST_F(BackupTree, AWholeFolderBurnsOnceForOneFileMarkedNow) {
  const std::string a1 = MakeFile("whole/A/1.jpg", 1000);
  const std::string a2 = MakeFile("whole/A/2.jpg", 2000);
  MakeFile("whole/A/2.jpx", 50);      // side files are no media of their own
  MakeFile("whole/A/notes.dat", 70);  // nor is ".dat"
  MakeFile("whole/A/old.jpg", 4000);  // backed up earlier: in the folder, not in the list
  const std::string b1 = MakeFile("whole/B/1.jpg", 300);
  Add(a1);
  Add(a2);
  Add(b1);
  list_->ArrangeTree();
  for (const std::string& later : {a2, b1}) {
    list_->SetActionRecursive(Find(later), CYVBackupItem::kRemindLater);
    list_->UpdateParentAction(Find(later));
  }

  uint64_t size = 0;
  list_->GetSizeToBurn(size, false);
  EXPECT_EQ(size, 1000u);
  CFileInfoArray files;
  ASSERT_TRUE(list_->CollectFilesToBurn(files, false));
  ASSERT_EQ(files.GetCount(), 1);
  EXPECT_STREQ(files.GetPathAt(0), a1.c_str());

  CYVBackupItem::SetCompleteFolderMode(true);
  EXPECT_FALSE(Find(a1)->IsSelectable()) << "files cannot be picked while whole folders burn";
  EXPECT_TRUE(Find(a1.substr(0, a1.rfind('\\')))->IsSelectable());
  list_->GetSizeToBurn(size, true);
  EXPECT_EQ(size, 1000u + 2000u + 4000u) << "folder A whole, B not";
  EXPECT_EQ(Find(a2)->GetAction(), CYVBackupItem::kBurnNow) << "the folder's other file goes along";
  CFileInfoArray folders;
  ASSERT_TRUE(list_->CollectFilesToBurn(folders, true));
  ASSERT_EQ(folders.GetCount(), 1) << "the folder enters the burn list once";
  EXPECT_EQ(Plain(folders.GetPathAt(0)), a1.substr(0, a1.rfind('\\')));
}

TEST_F(BackupTree, TheSelectionCountsAFolderAndAFileElsewhere) {
  const std::string x1 = MakeFile("pick/X/1.jpg", 10);
  const std::string x2 = MakeFile("pick/X/Z/2.jpg", 20);
  const std::string y1 = MakeFile("pick/Y/1.jpg", 40);
  Add(x1);
  Add(x2);
  Add(y1);
  list_->ArrangeTree();
  // Z is the last child of X.
  list_->SelectItem(Find(x2.substr(0, x2.rfind('\\'))), true, false);
  list_->SelectItem(Find(y1), true, true);
  uint64_t size = 0;
  list_->GetSelectionSize(size, false);
  EXPECT_EQ(size, 60u);
}

TEST_F(BackupTree, MissingFilesAreNeverCollected) {
  const std::string here = MakeFile("gone/here.jpg", 10);
  Add(here);
  CYVBackupItem* gone = Add(DrivePath("gone/not-there.jpg"));
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->CheckExists(false), CBackupStatus::kMissing);
  COLORREF colour = 0;
  EXPECT_TRUE(gone->QueryColor(&colour));
  EXPECT_EQ(colour, RGB(255, 50, 50));
  CFileInfoArray files;
  ASSERT_TRUE(list_->CollectFilesToBurn(files, false));
  ASSERT_EQ(files.GetCount(), 1);
  EXPECT_STREQ(files.GetPathAt(0), here.c_str());
}

// A folder row is the folder's record from the disk, as every folder list
// shows it; a folder the disk no longer has still groups its files.
TEST_F(BackupTree, FolderRowsCarryTheirFoldersRecordFromTheDisk) {
  const std::string photo = MakeFile("Dated/p.jpg", 10);
  const auto folder = std::filesystem::path(Folder()) / "Dated";
  const auto stamp = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  std::filesystem::last_write_time(folder, stamp);
  Add(photo);
  Add("C:\\gone-for-the-test\\q.jpg");
  CYVBackupItem* dated = Find(DrivePath("Dated"));
  ASSERT_NE(dated, nullptr);
  ASSERT_TRUE(dated->IsFolder());
  const FILETIME* written = dated->GetFileInfo(TRUE)->GetLastWriteTime();
  const uint64_t ticks = (uint64_t{written->dwHighDateTime} << 32) | written->dwLowDateTime;
  // 100 ns ticks since 1601 against the file clock's seconds since 1970.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::file_clock::to_sys(stamp).time_since_epoch()).count();
  EXPECT_NEAR(static_cast<double>(ticks / 10000000) - 11644473600.0, static_cast<double>(seconds), 2.0);
  CYVBackupItem* gone = Find("C:\\gone-for-the-test");
  ASSERT_NE(gone, nullptr);
  EXPECT_TRUE(gone->IsFolder());
  EXPECT_NE(Find("C:\\gone-for-the-test\\q.jpg"), nullptr);
}

}  // namespace
