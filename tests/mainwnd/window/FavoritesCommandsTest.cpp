// The favourite folders from the main window: the menu's items and when
// "Add to favorites" can be chosen, adding the folder tree's selection and
// the explorer's folder under the names typed, and going to a favourite
// (a folder that is gone is told, and the explorer stays). Real lists,
// folders and the naming dialog.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/stores/CFavoritenList.h"
#include "foundation/paths/CTessoPath.h"
#include "mainwnd/window/FavoritesMenu.h"
#include "skin/core/menus/CRV_Menu.h"
#include "platform/user/ResourceTable.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"
#include "tests/mainwnd/window/FilenameAnswers.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "ui/names/CFilenameDlg.h"

namespace mainwnd_test {
namespace {

namespace fs = std::filesystem;
using lumira::test::ModalAnswers;

// Checks the favourites at two levels: the menu functions called directly with lists made on the
// spot, and the commands sent to a window with real lists, which work on the list that
// GetFavoritenList returns. Both rest on the same numbering, in which the favourite at index n has
// command 3170 + n. Where a command opens a dialog, the object that answers it must be created
// before the command is sent, since SendMessage returns only after the dialog is closed.
std::string Drive(const fs::path& path) { return platform::ToDrivePath(path.string()); }
// All trailing backslashes are removed, so the result can be compared with Drive, whose paths have
// none. The test for empty comes first because back() must not be called on an empty string.
std::string Shown(CExplorerListBox& list) {
  std::string path = list.GetCurrentPathText();
  while (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

std::string ItemText(CMenu& menu, UINT id) {
  CString text;
  menu.GetMenuString(id, text, MF_BYCOMMAND);
  return text.GetString();
}

TEST(FavoritesMenu, ListsEachFavouriteUnderItsOwnCommandThenTheTwoCommands) {
  CFavoritenList favourites;
  favourites.Add("C:\\Pictures", "Pictures");
  // The long name checks the limit on an item's text: of its 200 characters the menu shows the
  // first 127.
  favourites.Add("C:\\Long", std::string(200, 'n').c_str());
  favourites.Add("C:\\Music", "Music");
  for (bool canAdd : {true, false}) {
    CRV_Menu menu(nullptr, 0);
    ASSERT_NE(menu.GetSafeHmenu(), nullptr);
    favoritesmenu::Build(menu, favourites, canAdd);
    ASSERT_EQ(menu.GetMenuItemCount(), 6);  // three favourites, a separator, add, manage
    EXPECT_EQ(ItemText(menu, 3170), "Pictures");
    EXPECT_EQ(ItemText(menu, 3171), std::string(127, 'n'));
    EXPECT_EQ(ItemText(menu, 3172), "Music");
    // The separator has command 0 and stands at position 3, right after the favourites at
    // positions 0 to 2.
    EXPECT_EQ(menu.GetMenuItemID(3), 0u);
    EXPECT_EQ((menu.GetMenuState(35004, MF_BYCOMMAND) & MF_GRAYED) != 0, !canAdd);
    // The last command stays enabled in both rounds, whatever canAdd says. If it were missing,
    // GetMenuState would give -1, which has the MF_GRAYED bit set, and the check would fail.
    EXPECT_EQ(menu.GetMenuState(34286, MF_BYCOMMAND) & MF_GRAYED, 0u);
  }
}

// The program's favourites menu: the favourites stand where its placeholder
// stood, before its own two commands; without favourites no separator is
// left first.
TEST(FavoritesMenu, TheProgramsMenuTakesTheFavouritesInPlaceOfItsPlaceholder) {
  lumira::test::TempDir dir;
  // The code starts at -1, so the assert below also fails if the program never ran and left it
  // untouched.
  int code = -1;
  lumira::test::RunProgram({LUMIRA_MAKE_MENUS, dir.file("menus")}, &code);
  ASSERT_EQ(code, 0);
  const std::string bytes = lumira::test::TempDir::read(dir.file("menus/969.mnu"));
  using lumira::user::ResourceTable;
  // LoadFromResource finds the menu through this table, so the bytes must be registered before the
  // loop. They are taken out again at the end, so that later tests do not meet them.
  ResourceTable::Instance().Register(ResourceTable::Kind::Menu, favoritesmenu::kMenuId,
                                     std::vector<BYTE>(bytes.begin(), bytes.end()));
  const struct {
    const char* what;
    int favourites;
    bool canAdd;
    // The expected commands in order, with 0 for a separator. The second row has no 0, since with
    // no favourites there is nothing to separate.
    std::vector<UINT> items;
  } rows[] = {
      {"two favourites", 2, true, {3170, 3171, 0, 35004, 34286}},
      {"none, adding not possible", 0, false, {35004, 34286}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CFavoritenList favourites;
    for (int i = 0; i < row.favourites; ++i)
      favourites.Add(("C:\\F" + std::to_string(i)).c_str(), ("F" + std::to_string(i)).c_str());
    CRV_Menu menu(nullptr, 0);
    ASSERT_TRUE(menu.LoadFromResource(favoritesmenu::kMenuId, 0, nullptr));
    favoritesmenu::Build(menu, favourites, row.canAdd);
    std::vector<UINT> items;
    // Reading every position, not just the known commands, is what shows that the placeholder is
    // gone and nothing else was left in.
    for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i) items.push_back(menu.GetMenuItemID(i));
    EXPECT_EQ(items, row.items);
    EXPECT_EQ((menu.GetMenuState(35004, MF_BYCOMMAND) & MF_GRAYED) != 0, !row.canAdd);
    if (row.favourites) EXPECT_EQ(ItemText(menu, 3171), "F1");
  }
  ResourceTable::Instance().Forget(ResourceTable::Kind::Menu, favoritesmenu::kMenuId);
}

TEST(FavoritesMenu, OnlyThirtyFavouritesFitTheirCommands) {
  CFavoritenList favourites;
  // There are three favourites more than commands. The numbers 3170 to 3199 serve F0 to F29, and
  // F30 to F32 get no item, so the menu holds 30 favourites, a separator and two commands.
  for (int i = 0; i < 33; ++i) favourites.Add(("C:\\F" + std::to_string(i)).c_str(), ("F" + std::to_string(i)).c_str());
  CRV_Menu menu(nullptr, 0);
  ASSERT_NE(menu.GetSafeHmenu(), nullptr);
  favoritesmenu::Build(menu, favourites, true);
  EXPECT_EQ(menu.GetMenuItemCount(), 30 + 3);
  EXPECT_EQ(ItemText(menu, 3199), "F29");
  EXPECT_EQ(menu.GetMenuItemID(29), 3199u);
}

TEST(FavoritesMenu, AddToFavoritesByTheActiveList) {
  // The active list decides which flag counts: 2950 heeds only the explorer's, and for 2951 either
  // one is enough. 2957 and 2962 allow adding with both flags off, while 2956 and 2959 refuse it
  // with both on.
  const struct {
    int active;
    bool explorerCanAdd, treeCanAdd, expected;
  } cases[] = {
      {2950, true, false, true},  {2950, false, true, false},  // the explorer on a folder, on the drives
      {2951, false, true, true},  {2951, true, false, true},   {2951, false, false, false},
      {2957, false, false, true}, {2962, false, false, true},  {2956, true, true, false}, {2959, true, true, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(favoritesmenu::CanAdd(c.active, c.explorerCanAdd, c.treeCanAdd), c.expected)
        << c.active << " " << c.explorerCanAdd << c.treeCanAdd;
}

// The favourites are shared by the whole process, so they are emptied on both sides of each test.
// An entry left over would shift the indexes, and 3170 would then open the wrong folder.
class FavoritesCommands : public ListsWindow {
 protected:
  void SetUp() override {
    ListsWindow::SetUp();
    GetFavoritenList().RemoveAll();
  }
  void TearDown() override {
    GetFavoritenList().RemoveAll();
    ListsWindow::TearDown();
  }
  void Command(UINT id) { window_->SendMessage(WM_COMMAND, id, 0); }
  // Makes an explorer list under whichever id is given, so the tree in these tests is a
  // CExplorerListBox with id 2957. The list is returned even if the folder could not be opened;
  // that is recorded as a failure.
  CExplorerListBox* ListOn(int id, const fs::path& folder) {
    auto* list = Add<CExplorerListBox>(id, RECT{10, 10, 300, 400});
    EXPECT_TRUE(list->ChangeDirectory(CTessoPath((Drive(folder) + "\\").c_str()), CExplorerListBox::kFolderListing,
                                      nullptr, nullptr));
    return list;
  }
  static std::string Path(int index) {
    // The buffer starts zeroed, so if GetPath writes nothing the result is an empty string and not
    // stray memory.
    char path[CFavoritenList::kMaxPath] = {};
    GetFavoritenList().GetPath(index, path, sizeof path);
    return path;
  }
  static std::string Name(int index) {
    char name[CFavoritenList::kMaxName] = {};
    GetFavoritenList().GetName(index, name, sizeof name);
    return name;
  }
};

TEST_F(FavoritesCommands, TheTreesSelectedFoldersJoinUnderTheNamesTyped) {
  for (const char* folder : {"Root/Trips", "Root/Pets", "Root/Work"}) fs::create_directories(dir_.path() / folder);
  CExplorerListBox* tree = ListOn(2957, dir_.path() / "Root");
  tree->SelectAll(false);
  // Walks the rows of the top level and selects all but Work, which must then not turn up among
  // the favourites.
  for (CRV_RVTLCViewItem* row = tree->GetFirstChildItem(nullptr); row; row = tree->GetNextSiblingItem(row))
    if (std::string(row->text) != "Work") tree->SelectItem(row, true, true);
  // The command goes by the active list, so the tree has to be made active before it is sent.
  controller_->SetActiveListId(2957);
  Namer namer({"First", "Second"});
  Command(35004);  // as 34270 while the tree is active
  EXPECT_EQ(namer.answered, 2u);
  ASSERT_EQ(GetFavoritenList().GetCount(), 2);
  std::vector<std::string> paths{Path(0), Path(1)};
  // The paths are sorted because the test does not fix which folder is asked about first. The
  // names are checked unsorted, since they must be stored in the order they were typed.
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{Drive(dir_.path() / "Root/Pets"), Drive(dir_.path() / "Root/Trips")}));
  EXPECT_EQ(Name(0), "First");
  EXPECT_EQ(Name(1), "Second");
}

TEST_F(FavoritesCommands, TheExplorersFolderJoinsUnlessTheNameIsCancelled) {
  fs::create_directories(dir_.path() / "Holiday");
  ListOn(2950, dir_.path() / "Holiday");
  controller_->SetActiveListId(2950);
  {
    // The inner block ends this set of answers before the next is created, so the two do not
    // overlap. Cancelling must store nothing, which also leaves index 0 free for the second
    // attempt.
    ModalAnswers answers({ModalAnswers::Type(0, "", IDCANCEL)});
    Command(34288);
    EXPECT_EQ(answers.answered, 1);
    EXPECT_EQ(GetFavoritenList().GetCount(), 0);
  }
  ModalAnswers answers({ModalAnswers::Type(0, "", IDOK)});
  Command(35004);
  EXPECT_EQ(answers.answered, 1);
  ASSERT_EQ(GetFavoritenList().GetCount(), 1);
  // ListOn opened the folder with a backslash at its end, so this shows that the path is trimmed
  // before it is stored.
  EXPECT_EQ(Path(0), Drive(dir_.path() / "Holiday")) << "kept without its trailing backslash";
  EXPECT_EQ(Name(0), "Holiday") << "the folder's own name was proposed";
}

TEST_F(FavoritesCommands, AFavouriteOpensInTheExplorerAndOneThatIsGoneIsTold) {
  fs::create_directories(dir_.path() / "Start");
  fs::create_directories(dir_.path() / "Beach");
  CExplorerListBox* explorer = ListOn(2950, dir_.path() / "Start");
  controller_->SetActiveListId(2950);
  // Gone is never created on disk. It is added first and so has index 0 and command 3170, which
  // gives Beach command 3171.
  GetFavoritenList().Add(Drive(dir_.path() / "Gone").c_str(), "Gone");
  GetFavoritenList().Add(Drive(dir_.path() / "Beach").c_str(), "Beach");
  // Beach is opened before the missing folder is tried, so the explorer has left Start, and a fall
  // back to its first folder would show up in the last comparison.
  Command(3171);
  EXPECT_EQ(Shown(*explorer), Drive(dir_.path() / "Beach"));
  std::vector<std::string> texts;
  // The message box is answered and its text kept. The answer is set up only now, as opening Beach
  // is expected to show no box.
  ModalAnswers answers({ModalAnswers::Box(IDOK, &texts)});
  Command(3170);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("not ready"), std::string::npos) << texts[0];
  EXPECT_EQ(Shown(*explorer), Drive(dir_.path() / "Beach"));
  Command(3172);  // no such favourite: nothing happens
}

}  // namespace
}  // namespace mainwnd_test
