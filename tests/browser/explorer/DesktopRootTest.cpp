// The top of the folder tree on the headless display: the desktop with the
// work history, the home folder and My Computer, whose drives come from a
// mount table of the test's own and follow a stick that comes and goes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser/explorer/CDesktopTreeListBox.h"
#include "browser/explorer/CDriveComboTreeListBox.h"
#include "browser/explorer/CYVMyComputerItem.h"
#include "browser/explorer/CYVTheDesktopItem.h"
#include "browser/explorer/ExplorerPaths.h"
#include "browser/items/CShellPlaces.h"
#include "browser/items/IBrowserMainWindow.h"
#include "files/model/CFileInfo.h"
#include "platform/display/Display.h"
#include "platform/files/DriveMap.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/Mfc.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
constexpr UINT kComboId = 2958;
using Lines = std::vector<std::string>;

// Hands back the default sizes, which no test here checks. What counts is whether a pointer to it
// is registered: the first test swaps it for null and gets a tree without the desktop.
class MainWindow : public IBrowserMainWindow {
 public:
  SIZE GetThumbnailSize() override { return SIZE{kDefaultThumbnailSize, kDefaultThumbnailSize}; }
  SIZE GetSmallIconSize() override { return SIZE{kDefaultSmallIcon, kDefaultSmallIcon}; }
  int GetPictureDisplaySeconds() override { return kDefaultPictureSeconds; }
};

using lumira::test::ScopedEnv;

class DesktopRootTest : public ::testing::Test {
 protected:
  // The environment points into the temporary directory from construction on, so HOME and
  // XDG_CONFIG_HOME are redirected before SetUp starts the display or a test builds a tree. The
  // folders themselves are made in SetUp.
  DesktopRootTest()
      : home_("HOME", (dir_.path() / "home").string()), config_("XDG_CONFIG_HOME", (dir_.path() / "config").string()) {}

