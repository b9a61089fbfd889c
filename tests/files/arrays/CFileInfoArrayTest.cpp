/*
 * Checks how lists of file records are filled, expanded and rid of duplicates, and how a burn list
 * takes over the records of such a list. The duplicate, playlist and burn tests build their
 * records by hand, while the folder tests write real files on a FakeMachine and let FillFromFolder
 * find them. The folder tests share global state: media services are registered before the first
 * fill and set back to null at the end. Progress takes the place of the user interface where
 * reports and cancelling are tested.
 */
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "browser/items/CMediaBrowserServices.h"
#include "files/arrays/CBurnFilesArray.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/threads/CUserInterfaceCallback.h"
#include "platform/files/PathConversion.h"
#include "platform/files/Volumes.h"
#include "tests/files/support/FakeMachine.h"

namespace fs = std::filesystem;

namespace {

// Sets by hand the fields that tell one medium from another, so no such drive has to exist. The
// record comes from plain new and no test deletes it; each caller passes it on to an array.
CFileInfo* MakeRecord(const std::string& path, LONG driveType, DWORD serial, const char* driveText = "") {
  CFileInfo* record = new CFileInfo;
  record->SetPath(path.c_str());
  record->m_driveType = driveType;
  record->m_volumeSerial = serial;
  record->m_driveText = driveText;
  return record;
}

// Keeps the positions it was given; says stop at the call numbered `stopAt`.
class Progress : public CUserInterfaceCallback {
 public:
  // Calls are counted before the comparison, so the first one is number 1. The default 0 therefore
  // never matches and the work runs to its end.
  explicit Progress(int stopAtCall = 0) : m_stopAt(stopAtCall) {}
  void SetPosition(int position) override { positions.push_back(position); }
  BOOL Continue() override { return ++calls != m_stopAt; }
  std::vector<int> positions;
  int calls = 0;

 private:
  int m_stopAt;
};

// Sorted, so the tests do not depend on the order in which a folder is read. The order is by byte,
// which puts capitals first: "RVFileRelatedCache.RVC2" comes ahead of "a.jpg".
std::vector<std::string> Names(const CFileInfoArray& array) {
  std::vector<std::string> names;
  for (int i = 0; i < array.GetCount(); ++i) names.push_back(array.GetAt(i)->GetDisplayName());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(NextPrime, SmallestPrimeNotBelow) {
  // 0 and 1 both give 1, which callers get although it is no prime. A prime comes back unchanged
  // (17), anything else moves up (18 to 19).
  const std::pair<UINT, UINT> cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 5}, {17, 17}, {18, 19}, {1200, 1201}};
  for (const auto& [n, prime] : cases) EXPECT_EQ(NextPrime(n), prime) << n;
}

// Paths are compared ignoring case, but an equal path is not enough. Removable drives must also
// agree in serial number, and network drives in their share text, since both shares here have
// serial 0.
TEST(CFileInfoArray, DuplicatesAreTheSamePathOnTheSameMedium) {
  struct Case {
    const char* what;
    CFileInfo* first;
    CFileInfo* second;
    int kept;
  } cases[] = {
      {"fixed drive, other case", MakeRecord("C:\\a\\B.jpg", DRIVE_FIXED, 7), MakeRecord("c:\\A\\b.JPG", DRIVE_FIXED, 7), 1},
      {"two sticks", MakeRecord("D:\\a.jpg", DRIVE_REMOVABLE, 1), MakeRecord("D:\\a.jpg", DRIVE_REMOVABLE, 2), 2},
      {"one stick", MakeRecord("D:\\a.jpg", DRIVE_REMOVABLE, 1), MakeRecord("D:\\a.jpg", DRIVE_REMOVABLE, 1), 1},
      {"same share", MakeRecord("Z:\\a.jpg", DRIVE_REMOTE, 0, "\\\\nas\\p"), MakeRecord("Z:\\a.jpg", DRIVE_REMOTE, 0, "\\\\NAS\\P"), 1},
      {"other share", MakeRecord("Z:\\a.jpg", DRIVE_REMOTE, 0, "\\\\nas\\p"), MakeRecord("Z:\\a.jpg", DRIVE_REMOTE, 0, "\\\\nas\\q"), 2},
      {"other paths", MakeRecord("C:\\a.jpg", DRIVE_FIXED, 7), MakeRecord("C:\\b.jpg", DRIVE_FIXED, 7), 2},
  };
  for (const Case& c : cases) {
    CFileInfoArray array;
    array.Add(c.first);
    array.Add(c.second);
    // The result 1 means the run was completed, not that something was removed: it is also
    // expected where both records stay.
    EXPECT_EQ(array.RemoveDuplicates(nullptr), 1) << c.what;
    ASSERT_EQ(array.GetCount(), c.kept) << c.what;
    // The earlier record survives, as the same object. The second pointer is not used again,
    // because its record may be gone by now.
    EXPECT_EQ(array.GetAt(0), c.first) << c.what;
  }
}

