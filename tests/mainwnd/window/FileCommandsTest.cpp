// The main window's file commands on the active list: delete by the kind
// of list (and none at all on the list that refuses it) with the command
// states refreshed either way, a new folder whose name must stay one name
// in the shown folder (its characters cleaned), the folder tree's new and
// rename on its selected folder, the library folder set to the shown
// folder, and rename on the category list renaming the category. Real lists, files,
// dialogs and the database.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/categories/CCategoryListbox.h"
#include "browser/categories/CYVCategoryItem.h"
#include "browser/explorer/CDesktopTreeListBox.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/lists/CPlaylistBox.h"
#include "browser/lists/IPlaylistBoxModel.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/settings/CRegCString.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/category/CCategory.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/category/IRVDBCategoryList.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"
#include "tests/mainwnd/window/FilenameAnswers.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"
#include "tests/files/support/ScriptedUser.h"
#include "tests/support/ModalAnswers.h"
#include "ui/categories/CDlgWithIconCombo.h"
#include "ui/names/CFilenameDlg.h"

namespace mainwnd_test {
namespace {

namespace fs = std::filesystem;
using lumira::test::ModalAnswers;

constexpr UINT kCopy = 57634, kInsert = 57637, kDelete = 57632, kRename = 35022, kNewFolder = 35039, kMyPhotosHere = 34119;

class FileCommands : public ListsWindow {
 protected:
  void Command(UINT id) { window_->SendMessage(WM_COMMAND, id, 0); }
  CExplorerListBox* ExplorerOn(const fs::path& folder) {
    auto* explorer = Add<CExplorerListBox>(2950, RECT{10, 10, 600, 400});
    EXPECT_TRUE(explorer->ChangeDirectory(CTessoPath((platform::ToDrivePath(folder.string()) + "\\").c_str()),
                                          CExplorerListBox::kFolderListing, nullptr, nullptr));
    EXPECT_TRUE(controller_->SetActiveListId(2950) || controller_->GetActiveListId() == 2950);
    return explorer;
  }
};

TEST_F(FileCommands, DeleteRemovesTheSelectionExceptOnTheListThatRefusesIt) {
  const struct {
    int list;
    int removals;
  } cases[] = {{2952, 0}, {2960, 1}};
  for (const auto& c : cases) {
    auto* list = Add<RecordingList>(c.list, RECT{10, 10, 200, 200});
    controller_->SetActiveListId(c.list);
    const int before = Window().stateRefreshes;
    Command(kDelete);
    EXPECT_EQ(list->removals, c.removals) << c.list;
    EXPECT_EQ(Window().stateRefreshes, before + 1) << "the command states follow the active list " << c.list;
  }
}

// An album of the test's files: rows as the box's model builds them,
// entries removed as the box asks.
class AlbumOf final : public IPlaylistBoxModel {
 public:
  explicit AlbumOf(std::vector<std::string> paths) : paths_(std::move(paths)) {}
  virtual ~AlbumOf() = default;
  BOOL SetListbox(CPlaylistBox* box) override {
    if (!box) return TRUE;
    box->DeleteAllItems();
    for (const std::string& path : paths_) {
      CFileInfo* record = new CFileInfo;
      record->AddRef();
      record->SetPath(path.c_str());
      box->CreatePlaylistItem(record);
      record->Release();
    }
    return TRUE;
  }
  const char* GetOwnTitle() const override { return "Album"; }
  int GetEntryCount() const override { return static_cast<int>(paths_.size()); }
  int InsertFileArray(const CFileInfoArray&, int, int) override { return 3; }
  int InsertRecord(CFileInfo*, int, int, CMultiReq*) override { return 1; }
  int RemoveEntry(int index, BOOL) override {
    if (index >= 0 && index < GetEntryCount()) paths_.erase(paths_.begin() + index);
    return GetEntryCount();
  }
  BOOL MoveEntryUp(int, int) override { return FALSE; }
  BOOL MoveEntryDown(int, int) override { return FALSE; }
  int SetPosition(int, int) override { return 0; }
  void SetModified(BOOL) override {}
  BOOL HasLinkedVideo(int) const override { return FALSE; }

