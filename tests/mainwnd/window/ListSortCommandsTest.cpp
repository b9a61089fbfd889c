// The sort commands of the main window on the active list: a column asked
// for again turns the order round, and the album is never re-sorted.
// Real lists in the main window.

#include <gtest/gtest.h>

#include "skin/core/menus/CRV_Menu.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"

namespace mainwnd_test {
namespace {

constexpr UINT kSortByName = 34277, kSortBySize = 34280;
constexpr int kNameColumn = 1, kSizeColumn = 10, kTypeColumn = 12;

class ListSortCommands : public ListsWindow {
 protected:
  void Command(UINT id) { window_->SendMessage(WM_COMMAND, id, 0); }
};

TEST_F(ListSortCommands, TheSameColumnAgainTurnsTheOrderRound) {
  auto* list = Add<RecordingList>(2960, RECT{10, 10, 300, 300});
  list->SetSortColumn(kTypeColumn, false);
  controller_->SetActiveListId(2960);
  const struct {
    UINT command;
    int column;
    bool descending;
  } steps[] = {
      {kSortByName, kNameColumn, false},  // a new column sorts forwards
      {kSortByName, kNameColumn, true},   // the same again: backwards
      {kSortByName, kNameColumn, false},  // and forwards once more
      {kSortBySize, kSizeColumn, false},
  };
  for (const auto& step : steps) {
    Command(step.command);
    EXPECT_EQ(list->GetSortColumn(), step.column) << step.command;
    EXPECT_EQ(list->IsSortDescending(), step.descending) << step.command;
    EXPECT_TRUE(window_->GetCommandMap().IsChecked(step.command)) << "the menu checks the column";
    EXPECT_FALSE(window_->GetCommandMap().IsChecked(step.command == kSortByName ? kSortBySize : kSortByName));
  }
}

TEST_F(ListSortCommands, TheAlbumKeepsItsOrder) {
  auto* album = Add<RecordingList>(2951, RECT{10, 10, 300, 300});
  album->SetSortColumn(kTypeColumn, false);
  controller_->SetActiveListId(2951);
  Command(kSortByName);
  Command(kSortBySize);
  EXPECT_EQ(album->GetSortColumn(), kTypeColumn);
  EXPECT_FALSE(album->IsSortDescending());
}

// With the album active the Window menu's sorts would do nothing: they are
// greyed there, and live again once another list is active.
TEST_F(ListSortCommands, TheSortsAreGreyedWhileTheAlbumIsActive) {
  Add<RecordingList>(2951, RECT{10, 10, 300, 300});
  Add<RecordingList>(2950, RECT{310, 10, 600, 300});
  const auto sortState = [this](UINT command) {
    CRV_Menu menu;
    window_->GetDesignerHooks().OnFillMenu(nullptr, 5327, &menu, nullptr);
    for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i)
      if (HMENU sub = ::GetSubMenu(menu.m_hMenu, i);
          sub && ::GetMenuState(sub, command, MF_BYCOMMAND) != static_cast<UINT>(-1))
        return ::GetMenuState(sub, command, MF_BYCOMMAND) & MF_GRAYED;
    ADD_FAILURE() << command << " is in no submenu of the Window menu";
    return 0u;
  };
  const struct {
    int active;
    bool greyed;
  } rows[] = {{2951, true}, {2950, false}};
  for (const auto& row : rows) {
    controller_->SetActiveListId(row.active);
    for (UINT command : {kSortByName, kSortBySize, 35237u})
      EXPECT_EQ(sortState(command) != 0, row.greyed) << "list " << row.active << ", command " << command;
    EXPECT_EQ(sortState(35240) != 0, false) << "Group acts on the explorer whichever list is active";
  }
}

}  // namespace
}  // namespace mainwnd_test
