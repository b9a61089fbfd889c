/*
 * Extends the album element with a view menu, a button that adds the explorer list's selected
 * files, and a line with file count and size. Commands it does not know go on to the base class.
 * One table ties each view command to its view number and drives both the menu and the command
 * handling, so a choice from the menu comes back through OnCommand like any other command.
 */
#include "navigator/destination/CPlaylistNaviElement_KDT.h"

#include <cstdio>

#include "browser/items/CYVTessoItem.h"
#include "browser/lists/CPlaylistBox.h"
#include "files/arrays/CFileInfoArray.h"
#include "foundation/text/ProgramText.h"
#include "app/skin/MenuSkin.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "platform/user/User.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "skin/core/menus/CRV_Menu.h"

namespace {

// A new view needs only a row in kViews: the menu, its check mark and ViewOfCommand all read that
// table.
struct ViewCommand {
  UINT command;
  int view;
  const char* text;
};
constexpr ViewCommand kViews[] = {
    {CPlaylistNaviElement_KDT::kListView, 0, "List"},
    {CPlaylistNaviElement_KDT::kDetailsWithThumbsView, 1, "Details with thumbnails"},
    {CPlaylistNaviElement_KDT::kThumbnailView, 2, "Thumbnails"},
    {CPlaylistNaviElement_KDT::kThumbnailsWithoutTextView, 3, "Thumbnails without text"},
    {CPlaylistNaviElement_KDT::kDetailsView, 5, "Details"},
};

}  // namespace

CPlaylistNaviElement_KDT::CPlaylistNaviElement_KDT(CWnd* parent) : CPlaylistNaviElement(parent, kDialogId) {}

void CPlaylistNaviElement_KDT::RegisterControls() {
  CPlaylistNaviElement::RegisterControls();
  RegisterControl("IDC_PLAYLIST_VIEW", kViewButton, nullptr, this);
  RegisterControl("IDC_DISP_ALBUM_INFO", kInfoText, nullptr, this);
  RegisterControl("IDC_BTN_ADD_TO_PLAYLIST", kAddButton, nullptr, this);
}

int CPlaylistNaviElement_KDT::ViewOfCommand(UINT command) {
  for (const ViewCommand& view : kViews)
    if (view.command == command) return view.view;
  // View 0 is a real view (the list), so "not a view command" has to be negative.
  return -1;
}

CString CPlaylistNaviElement_KDT::FormatAlbumInfo(int count, INT64 bytes) {
  CString size;
  // A negative total would turn into a huge number in the unsigned cast, so it counts as 0.
  FormatFileSize(static_cast<ULONGLONG>(bytes < 0 ? 0 : bytes), size);
  const CString format = ProgramText(64273, "%i Files | %s");
  char text[160];
  // The text from ProgramText is the format itself, so it must take the int count first and the
  // size string second. Anything beyond 159 characters is cut off.
  std::snprintf(text, sizeof text, format.GetString(), count, size.GetString());
  return CString(text);
}

BOOL CPlaylistNaviElement_KDT::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(static_cast<DWORD>(wParam));
  // Codes 0 (menu or button click) and 1 (accelerator) are commands; higher codes are control
  // notifications. These and the album list's own messages are left to the base class, which sends
  // the list's on to the main window.
  if (HIWORD(static_cast<DWORD>(wParam)) > 1 || (id == static_cast<UINT>(kListId) && lParam))
    return CPlaylistNaviElement::OnCommand(wParam, lParam);
  if (id == static_cast<UINT>(kViewButton)) {
    ShowViewMenu();
    return TRUE;
  }
  if (const int view = ViewOfCommand(id); view >= 0) {
    if (CPlaylistBox* list = GetPlaylistBox()) list->SetViewType(view);
    return TRUE;
  }
  if (id == static_cast<UINT>(kAddButton)) {
    CKestruneDlg* window = CKestruneDlg::GetMainDlg();
    // Files can be added only while the main window's explorer list is a CFilesListbox; with
    // another list or none, the click is used up without effect.
    auto* explorer = window ? dynamic_cast<CFilesListbox*>(window->GetExplorerList()) : nullptr;
    if (!explorer) return TRUE;
    CFileInfoArray files;
    explorer->CollectSelectedFileInfos(files, FALSE, FALSE, TRUE, FALSE);
    window->AddFilesToAlbum(files, false, true);
    return TRUE;
  }
  return CPlaylistNaviElement::OnCommand(wParam, lParam);
}

void CPlaylistNaviElement_KDT::ShowViewMenu() {
  CWnd* button = GetDlgItem(kViewButton);
  CPlaylistBox* list = GetPlaylistBox();
  if (!button || !list) return;
  CRV_Menu menu;
  if (!menu.CreatePopupMenu()) return;
  ApplySkinToMenu("MAINMENU", menu);
  const int current = list->GetViewType();
  for (const ViewCommand& view : kViews)
    menu.AppendMenu(MF_STRING | (view.view == current ? static_cast<UINT>(MF_CHECKED) : 0u), view.command, view.text);
  RECT rect{};
  button->GetWindowRect(&rect);
  // TPM_RETURNCMD makes the call return the chosen command instead of posting it, and 0 when the
  // menu is dismissed. Choosing "Thumbnails" sends kThumbnailView, which OnCommand turns into view
  // 2.
  const UINT command = static_cast<UINT>(
      menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON, rect.left, rect.bottom, this));
  if (command) SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

void CPlaylistNaviElement_KDT::UpdateInfo() {
  if (CPlaylistBox* list = GetPlaylistBox()) {
    CSetupPlaylist* album = Album();
    // The figures count only while the album is bound to this very box; until then the line shows
    // 0 files and size 0.
    const bool bound = album && album->GetListbox() == list;
    m_info = FormatAlbumInfo(bound ? album->Count() : 0, bound ? album->GetTotalFileSize() : 0);
    SetControlText(kInfoText, m_info);
  }
  CPlaylistNaviElement::UpdateInfo();
}
