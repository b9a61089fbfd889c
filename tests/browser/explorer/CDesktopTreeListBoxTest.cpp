// The desktop tree on the headless display over folders made by the test
// and a stick mounted from a mount table of the test's own: folders
// renamed, made and removed on disk while the tree shows them, a drive
// that goes, the browse state of the selected node and the work history.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/explorer/CDesktopTreeListBox.h"
#include "browser/explorer/WorkHistory.h"
#include "browser/items/CYVDesktopItem.h"
#include "browser/lists/IFilesListServices.h"
#include "browser/stores/CBFISimple.h"
#include "browser/stores/CBrowseHistoryList.h"
#include "platform/display/Display.h"
#include "platform/files/DriveMap.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/Mfc.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class DesktopTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string root = dir_.path().string();
    // create_directories makes the parents too, so Day exists on disk inside Trip, but SetUp adds
    // no node for it.
    for (const char* folder : {"top/Home", "top/Trip/Day", "media/ann/STICK/pics"})
      fs::create_directories(dir_.path() / folder);
    // The mount point has to be an absolute path, so the table is written at run time around the
    // temp folder.
    dir_.write("mounts", "/dev/sda1 / ext4 rw 0 0\n/dev/sdc1 " + root + "/media/ann/STICK vfat rw 0 0\n");
    platform::DriveMap::Instance().SetSource(platform::MountSource(dir_.file("mounts"), root));
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    tree_ = new CDesktopTreeListBox;
    tree_->AddRef();
    ASSERT_EQ(tree_->CreateWithView(&owner_, CDesktopTreeListBox::kControlId, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    stick_ = tree_->AddFolderRecord("D:\\", nullptr);
    top_ = tree_->AddFolderRecord(Folder("top").c_str(), nullptr);
    ASSERT_NE(stick_, nullptr);
    ASSERT_NE(top_, nullptr);
    // These go under top_, not beside it; Children(top_) then starts as Home, Trip.
    for (const char* name : {"top/Home", "top/Trip"})
      ASSERT_NE(tree_->AddFolderRecord(Folder(name).c_str(), top_), nullptr);
    tree_->GetView()->ExpandItem(top_, true, false);
  }
  // Undoes SetUp backwards: the tree's window goes before the reference held on the tree, and both
  // windows go before the display stops. The drive map is one shared instance, so its source is
  // cleared to keep this test's mounts out of the next one.
  void TearDown() override {
    if (tree_->GetSafeHwnd()) tree_->DestroyWindow();
    tree_->Release();
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
    platform::DriveMap::Instance().SetSource({});
  }
  // A folder below the test folder in drive form, with its backslash.
  std::string Folder(const std::string& relative) { return platform::ToDrivePath(dir_.file(relative)) + "\\"; }
  // Lists the direct children in sibling order, one level deep. The mark " *" goes to the first
  // selected item only, so with several nodes selected the others appear unmarked.
  Lines Children(CRV_RVTLCViewItem* node) {
    Lines out;
    for (CRV_RVTLCViewItem* c = tree_->GetFirstChildItem(node); c; c = tree_->GetNextSiblingItem(c)) {
      std::string line = c->text;
      if (tree_->GetFirstSelectedItem() == c) line += " *";
      out.push_back(line);
    }
    return out;
  }
  // Compares the whole node text; the " *" that Children adds is never part of it. Gives null when
  // no direct child matches.
  CRV_RVTLCViewItem* Child(CRV_RVTLCViewItem* node, const std::string& text) {
    for (CRV_RVTLCViewItem* c = tree_->GetFirstChildItem(node); c; c = tree_->GetNextSiblingItem(c))
      if (c->text == text) return c;
    return nullptr;
  }

  // Declared first and so destroyed last, after the owner window and the message box route.
  lumira::test::TempDir dir_;
  browser_lists_test::SilentMessageBoxes silent_;
  browser_lists_test::OwnerWindow owner_;
  CDesktopTreeListBox* tree_ = nullptr;
  // No reference is taken on these two nodes, so a test that makes one go must not use its pointer
  // afterwards.
  CRV_RVTLCViewItem* stick_ = nullptr;
  CRV_RVTLCViewItem* top_ = nullptr;
};

