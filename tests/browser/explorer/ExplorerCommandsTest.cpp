// The explorer's commands on the headless display over a folder made by the
// test (pictures by ImageMagick, a sub folder, a dot file): the context menu
// per selection, with and without the program's menu resources, the command
// states of a location, the sort and hidden-files menus, new folders, the
// clipboard commands on disk, selecting all files, the selection's folder,
// history jumps and the tree's refill of an opened folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/IExplorerListboxListener.h"
#include "browser/items/CYVHiddenFilesFolder.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/items/ColumnKinds.h"
#include "browser/lists/IFilesListServices.h"
#include "browser/stores/CBFISimple.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/InputInjection.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/files/support/ScriptedUser.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/ProgramMenus.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "ui/clipboard/ClipboardFormats.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using C = CFilesListbox::Command;

// The menu as the user sees it: one line per entry, "(text)" for a grayed
// one, "[x] text" for a checked one, "-" for a separator.
// Each entry's text; a submenu's entries follow its text after " > ".
Lines Entries(CRV_Menu& menu) {
  Lines out;
  for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i) {
    const UINT state = menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      out.emplace_back("-");
      continue;
    }
    CString text;
    menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    std::string line = text.GetString();
    if (state & MF_GRAYED) line = "(" + line + ")";
    if (state & MF_CHECKED) line = "[x] " + line;
    if (HMENU sub = ::GetSubMenu(menu.GetSafeHmenu(), i))
      for (const auto& child : menu.GetSubmenus())
        if (child->GetSafeHmenu() == sub)
          for (const std::string& entry : Entries(*child)) line += " > " + entry;
    out.push_back(line);
  }
  return out;
}

// The program's menus, as the main window would load them; only the ones a
// test names exist.
class MenuResources : public IFilesListServices {
 public:
  MenuResources() { SetFilesListServices(this); }
  ~MenuResources() override { SetFilesListServices(nullptr); }
  bool LoadMenu(CRV_Menu& menu, UINT resourceId) override {
    if (!menu.GetSafeHmenu()) menu.CreatePopupMenu();
    if (resourceId == CFilesListbox::kContextMenuId) {
      menu.AppendMenu(MF_STRING, 57635, "Cut from resources");
      menu.AppendMenu(MF_STRING, 57634, "Copy from resources");
      return true;
    }
    if (resourceId == CExplorerListBox::kSortMenuId) {
      CMenu sort;
      sort.CreatePopupMenu();
      sort.AppendMenu(MF_STRING, 34280, "By size");
      sort.AppendMenu(MF_STRING, 34277, "By name");
      menu.AppendSubmenu(&sort, "Sort");
      return true;
    }
    if (resourceId == CExplorerListBox::kHiddenFilesMenuId) {
      menu.AppendMenu(MF_STRING, CExplorerListBox::kShowHiddenCommand, "Show hidden files (resource)");
      menu.AppendMenu(MF_STRING, CExplorerListBox::kShowPermanentlyCommand, "Show file(s) (permanently) (resource)");
      return true;
    }
    return false;
  }
  bool OpenFile(CFileInfo*, bool) override { return false; }
  void ShowRatingPopup(CWnd*, const RECT&, CFileInfo*) override {}
  void RemoveFromThumbnailCaches(const char*) override {}
  void SetFolderPreviewPicture(const char*, CFileInfo*) override {}
};

// The main window's services on a system without menu resources: every
// menu is missing, and a folder's chosen preview picture is recorded.
class NoMenuResources : public IFilesListServices {
 public:
  bool LoadMenu(CRV_Menu&, UINT) override { return false; }
  bool OpenFile(CFileInfo*, bool) override { return false; }
  void ShowRatingPopup(CWnd*, const RECT&, CFileInfo*) override {}
  void RemoveFromThumbnailCaches(const char* path) override { dropped.push_back(path); }
  void SetFolderPreviewPicture(const char* folder, CFileInfo* picture) override {
    previews.push_back(std::string(folder) + " <- " + picture->GetPath());
  }
  Lines dropped;
  Lines previews;
};

