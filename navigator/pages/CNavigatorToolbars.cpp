#include "navigator/pages/CNavigatorToolbars.h"

#include "browser/folders/CFolderListBox.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"

namespace {

UINT CommandOf(WPARAM wParam) { return LOWORD(static_cast<DWORD>(wParam)); }
// Buttons and menus send code 0; other notifications are not commands.
bool IsCommand(WPARAM wParam) { return HIWORD(static_cast<DWORD>(wParam)) == 0; }

void SendToMainWindow(UINT command) {
  if (CKestruneDlg* window = CKestruneDlg::GetMainDlg(); window && window->GetSafeHwnd())
    window->SendMessage(WM_COMMAND, command, 0);
}

struct Forward {
  UINT command, sent;
};

}  // namespace

// ---------------------------------------------------------------- calendar

void CKDTCalendarToolbarDlg::RegisterControls() {
  RegisterButtons(
      {{"IDC_BTN_MENU", kMenuButton}, {"IDC_BTN_COLLAPSE", kCollapseButton}, {"IDC_BTN_EXPAND", kExpandButton}});
}

BOOL CKDTCalendarToolbarDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!IsCommand(wParam)) return CConnectedNavigatorHeader::OnCommand(wParam, lParam);
  auto* calendar = dynamic_cast<CCalendarListBox*>(GetPageList());
  switch (CommandOf(wParam)) {
    case kMenuButton:
      ShowListMenu();
      return TRUE;
    case kCollapseButton:
    case CCalendarListBox::kCollapseAllCommand:
      if (calendar) calendar->ExpandAll(false, nullptr);
      return TRUE;
    case kExpandButton:
    case CCalendarListBox::kExpandAllCommand:
      if (calendar) calendar->ExpandAll(true, nullptr);
      return TRUE;
    default:
      return CConnectedNavigatorHeader::OnCommand(wParam, lParam);
  }
}

// ---------------------------------------------------------------- folder tree

void CKDTExplorerToolbarDlg::RegisterControls() {
  RegisterButtons({{"IDC_BTN_NEW", kNewButton},
                   {"IDC_BTN_MENU", kMenuButton},
                   {"IDC_BTN_DELETE", kDeleteButton},
                   {"IDC_BTN_RENAME", kRenameButton},
                   {"IDC_BTN_ADD_TO_FAVORITES", kAddFavoriteButton},
                   {"IDC_BTN_FAVORITES", kFavoritesButton}});
}

BOOL CKDTExplorerToolbarDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!IsCommand(wParam)) return CConnectedNavigatorHeader::OnCommand(wParam, lParam);
  static constexpr Forward kToMainWindow[] = {
      {kNewButton, kNewFolderCommand},
      {kDeleteButton, kDeleteFolderCommand},
      {kRenameButton, kRenameFolderCommand},
      {kAddFavoriteButton, kAddFavoriteCommand},
  };
  const UINT command = CommandOf(wParam);
  if (command == kMenuButton) {
    ShowListMenu();
    return TRUE;
  }
  if (command == kFavoritesButton) {
    RECT r{};
    if (CKestruneDlg* window = CKestruneDlg::GetMainDlg(); window && GetButtonRect(kFavoritesButton, r))
      window->ShowFavoritesMenu(r.left, r.bottom, false);
    return TRUE;
  }
  for (const Forward& forward : kToMainWindow) {
    if (forward.command != command) continue;
    SendToMainWindow(forward.sent);
    return TRUE;
  }
  return CConnectedNavigatorHeader::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------- photo folders

void CKDTMyVuvoFoldersToolbarDlg::RegisterControls() {
  RegisterButtons({{"IDC_BTN_NEW", kNewButton},
                   {"IDC_BTN_MENU", kMenuButton},
                   {"IDC_BTN_DELETE", kDeleteButton},
                   {"IDC_BTN_RENAME", kRenameButton},
                   {"IDC_BTN_SORT", kSortButton}});
}

CFolderListBox* CKDTMyVuvoFoldersToolbarDlg::GetFolderList() const {
  return dynamic_cast<CFolderListBox*>(GetPageList());
}

BOOL CKDTMyVuvoFoldersToolbarDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!IsCommand(wParam)) return CConnectedNavigatorHeader::OnCommand(wParam, lParam);
  // Buttons and the list menu's commands that the folder list carries out
  // on its selection.
  static constexpr Forward kToFolderList[] = {
      {kDeleteButton, CFolderListBox::kDeleteFolderCommand},
      {CFolderListBox::kDeleteFolderCommand, CFolderListBox::kDeleteFolderCommand},
      {kNewButton, CFolderListBox::kNewFolderCommand},
      {CFolderListBox::kNewFolderCommand, CFolderListBox::kNewFolderCommand},
      {kRenameButton, CFolderListBox::kRenameFolderCommand},
      {CFolderListBox::kRenameFolderCommand, CFolderListBox::kRenameFolderCommand},
  };
  // The sort menu's commands and two of the list menu's, sent on to the
  // window of the photo-folder list that the main window shows.
  static constexpr UINT kToListWindow[] = {
      CFolderListBox::kSortNameCommand,   CFolderListBox::kSortCreatedCommand,   CFolderListBox::kSortModifiedCommand,
      CFolderListBox::kSortPathCommand,   CFolderListBox::kSortSizeCommand,      CFolderListBox::kGroupCommand,
      CFolderListBox::kChangeDateCommand, CFolderListBox::kFolderPreviewCommand,
  };
  const UINT command = CommandOf(wParam);
  if (command == kMenuButton) {
    ShowListMenu();
    return TRUE;
  }
  if (command == kSortButton) {
    ShowSortMenu();
    return TRUE;
  }
  for (const Forward& forward : kToFolderList) {
    if (forward.command != command) continue;
    if (CFolderListBox* folders = GetFolderList()) folders->OnFolderCommand(forward.sent);
    return TRUE;
  }
  for (UINT listCommand : kToListWindow) {
    if (listCommand != command) continue;
    CKestruneDlg* window = CKestruneDlg::GetMainDlg();
    CRV_RVTLCBaseListbox* list = window ? window->GetListbox(CMyVuvoFoldersDlg::kListId) : nullptr;
    if (auto* target = dynamic_cast<CWnd*>(list); target && target->GetSafeHwnd())
      target->SendMessage(WM_COMMAND, command, 0);
    return TRUE;
  }
  return CConnectedNavigatorHeader::OnCommand(wParam, lParam);
}

void CKDTMyVuvoFoldersToolbarDlg::ShowSortMenu() {
  RECT r{};
  CFolderListBox* folders = GetFolderList();
  if (!folders || !GetButtonRect(kSortButton, r)) return;
  CRV_Menu menu;
  folders->BuildSortMenu(menu);
  if (!menu.GetSafeHmenu() || menu.GetMenuItemCount() <= 0) return;
  const int chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTBUTTON, r.left, r.bottom, this);
  if (chosen > 0) SendMessage(WM_COMMAND, static_cast<WPARAM>(chosen), 0);
}