TEST(CFileInfoArray, RemovingDuplicatesReportsEveryFiftiethStepAndStopsWhenCancelled) {
  CFileInfoArray array;
  // Records 2k and 2k+1 name the same file.
  for (int i = 0; i < 1000; ++i) array.Add(MakeRecord("C:\\f\\" + std::to_string(i / 2) + ".jpg", DRIVE_FIXED, 7));
  // Taken before the first run, so the cancelled run below starts from all 1000 records again. It
  // must keep them even though the first array drops half of its own.
  CFileInfoArray copy(array);
  Progress all;
  EXPECT_EQ(array.RemoveDuplicates(&all), 1);
  EXPECT_EQ(array.GetCount(), 500);
  // Reports come at steps 1, 51, 101 and so on up to 951, which makes 20. The position counts
  // down: step 51 has 50 of 1000 steps behind it, so 100 - 5 = 95.
  ASSERT_EQ(all.positions.size(), 20u);
  EXPECT_EQ(all.positions[0], 100);  // step 1
  EXPECT_EQ(all.positions[1], 95);   // step 51
  EXPECT_EQ(all.positions[2], 90);   // step 101
  EXPECT_EQ(all.positions.back(), 5);  // step 951

  // Stops at the second question, which comes with step 51. Fifty records make 25 whole pairs and
  // the 51st only opens another, so 25 duplicates are gone. What was removed before the stop is
  // not put back.
  Progress cancel(2);
  EXPECT_EQ(copy.RemoveDuplicates(&cancel), 0);
  EXPECT_EQ(cancel.calls, 2);
  EXPECT_EQ(copy.GetCount(), 1000 - 25);  // the pairs among the first 51 steps
}

TEST(CFileInfoArray, FillsFromAFolderWithMediaFilesAndSubfolders) {
  lumira::test::FakeMachine machine;
  CMediaBrowserServices::Register();
  fs::create_directories(machine.dir.path() / "pics/sub/deeper");
  machine.dir.write("pics/a.jpg", "x");
  machine.dir.write("pics/notes.txt", "x");
  machine.dir.write("pics/sub/b.mp3", "x");
  machine.dir.write("pics/sub/deeper/c.JPG", "x");
  const std::string folder = platform::ToDrivePath((machine.dir.path() / "pics").string());

  CFileInfoArray flat;
  EXPECT_EQ(flat.FillFromFolder(folder.c_str(), FALSE, nullptr), 1);
  // Without recursion the subfolder is a record of its own, and notes.txt is left out because it
  // is no media file.
  EXPECT_EQ(Names(flat), (std::vector<std::string>{"a.jpg", "sub"}));
  EXPECT_TRUE(flat.ContainsFolders());
  EXPECT_TRUE(flat.ContainsPictures());
  EXPECT_FALSE(flat.ContainsAudio());
  EXPECT_STREQ(flat.GetFolderText(), folder.c_str());

  CFileInfoArray deep;
  EXPECT_EQ(deep.FillFromFolder(folder.c_str(), TRUE, nullptr), 1);
  // With recursion the files of all levels are listed and the folders themselves are not.
  EXPECT_EQ(Names(deep), (std::vector<std::string>{"a.jpg", "b.mp3", "c.JPG"}));

  // Replaces the record of "sub" by the media files below it, at both depths. The result matches
  // the number of records now in the array, unlike the plain 1 of the fill.
  EXPECT_EQ(flat.ExpandFolders(nullptr), 3);
  EXPECT_EQ(Names(flat), (std::vector<std::string>{"a.jpg", "b.mp3", "c.JPG"}));

  CFileInfoArray none;
  // A folder that does not exist counts as a completed fill with no records, so callers have to
  // look at the count.
  EXPECT_EQ(none.FillFromFolder((folder + "\\missing").c_str(), FALSE, nullptr), 1);
  EXPECT_EQ(none.GetCount(), 0);
  SetMediaBrowserServices(nullptr);
}

TEST(CFileInfoArray, AFolderCacheFileIsAddedOnceAndEarlierCopiesStay) {
  lumira::test::FakeMachine machine;
  CMediaBrowserServices::Register();
  fs::create_directories(machine.dir.path() / "pics");
  machine.dir.write("pics/a.jpg", "x");
  machine.dir.write("pics/b.jpg", "x");
  machine.dir.write("pics/RVFileRelatedCache.RVC2", "x");
  const std::string folder = platform::ToDrivePath((machine.dir.path() / "pics").string());
  CFileInfoArray array;
  array.FillFromFolder(folder.c_str(), FALSE, nullptr);
  // The fill itself passes over the cache file; only AddFolderCacheFiles brings it in.
  ASSERT_EQ(array.GetCount(), 2);
  EXPECT_EQ(array.AddFolderCacheFiles(nullptr), 1);
  EXPECT_EQ(Names(array), (std::vector<std::string>{"RVFileRelatedCache.RVC2", "a.jpg", "b.jpg"}));

  // Run again: still one cache file.
  EXPECT_EQ(array.AddFolderCacheFiles(nullptr), 1);
  EXPECT_EQ(array.GetCount(), 3);

  // A cache file ahead of the pictures is the one that stays; a second copy
  // behind them goes.
  CFileInfoArray held;
  CFileInfo* cache = new CFileInfo;
  cache->SetPath((folder + "\\RVFileRelatedCache.RVC2").c_str());
  held.Add(cache);
  // Filling appends: the record added by hand stays at index 0, with the two pictures behind it.
  held.FillFromFolder(folder.c_str(), FALSE, nullptr);
  CFileInfo* again = new CFileInfo;
  again->SetPath((folder + "\\RVFileRelatedCache.RVC2").c_str());
  held.Add(again);
  EXPECT_EQ(held.AddFolderCacheFiles(nullptr), 1);
  ASSERT_EQ(held.GetCount(), 3);
  EXPECT_EQ(held.GetAt(0), cache);
  SetMediaBrowserServices(nullptr);
}