// Owns the tracked popup menus and answers them with keys once they wait.
class MenuOwner : public browser_lists_test::OwnerWindow {
 public:
  std::vector<int> keys;
  int shown = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU && !keys.empty()) {
      ++shown;
      for (int key : keys) {
        lumira::user::InjectKey(key, true);
        lumira::user::InjectKey(key, false);
      }
      keys.clear();
      return 0;
    }
    return OwnerWindow::WindowProc(message, wParam, lParam);
  }
};

// Vetoes the context menus and counts them.
class MenuVeto : public IExplorerListboxListener {
 public:
  void OnContextMenu(CExplorerListBox*, BYTE* allow) override {
    ++asked;
    *allow = 0;
  }
  int asked = 0;
};

class ExplorerCommandsTest : public ::testing::Test {
 protected:
  ExplorerCommandsTest() : clock_(100000) { platform::Clock::Install(&clock_); }
  ~ExplorerCommandsTest() override { platform::Clock::Install(nullptr); }

  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
    EmptyClipboard();
    fs::create_directories(dir_.path() / "Pics" / "Sub");
    for (const char* name : {"Pics/a.jpg", "Pics/b.jpg", "Pics/.dot.jpg"})
      lumira::test::RunProgram({"convert", "-size", "16x12", "xc:#336699", dir_.file(name)});
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    box_ = new CExplorerListBox;
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, 2950, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    box_->SetViewStyle(0);
    box_->SetSortColumn(CTessoBaseListbox::kSortName, false);
    ASSERT_TRUE(List("Pics"));
  }
  void TearDown() override {
    CExplorerListBox::SetHiddenFilesShown(FALSE);
    EmptyClipboard();
    if (box_->GetSafeHwnd()) box_->DestroyWindow();
    box_->Release();
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }
  // The clipboard is the process's: what another test left goes.
  static void EmptyClipboard() {
    if (!::OpenClipboard(nullptr)) return;
    ::EmptyClipboard();
    ::CloseClipboard();
  }
  std::string Drive(const std::string& name) { return platform::ToDrivePath(dir_.file(name)) + "\\"; }
  BOOL List(const std::string& name) {
    return box_->ChangeDirectory(CTessoPath(Drive(name).c_str()), CExplorerListBox::kFolderListing, nullptr, nullptr);
  }
  static std::string Name(CRV_RVTLCViewItem* item) {
    return dynamic_cast<CYVHiddenFilesFolder*>(item) ? "<hidden>" : std::string(item->text);
  }
  CRV_RVTLCViewItem* Row(const std::string& text) {
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i))
      if (Name(i) == text) return i;
    return nullptr;
  }
  Lines Rows() {
    Lines out;
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i))
      out.push_back(Name(i));
    return out;
  }
  Lines Selected() {
    Lines out;
    for (CRV_RVTLCViewItem* i = box_->GetFirstSelectedItem(); i; i = box_->GetNextSelectedItem(i))
      out.push_back(Name(i));
    return out;
  }
  void Select(const Lines& names) {
    box_->SelectAll(false);
    for (const std::string& name : names) {
      CRV_RVTLCViewItem* row = Row(name);
      ASSERT_NE(row, nullptr) << name;
      box_->SelectItem(row, true, true);
    }
  }
  Lines ContextMenu() {
    CRV_Menu menu;
    box_->BuildContextMenu(&menu, nullptr, 0, 0, CTessoBaseListbox::kCommandRemoved);
    return menu.GetSafeHmenu() ? Entries(menu) : Lines{};
  }

  browser_lists_test::SilentMessageBoxes silent_;
  platform::TestClock clock_;
  MenuOwner owner_;
  lumira::test::TempDir dir_;
  CExplorerListBox* box_ = nullptr;
};

