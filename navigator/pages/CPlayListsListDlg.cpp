#include "navigator/pages/CPlayListsListDlg.h"

#include "browser/items/CYVTessoItem.h"
#include "files/model/CFileInfo.h"
#include "mainwnd/controller/IAlbumOperations.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/skin/MenuSkin.h"
#include "navigator/pages/CPlayListsListbox.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCView.h"

namespace {

constexpr UINT kHelpMessage = 0x4FC;

struct SortCommand {
  UINT command;
  int key;
  const char* text;
};
constexpr SortCommand kSorts[] = {
    {CKDTAlbumToolbarDlg::kSortName, CTessoBaseListbox::kSortName, "Name"},
    {CKDTAlbumToolbarDlg::kSortCreated, CTessoBaseListbox::kSortCreated, "Creation date"},
    {CKDTAlbumToolbarDlg::kSortModified, CTessoBaseListbox::kSortModified, "Modification date"},
    {CKDTAlbumToolbarDlg::kSortLength, CTessoBaseListbox::kSortLength, "Length"},
};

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
  if (message == WM_COMMAND && LOWORD(static_cast<DWORD>(wParam)) == kListId && HIWORD(static_cast<DWORD>(wParam)) == 1) {
    // The chosen album opens beside the browser.
    CPlayListsListbox* list = GetAlbumsList();
    if (!list) return 0;
    auto* row = dynamic_cast<CYVTessoItem*>(list->GetFirstSelectedItem());
    CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
    IAlbumOperations* albums = GetAlbumOperations();
    if (record && albums) albums->LoadAlbumPath(record->GetPath());
    return 0;
  }
  if (message == kHelpMessage) {
    CWnd* main = MainWindow();
    return main ? main->SendMessage(message, wParam, lParam) : 0;
  }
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
      if (albums) albums->SaveAlbumAs(false);
      return TRUE;
    case kSaveEverythingCommand:
      if (albums) albums->SaveAlbumAs(true);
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
  if (!GetPageList() || !GetButtonRect(kSortButton, r)) return;
  CRV_Menu menu;
  if (!menu.CreatePopupMenu()) return;
  ApplySkinToMenu("MAINMENU", menu);
  for (const SortCommand& sort : kSorts) menu.AppendMenu(MF_STRING, sort.command, sort.text);
  const int chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTBUTTON, r.left, r.bottom, this);
  if (chosen > 0) SendMessage(WM_COMMAND, static_cast<WPARAM>(chosen), 0);
}
