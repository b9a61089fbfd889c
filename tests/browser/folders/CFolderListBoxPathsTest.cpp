// The folder list as a place to browse from, over a real database and real
// folders on the test's drives: the browse state of a folder on disk or of
// one the disk no longer shows, browsing back to a row, folders renamed,
// copied and deleted on disk, a folder's thumbnail cache changing, and a
// medium leaving and coming back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "browser/explorer/CBFIDatabaseFilter.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/folders/CFolderListBox.h"
#include "browser/folders/CFolderListboxFilter.h"
#include "browser/items/CYVFolderViewItem.h"
#include "browser/stores/CBFISimple.h"
#include "files/model/CFileInfo.h"
#include "foundation/settings/CRegBOOL.h"
#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "rvdba/mapping/RVDBInvalidateDrive.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

namespace fs = std::filesystem;

// The real folder list; it only notes which rows it was asked to redraw.
class WatchedFolderList : public CFolderListBox {
 public:
  void RedrawItem(CRV_RVTLCViewItem* item) override {
    if (item) redrawn.push_back(item->text);
    CFolderListBox::RedrawItem(item);
  }
  std::vector<std::string> redrawn;

 protected:
  ~WatchedFolderList() override = default;
};

// A browse state with the caller's reference, released at the end.
struct State {
  explicit State(void* raw) : state(static_cast<CBrowseFileInfo*>(raw)) {}
  ~State() {
    if (state) state->Release();
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  CBrowseFileInfo* state;
};

class FolderListPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    box_ = new WatchedFolderList;
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, CFolderListBox::kControlId, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    // Rows in the order of their paths, without groups.
    box_->SetSortColumn(CTessoBaseListbox::kSortPath, false);
  }
  void TearDown() override {
    CExplorerListBox::SetHiddenFilesShown(FALSE);
    if (box_->GetSafeHwnd()) box_->DestroyWindow();
    box_->Release();
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }

  // `pictures` files in `folder` (slashes) of the drive, on disk and in the
  // database.
  void AddPictures(const std::string& folder, int pictures, const std::string& mount = "mnt/disk",
                   const std::string& drive = "D:") {
    for (int i = 0; i < pictures; ++i) {
      mediadb::test::Record record;
      env_.ReadFromDisk(env_.File(mount, drive, folder + "/" + std::to_string(i) + ".jpg"), record.get());
      ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << folder;
    }
  }
  fs::path OnDisk(const std::string& folder, const std::string& mount = "mnt/disk") {
    return env_.drives.Folder(mount + "/" + folder);
  }
  // Every folder row in the list's order.
  std::vector<CYVFolderViewItem*> Rows() {
    std::vector<CYVFolderViewItem*> out;
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextItem(i))
      if (auto* row = dynamic_cast<CYVFolderViewItem*>(i)) out.push_back(row);
    return out;
  }
  CYVFolderViewItem* Find(const std::string& name) {
    for (CYVFolderViewItem* row : Rows())
      if (row->text == name) return row;
    return nullptr;
  }
  // Folder name -> path, of every row.
  std::map<std::string, std::string> Paths() {
    std::map<std::string, std::string> out;
    for (CYVFolderViewItem* row : Rows()) out[row->text] = row->GetFileInfo(TRUE)->GetPath();
    return out;
  }
  std::vector<std::string> Selected() {
    std::vector<std::string> out;
    for (CRV_RVTLCViewItem* i = box_->GetFirstSelectedItem(); i; i = box_->GetNextSelectedItem(i))
      out.push_back(i->text);
    return out;
  }
  void SelectOnly(const std::string& name) {
    CYVFolderViewItem* row = Find(name);
    ASSERT_NE(row, nullptr) << name;
    box_->SelectAll(false);
    box_->SelectItem(row, true, false);
  }

  // What the machine and the database layer know once a drive changed,
  // before the lists hear of it.
  void ChangeMedium(const std::vector<std::string>& lines) {
    env_.drives.Mount(lines);
    rvdba::RVDBInvalidateDrive(nullptr);
  }

  browser_lists_test::SilentMessageBoxes boxes_;
  mediadb::test::MediaDbTestEnv env_;
  browser_lists_test::OwnerWindow owner_;
  WatchedFolderList* box_ = nullptr;
};

