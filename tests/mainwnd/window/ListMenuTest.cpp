// A list's context menu, as the list prepares it, is fitted to the main
// window's state: the list's view checked, hidden files checked while they
// show, the background colour only on the explorer list, no "Name from
// file information". Real lists in the main window.

#include <gtest/gtest.h>

#include "browser/explorer/CExplorerListBox.h"
#include "mainwnd/keys/CKeyText.h"
#include "mainwnd/window/CKestruneDlg.h"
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

}  // namespace
}  // namespace mainwnd_test