TEST_F(ExplorerCommandsTest, ContextMenuOffersWhatTheSelectionAllows) {
  EXPECT_EQ(Rows(), (Lines{"Sub", "<hidden>", "a.jpg", "b.jpg"}));
  // Without the program's menu resources, with nothing on the clipboard and
  // without the file information dialog (its "Properties" never shows).
  // The main window's menu loader is registered whether or not menu
  // resources are installed: with it and none of them the menu stays the
  // explorer's own, and a folder's preview picture can be chosen.
  NoMenuResources loader;
  const struct {
    const char* what;
    bool loader;
    Lines selection;
    Lines menu;
  } cases[] = {
      {"nothing", false, {}, {"Details", "Thumbnails", "Thumbnails without text", "Movie strip", "-",
        "New folder", "-", "(Insert)", "-", "Select all", "-", "Rebuild preview pictures"}},
      {"a picture",
       false,
       {"a.jpg"},
       {"Details", "Thumbnails", "Thumbnails without text", "Movie strip", "-",
        "Cut", "Copy", "(Insert)", "Delete", "Rename", "-", "Select all", "-", "Hide", "-", "Rebuild preview pictures",
        "-", "Search for similar motifs", "Identify faces on photos...", "Create panorama...", "-", "Archive > Create password-protected archive..."}},
      {"a folder",
       false,
       {"Sub"},
       {"Details", "Thumbnails", "Thumbnails without text", "Movie strip", "-",
        "Cut", "Copy", "(Insert)", "Delete", "Rename", "-", "Select all", "-", "Add to database",
        "Exclude folder from database", "-", "Hide", "-", "Rebuild preview pictures", "-",
        "Archive > Create password-protected archive..."}},
      {"two pictures",
       false,
       {"a.jpg", "b.jpg"},
       {"Details", "Thumbnails", "Thumbnails without text", "Movie strip", "-",
        "Cut", "Copy", "(Insert)", "Delete", "Rename", "-", "Select all", "-", "Hide", "-", "Rebuild preview pictures",
        "-", "Identify faces on photos...", "Create panorama...", "-", "Archive > Create password-protected archive..."}},
      {"a picture, loader without menus",
       true,
       {"a.jpg"},
       {"Details", "Thumbnails", "Thumbnails without text", "Movie strip", "-",
        "Cut", "Copy", "(Insert)", "Delete", "Rename", "-", "Select all", "-", "Hide", "-", "Rebuild preview pictures",
        "-", "Search for similar motifs", "Identify faces on photos...", "Create panorama...", "-", "Archive > Create password-protected archive..."}},
      {"a folder, loader without menus",
       true,
       {"Sub"},
       {"Details", "Thumbnails", "Thumbnails without text", "Movie strip", "-",
        "Cut", "Copy", "(Insert)", "Delete", "Rename", "-", "Select all", "-", "Add to database",
        "Exclude folder from database", "-", "Hide", "-", "Rebuild preview pictures",
        "Set preview picture for folder", "-", "Archive > Create password-protected archive..."}},
  };
  for (const auto& c : cases) {
    SetFilesListServices(c.loader ? &loader : nullptr);
    Select(c.selection);
    EXPECT_EQ(ContextMenu(), c.menu) << c.what;
  }
  SetFilesListServices(nullptr);
  // What the clipboard holds can be inserted here.
  Select({"a.jpg"});
  ASSERT_TRUE(box_->CutOrCopyToClipboard(CF_TESSO_QZFILEINFO, FALSE));
  const Lines withClipboard = ContextMenu();
  EXPECT_NE(std::find(withClipboard.begin(), withClipboard.end(), "Insert"), withClipboard.end());
}

// The menu with its sub-menus as the user sees it, the sub-menus lent by
// the one who shows the menu: one line per entry, a sub-menu's entries
// after its text and " > ".
Lines ExplorerMenuLines(const CRV_Menu& menu, const CRV_Menu* lent, int count) {
  Lines out;
  for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i) {
    const UINT state = menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
    HMENU sub = ::GetSubMenu(menu.GetSafeHmenu(), i);
    if (!sub && (state & MF_SEPARATOR)) {
      out.emplace_back("-");
      continue;
    }
    CString text;
    menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    std::string line = text.GetString();
    if (!sub && (state & MF_GRAYED)) line = "(" + line + ")";
    for (int n = 0; sub && n < count; ++n)
      if (lent[n].GetSafeHmenu() == sub)
        for (const std::string& entry : ExplorerMenuLines(lent[n], lent, count)) line += " > " + entry;
    out.push_back(line);
  }
  return out;
}