TEST_F(FolderListPathsTest, TheBrowseStateIsTheFolderOnDiskOrADatabaseFilterOnItsFiles) {
  AddPictures("Trip", 2);
  AddPictures("Gone", 3);
  AddPictures("Other", 1);
  box_->Fill();
  box_->SelectAll(false);
  EXPECT_EQ(box_->GetFilter(), nullptr) << "no folder selected";
  fs::remove_all(OnDisk("Gone"));

  SelectOnly("Trip");
  {
    State made(box_->GetFilter());
    auto* simple = dynamic_cast<CBFISimple*>(made.state);
    ASSERT_NE(simple, nullptr) << "a folder on disk is browsed as itself";
    EXPECT_EQ(simple->GetListId(), 2959);
    EXPECT_STREQ(simple->GetPath(), "D:\\Trip\\");
    EXPECT_STREQ(simple->GetDisplayText(), "D:\\Trip\\");
  }

  SelectOnly("Gone");
  CYVFolderViewItem* gone = Find("Gone");
  State made(box_->GetFilter());
  auto* database = dynamic_cast<CBFIDatabaseFilter*>(made.state);
  ASSERT_NE(database, nullptr) << "a folder gone from the disk is browsed in the database";
  EXPECT_EQ(database->GetListId(), 2959);
  EXPECT_STREQ(database->GetDisplayText(), "Gone");
  auto* filter = dynamic_cast<CFolderListboxFilter*>(database->GetFilter());
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->GetRecord(), gone->GetFileInfo(TRUE)) << "the filter holds the folder's record";
  // The filter reads exactly the folder's files.
  int count = 0;
  ASSERT_TRUE(filter->CountRows(&count));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(std::to_string(count),
            env_.IsqlValue("SELECT COUNT(*) FROM T_Files WHERE C_RefDirectoryID = " +
                           std::to_string(gone->GetDirectoryId()) + ";"));
}

TEST_F(FolderListPathsTest, BrowsingToAStateSelectsItsFolderAgain) {
  AddPictures("Trip", 2);
  AddPictures("Gone", 1);
  AddPictures("Other", 1);
  {
    State early(new CBFISimple(2950, "D:\\Trip"));
    early.state->AddRef();
    EXPECT_FALSE(box_->BrowseTo(early.state)) << "nothing to select before the first fill";
  }
  box_->Fill();
  fs::remove_all(OnDisk("Gone"));

  for (const char* name : {"Trip", "Gone"}) {
    SelectOnly(name);
    State made(box_->GetFilter());
    ASSERT_NE(made.state, nullptr) << name;
    SelectOnly("Other");
    EXPECT_TRUE(box_->BrowseTo(made.state)) << name;
    EXPECT_EQ(Selected(), std::vector<std::string>{name});
  }

  // States of other lists: a folder the explorer shows is found by its
  // path; the playlist's states are not for this list.
  const struct {
    int list;
    const char* path;
    BOOL browsed;
  } others[] = {{2950, "D:\\Trip", TRUE}, {2950, "D:\\trip\\", TRUE}, {2951, "D:\\Trip", FALSE},
                {2950, "D:\\Nowhere", FALSE}};
  for (const auto& other : others) {
    SelectOnly("Other");
    State state(new CBFISimple(other.list, other.path));
    state.state->AddRef();
    EXPECT_EQ(box_->BrowseTo(state.state), other.browsed) << other.list << " " << other.path;
    EXPECT_EQ(Selected(), std::vector<std::string>{other.browsed ? "Trip" : "Other"}) << other.path;
  }
}