  void SetUp() override {
    // The STICK folder is the mount point that the table gives for D:, so its pics subfolder is
    // what the tests reach as D:\pics\. The Desktop folder below home supplies the desktop node's
    // own subfolders.
    for (const char* folder : {"home/Desktop", "config", "media/ann/STICK/pics"})
      fs::create_directories(dir_.path() / folder);
    Mount(true);
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    SetBrowserMainWindow(&window_);
    RegisterExplorerPathTests();
  }
  // The registered pointer is cleared while window_ still exists, and the owner window goes before
  // the display it lives on is stopped.
  void TearDown() override {
    UnregisterExplorerPathTests();
    SetBrowserMainWindow(nullptr);
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
    // The drive map is one shared instance that outlives the fixture, while its source reads a
    // file in dir_. Without this reset, the next user of the map would be left with a table whose
    // directory is gone.
    platform::DriveMap::Instance().SetSource({});
  }
  // The mount table with or without the stick (D:).
  void Mount(bool stick) {
    const std::string root = dir_.path().string();
    // Each line gives device, mount point, file system and options. The root becomes C: and the
    // stick D:, so media/ann/STICK/pics below the temporary directory turns into D:\pics\. Without
    // the second line there is no D: at all.
    std::string table = "/dev/sda1 / ext4 rw 0 0\n";
    if (stick) table += "/dev/sdc1 " + root + "/media/ann/STICK vfat rw 0 0\n";
    dir_.write("mounts", table);
    platform::DriveMap::Instance().SetSource(platform::MountSource(dir_.file("mounts"), root));
    platform::DriveMap::Instance().Invalidate();
  }
  // The returned list carries one reference that belongs to the caller, who gives it back through
  // Drop. The creation check is an EXPECT because a fatal gtest assertion can't be used in a
  // function that returns a value.
  template <class List>
  List* Make(UINT id = CDesktopTreeListBox::kControlId) {
    auto* list = new List;
    list->AddRef();
    EXPECT_EQ(list->CreateWithView(&owner_, id, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    return list;
  }
  template <class List>
  static void Drop(List* list) {
    // The window is destroyed while the reference from Make still keeps the object alive. The
    // handle test covers a list whose window never came into being.
    if (list->GetSafeHwnd()) list->DestroyWindow();
    list->Release();
  }
  // Reads the direct children only, in tree order. A null node stands for the top level.
  static Lines Texts(CExplorerListBox* list, CRV_RVTLCViewItem* node) {
    Lines out;
    for (CRV_RVTLCViewItem* c = list->GetFirstChildItem(node); c; c = list->GetNextSiblingItem(c))
      out.push_back(c->text);
    return out;
  }
  // Keeps one entry per child, with an empty string for a row that is no CYVTessoItem or has no
  // record. Positions therefore match those from Texts: if Home is the first text, its path is at
  // index 0.
  static Lines Paths(CExplorerListBox* list, CRV_RVTLCViewItem* node) {
    Lines out;
    for (CRV_RVTLCViewItem* c = list->GetFirstChildItem(node); c; c = list->GetNextSiblingItem(c)) {
      auto* row = dynamic_cast<CYVTessoItem*>(c);
      CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
      out.push_back(record ? record->GetPath() : "");
    }
    return out;
  }
  // Finds the node by its class, so the displayed name doesn't matter. It looks only among the
  // children of the first top-level row and returns null when none of them fits, as in a tree
  // without the desktop.
  static CRV_RVTLCViewItem* MyComputer(CExplorerListBox* list) {
    CRV_RVTLCViewItem* desktop = list->GetFirstChildItem(nullptr);
    for (CRV_RVTLCViewItem* c = list->GetFirstChildItem(desktop); c; c = list->GetNextSiblingItem(c))
      if (dynamic_cast<CYVMyComputerItem*>(c)) return c;
    return nullptr;
  }

  // Must stay ahead of home_ and config_: members are constructed in declaration order, and both
  // take their paths from it. Destruction runs the other way, so the directory outlasts them.
  lumira::test::TempDir dir_;
  ScopedEnv home_;
  ScopedEnv config_;
  MainWindow window_;
  browser_lists_test::SilentMessageBoxes silent_;
  browser_lists_test::OwnerWindow owner_;
};

TEST_F(DesktopRootTest, TheTreeStartsAtTheDesktopOnceTheMainWindowExists) {
  const struct {
    bool mainWindow;
    Lines top;
  } cases[] = {
      {true, {"Desktop"}},
      // Before the main window there is no desktop; the drives and the
      // network paths stand alone.
      {false, {"C:\\", "D:\\", "UNC_ROOT\\"}},
  };
  for (const auto& c : cases) {
    // Set before the tree is made and filled, since the top rows depend on it.
    SetBrowserMainWindow(c.mainWindow ? &window_ : nullptr);
    auto* tree = Make<CDesktopTreeListBox>();
    ASSERT_TRUE(tree->ChangeDirectory(CTessoPath("DRIVELIST\\"), CExplorerListBox::kFolderTree, nullptr, nullptr));
    if (c.mainWindow) {
      EXPECT_EQ(Texts(tree, nullptr), c.top);
      CRV_RVTLCViewItem* desktop = tree->GetFirstChildItem(nullptr);
      ASSERT_NE(dynamic_cast<CYVTheDesktopItem*>(desktop), nullptr);
      // Sorted as the tree sorts: real folders first, then the others by path.
      EXPECT_EQ(Texts(tree, desktop), (Lines{"Home", "Computer", "Progress"}));
      // Home is at index 0 by the check above. The backslash is added because ToDrivePath gives
      // none for a folder, whereas the records' folder paths end with one.
      EXPECT_EQ(Paths(tree, desktop)[0], platform::ToDrivePath((dir_.path() / "home").string()) + "\\");
      EXPECT_TRUE(tree->GetView()->IsExpanded(desktop));
      ASSERT_NE(MyComputer(tree), nullptr);
      // The drives, then the network paths.
      EXPECT_EQ(Paths(tree, MyComputer(tree)), (Lines{"C:\\", "D:\\", "UNC_ROOT\\"}));
    } else {
      EXPECT_EQ(Paths(tree, nullptr), c.top);
    }
    Drop(tree);
  }
}

// The drives below Computer are named as this system names them: by the
// folder each is mounted on (with its label, when it has one), never by a
// drive letter.
TEST_F(DesktopRootTest, TheDrivesAreNamedByTheFoldersTheyAreMountedOn) {
  auto* tree = Make<CDesktopTreeListBox>();
  ASSERT_TRUE(tree->ChangeDirectory(CTessoPath("DRIVELIST\\"), CExplorerListBox::kFolderTree, nullptr, nullptr));
  ASSERT_NE(MyComputer(tree), nullptr);
  const Lines texts = Texts(tree, MyComputer(tree));
  // Fatal, because the lines below index into the list. The three are the root, the stick and the
  // network paths.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "/") << "the root";
  // A search instead of an equality, as a label may stand beside the folder.
  EXPECT_NE(texts[1].find(dir_.path().string() + "/media/ann/STICK"), std::string::npos) << texts[1];
  for (const std::string& text : texts) {
    EXPECT_EQ(text.find(':'), std::string::npos) << text;
    EXPECT_EQ(text.find('\\'), std::string::npos) << text;
  }
  Drop(tree);
}

TEST_F(DesktopRootTest, TheDesktopFolderHoldsItsOwnSubFoldersBesideThePlaces) {
  // Made before the tree is filled, so that the first listing already finds them.
  fs::create_directories(dir_.path() / "home/Desktop/Trip");
  fs::create_directories(dir_.path() / "home/Desktop/Album");
  std::ofstream(dir_.path() / "home/Desktop/note.jpg") << "not a folder";
  auto* tree = Make<CDesktopTreeListBox>();
  ASSERT_TRUE(tree->ChangeDirectory(CTessoPath("DRIVELIST\\"), CExplorerListBox::kFolderTree, nullptr, nullptr));
  CRV_RVTLCViewItem* desktop = tree->GetFirstChildItem(nullptr);
  const std::string folder = platform::ToDrivePath((dir_.path() / "home/Desktop").string()) + "\\";
  const Lines paths = Paths(tree, desktop);
  for (const char* name : {"Album", "Trip"})
    EXPECT_NE(std::find(paths.begin(), paths.end(), folder + name + "\\"), paths.end()) << name;
  // rfind with position 0 matches only at the start, so this counts the paths below the desktop
  // folder. Album and Trip make 2; a node for note.jpg would make 3. Home, Computer and Progress
  // have paths outside that folder and don't count.
  EXPECT_EQ(std::count_if(paths.begin(), paths.end(), [&](const std::string& p) { return p.rfind(folder, 0) == 0; }), 2)
      << "files on the desktop are no nodes";
  const Lines texts = Texts(tree, desktop);
  for (const char* place : {"Home", "Computer", "Progress"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), place), texts.end()) << place;
  Drop(tree);
}

TEST_F(DesktopRootTest, AStickThatArrivesJoinsMyComputerAndLeavesAgain) {
  // Replaces the table from SetUp, so that the tree is first filled without D:.
  Mount(false);
  auto* tree = Make<CDesktopTreeListBox>();
  ASSERT_TRUE(tree->ChangeDirectory(CTessoPath("DRIVELIST\\"), CExplorerListBox::kFolderTree, nullptr, nullptr));
  // Looked up once and used after every step, so the checks also rely on the node staying in place
  // while its children change.
  CRV_RVTLCViewItem* computer = MyComputer(tree);
  ASSERT_NE(computer, nullptr);
  // Event 1 brings the drive in and event 0 takes it out. In the fourth step the table lists the
  // stick again, yet D: stays away because event 7 is neither: a changed table alone adds no row.
  const struct {
    const char* what;
    bool stick;
    int event;
    Lines drives;
  } steps[] = {
      {"the stick is plugged in", true, 1, {"C:\\", "D:\\", "UNC_ROOT\\"}},
      {"a second arrival adds nothing twice", true, 1, {"C:\\", "D:\\", "UNC_ROOT\\"}},
      {"the stick is pulled", false, 0, {"C:\\", "UNC_ROOT\\"}},
      {"other events change nothing", true, 7, {"C:\\", "UNC_ROOT\\"}},
      {"and plugged in again", true, 1, {"C:\\", "D:\\", "UNC_ROOT\\"}},
  };
  for (const auto& s : steps) {
    // The table changes before the event is sent, so the tree handles the event with the new state
    // of the drives.
    Mount(s.stick);
    tree->OnDriveChanged("D:\\", s.event);
    EXPECT_EQ(Paths(tree, computer), s.drives) << s.what;
  }
  // Searching the tree for the drives never turned the work history into a
  // folder on disk.
  const Lines top = Paths(tree, tree->GetFirstChildItem(nullptr));
  EXPECT_NE(std::find(top.begin(), top.end(), "wrkhistlist\\"), top.end());
  Drop(tree);
}

TEST_F(DesktopRootTest, AWalkToAFolderGoesThroughMyComputer) {
  auto* tree = Make<CDesktopTreeListBox>();
  const std::string pics = platform::ToDrivePath((dir_.path() / "media/ann/STICK/pics").string()) + "\\";
  // Ties the literal paths below to the mount table. A failure here points to the drive mapping,
  // not to the tree.
  ASSERT_EQ(pics, "D:\\pics\\");
  const struct {
    const char* path;
    const char* selectedPath;
  } cases[] = {
      {"D:\\pics\\", "D:\\pics\\"},
      {"DRIVELIST\\", "DRIVELIST\\"},
  };
  for (const auto& c : cases) {
    // No ChangeDirectory comes first, so the first walk has to fill the tree on its own. The
    // second starts with the pics folder selected and must move the selection to the drive list.
    const BOOL went = tree->Navigate(RvOSAL::RvPath(c.path), CExplorerListBox::kFolderTree, nullptr);
    ASSERT_TRUE(went) << c.path;
    auto* selected = dynamic_cast<CYVTessoItem*>(tree->GetFirstSelectedItem());
    ASSERT_NE(selected, nullptr) << c.path;
    EXPECT_STREQ(selected->GetFileInfo(TRUE)->GetPath(), c.selectedPath);
  }
  // The stick's folder sits under D: under My Computer under the desktop.
  CRV_RVTLCViewItem* node = tree->FindItemByPath("D:\\pics\\", nullptr);
  ASSERT_NE(node, nullptr);
  CRV_RVTLCViewItem* drive = tree->GetParentItem(node);
  EXPECT_EQ(tree->GetParentItem(drive), MyComputer(tree));
  EXPECT_EQ(tree->GetParentItem(MyComputer(tree)), tree->GetFirstChildItem(nullptr));
  Drop(tree);
}

TEST_F(DesktopRootTest, AFolderNodeShowsSubFoldersMadeSinceItWasOpened) {
  auto* tree = Make<CDesktopTreeListBox>();
  ASSERT_TRUE(tree->Navigate(RvOSAL::RvPath("D:\\pics\\"), CExplorerListBox::kFolderTree, nullptr));
  CRV_RVTLCViewItem* drive = tree->FindItemByPath("D:\\", nullptr);
  ASSERT_NE(drive, nullptr);
  // The starting point for the steps: one child, already loaded by the walk.
  ASSERT_EQ(Paths(tree, drive), (Lines{"D:\\pics\\"}));
  const struct {
    const char* what;
    const char* made;  // null: nothing new on disk
    Lines children;
  } steps[] = {
      {"nothing new keeps the node", nullptr, {"D:\\pics\\"}},
      {"a new folder refills it", "media/ann/STICK/new", {"D:\\new\\", "D:\\pics\\"}},
      {"a hidden folder is no reason", "media/ann/STICK/.cache", {"D:\\new\\", "D:\\pics\\"}},
  };
  // What a step makes stays on disk for the next one, so the last step still expects the new
  // folder while .cache must not appear.
  for (const auto& s : steps) {
    if (s.made) fs::create_directories(dir_.path() / s.made);
    // Kept only to compare addresses. A refill may have deleted this row, so it must not be
    // dereferenced after the expand.
    CRV_RVTLCViewItem* before = tree->GetFirstChildItem(drive);
    // The expand event of the view, as a click on the node's button gives it.
    tree->GetView()->ExpandItem(drive, false, false);
    // The drive has been open since the walk, so it is closed first; otherwise this call would not
    // be a change from closed to open.
    tree->GetView()->ExpandItem(drive, true, false);
    Lines children = Paths(tree, drive);
    // Sorted because the check is about which children exist, not their order. Rows without a
    // record give empty strings, which are dropped next.
    std::sort(children.begin(), children.end());
    children.erase(std::remove(children.begin(), children.end(), ""), children.end());
    EXPECT_EQ(children, s.children) << s.what;
    EXPECT_TRUE(tree->GetView()->IsExpanded(drive)) << s.what;
    if (!s.made) {
      EXPECT_EQ(tree->GetFirstChildItem(drive), before) << "the rows stay as they were";
    }
  }
  Drop(tree);
}

TEST_F(DesktopRootTest, WhatLiesBelowTheDesktopAndMyComputer) {
  auto* places = new CShellPlaces;
  places->AddRef();
  auto desktopId = std::make_unique<CShellItemId>(CShellPlaces::kDesktop);
  auto computerId = std::make_unique<CShellItemId>(CShellPlaces::kDrives);
  // Neither item is put into a tree, so the answers below can't come from rows that were loaded
  // earlier.
  auto* desktop = new CYVTheDesktopItem(places, desktopId);
  auto* computer = new CYVMyComputerItem(places, computerId);
  desktop->AddRef();
  computer->AddRef();
  // Held in a named string because the table below keeps pointers from its c_str().
  const std::string onDesktop = platform::ToDrivePath((dir_.path() / "home/Desktop").string()) + "\\Trip";
  // A folder on the desktop is found there by its bare name, Trip, but below My Computer by its
  // full path. The drive list and the work history lie below the desktop alone.
  const struct {
    const char* path;
    const char* belowDesktop;   // null: nothing
    const char* belowComputer;  // null: nothing
  } cases[] = {
      {"D:\\pics\\", "D:\\pics\\", "D:\\pics\\"},
      {"wrkhistlist\\", "wrkhistlist\\", nullptr},
      {"DRIVELIST\\", "DRIVELIST\\", nullptr},
      {onDesktop.c_str(), "Trip", onDesktop.c_str()},
  };
  for (const auto& c : cases) {
    const char* below = desktop->GetPathBelow(c.path);
    // EXPECT_STREQ accepts null only against null, so an empty string would not pass for
    // "nothing".
    EXPECT_STREQ(below ? below : nullptr, c.belowDesktop) << c.path;
    below = computer->GetPathBelow(c.path);
    EXPECT_STREQ(below ? below : nullptr, c.belowComputer) << c.path;
  }
  // My Computer's record stands for the drive list and is kept.
  CFileInfo* record = computer->GetFileInfo(FALSE);
  ASSERT_NE(record, nullptr);
  EXPECT_STREQ(record->GetPath(), "DRIVELIST\\");
  EXPECT_STREQ(record->GetDisplayName(), "Computer");
  EXPECT_EQ(record->GetType(), 25u);
  EXPECT_EQ(computer->GetFileInfo(FALSE), record);
  computer->Release();
  desktop->Release();
  // Release returns the count that is left. Zero shows that both items have given back whatever
  // references they took.
  EXPECT_EQ(places->Release(), 0);
}

TEST_F(DesktopRootTest, TheDropDownTreeKeepsEveryDriveOfMyComputer) {
  // A sibling of pics, so that the pruning has something to remove below D:.
  fs::create_directories(dir_.path() / "media/ann/STICK/other");
  auto* combo = Make<CDriveComboTreeListBox>(kComboId);
  ASSERT_TRUE(combo->Navigate(RvOSAL::RvPath("D:\\pics\\"), CExplorerListBox::kFolderTree, nullptr));
  combo->PrunePath("D:\\pics\\");
  EXPECT_EQ(Paths(combo, MyComputer(combo)), (Lines{"C:\\", "D:\\", "UNC_ROOT\\"}));
  CRV_RVTLCViewItem* drive = combo->FindItemByPath("D:\\", nullptr);
  ASSERT_NE(drive, nullptr);
  EXPECT_EQ(Paths(combo, drive), (Lines{"D:\\pics\\"}));
  Drop(combo);
}

}  // namespace