// The main window's loader over the program's built menu resources: the
// menu stays owner-drawn, as it was made.
class ProgramMenuLoader : public NoMenuResources {
 public:
  bool LoadMenu(CRV_Menu& menu, UINT resourceId) override {
    return menu.LoadFromResource(resourceId, menu.GetFlags(), nullptr) && menu.GetMenuItemCount() > 0;
  }
};

// With the program's menu resources the explorer shows the file lists' menu
// in its own order: the views, what the selection allows (renaming many
// files and a photo's audio commentary among it), "New", the similar
// photos and Send to as sub-menus (the mail greyed for a folder, the
// mobile export named after the program), the archive last, RAW settings
// only for a RAW photo.
TEST_F(ExplorerCommandsTest, TheProgramsMenuResourcesGiveTheFileListsMenu) {
  lumira::test::ProgramMenus menus(LUMIRA_MAKE_MENUS, {CFilesListbox::kContextMenuId, CFilesListbox::kNewSubmenuId,
                                                       1391, 5890, 5889, 5891});
  ASSERT_TRUE(menus.ok());
  ProgramMenuLoader loader;
  SetFilesListServices(&loader);
  const Lines views = {"Details", "Thumbnails", "Thumbnails without text", "Movie strip", "-"};
  const struct {
    const char* what;
    Lines selection;
    Lines menu;
  } cases[] = {
      {"nothing",
       {},
       {"New > New folder", "-", "(Insert)", "-", "Select all", "Select (check)", "-",
        "Send to > Export Lumira to mobile device...", "-", "Rebuild preview pictures"}},
      {"a picture",
       {"a.jpg"},
       {"Cut", "Copy", "(Insert)", "Delete", "Rename", "Multiple rename...", "-", "Select all", "Select (check)", "-",
        // No online service is offered here: its entries are greyed.
        "Send to > Email recipient... > Send .ZIP as email to recipient... > - > (Online Photo Album Service) > "
        "(Online Print Service) > - > Export Lumira to mobile device...",
        "Hide", "-", "Rebuild preview pictures", "Add audio commentary...", "-",
        "Print > Print selected... > Print all... > (Album: Print \"%s\"...)",
        "Find similar photos > Search for similar motifs > Identify faces on photos...",
        "Create panorama...",
        "-", "Archive > Create password-protected archive..."}},
      {"a folder",
       {"Sub"},
       {"Cut", "Copy", "(Insert)", "Delete", "Rename", "Multiple rename...", "-", "Select all", "Select (check)", "-",
        "Add to database", "Exclude folder from database", "-",
        "Send to > (Email recipient...) > (Send .ZIP as email to recipient...) > - > (Online Photo Album Service) > "
        "(Online Print Service) > - > Export Lumira to mobile device...",
        "Hide", "-", "Rebuild preview pictures",
        "Set preview picture for folder",
        "-", "Archive > Create password-protected archive..."}},
  };
  for (const auto& c : cases) {
    Select(c.selection);
    CRV_Menu menu;
    CRV_Menu submenus[16];
    box_->BuildContextMenu(&menu, submenus, 0, 0, CTessoBaseListbox::kCommandRemoved);
    Lines expected = views;
    expected.insert(expected.end(), c.menu.begin(), c.menu.end());
    EXPECT_EQ(ExplorerMenuLines(menu, submenus, 16), expected) << c.what;
  }
  SetFilesListServices(nullptr);
}

// "Rebuild preview pictures" of the explorer's own menu drops the cached
// pictures of every photo the list shows, and of nothing else.
TEST_F(ExplorerCommandsTest, RebuildingPreviewsDropsTheCachedPicturesOfEveryPhoto) {
  NoMenuResources loader;
  SetFilesListServices(&loader);
  box_->ExecuteMenuCommand(CExplorerListBox::kRebuildPreviewsCommand);
  SetFilesListServices(nullptr);
  Lines expected{Drive("Pics") + "a.jpg", Drive("Pics") + "b.jpg"};
  std::sort(loader.dropped.begin(), loader.dropped.end());
  EXPECT_EQ(loader.dropped, expected);
}

