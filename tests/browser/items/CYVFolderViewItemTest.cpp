// Folder rows of the folder list come from the database's folders grouped
// by media type: one row per folder and type is merged into one item, the
// counts match the database, and folders of mostly music stay out while
// the setting asks for it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "browser/folders/FolderViewColumns.h"
#include "browser/items/CYVFolderViewItem.h"
#include "browser/items/IItemThumbnail.h"
#include "files/model/CFileInfo.h"
#include "foundation/settings/CRegBOOL.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/dbview/CFolderViewGroupedByType.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

// The folder list's fill: the first row of a folder makes its item, the
// others are merged into it.
std::map<std::string, CYVFolderViewItem*> ReadFolders(CDatabaseHandler& handler) {
  // The caller gets one reference on each item in this map and has to release it. The key is the
  // item's text, here the last part of the path, so the folders of a test need different names.
  std::map<std::string, CYVFolderViewItem*> items;
  // Finds the item a folder already has. It borrows the pointers and holds no references of its
  // own.
  std::map<int, CYVFolderViewItem*> byId;
  DbRef<rvdba::IRVDBCondition> visible;
  EXPECT_TRUE(handler.AddVisibilityCondition(visible.Put(), 0, 1));
  DbRef<rvdba::IRVDBRead> read;
  EXPECT_EQ(rvdba::RVDBCreateFolderViewGroupedByType(visible.get(), read.Put()), rvdba::RVDB_OK);
  EXPECT_EQ(read->AddColumnOfInterest(FolderViewColumns(), 0), rvdba::RVDB_OK);
  EXPECT_EQ(read->Execute(-1), rvdba::RVDB_OK);
  // Fetch hands out a row that must be released. That happens in the loop's last clause, after the
  // body has read it; the loop ends with the first result other than RVDB_OK.
  for (rvdba::IRVDBDataSet* row = nullptr; read->Fetch(&row) == rvdba::RVDB_OK; row->Release()) {
    // Each row is first read into an item of its own, because the directory id that decides
    // between keeping and merging is known once the item is filled.
    auto* item = new CYVFolderViewItem();
    item->AddRef();
    EXPECT_TRUE(item->FillFromDirectory(row, FALSE));
    auto found = byId.find(item->GetDirectoryId());
    if (found == byId.end()) {
      byId[item->GetDirectoryId()] = item;
      items[item->GetText().GetString()] = item;
    } else {
      // For Mixed, one row brings the 5 songs and another the 4 pictures. Whichever comes first
      // makes the item, and after the merge it holds both counts.
      EXPECT_TRUE(found->second->MergeRow(item));
      // The kept item has taken over the counts, so this one's sole reference goes.
      item->Release();
    }
  }
  return items;
}

// Counts the files straight from the tables, past the folder view under test. The folder name is
// matched anywhere in the path, so no test folder's name may be contained in another's path. The
// extension is compared without regard to case. std::stoi throws if the answer doesn't start with
// a number, which fails the test.
int IsqlCount(const char* folder, const char* extension) {
  return std::stoi(mediadb::test::MediaDbTestEnv::IsqlValue(
      std::string("SELECT COUNT(*) FROM T_Files f JOIN T_Directory d ON f.C_RefDirectoryID = d.C_DirectoryID "
                  "JOIN T_Extension e ON f.C_RefExtensionID = e.C_ExtensionID WHERE d.C_Directory LIKE '%") +
      folder + "%' AND UPPER(e.C_Extension) = UPPER('" + extension + "');"));
}