TEST_F(FolderListPathsTest, AFolderRenamedOnDiskReRootsEveryRowBelowIt) {
  AddPictures("Trip", 1);
  AddPictures("Trip/Day1", 2);
  AddPictures("Trip/Day1/Night", 1);
  AddPictures("Trips", 1);
  box_->Fill();
  CYVFolderViewItem* day = Find("Day1");
  ASSERT_NE(day, nullptr);
  SelectOnly("Day1");

  fs::rename(OnDisk("Trip"), OnDisk("Journey"));
  EXPECT_EQ(box_->SelectPath("D:\\Trip\\", "D:\\Journey\\", 0), 1);
  const std::map<std::string, std::string> moved = {{"Journey", "D:\\Journey\\"},
                                                    {"Day1", "D:\\Journey\\Day1\\"},
                                                    {"Night", "D:\\Journey\\Day1\\Night\\"},
                                                    {"Trips", "D:\\Trips\\"}};
  EXPECT_EQ(Paths(), moved) << "a folder whose name only begins alike stays";
  EXPECT_EQ(Find("Day1"), day) << "the row itself moved, with its counts";
  EXPECT_EQ(day->GetPictureCount(), 2);
  EXPECT_EQ(Selected(), std::vector<std::string>{"Day1"});
  EXPECT_EQ(box_->GetFolderCount(), 4u);
  // The list finds the rows under their new paths.
  State state(new CBFISimple(2950, "D:\\Journey\\Day1\\Night"));
  state.state->AddRef();
  EXPECT_TRUE(box_->BrowseTo(state.state));
  EXPECT_EQ(Selected(), std::vector<std::string>{"Night"});
  // Once the database has the new names too, a refill keeps the same rows.
  rvdba::test::FakeDatabase::Execute(
      "UPDATE T_Directory SET C_Directory = '\\Journey\\' || SUBSTRING(C_Directory FROM 7) "
      "WHERE C_Directory STARTING WITH '\\Trip\\';");
  box_->Fill();
  EXPECT_EQ(Paths(), moved);
  EXPECT_EQ(Find("Day1"), day);

  // A copy keeps the rows and adds the copied folder as the database has it.
  AddPictures("Copy", 3);
  EXPECT_EQ(box_->SelectPath("D:\\Journey\\", "D:\\Copy\\", CTessoBaseListbox::kPathKept), 1);
  EXPECT_EQ(Paths().count("Journey"), 1u);
  ASSERT_NE(Find("Copy"), nullptr);
  EXPECT_EQ(Find("Copy")->GetPictureCount(), 3);
  // So does a folder that appears without an old path.
  AddPictures("New", 1);
  EXPECT_EQ(box_->SelectPath("", "D:\\New\\", 0), 1);
  ASSERT_NE(Find("New"), nullptr);
  EXPECT_EQ(box_->GetFolderCount(), 6u);
}