// "Cut video..." is offered for a video and for nothing else; the main
// window carries it out.
TEST_F(ExplorerCommandsTest, AVideoIsOfferedCutVideo) {
  const auto offers = [this](const Lines& selection) {
    Select(selection);
    const Lines menu = ContextMenu();
    return std::find(menu.begin(), menu.end(), "Cut video...") != menu.end();
  };
  EXPECT_FALSE(offers({"a.jpg"}));
  fs::create_directories(dir_.path() / "Clips");
  std::ofstream(dir_.file("Clips/v.avi"), std::ios::binary) << "RIFF";
  ASSERT_TRUE(List("Clips"));
  EXPECT_TRUE(offers({"v.avi"}));
}

// "Set preview picture for folder" asks for a picture in the folder and
// hands it, read from disk, to the thumbnail caches.
TEST_F(ExplorerCommandsTest, AFoldersPreviewPictureIsChosenInAFileDialog) {
  NoMenuResources loader;
  SetFilesListServices(&loader);
  Select({"Sub"});
  const std::string picture = dir_.file("Pics/a.jpg");
  lumira::test::ModalAnswers answers({lumira::test::ModalAnswers::Type(CFileDialog::kNameId, picture, IDOK)});
  box_->ExecuteMenuCommand(CFilesListbox::kFolderPreviewCommand);
  SetFilesListServices(nullptr);
  EXPECT_EQ(answers.answered, 1);
  EXPECT_EQ(loader.previews, Lines{Drive("Pics/Sub") + " <- " + Drive("Pics") + "a.jpg"});
}

TEST_F(ExplorerCommandsTest, MenusComeFromTheProgramsResourcesWhenThereAreAny) {
  MenuResources resources;
  Select({"a.jpg"});
  const Lines menu = ContextMenu();
  EXPECT_NE(std::find(menu.begin(), menu.end(), "Cut from resources"), menu.end());
  EXPECT_EQ(std::find(menu.begin(), menu.end(), "Rename"), menu.end()) << "no built-in entries beside them";

  // The hidden-files node has its own popup, checked while hidden files
  // are shown; without resources the explorer builds it.
  const struct {
    bool resources;
    BOOL shown;
    Lines menu;
  } cases[] = {
      {true, FALSE, {"Show hidden files (resource)", "Show file(s) (permanently) (resource)"}},
      {true, TRUE, {"[x] Show hidden files (resource)", "Show file(s) (permanently) (resource)"}},
      {false, FALSE, {"Show file(s) (permanently)", "Show hidden files"}},
      {false, TRUE, {"Show file(s) (permanently)", "[x] Show hidden files"}},
  };
  for (const auto& c : cases) {
    SetFilesListServices(c.resources ? &resources : nullptr);
    CExplorerListBox::SetHiddenFilesShown(c.shown);
    Select({"<hidden>"});
    EXPECT_EQ(ContextMenu(), c.menu) << c.resources << " " << c.shown;
  }
}

TEST_F(ExplorerCommandsTest, CommandStatesFollowTheLocation) {
  constexpr int kDefault = CTessoBaseListbox::kCommandDisabled;
  const struct {
    const char* where;
    bool driveList;
    int paste, newItems, storage, networkAdd, updateNetwork, excludeShown;
  } cases[] = {
      // In a folder the clipboard decides; nothing selected offers "New".
      {"folder", false, CTessoBaseListbox::kCommandGrayed, 0, kDefault, kDefault, kDefault, kDefault},
      // Nothing can be inserted into the drive list or made there.
      {"drive list", true, kDefault, kDefault, kDefault, kDefault, kDefault, kDefault},
  };
  for (const auto& c : cases) {
    if (c.driveList)
      ASSERT_TRUE(box_->NavigateTo("DRIVELIST\\", nullptr));
    else
      ASSERT_TRUE(List("Pics"));
    box_->SelectAll(false);
    int states[CFilesListbox::kCommandCount];
    box_->GetCommandStates(states, kDefault);
    EXPECT_EQ(states[C::pasteFiles], c.paste) << c.where;
    EXPECT_EQ(states[C::newItems], c.newItems) << c.where;
    EXPECT_EQ(states[C::openStorageLocation], c.storage) << c.where;
    EXPECT_EQ(states[C::addNetworkPath], c.networkAdd) << c.where;
    EXPECT_EQ(states[C::updateNetwork], c.updateNetwork) << c.where;
    EXPECT_EQ(states[C::command32650], c.excludeShown) << c.where << ": no database is open";
  }
}