TEST(CYVFolderViewItemTest, FolderRowsMergeIntoItemsWithTheDatabaseCounts) {
  mediadb::test::MediaDbTestEnv env;
  const struct {
    const char* folder;
    int songs;
    int pictures;
  } folders[] = {{"Mixed", 5, 4}, {"Photos", 0, 3}, {"Songs", 2, 0}, {"Album", 3, 1}};
  for (const auto& f : folders) {
    for (int i = 0; i < f.songs + f.pictures; ++i) {
      // The first files are songs and the rest pictures: Mixed gets 0.mp3 to 4.mp3, then 5.jpg to
      // 8.jpg.
      const std::string name = std::string(f.folder) + "/" + std::to_string(i) + (i < f.songs ? ".mp3" : ".jpg");
      mediadb::test::Record record;
      env.ReadFromDisk(env.File("mnt/disk", "D:", name), record.get());
      ASSERT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
    }
  }

  auto items = ReadFolders(env.handler);
  // Mixed and Album hold two media types each, Photos and Songs one, so six pairs of folder and
  // type have to end up as four items.
  ASSERT_EQ(items.size(), 4u);
  for (const auto& f : folders) {
    // operator[] adds a null entry for a name that isn't there, so the next line has to stop the
    // test before the pointer is used.
    CYVFolderViewItem* item = items[f.folder];
    ASSERT_NE(item, nullptr) << f.folder;
    EXPECT_EQ(item->GetMusicCount(), IsqlCount(f.folder, "mp3")) << f.folder;
    EXPECT_EQ(item->GetPictureCount(), IsqlCount(f.folder, "jpg")) << f.folder;
    // Compared with the table as well, so that a view and a query that are wrong in the same way
    // don't pass.
    EXPECT_EQ(item->GetMusicCount(), f.songs);
    EXPECT_EQ(item->GetPictureCount(), f.pictures);
    const CFileInfo* r = item->GetFileInfo(TRUE);
    EXPECT_EQ(std::string(r->GetPath()), std::string("D:\\") + f.folder + "\\");
    EXPECT_TRUE(item->IsVolumeAvailable());
    EXPECT_EQ(item->GetLocationCode(), 1) << "a fixed disk";
    // The argument may be any path: its drive letter alone counts, in either case, and the folder
    // behind it need not be the row's.
    EXPECT_TRUE(item->IsOnDriveLetter("d:\\other"));
  }

  // Mostly music (at least 3 songs, no fewer than pictures and videos) is
  // left out while the setting is on; nothing but music always is.
  const struct {
    const char* folder;
    BOOL hidesMusic;
    BOOL seen;
  } keeps[] = {
      {"Mixed", TRUE, FALSE},  {"Mixed", FALSE, TRUE}, {"Songs", TRUE, FALSE},
      {"Songs", FALSE, FALSE}, {"Album", TRUE, FALSE}, {"Photos", TRUE, TRUE},
  };
  // Mixed has 5 songs against 4 pictures and Album 3 against 1, so both meet the limit of 3 and go
  // while the setting is on. Songs has just 2, below the limit, but nothing else in it, so it
  // stays out under either setting. Photos has no songs and stays in.
  for (const auto& k : keeps) {
    // The accessor returns a reference to one setting shared by all rows. The items were read
    // before it changes, so IsSeen has to look at it when called.
    CYVFolderViewItem::FolderlistHidesMusic() = k.hidesMusic;
    EXPECT_EQ(items[k.folder]->IsSeen(), k.seen) << k.folder << " " << k.hidesMusic;
  }
  CYVFolderViewItem::FolderlistHidesMusic() = TRUE;
  items["Songs"]->SetPinned(TRUE);
  EXPECT_TRUE(items["Songs"]->IsSeen()) << "pinned folders stay";
  // Clearing the flag also empties the counts, so a folder that the next fill doesn't bring back
  // is no longer shown.
  items["Photos"]->ClearSeenFlag();
  EXPECT_EQ(items["Photos"]->GetPictureCount(), 0);
  EXPECT_FALSE(items["Photos"]->IsSeen());

  // A folder whose drive went away keeps its row with "*" and no letter.
  CYVFolderViewItem* mixed = items["Mixed"];
  // Letter 0 means that the drive is gone. Just the letter in the path is replaced, so "D:\Mixed\"
  // becomes "*:\Mixed\" and a later letter can bring the row back.
  mixed->SetDriveLetter(0);
  EXPECT_EQ(std::string(mixed->GetFileInfo(TRUE)->GetPath()), "*:\\Mixed\\");
  EXPECT_FALSE(mixed->IsVolumeAvailable());
  EXPECT_FALSE(mixed->IsOnDriveLetter("D:\\"));
  mixed->SetDriveLetter('E');
  EXPECT_TRUE(mixed->IsOnDriveLetter("e:\\"));
  mixed->SetDriveLetter('D');

  // Hiding and dating a folder reach its database folder.
  CYVFolderViewItem* photos = items["Photos"];
  // The backslash belongs to the path and not to the drive part: "D:" and "\Photos\" join to the
  // full path without a gap or a doubled separator.
  EXPECT_EQ(std::string(photos->GetPathBehindDrive()), "\\Photos\\");
  EXPECT_EQ(std::string(photos->GetDrivePart()), "D:");
  const std::string id = std::to_string(photos->GetDirectoryId());
  photos->SetHiddenInDatabase(TRUE);
  EXPECT_TRUE(photos->IsHidden());
  // BIN_AND leaves the hidden bit alone, so other flags of the folder can't disturb the
  // comparison.
  EXPECT_EQ(env.IsqlValue("SELECT BIN_AND(C_DirectoryFlags, 2) FROM T_Directory WHERE C_DirectoryID = " + id + ";"),
            "2");
  SYSTEMTIME taken{};
  taken.wYear = 2005;
  taken.wMonth = 1;
  taken.wDay = 2;
  taken.wHour = 14;
  taken.wMinute = 30;
  // The stored value is read before the change and compared as text afterwards. The test thus
  // shows that the date was written, without depending on the format of the column.
  const std::string before =
      env.IsqlValue("SELECT C_FolderCreationTm FROM T_Directory WHERE C_DirectoryID = " + id + ";");
  photos->SetCreationTime(taken);
  SYSTEMTIME back{};
  // The hour goes in as 14 and must come back as 14 from the local-time getter, so the way through
  // the record may not shift it by a time zone.
  photos->GetFileInfo(TRUE)->GetCreationTimeLocal(back);
  EXPECT_EQ(back.wYear, 2005);
  EXPECT_EQ(back.wHour, 14);
  const std::string after =
      env.IsqlValue("SELECT C_FolderCreationTm FROM T_Directory WHERE C_DirectoryID = " + id + ";");
  EXPECT_NE(after, before);
  EXPECT_FALSE(after.empty());
  // Gives back the references that ReadFolders handed over.
  for (auto& entry : items) entry.second->Release();
}

