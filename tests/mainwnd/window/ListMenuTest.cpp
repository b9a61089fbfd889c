// A list's context menu, as the list prepares it, is fitted to the main
// window's state: the list's view checked, hidden files checked while they
// show, the background colour only on the explorer list, no "Name from
// file information". Real lists in the main window.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/lists/CFilesListbox.h"
#include "foundation/paths/CTessoPath.h"
#include "app/shortcuts/CKeyText.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/CMainWindowDesignerHooks.h"
#include "platform/files/PathConversion.h"
#include "skin/core/menus/CRV_Menu.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"

namespace mainwnd_test {
namespace {

constexpr UINT kThumbnails = 34253, kWithoutText = 35241, kStrip = 35234, kSelectMode = 35005, kHidden = 32734,
               kBackground = 32636, kNameFromInfo = 34235;
constexpr UINT kMissing = static_cast<UINT>(-1);

class ListMenu : public ListsWindow {
 protected:
  void TearDown() override {
    CExplorerListBox::SetHiddenFilesShown(false);
    ListsWindow::TearDown();
  }
  static void Fill(CRV_Menu& menu) {
    for (UINT id : {kThumbnails, kWithoutText, kStrip, 0u, kSelectMode, kHidden, kBackground, 0u, kNameFromInfo})
      if (id)
        menu.AppendMenu(MF_STRING, id, "item");
      else
        menu.AppendMenu(MF_SEPARATOR, 0, "");
  }
  static bool Checked(CRV_Menu& menu, UINT id) { return (menu.GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) != 0; }
};

TEST_F(ListMenu, TheWindowFitsEachListsMenuToItsState) {
  const struct {
    const char* what;
    int listId;
    int view;
    bool hiddenShown;
    UINT checkedView;
    bool background;
  } rows[] = {
      {"the explorer in thumbnails without text", 2950, CTessoBaseListbox::kThumbnailWOT, false, kWithoutText, true},
      {"the explorer in the movie strip, hidden files shown", 2950, CTessoBaseListbox::kStrip, true, kStrip, true},
      {"another list: no background colour", 2957, CTessoBaseListbox::kThumbnail, false, kThumbnails, false},
  };
  int left = 10;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    auto* list = Window().lists.count(row.listId) ? dynamic_cast<RecordingList*>(Window().lists[row.listId])
                                                  : Add<RecordingList>(row.listId, RECT{left, 10, left + 200, 300});
    left += 210;
    ASSERT_NE(list, nullptr);
    list->SetViewType(row.view);
    CExplorerListBox::SetHiddenFilesShown(row.hiddenShown);
    CRV_Menu menu;
    Fill(menu);
    list->PrepareMenu(&menu, nullptr);
    for (UINT view : {kThumbnails, kWithoutText, kStrip}) EXPECT_EQ(Checked(menu, view), view == row.checkedView) << view;
    EXPECT_EQ(Checked(menu, kHidden), row.hiddenShown);
    EXPECT_EQ(menu.GetMenuState(kBackground, MF_BYCOMMAND) != kMissing, row.background);
    EXPECT_EQ(menu.GetMenuState(kNameFromInfo, MF_BYCOMMAND), kMissing);
    const UINT last = menu.GetMenuItemCount() - 1;
    EXPECT_EQ(menu.GetMenuState(last, MF_BYPOSITION) & MF_SEPARATOR, 0u) << "no separator left at the end";
  }
}

// The lists of the window reach it through the registration the window
// holds: a list that takes the focus becomes the controller's active list,
// and the texts a list appends to its own menus are the window's keys.
TEST_F(ListMenu, AListThatTakesTheFocusBecomesTheActiveListAndShowsTheWindowsKeys) {
  auto* explorer = Add<RecordingList>(2950, RECT{10, 10, 300, 300});
  auto* second = Add<RecordingList>(2957, RECT{320, 10, 600, 300});
  controller_->SetActiveListId(2950);
  for (const auto& [list, id] : {std::pair{second, 2957}, std::pair{explorer, 2950}}) {
    list->GetControlWindow()->SetFocus();
    EXPECT_EQ(controller_->GetActiveListId(), id);
  }
  window_->InitShortcuts();
  CRV_Menu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, CKestruneDlg::kOptionsCommand, "&Options");
  second->AppendShortcutsToMenu(&menu);
  CString text;
  ASSERT_GT(menu.GetMenuString(CKestruneDlg::kOptionsCommand, text, MF_BYCOMMAND), 0);
  EXPECT_EQ(std::string(text.GetString()), "&Options\t" + CKeyText::ToText(0x2c, false));
}