TEST_F(ExplorerCommandsTest, NewFolderIsMadeInTheShownFolderAndSelected) {
  const struct {
    const char* typed;
    BOOL made;
    const char* row;  // the selected row afterwards, when made
  } cases[] = {
      {"Holiday", TRUE, "Holiday"},
      {"a/b", TRUE, "a-b"},  // made valid, not a path
      {"", FALSE, nullptr},
      {"..", FALSE, nullptr},
      {"x\\..\\..\\out", FALSE, nullptr},
      {"Sub", FALSE, nullptr},  // already there
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(List("Pics"));
    EXPECT_EQ(box_->CreateFolder(c.typed), c.made) << c.typed;
    if (c.made) {
      EXPECT_TRUE(fs::is_directory(dir_.path() / "Pics" / c.row)) << c.typed;
      EXPECT_EQ(Selected(), Lines{c.row}) << c.typed;
    }
  }
  EXPECT_FALSE(fs::exists(dir_.path() / "out"));
  std::set<std::string> folders;
  for (const auto& entry : fs::directory_iterator(dir_.path() / "Pics"))
    if (entry.is_directory()) folders.insert(entry.path().filename().string());
  EXPECT_EQ(folders, (std::set<std::string>{"Holiday", "Sub", "a-b"}));
  // Nowhere to make one in the drive list.
  ASSERT_TRUE(box_->NavigateTo("DRIVELIST\\", nullptr));
  EXPECT_FALSE(box_->CreateFolder("Elsewhere"));
}

TEST_F(ExplorerCommandsTest, ClipboardCommandsCopyOrMoveTheFilesOnDisk) {
  const struct {
    UINT command;
    const char* file;
    bool stays;  // in the folder it came from
  } cases[] = {
      {CExplorerListBox::kCopyCommand, "a.jpg", true},
      {CExplorerListBox::kCutCommand, "b.jpg", false},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(List("Pics"));
    Select({c.file});
    box_->ExecuteMenuCommand(c.command);
    EXPECT_EQ(box_->HasCutMarker() != 0, !c.stays) << c.file;
    ASSERT_TRUE(List("Pics/Sub"));
    box_->ExecuteMenuCommand(CExplorerListBox::kPasteCommand);
    EXPECT_TRUE(fs::exists(dir_.path() / "Pics" / "Sub" / c.file)) << c.file;
    EXPECT_EQ(fs::exists(dir_.path() / "Pics" / c.file), c.stays) << c.file;
  }
  // A move empties the clipboard: a second paste brings nothing.
  EXPECT_FALSE(box_->Paste());
}

// A copy pasted into the folder it came from gives a copy of its own under
// a new name, each paste another; the original stays as it was.
TEST_F(ExplorerCommandsTest, CopyPastedIntoItsOwnFolderGivesANumberedCopy) {
  const std::string before = lumira::test::TempDir::read(dir_.file("Pics/a.jpg"));
  Select({"a.jpg"});
  box_->ExecuteMenuCommand(CExplorerListBox::kCopyCommand);
  for (const char* copy : {"a (Copy).jpg", "a (Copy 2).jpg"}) {
    box_->ExecuteMenuCommand(CExplorerListBox::kPasteCommand);
    ASSERT_TRUE(fs::exists(dir_.path() / "Pics" / copy)) << copy;
    EXPECT_EQ(lumira::test::TempDir::read(dir_.file(std::string("Pics/") + copy)), before) << copy;
  }
  EXPECT_EQ(lumira::test::TempDir::read(dir_.file("Pics/a.jpg")), before);
}