// Counts the folder thumbnails asked for; makes none.
class FolderThumbnailCounter : public IItemThumbnailFactory {
 public:
  // Puts itself in as the factory for the whole process and takes itself out in the destructor, so
  // two counters must not be alive at once.
  FolderThumbnailCounter() { SetItemThumbnailFactory(this); }
  ~FolderThumbnailCounter() override { SetItemThumbnailFactory(nullptr); }
  IItemThumbnail* CreateThumbnailForFile(CFileInfo*, int, int) override { return nullptr; }
  LONG GetThumbnailMemoryUsed() override { return 0; }
  IItemThumbnail* CreateFolderViewThumbnail(CFileInfo*, int, int) override {
    ++asked;
    return nullptr;
  }
  int asked = 0;
};

TEST(CYVFolderViewItemTest, OnlyPictureFoldersThatCanBeReachedGetAThumbnail) {
  mediadb::test::MediaDbTestEnv env;
  for (const char* name : {"Photos/a.jpg", "Songs/a.mp3"}) {
    mediadb::test::Record record;
    env.ReadFromDisk(env.File("mnt/disk", "D:", name), record.get());
    ASSERT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
  }
  auto items = ReadFolders(env.handler);
  ASSERT_EQ(items.size(), 2u);
  FolderThumbnailCounter counter;
  // Compares the count before and after the call, so each answer is independent of earlier ones.
  // The factory returns no thumbnail, so the request itself is what counts.
  auto asks = [&](CYVFolderViewItem* item, int mode) {
    const int before = counter.asked;
    item->CreateThumbnail(item->GetFileInfo(TRUE), mode, 100);
    return counter.asked > before;
  };
  CYVFolderViewItem* photos = items["Photos"];
  EXPECT_TRUE(asks(photos, 1)) << "a picture folder on disk";
  EXPECT_FALSE(asks(items["Songs"], 1)) << "a folder without pictures";
  auto* scratch = new CYVFolderViewItem();
  scratch->AddRef();
  // This item was never filled from the database; what makes it a picture folder has to come over
  // from photos.
  scratch->TakeFileInfoFrom(photos);
  EXPECT_TRUE(asks(scratch, 1)) << "the background work's copy of it";
  scratch->Release();

  CFileInfo* record = photos->GetFileInfo(TRUE);
  // Kept as a CString of its own, because SetPath below changes the record's path, which has to be
  // put back later.
  const CString path = record->GetPath();
  record->SetPath("D:\\");
  EXPECT_FALSE(asks(photos, 1)) << "a drive root";
  record->SetPath("D:\\Gone\\");
  EXPECT_FALSE(asks(photos, 1)) << "a folder that is no longer there";
  // With the real path back, the missing volume is the one thing left that can stop the next
  // request.
  record->SetPath(path.GetString());
  photos->SetDriveLetter(0);
  EXPECT_FALSE(asks(photos, 1)) << "a volume that is not there";
  for (auto& entry : items) entry.second->Release();
}