 private:
  std::vector<std::string> paths_;
};

// "Delete" with the album panel active takes the songs out of the album,
// as its Delete key does; the files stay where they are.
TEST_F(FileCommands, DeleteOnTheAlbumTakesTheEntryOutAndOnTheExplorerTheFile) {
  std::vector<std::string> paths;
  for (const char* name : {"a.mp3", "b.mp3"}) {
    dir_.write(name, "x");
    paths.push_back(platform::ToDrivePath(dir_.file(name)));
  }
  AlbumOf album(paths);
  auto* box = Add<CPlaylistBox>(CPlaylistBox::kAlbumList, RECT{10, 10, 300, 300});
  box->SetPlaylist(&album);
  controller_->SetActiveListId(CPlaylistBox::kAlbumList);
  box->SelectAll(false);
  box->SelectItem(box->PlaylistItemAt(0), true, true);
  Command(kDelete);
  EXPECT_EQ(album.GetEntryCount(), 1) << "the selected song leaves the album";
  EXPECT_TRUE(fs::exists(dir_.path() / "a.mp3")) << "the song's file stays";
  EXPECT_TRUE(fs::exists(dir_.path() / "b.mp3"));
  box->SetPlaylist(nullptr);

  // The explorer's Delete still deletes the file (into the recycle bin).
  fs::create_directories(dir_.path() / "Shown");
  dir_.write("Shown/c.mp3", "x");
  CExplorerListBox* explorer = ExplorerOn(dir_.path() / "Shown");
  explorer->SelectAll(false);
  ASSERT_NE(explorer->SelectItemByPath(platform::ToDrivePath(dir_.file("Shown/c.mp3")).c_str(), true, false, nullptr,
                                       true),
            nullptr);
  lumira::test::ScriptedUser user;
  user.answers = {IDYES, IDYES};
  Command(kDelete);
  EXPECT_FALSE(fs::exists(dir_.path() / "Shown/c.mp3")) << "the explorer deletes what it shows";
}

TEST_F(FileCommands, ANewFolderNameMustStayOneNameInTheShownFolder) {
  fs::create_directories(dir_.path() / "Shown");
  ExplorerOn(dir_.path() / "Shown");
  const struct {
    const char* typed;
    const char* made;  // below the test folder, null when nothing is made
    bool told;
  } cases[] = {
      {"..\\x", nullptr, true},
      {"..\\..\\y", nullptr, true},
      {"..", nullptr, true},
      {"Summer", "Shown/Summer", false},
      // Characters a path may not hold are cleaned, as in every name.
      {"Sea*Trip?", "Shown/Sea-Trip", false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> texts;
    std::vector<ModalAnswers::Step> steps{ModalAnswers::Type(CFilenameDlg::kNameId, c.typed, IDOK)};
    if (c.told) steps.push_back(ModalAnswers::Box(IDOK, &texts));
    ModalAnswers answers(steps);
    Command(kNewFolder);
    EXPECT_EQ(answers.answered, c.told ? 2 : 1) << c.typed;
    if (c.told) {
      ASSERT_EQ(texts.size(), 1u) << c.typed;
      EXPECT_NE(texts[0].find("backslashes"), std::string::npos) << texts[0];
    }
    if (c.made) EXPECT_TRUE(fs::is_directory(dir_.path() / c.made)) << c.typed;
  }
  EXPECT_FALSE(fs::exists(dir_.path() / "x"));
  EXPECT_FALSE(fs::exists(dir_.path().parent_path() / "y"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path() / "Shown"), fs::directory_iterator()), 2);
}

// The folder tree's tool bar sends "Create new folder" (34263) and
// "Renaming selected folder" (34262): each acts on the tree's selected
// folder under the name typed.
TEST_F(FileCommands, TheFolderTreesNewAndRenameActOnItsSelectedFolder) {
  for (const char* folder : {"Root/Trips", "Root/Pets"}) fs::create_directories(dir_.path() / folder);
  auto* tree = Add<CDesktopTreeListBox>(2957, RECT{10, 10, 300, 400});
  for (const char* folder : {"Root/Trips", "Root/Pets"})
    ASSERT_NE(tree->AddFolderRecord((platform::ToDrivePath(dir_.file(folder)) + "\\").c_str(), nullptr), nullptr);
  const auto select = [tree](const char* name) {
    tree->SelectAll(false);
    for (CRV_RVTLCViewItem* row = tree->GetFirstChildItem(nullptr); row; row = tree->GetNextSiblingItem(row))
      if (std::string(row->text) == name) {
        tree->SelectItem(row, true, true);
        return true;
      }
    return false;
  };
  const struct {
    const char* selected;
    UINT command;
    const char* typed;
    const char* made;
    const char* gone;
  } cases[] = {
      {"Trips", 34263, "Summer", "Root/Trips/Summer", nullptr},
      {"Pets", 34262, "Animals", "Root/Animals", "Root/Pets"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(select(c.selected)) << c.selected;
    Namer namer({c.typed});
    Command(c.command);
    EXPECT_EQ(namer.answered, 1u) << c.command;
    EXPECT_TRUE(fs::is_directory(dir_.path() / c.made)) << c.command;
    if (c.gone) EXPECT_FALSE(fs::exists(dir_.path() / c.gone)) << c.command;
  }
  // Without a selected folder neither asks for a name, nor ends the program.
  tree->SelectAll(false);
  for (const UINT command : {34263u, 34262u}) {
    Namer namer({"Nothing"});
    Command(command);
    EXPECT_EQ(namer.answered, 0u) << command;
  }
  EXPECT_FALSE(fs::exists(dir_.path() / "Root/Nothing"));
}

// Copy and insert reach the explorer through the controller, and the
// command states follow each.
TEST_F(FileCommands, CopyThenInsertCopiesTheSelectedFileIntoTheShownFolder) {
  fs::create_directories(dir_.path() / "Src");
  fs::create_directories(dir_.path() / "Dst");
  dir_.write("Src/a.jpg", "x");
  CExplorerListBox* explorer = ExplorerOn(dir_.path() / "Src");
  explorer->SelectAll(false);
  ASSERT_NE(explorer->SelectItemByPath(platform::ToDrivePath(dir_.file("Src/a.jpg")).c_str(), true, false, nullptr,
                                       true),
            nullptr);
  const int before = Window().stateRefreshes;
  Command(kCopy);
  ASSERT_TRUE(explorer->ChangeDirectory(CTessoPath(platform::ToDrivePath(dir_.file("Dst")).c_str()),
                                        CExplorerListBox::kFolderListing, nullptr, nullptr));
  Command(kInsert);
  EXPECT_TRUE(fs::exists(dir_.path() / "Dst/a.jpg"));
  EXPECT_TRUE(fs::exists(dir_.path() / "Src/a.jpg")) << "a copy, not a move";
  EXPECT_EQ(Window().stateRefreshes, before + 2);
}

TEST_F(FileCommands, MyPhotosInTheCurrentFolderBecomesTheLibraryFolder) {
  fs::create_directories(dir_.path() / "Pictures");
  ExplorerOn(dir_.path() / "Pictures");
  Command(kMyPhotosHere);
  CRegCString stored("Path", "My Photos", "", 0);
  stored.Load();
  EXPECT_EQ(std::string(stored.GetString()), platform::ToDrivePath(dir_.file("Pictures")) + "\\");
}

TEST_F(FileCommands, RenameWithTheCategoryListActiveRenamesTheCategory) {
  DbRef<rvdba::IRVDBCategory> pets;
  ASSERT_FALSE(DbFailed(rvdba::CCategory::CreateCategory("Pets", nullptr, nullptr, pets.Put(), 0)));
  auto* categories = Add<CCategoryListbox>(2956, RECT{10, 10, 200, 400});
  categories->Refill();
  CRV_RVTLCViewItem* entry = categories->FindCategoryItem(pets->GetID(), false);
  ASSERT_NE(entry, nullptr);
  categories->SelectAll(false);
  categories->SelectItem(entry, true, false);
  controller_->SetActiveListId(2956);
  ModalAnswers answers({ModalAnswers::Type(CDlgWithIconCombo::kNameId, "Animals", IDOK)});
  Command(kRename);
  EXPECT_EQ(answers.answered, 1);
  EXPECT_EQ(MediaDbTestEnv::IsqlValue("SELECT C_Category FROM T_Category WHERE C_CategoryID=" +
                                      std::to_string(pets->GetID()) + ";"),
            "Animals");
}

// "Remove categories" takes every category off each selected file of the
// active list and leaves the files not selected as they were.
TEST_F(FileCommands, RemoveCategoriesTakesEveryCategoryOffTheSelectedFilesOnly) {
  fs::create_directories(dir_.path() / "Shown/inner");
  const auto categoriesOf = [](const std::string& path) {
    int count = 0;
    rvdba::RVDBVisitFileRow(path.c_str(), CDatabaseHandler::GetFileInfoColumns(), [&](rvdba::IRVDBDataSet* row) {
      DbRef<rvdba::IRVDBCategoryList> list;
      if (DbFailed(row->GetCategories(list.Put())) || !list) return;
      rvdba::IRVDBCategory* fetched = nullptr;
      for (; list->Fetch(&fetched) == rvdba::RVDB_OK && fetched; fetched = nullptr) {
        fetched->Release();
        ++count;
      }
    });
    return count;
  };
  DbRef<rvdba::IRVDBCategory> pets, sea;
  ASSERT_FALSE(DbFailed(rvdba::CCategory::CreateCategory("Pets", nullptr, nullptr, pets.Put(), 0)));
  ASSERT_FALSE(DbFailed(rvdba::CCategory::CreateCategory("Sea", nullptr, nullptr, sea.Put(), 0)));
  const struct {
    const char* name;
    bool selected;
    int categoriesAfter;
  } files[] = {{"a.jpg", true, 0}, {"b.jpg", false, 2}, {"c.jpg", true, 0}};
  for (const auto& file : files) {
    const std::string path = platform::ToDrivePath(dir_.write(std::string("Shown/") + file.name, "x"));
    Record record;
    env_.ReadFromDisk(path, record.get());
    ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << file.name;
    for (rvdba::IRVDBCategory* category : {pets.get(), sea.get()})
      ASSERT_FALSE(DbFailed(category->AssignFile(path.c_str(), nullptr))) << file.name;
    ASSERT_EQ(categoriesOf(path), 2) << file.name;
  }
  CExplorerListBox* explorer = ExplorerOn(dir_.path() / "Shown");
  explorer->SelectAll(false);
  for (const auto& file : files)
    if (file.selected)
      ASSERT_NE(explorer->SelectItemByPath(platform::ToDrivePath(dir_.file(std::string("Shown/") + file.name)).c_str(),
                                           true, true, nullptr, false),
                nullptr)
          << file.name;
  // A selected folder has no categories of its own to lose.
  ASSERT_NE(explorer->SelectItemByPath(platform::ToDrivePath(dir_.file("Shown/inner")).c_str(), true, true, nullptr,
                                       false),
            nullptr);
  Command(34260);
  for (const auto& file : files)
    EXPECT_EQ(categoriesOf(platform::ToDrivePath(dir_.file(std::string("Shown/") + file.name))), file.categoriesAfter)
        << file.name;
}

}  // namespace
}  // namespace mainwnd_test
