/*
 * Turns the window messages of the albums page and its toolbar into calls on the album list, the
 * album operations and the main window. The page creates and configures the list, opens an album
 * when the list notifies it, and saves the list's state when its window is destroyed. The
 * toolbar's buttons and menu commands meet in one OnCommand; the sort menu it opens sends its
 * choice back there as an ordinary command. What neither handles goes on to the base class.
 */
#include "navigator/pages/CPlayListsListDlg.h"

#include "mainwnd/controller/IAlbumOperations.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "navigator/pages/CPlayListsListbox.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCView.h"

namespace {

constexpr UINT kHelpMessage = 0x4FC;

struct SortCommand {
  UINT command;
  int key;
};
constexpr SortCommand kSorts[] = {
    {CKDTAlbumToolbarDlg::kSortName, CTessoBaseListbox::kSortName},
    {CKDTAlbumToolbarDlg::kSortCreated, CTessoBaseListbox::kSortCreated},
    {CKDTAlbumToolbarDlg::kSortModified, CTessoBaseListbox::kSortModified},
    {CKDTAlbumToolbarDlg::kSortLength, CTessoBaseListbox::kSortLength},
};

// Null also while the window object exists without a handle, so callers can send to the result at
// once.
CWnd* MainWindow() {
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  return window && window->GetSafeHwnd() ? window : nullptr;
}

}  // namespace

CPlayListsListDlg::CPlayListsListDlg()
    : CNavigatorListPage(kDialogId, kListId, "IDC_MYLIST_PLAYLIST_LIST", ViewOptions{1, 0, 0}) {}

CPlayListsListbox* CPlayListsListDlg::GetAlbumsList() const { return dynamic_cast<CPlayListsListbox*>(GetHeldList()); }

CTessoBaseListbox* CPlayListsListDlg::MakeList() { return new CPlayListsListbox; }

void CPlayListsListDlg::ConfigureListbox(CTessoBaseListbox& list) {
  list.LoadListState(nullptr, nullptr);
  list.SetImageList(0);
  if (CRV_RVTLCView* view = list.GetView()) view->SetExpandButtonIcons(false, nullptr);
  list.SetViewStyle(0);
  list.RestartAsyncWork();
}

LRESULT CPlayListsListDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Only notification code 1 from the list's own id is taken; its other notifications reach the
  // base class.
  if (message == WM_COMMAND && LOWORD(static_cast<DWORD>(wParam)) == kListId && HIWORD(static_cast<DWORD>(wParam)) == 1) {
    // The chosen album opens beside the browser.
    if (CPlayListsListbox* list = GetAlbumsList()) {
      if (CKestruneDlg* window = CKestruneDlg::GetMainDlg()) window->CountPlaylistTab();
      list->ExecuteMenuCommand(CPlayListsListbox::kOpenCommand);
    }
    return 0;
  }
  if (message == kHelpMessage) {
    CWnd* main = MainWindow();
    return main ? main->SendMessage(message, wParam, lParam) : 0;
  }
  // Saved before the base class sees WM_DESTROY, while the held list can still be asked for its
  // state.
  if (message == WM_DESTROY)
    if (CTessoBaseListbox* list = GetHeldList()) list->SaveListState(nullptr, nullptr);
  return CNavigatorListPage::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- tool bar

void CKDTAlbumToolbarDlg::RegisterControls() {
  RegisterButtons({{"IDC_BTN_NEW", kNewButton},
                   {"IDC_BTN_MENU", kMenuButton},
                   {"IDC_BTN_DELETE", kDeleteButton},
                   {"IDC_BTN_SAVE", kSaveButton},
                   {"IDC_BTN_SORT", kSortButton}});
}

int CKDTAlbumToolbarDlg::SortKeyOf(UINT command) {
  for (const SortCommand& sort : kSorts)
    if (sort.command == command) return sort.key;
  return 0;
}

BOOL CKDTAlbumToolbarDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Button clicks and menu choices arrive with a high word of 0; other control notifications and
  // accelerators are left to the base class.
  if (HIWORD(static_cast<DWORD>(wParam)) != 0) return CConnectedNavigatorHeader::OnCommand(wParam, lParam);
  const UINT command = LOWORD(static_cast<DWORD>(wParam));
  IAlbumOperations* albums = GetAlbumOperations();
  auto* list = dynamic_cast<CPlayListsListbox*>(GetPageList());
  switch (command) {
    case kMenuButton:
      ShowListMenu();
      return TRUE;
    case kNewButton:
    case kNewCommand:
      if (albums) albums->CreateNewAlbum();
      return TRUE;
    case kSaveButton:
    case kSaveAsCommand:
    case kSaveEverythingCommand:
      if (albums) albums->SaveAlbumAs(command == kSaveEverythingCommand);
      return TRUE;
    case kOpenCommand:
    case kSelectAllCommand:
      if (list) list->ExecuteMenuCommand(command);
      return TRUE;
    case kDeleteButton:
      if (list) list->DeleteSelectedItems();
      if (CKestruneDlg* window = CKestruneDlg::GetMainDlg()) window->UpdateStatusBar();
      return TRUE;
    case kSortButton:
      ShowSortMenu();
      return TRUE;
    default:
      break;
  }
  // Key 0 means no sort command. Without a list, a sort command falls through to the base class,
  // whereas open and select all are swallowed above.
  if (const int key = SortKeyOf(command); key && list) {
    list->SetSortColumn(key, false);
    list->SortItems(nullptr);
    return TRUE;
  }
  if (list && command == kPropertiesCommand) {
    list->ShowFileInfoDialog();
    return TRUE;
  }
  return CConnectedNavigatorHeader::OnCommand(wParam, lParam);
}

void CKDTAlbumToolbarDlg::ShowSortMenu() {
  RECT r{};
  auto* list = dynamic_cast<CPlayListsListbox*>(GetPageList());
  // The menu opens at the button's lower left corner; passing this as owner brings the chosen id
  // back to OnCommand, where 34277, for instance, becomes the key kSortName.
  if (list && GetButtonRect(kSortButton, r)) list->ShowSortMenu(r.left, r.bottom, this);
}