TEST(CYVFolderViewItemTest, RootFoldersAreNamedAfterTheirDrive) {
  const struct {
    const char* path;
    DWORD flags;
    const char* text;
  } cases[] = {
      {"D:\\Trips\\2007\\", 0, "2007"},
      // Named by the folder the drive is mounted on: the root is "/".
      {"C:\\", 0, "Drive folder to Backup (/)"},
      {"*:\\", CVolumeInfo::Offline, "Drive folder to Backup (-)"},
  };
  for (const auto& c : cases) {
    auto* item = new CYVFolderViewItem();
    item->AddRef();
    CFileInfo record;
    record.SetPath(c.path);
    record.m_volumeLabel = "Backup";
    record.m_volumeFlags = c.flags;
    item->SetFileInfo(&record);
    EXPECT_STREQ(item->GetText().GetString(), c.text);
    item->Release();
  }
}

// Network and CD folders show whether their medium is there.
TEST(CYVFolderViewItemTest, DriveIconsShowAMissingMedium) {
  const struct {
    LONG driveType;
    DWORD flags;
    int icon;
  } cases[] = {{4, CVolumeInfo::Offline, 35}, {4, 0, 33}, {5, CVolumeInfo::Offline, 32}, {5, 0, 11}};
  // The path has no drive letter, so the icon has to follow from the drive type and the offline
  // flag put into the record. For type 4 that is 35 when offline and 33 otherwise.
  for (const auto& c : cases) {
    auto* item = new CYVFolderViewItem("*:\\Trips\\", 7);
    item->AddRef();
    EXPECT_FALSE(item->IsPinned()) << "no such folder on disk";
    CFileInfo* record = item->GetFileInfo(TRUE);
    record->m_driveType = c.driveType;
    record->m_volumeFlags = c.flags;
    CShellIcon* icon = item->GetShellIcon(TRUE, FALSE);
    CShellIcon* expected = GetStockShellIcon(c.icon, false);
    // Compared by pointer: the row must hand out the very icon that the stock lookup gives for
    // this number and not one that looks like it. Both calls return a reference, released below.
    EXPECT_EQ(icon, expected) << c.icon;
    if (icon) icon->Release();
    if (expected) expected->Release();
    item->Release();
  }
}

}  // namespace