// A list whose own menu holds one entry of its own, which it carries out.
class EditMenuList : public RecordingList {
 public:
  void BuildContextMenu(CRV_Menu* menu, void* submenus, int, int, int state) override {
    states.push_back(state);
    lent = submenus != nullptr;
    if (!menu->GetSafeHmenu()) menu->CreatePopupMenu();
    menu->AppendMenu(MF_STRING, entry, "entry");
  }
  void ExecuteMenuCommand(UINT command) override { executed.push_back(command); }
  void ShowContextMenu(int, int, CWnd*, int state) override { shown.push_back(state); }
  UINT entry = 0;
  std::vector<int> states;
  std::vector<int> shown;
  bool lent = false;
  std::vector<UINT> executed;
};

// The bar's "Edit" is the active list's own menu, built as for a right
// click (what the list cannot do removed, with sub-menus to fill), and its
// choice goes to that list; the list-menu button shows it with those
// greyed; without a list the menu is empty and a command goes to the
// window.
TEST_F(ListMenu, TheBarsEditMenuIsTheActiveListsOwnMenuAndItsChoiceGoesToThatList) {
  constexpr UINT kEdit = 6427;
  auto* explorer = Add<EditMenuList>(2950, RECT{10, 10, 300, 300});
  auto* second = Add<EditMenuList>(2957, RECT{320, 10, 600, 300});
  explorer->entry = 57642;
  second->entry = 35022;
  CMainWindowDesignerHooks& hooks = window_->GetDesignerHooks();
  const struct {
    int active;
    EditMenuList* list;
    EditMenuList* other;
  } rows[] = {{2950, explorer, second}, {2957, second, explorer}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.active);
    controller_->SetActiveListId(row.active);
    row.list->states.clear();
    CRV_Menu menu;
    hooks.OnFillMenu(nullptr, kEdit, &menu, nullptr);
    EXPECT_EQ(row.list->states, std::vector<int>{CTessoBaseListbox::kCommandRemoved});
    EXPECT_TRUE(row.list->lent) << "the list gets sub-menus to fill";
    ASSERT_EQ(menu.GetMenuItemCount(), 1);
    EXPECT_EQ(menu.GetMenuItemID(0), row.list->entry);
    hooks.OnMenuCommand(nullptr, kEdit, row.list->entry);
    EXPECT_EQ(row.list->executed.back(), row.list->entry);
  }
  EXPECT_EQ(explorer->executed, std::vector<UINT>{57642});
  EXPECT_EQ(second->executed, std::vector<UINT>{35022});
  // The window's list-menu button opens the same menu with what the list
  // cannot do greyed.
  window_->SendMessage(WM_COMMAND, 2712, 0);
  EXPECT_EQ(second->shown, std::vector<int>{CTessoBaseListbox::kCommandGrayed});
  EXPECT_TRUE(explorer->shown.empty());

  controller_->SetActiveListId(2963);
  CRV_Menu none;
  hooks.OnFillMenu(nullptr, kEdit, &none, nullptr);
  EXPECT_LE(none.GetMenuItemCount(), 0);
  const bool hidden = CExplorerListBox::AreHiddenFilesShown();
  hooks.OnMenuCommand(nullptr, kEdit, kHidden);
  EXPECT_NE(CExplorerListBox::AreHiddenFilesShown(), hidden) << "the window carried out the command";
  EXPECT_EQ(explorer->executed.size() + second->executed.size(), 2u);
}