TEST_F(FolderListPathsTest, ADeletedFolderTakesItsRowsAndTheSelectionMovesOn) {
  AddPictures("Alps", 1);
  AddPictures("Alpsee", 1);
  AddPictures("Trip", 1);
  AddPictures("Trip/Day1", 1);
  AddPictures("Zoo", 1);
  const struct {
    const char* deleted;
    const char* selected;
    std::vector<std::string> left;
    std::vector<std::string> selectedAfter;
  } cases[] = {
      // The next row that stays, past the rows that go with the folder.
      {"D:\\Trip\\", "Trip", {"Alps", "Alpsee", "Zoo"}, {"Zoo"}},
      {"D:\\Trip\\", "Day1", {"Alps", "Alpsee", "Zoo"}, {"Zoo"}},
      // The last row: the previous one.
      {"D:\\Zoo\\", "Zoo", {"Alps", "Alpsee", "Day1", "Trip"}, {"Day1"}},
      // A row not selected goes without moving the selection; a folder
      // whose name only begins alike stays.
      {"D:\\Alps\\", "Zoo", {"Alpsee", "Day1", "Trip", "Zoo"}, {"Zoo"}},
  };
  for (const auto& c : cases) {
    box_->Fill();
    ASSERT_EQ(Rows().size(), 5u);
    SelectOnly(c.selected);
    EXPECT_EQ(box_->SelectPath(c.deleted, "", 0), 1) << c.deleted;
    std::vector<std::string> left;
    for (CYVFolderViewItem* row : Rows()) left.push_back(row->text);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, c.left) << c.deleted;
    EXPECT_EQ(Selected(), c.selectedAfter) << c.deleted << " with " << c.selected << " selected";
    EXPECT_EQ(box_->GetFolderCount(), c.left.size()) << "the folders left the map too";
  }
  EXPECT_EQ(box_->SelectPath("D:\\Nowhere\\", "", 0), 0);
  EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(FolderListPathsTest, AChangedThumbnailCacheRedrawsItsFolderOnly) {
  AddPictures("Trip", 1);
  AddPictures("Trip/Day1", 1);
  AddPictures("Trips", 1);
  box_->Fill();
  const auto before = Paths();
  const struct {
    const char* oldPath;
    const char* newPath;
    int result;
    std::vector<std::string> redrawn;
  } cases[] = {
      {"D:\\Trip\\Cache.rvc3", "D:\\Trip\\Cache.rvc3", 1, {"Trip"}},
      {"D:\\Trip\\CACHE.RVC3", "D:\\Trip\\CACHE.RVC3", 1, {"Trip"}},
      // A folder itself changed: it and the folders within.
      {"D:\\Trip\\", "D:\\Trip\\", 1, {"Trip", "Day1"}},
      // Other files do not concern the folder list.
      {"D:\\Trip\\0.jpg", "D:\\Trip\\1.jpg", 1, {}},
      {"D:\\Trip\\0.jpg", "", 0, {}},
  };
  for (const auto& c : cases) {
    box_->redrawn.clear();
    EXPECT_EQ(box_->SelectPath(c.oldPath, c.newPath, 0), c.result) << c.oldPath;
    std::vector<std::string> redrawn = box_->redrawn;
    std::sort(redrawn.begin(), redrawn.end());
    std::vector<std::string> expected = c.redrawn;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(redrawn, expected) << c.oldPath;
    EXPECT_EQ(Paths(), before) << c.oldPath;
  }
}

TEST_F(FolderListPathsTest, RowsOfADiskThatLeftAreUnavailableUntilItReturns) {
  AddPictures("Photos", 2);
  AddPictures("Trip", 1);
  box_->Fill();
  const std::map<std::string, std::string> onDisk = {{"Photos", "D:\\Photos\\"}, {"Trip", "D:\\Trip\\"}};
  ASSERT_EQ(Paths(), onDisk);

  // A drive that holds none of the rows changes nothing.
  box_->OnDriveChanged("E:\\", 0);
  EXPECT_EQ(Paths(), onDisk);
  EXPECT_TRUE(box_->redrawn.empty());

  // Another disk under the same letter: the database knows no volume of it.
  std::vector<std::string> lines = env_.drives.Standard();
  lines[0] = env_.drives.Device("mnt/disk", "0BAD-F00D", "ext4");
  ChangeMedium(lines);
  box_->OnDriveChanged("D:\\", 0);
  EXPECT_EQ(Paths(), (std::map<std::string, std::string>{{"Photos", "*:\\Photos\\"}, {"Trip", "*:\\Trip\\"}}));
  for (CYVFolderViewItem* row : Rows()) EXPECT_FALSE(row->IsVolumeAvailable()) << row->text;
  std::sort(box_->redrawn.begin(), box_->redrawn.end());
  EXPECT_EQ(box_->redrawn, (std::vector<std::string>{"Photos", "Trip"}));
  // While it is away, its folders are browsed in the database.
  SelectOnly("Photos");
  {
    State state(box_->GetFilter());
    EXPECT_NE(dynamic_cast<CBFIDatabaseFilter*>(state.state), nullptr);
  }

  ChangeMedium(env_.drives.Standard());
  box_->redrawn.clear();
  box_->OnDriveChanged("D:\\", 1);
  EXPECT_EQ(Paths(), onDisk);
  for (CYVFolderViewItem* row : Rows()) EXPECT_TRUE(row->IsVolumeAvailable()) << row->text;
  EXPECT_EQ(box_->redrawn.size(), 2u);
  State state(box_->GetFilter());
  EXPECT_NE(dynamic_cast<CBFISimple*>(state.state), nullptr) << "back on disk";
  EXPECT_EQ(box_->GetFolderCount(), 2u);
}

}  // namespace