// Linux lets a name hold a backslash: the explorer lists "..\victim.jpg"
// in Esc as a file of its own, and deleting that row removes that file,
// never victim.jpg one folder up.
TEST_F(ExplorerCommandsTest, AFileNamedLikeAPathIsListedAndDeletedAsItself) {
  fs::create_directories(dir_.path() / "Pics" / "Esc");
  for (const char* name : {"Pics/victim.jpg", "Pics/Esc/victim.jpg", "Pics/Esc/..\\victim.jpg"})
    std::ofstream(dir_.file(name), std::ios::binary) << name;
  // The name begins with a dot, which hides it until hidden files are shown.
  CExplorerListBox::SetHiddenFilesShown(TRUE);
  ASSERT_TRUE(List("Pics/Esc"));
  const Lines rows = Rows();
  ASSERT_EQ(rows.size(), 2u) << testing::PrintToString(rows);
  const std::string odd = rows[0] == "victim.jpg" ? rows[1] : rows[0];
  ASSERT_NE(odd, "victim.jpg");
  Select({odd});
  lumira::test::ScriptedUser user;
  user.answers = {IDYES};
  box_->DeleteSelectedFiles(TRUE);
  EXPECT_FALSE(fs::exists(dir_.path() / "Pics" / "Esc" / "..\\victim.jpg"));
  EXPECT_TRUE(fs::exists(dir_.path() / "Pics" / "Esc" / "victim.jpg"));
  EXPECT_TRUE(fs::exists(dir_.path() / "Pics" / "victim.jpg"));
}

TEST_F(ExplorerCommandsTest, SortMenuMarksTheColumnAndTheChosenEntrySorts) {
  CRV_Menu menu;
  box_->BuildSortMenu(menu);
  EXPECT_EQ(Entries(menu), (Lines{"[x] Name", "Type", "Creation date", "Modification date", "Size", "Path",
                                  "My rating", "Manually", "Group"}));
  {
    // The program's resource names them, and offers only what it holds.
    MenuResources resources;
    CRV_Menu fromResources;
    box_->BuildSortMenu(fromResources);
    EXPECT_EQ(Entries(fromResources), (Lines{"[x] By name", "By size"}));
  }
  // The first entry chosen again turns the order round; "Size" sorts by size.
  const struct {
    std::vector<int> keys;
    int column;
    bool descending;
  } cases[] = {
      {{VK_DOWN, VK_RETURN}, CTessoBaseListbox::kSortName, true},
      {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, CTessoBaseListbox::kSortSize, false},
      {{VK_ESCAPE}, CTessoBaseListbox::kSortSize, false},
  };
  for (const auto& c : cases) {
    owner_.keys = c.keys;
    box_->ShowSortMenu(10, 10, &owner_);
    EXPECT_TRUE(owner_.keys.empty()) << "the menu was shown";
    EXPECT_EQ(box_->GetSortColumn(), c.column);
    EXPECT_EQ(box_->IsSortDescending(), c.descending);
  }
}

TEST_F(ExplorerCommandsTest, ColumnMenuOffersTheSelectableColumnsButTheNameUnderTheirNames) {
  std::unique_ptr<CRV_Menu> menu(box_->GetHeaderMenu());
  ASSERT_NE(menu, nullptr);
  std::set<int> offered;
  for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i) {
    const int kind = static_cast<int>(menu->GetMenuItemID(i));
    offered.insert(kind);
    CString text;
    menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    EXPECT_EQ(std::string(text.GetString()), GetColumnHeaderText(kind).GetString()) << kind;
  }
  // The columns whose chooser mask has bit 0, but the name, which always
  // shows, and the owner, which only matters with per-user profiles.
  const std::set<int> expected = {0, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 21, 27, 28, 34};
  EXPECT_EQ(offered, expected);
}

TEST_F(ExplorerCommandsTest, OpeningTheHiddenFilesNodeOffersItsMenu) {
  MenuVeto veto;
  box_->AddListener(&veto);
  box_->OpenItem(Row("<hidden>"));
  EXPECT_EQ(veto.asked, 1);
  EXPECT_EQ(Selected(), Lines{"<hidden>"});
  // A folder is entered instead.
  box_->OpenItem(Row("Sub"));
  EXPECT_EQ(veto.asked, 1);
  EXPECT_EQ(std::string(box_->GetCurrentPathText()), Drive("Pics/Sub"));
  box_->RemoveListener(&veto);
}