TEST(CFileInfoArray, PicturesBringTheirEditFilesCompanionsAndComments) {
  lumira::test::FakeMachine machine;
  CMediaBrowserServices::Register();
  fs::create_directories(machine.dir.path() / "pics");
  machine.dir.write("pics/a.jpg", "x");
  machine.dir.write("pics/a.wav", "x");
  machine.dir.write("pics/b.jpg", "x");
  machine.dir.write("pics/c.mp3", "x");
  const std::string folder = platform::ToDrivePath((machine.dir.path() / "pics").string());
  CFileInfoArray array;
  array.FillFromFolder(folder.c_str(), FALSE, nullptr);
  std::vector<CFileInfo*> pictures;
  for (int i = 0; i < array.GetCount(); ++i)
    if (array.GetAt(i)->GetMediaClass() == MediaClassPicture) pictures.push_back(array.GetAt(i));
  CFileInfoArray onlyPictures;
  // The same record objects now sit in both arrays, so neither may assume that it is their only
  // holder.
  for (CFileInfo* record : pictures) onlyPictures.Add(record);
  EXPECT_FALSE(onlyPictures.HasPictureComments());
  EXPECT_FALSE(onlyPictures.ContainsEditSideFiles());

  // Written after the records were made. Both answers change with it, so they come from the disk
  // at the time of the call and not from the fill.
  machine.dir.write("pics/b.jpx", "[Description]\nComment=on the beach\n");
  EXPECT_TRUE(onlyPictures.HasPictureComments());
  EXPECT_TRUE(onlyPictures.ContainsEditSideFiles());
  EXPECT_EQ(onlyPictures.AddEditSideFiles(TRUE, nullptr), 1);
  EXPECT_EQ(Names(onlyPictures), (std::vector<std::string>{"a.jpg", "b.jpg", "b.jpx"}));
  // Only a.wav shares its name with a picture. c.mp3 lies in the same folder but has no picture,
  // so it stays out.
  EXPECT_EQ(onlyPictures.AddCompanionFiles(TRUE, nullptr), 1);
  EXPECT_EQ(Names(onlyPictures), (std::vector<std::string>{"a.jpg", "a.wav", "b.jpg", "b.jpx"}));
  // A second round finds the same files and keeps one of each.
  EXPECT_EQ(onlyPictures.AddCompanionFiles(TRUE, nullptr), 1);
  EXPECT_EQ(onlyPictures.GetCount(), 4);
  SetMediaBrowserServices(nullptr);
}

TEST(CFileInfoArray, PlayListsStayUntilThePlayEngineReadsThem) {
  CFileInfoArray array;
  array.Add(MakeRecord("C:\\a.jpg", DRIVE_FIXED, 1));
  CFileInfo* list = MakeRecord("C:\\party.m3u", DRIVE_FIXED, 1);
  list->SetExtensionAndType(8, ".m3u");
  array.Add(list);
  // The result is the number of records, and the list is still one of them.
  EXPECT_EQ(array.ExpandPlaylists(), 2);
  EXPECT_TRUE(array.ContainsType(8));
}

TEST(CBurnFilesArray, EntriesHoldTheRecordsAndTheirTexts) {
  CFileInfoArray array;
  array.Add(MakeRecord("C:\\a.jpg", DRIVE_FIXED, 1));
  array.Add(MakeRecord("C:\\b.jpg", DRIVE_FIXED, 1));
  CBurnFilesArray burn(array);
  // Emptying the source shows that the burn list does not depend on it for its records. It also
  // makes index 0 invalid for the last check below.
  array.RemoveAll();
  ASSERT_EQ(burn.GetCount(), 2);
  EXPECT_STREQ(burn.GetFileInfo(1)->GetPath(), "C:\\b.jpg");
  EXPECT_STREQ(burn.GetEntryText(0), "");
  burn.SetEntryText("first", 0);
  EXPECT_STREQ(burn.GetEntryText(0), "first");
  EXPECT_FALSE(burn.IsPlaylist());
  char name[8] = {};
  EXPECT_EQ(burn.GetName(name, sizeof name), 0);
  EXPECT_THROW(burn.GetFileInfo(2), std::out_of_range);
  EXPECT_THROW(array.GetPathAt(0), std::out_of_range);
}

}  // namespace