TEST_F(DesktopTreeTest, ARenamedFolderKeepsItsNodeSelectedUnderTheNewName) {
  ASSERT_EQ(Children(top_), (Lines{"Home", "Trip"}));
  tree_->SelectItem(Child(top_, "Trip"), true, false);
  fs::rename(dir_.path() / "top/Trip", dir_.path() / "top/Travel");
  // The disk is changed first, then the tree is told. Old and new path together mean a rename; the
  // next test leaves the old one empty for a new folder and the new one empty for a removed
  // folder.
  tree_->SelectPath(Folder("top/Trip").c_str(), Folder("top/Travel").c_str(), 0);
  EXPECT_EQ(Children(top_), (Lines{"Home", "Travel *"}));

  CBrowseFileInfo* state = tree_->GetSelectedBrowseInfo();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->GetListId(), static_cast<int>(CDesktopTreeListBox::kControlId));
  auto* simple = dynamic_cast<CBFISimple*>(state);
  ASSERT_NE(simple, nullptr);
  EXPECT_EQ(std::string(simple->GetPath()), Folder("top/Travel"));
  // simple is the same object seen through a cast, so one Release covers both, and it has to
  // follow the last use of either.
  state->Release();
  EXPECT_EQ(std::string(tree_->GetCurrentPath().GetString()), Folder("top/Travel"));
}

// The cases share one tree and one disk, so their order matters: Album from the first is still
// expected in the second, and Home, removed in the second, is missing from the third.
TEST_F(DesktopTreeTest, FoldersMadeOrRemovedOnDiskComeAndGo) {
  const struct {
    const char* what;
    const char* make;    // folder made on disk, or null
    const char* remove;  // folder removed on disk, or null
    const char* select;  // node selected first
    Lines children;
  } cases[] = {
      {"a new folder beside the others", "top/Album", nullptr, "Home", {"Album", "Home *", "Trip"}},
      {"the selected folder removed", nullptr, "top/Home", "Home", {"Album", "Trip *"}},
      {"a folder two levels down is not shown unasked", "top/Trip/Day/Noon", nullptr, "Trip", {"Album", "Trip *"}},
  };
  for (const auto& c : cases) {
    // Drops the selection left by the previous case, so that the mark can only come from this one.
    tree_->SelectAll(false);
    tree_->SelectItem(Child(top_, c.select), true, false);
    if (c.make) {
      fs::create_directories(dir_.path() / c.make);
      tree_->SelectPath("", Folder(c.make).c_str(), 0);
    } else {
      // With Home gone, the selection is expected on Trip, the sibling after it, and not on Album
      // before it.
      fs::remove_all(dir_.path() / c.remove);
      tree_->SelectPath(Folder(c.remove).c_str(), "", 0);
    }
    EXPECT_EQ(Children(top_), c.children) << c.what;
  }
}

TEST_F(DesktopTreeTest, ADriveThatGoesTakesItsNodeAlong) {
  // The mount table and the stick's folder stay as they were; the call alone has to make the node
  // go.
  tree_->OnDriveChanged("D:\\", 0);
  Lines top;
  for (CRV_RVTLCViewItem* c = tree_->GetFirstChildItem(nullptr); c; c = tree_->GetNextSiblingItem(c))
    top.push_back(c->text);
  EXPECT_EQ(top.size(), 1u);
  EXPECT_EQ(tree_->FindItemByPath("D:\\", nullptr), nullptr);
  EXPECT_EQ(tree_->GetFirstChildItem(nullptr), top_);
}

// The work history under "Progress", newest first, in the list and in the
// tree; a folder gone from the disk is left out.
TEST_F(DesktopTreeTest, TheWorkHistoryShowsTheLastFoldersFirst) {
  CBrowseHistoryList history;
  // Well above the four paths added here, so the limit never drops one.
  history.SetLimit(40);
  // Added oldest first. Gone was never made on disk, which is why Trip and Home are the only rows
  // expected.
  for (const char* folder : {"top/Home", "top/Gone", "top/Trip"})
    ASSERT_NE(history.AddPath(Folder(folder).c_str(), 2950, nullptr), nullptr);
  SetWorkHistoryList(&history);

  auto* list = new CExplorerListBox;
  list->AddRef();
  ASSERT_EQ(list->CreateWithView(&owner_, 2950, RECT{0, 0, 300, 200}, 0, 0, 0), 0);
  ASSERT_TRUE(list->ChangeDirectory(CTessoPath("wrkhistlist\\"), CExplorerListBox::kFolderListing, nullptr, nullptr));
  Lines rows;
  for (CRV_RVTLCViewItem* i = list->GetFirstChildItem(nullptr); i; i = list->GetNextSiblingItem(i))
    rows.push_back(i->text);
  EXPECT_EQ(rows, (Lines{"Trip", "Home"}));
  EXPECT_STREQ(list->GetCurrentPathText(), "wrkhistlist\\");
  list->DestroyWindow();
  list->Release();

  CYVTessoItem* progress = tree_->AddWorkHistoryItem(nullptr);
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(std::string(progress->text), "Progress");
  // Nothing happens to the node before it was opened.
  tree_->RefreshWorkHistoryNode();
  EXPECT_EQ(Children(progress), Lines{});
  tree_->FillWorkHistory(&history, progress);
  EXPECT_EQ(Children(progress), (Lines{"Trip", "Home"}));
  // Day lies inside Trip but is expected as an entry of its own, at the top because it was added
  // last.
  ASSERT_NE(history.AddPath(Folder("top/Trip/Day").c_str(), 2950, nullptr), nullptr);
  tree_->RefreshWorkHistoryNode();
  EXPECT_EQ(Children(progress), (Lines{"Day", "Trip", "Home"}));

  auto* node = dynamic_cast<CYVDesktopItem*>(static_cast<CRV_RVTLCViewItem*>(progress));
  ASSERT_NE(node, nullptr);
  const std::string home = Folder("top/Home");
  // This compares addresses, not text: the very pointer passed in must come back, so the string is
  // kept in a variable. The folder top gives null, since it is not in the history itself, although
  // Home below it is.
  EXPECT_EQ(node->GetPathBelow(home.c_str()), home.c_str());
  EXPECT_EQ(node->GetPathBelow(Folder("top").c_str()), nullptr);
  // The history is a local object, so it is unregistered before it goes out of scope.
  SetWorkHistoryList(nullptr);
}