TEST_F(ExplorerCommandsTest, SelectAllFilesLeavesFoldersOut) {
  const struct {
    BOOL select;
    Lines selected;
  } cases[] = {{TRUE, {"<hidden>", "a.jpg", "b.jpg"}}, {FALSE, {}}};
  for (const auto& c : cases) {
    Select({"Sub"});
    box_->SelectAllFiles(c.select);
    EXPECT_EQ(Selected(), c.selected) << c.select;
  }
}

TEST_F(ExplorerCommandsTest, SelectionCarriesTheShownFolderAndItsName) {
  Select({"a.jpg", "b.jpg"});
  CFileInfoArray array;
  ASSERT_TRUE(box_->GetSelection(array, 0));
  ASSERT_EQ(array.GetCount(), 2);
  EXPECT_EQ(std::string(array.GetFolderText()), Drive("Pics"));
  EXPECT_EQ(std::string(array.GetSourceName().GetString()), "Pics");
  // A drive root has no name of its own.
  ASSERT_TRUE(box_->NavigateTo("C:\\", nullptr));
  CFileInfoArray root;
  box_->GetSelection(root, 0);
  EXPECT_EQ(std::string(root.GetSourceName().GetString()), "");
}

TEST_F(ExplorerCommandsTest, HistoryJumpsGoToTheEntryButNotToTheAlbums) {
  auto* gone = new CFileInfo();
  gone->AddRef();
  // A volume no drive holds now.
  gone->SetPath(("*" + Drive("Pics/Sub").substr(1)).c_str());
  const struct {
    const char* what;
    CBrowseFileInfo* state;
    BOOL result;
    std::string shown;
  } cases[] = {
      {"folder", new CBFISimple(2950, Drive("Pics/Sub").c_str()), TRUE, Drive("Pics/Sub")},
      {"album", new CBFISimple(2951, Drive("Pics").c_str()), FALSE, Drive("Pics/Sub")},
      {"offline record", new CBFISimple(2950, Drive("Pics").c_str(), gone), TRUE, Drive("Pics")},
  };
  for (const auto& c : cases) {
    c.state->AddRef();
    EXPECT_EQ(box_->BrowseTo(c.state), c.result) << c.what;
    EXPECT_EQ(std::string(box_->GetCurrentPathText()), c.shown) << c.what;
    if (c.result) {
      EXPECT_EQ(box_->GetBrowseFileInfo(), c.state) << c.what;
    }
    c.state->Release();
  }
  gone->Release();
}

TEST_F(ExplorerCommandsTest, AnOpenedTreeNodeIsFilledAgainWhenItsFolderGotASubfolder) {
  box_->SetTreeMode(TRUE);
  box_->DeleteAllItems();
  ASSERT_TRUE(box_->Navigate(RvOSAL::RvPath(Drive("Pics/Sub").c_str()), CExplorerListBox::kFolderTree, nullptr));
  CRV_RVTLCViewItem* pics = box_->GetParentItem(box_->GetFirstSelectedItem());
  ASSERT_NE(pics, nullptr);
  auto children = [&] {
    Lines out;
    for (CRV_RVTLCViewItem* c = box_->GetFirstChildItem(pics); c; c = box_->GetNextSiblingItem(c))
      out.push_back(Name(c));
    return out;
  };
  ASSERT_EQ(children(), Lines{"Sub"});
  CRV_RVTLCViewItem* sub = box_->GetFirstChildItem(pics);
  // Nothing new: the node keeps its children.
  box_->RefreshSubfolders(pics);
  EXPECT_EQ(box_->GetFirstChildItem(pics), sub);
  fs::create_directory(dir_.path() / "Pics" / "Added");
  box_->RefreshSubfolders(pics);
  EXPECT_EQ(children(), (Lines{"Added", "Sub"}));
  // Only folders of the tree are filled again.
  box_->SetTreeMode(FALSE);
  fs::create_directory(dir_.path() / "Pics" / "Later");
  box_->RefreshSubfolders(pics);
  EXPECT_EQ(children(), (Lines{"Added", "Sub"}));
}

}  // namespace