// A file list that notes which of its operations ran.
class FilesCommandsList : public CFilesListbox {
 public:
  void SetHidden(BOOL hide) override { calls.emplace_back(hide ? "hide" : "show"); }
  void SetPrivate(BOOL block) override { calls.emplace_back(block ? "block" : "authorize"); }
  void RebuildPreviews() override { calls.emplace_back("rebuild"); }
  void ExploreInShell() override { calls.emplace_back("explore"); }
  std::vector<std::string> calls;
};

// The file lists' commands that their menus hand on reach the active list
// through the window, "Show in Explorer" the explorer whichever list is
// active.
TEST_F(ListMenu, TheFileListsCommandsReachTheActiveListThroughTheWindow) {
  auto* explorer = Add<FilesCommandsList>(2950, RECT{10, 10, 300, 300});
  auto* second = Add<FilesCommandsList>(2957, RECT{320, 10, 600, 300});
  controller_->SetActiveListId(2957);
  const struct {
    UINT command;
    const char* operation;
  } rows[] = {{32735, "hide"}, {32594, "show"}, {32669, "block"}, {32670, "authorize"}, {32631, "rebuild"}};
  std::vector<std::string> expected;
  for (const auto& row : rows) {
    window_->SendMessage(WM_COMMAND, row.command, 0);
    expected.emplace_back(row.operation);
  }
  EXPECT_EQ(second->calls, expected);
  EXPECT_TRUE(explorer->calls.empty());
  window_->SendMessage(WM_COMMAND, 35136, 0);
  EXPECT_EQ(explorer->calls, std::vector<std::string>{"explore"});
  EXPECT_EQ(second->calls.size(), expected.size());
}

// The Database menu's exclusions are offered only where they can act:
// "Exclude folder from database" for a current item whose folder the
// database holds, the exclusion of the shown folder while the explorer is
// the active list and shows a folder of a drive.
TEST_F(ListMenu, TheDatabaseMenusExclusionsAreOfferedOnlyWhereTheyCanAct) {
  constexpr UINT kExcludeFolder = 32635, kExcludeShownFolder = 32650;
  std::filesystem::create_directories(dir_.path() / "Shown");
  dir_.write("Shown/a.jpg", "x");
  auto* explorer = Add<CExplorerListBox>(2950, RECT{10, 10, 300, 300});
  Add<RecordingList>(2957, RECT{320, 10, 600, 300});
  const std::string folder = platform::ToDrivePath(dir_.file("Shown")) + "\\";
  ASSERT_TRUE(explorer->ChangeDirectory(CTessoPath(folder.c_str()), CExplorerListBox::kFolderListing, nullptr, nullptr));
  ASSERT_NE(explorer->SelectItemByPath((folder + "a.jpg").c_str(), true, false, nullptr, true), nullptr);
  Record shown;
  env_.ReadFromDisk(folder, shown.get());
  // The listing recorded the folder in the database.
  const struct {
    const char* what;
    int active;
    bool exclude;
    bool folderGreyed, shownGreyed;
  } rows[] = {
      {"the explorer on a folder of the database", 2950, false, false, false},
      {"the explorer on a folder excluded from it", 2950, true, true, false},
      {"another list active", 2957, false, true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    controller_->SetActiveListId(row.active);
    if (row.exclude) env_.handler.ExcludeFolder(shown.get(), TRUE, TRUE);
    CRV_Menu menu;
    window_->GetDesignerHooks().OnFillMenu(nullptr, 5323, &menu, nullptr);
    const std::pair<UINT, bool> checks[] = {{kExcludeFolder, row.folderGreyed}, {kExcludeShownFolder, row.shownGreyed}};
    for (const auto& [id, greyed] : checks) {
      const UINT state = menu.GetMenuState(id, MF_BYCOMMAND);
      ASSERT_NE(state, kMissing) << id;
      EXPECT_EQ((state & MF_GRAYED) != 0, greyed) << id;
    }
  }
}

}  // namespace
}  // namespace mainwnd_test