// The node menu from the program's menus, built in memory here.
class NodeMenus : public IFilesListServices {
 public:
  NodeMenus() { SetFilesListServices(this); }
  ~NodeMenus() override { SetFilesListServices(nullptr); }
  bool LoadMenu(CRV_Menu& menu, UINT resourceId) override {
    // AppendMenu needs a menu handle, so a popup is made unless the caller's menu has one already.
    // This also happens for an id that is then refused.
    if (!menu.GetSafeHmenu()) menu.CreatePopupMenu();
    if (resourceId != CDesktopTreeListBox::kNodeMenuId) return false;
    menu.AppendMenu(MF_STRING, CDesktopTreeListBox::kDeleteCommand, "Delete");
    menu.AppendMenu(MF_STRING, CDesktopTreeListBox::kRenameCommand, "Rename");
    menu.AppendMenu(MF_STRING, 32889, "Properties");
    return true;
  }
  bool OpenFile(CFileInfo*, bool) override { return false; }
  void ShowRatingPopup(CWnd*, const RECT&, CFileInfo*) override {}
  void RemoveFromThumbnailCaches(const char*) override {}
  void SetFolderPreviewPicture(const char*, CFileInfo*) override {}
};

TEST_F(DesktopTreeTest, ADriveRootCannotBeDeletedOrRenamedFromItsMenu) {
  NodeMenus menus;
  const struct {
    CRV_RVTLCViewItem* node;
    bool greyed;
  } cases[] = {{stick_, true}, {top_, false}};
  for (const auto& c : cases) {
    tree_->SelectAll(false);
    tree_->SelectItem(c.node, true, false);
    // A new menu for each node, so neither items nor greyed states carry over from the case
    // before.
    CRV_Menu menu;
    tree_->BuildContextMenu(&menu, nullptr, 0, 0, 0);
    for (UINT command : {CDesktopTreeListBox::kDeleteCommand, CDesktopTreeListBox::kRenameCommand})
      EXPECT_EQ((menu.GetMenuState(command, MF_BYCOMMAND) & MF_GRAYED) != 0, c.greyed)
          << c.node->text << " " << command;
    // GetMenuState returns all bits set for a command that is absent, so zero here also shows that
    // the entry exists.
    EXPECT_EQ(menu.GetMenuState(32889, MF_BYCOMMAND) & MF_GRAYED, 0u);
  }
  // Other commands go to the window that owns the tree.
  tree_->SetNotifyWindow(&owner_);
  tree_->ExecuteMenuCommand(32889);
  ASSERT_FALSE(owner_.commands.empty());
  // The low word of WM_COMMAND's wParam carries the command id.
  EXPECT_EQ(LOWORD(owner_.commands.back()), 32889);
  tree_->ExecuteMenuCommand(CDesktopTreeListBox::kSelectAllCommand);
  int selected = 0;
  for (CRV_RVTLCViewItem* i = tree_->GetFirstSelectedItem(); i; i = tree_->GetNextSelectedItem(i)) ++selected;
  // There are only two roots, so more than two selected nodes means that the command also reached
  // the children of top_.
  EXPECT_GT(selected, 2);
}

}  // namespace
