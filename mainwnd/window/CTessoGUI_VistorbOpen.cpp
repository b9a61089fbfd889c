#include "mainwnd/window/CTessoGUI_Vistorb.h"

#include <utility>

#include "browser/items/CYVTessoItem.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "mainwnd/controller/CTessoMain.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"

namespace {

constexpr int kVistorbOpenExplorerList = 2950, kVistorbOpenAlbumList = 2951;

CFileInfo* FileOf(CRV_RVTLCViewItem* item) {
  auto* row = dynamic_cast<CYVTessoItem*>(item);
  CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
  return record && !record->IsFolder() ? record : nullptr;
}

bool IsVideoRow(CRV_RVTLCViewItem* item) {
  CFileInfo* record = FileOf(item);
  return record && record->GetMediaClass() == MediaClassVideo;
}

}  // namespace

int CTessoGUI_Vistorb::OnExplorerSelectionPlay() {
  CRV_RVTLCBaseListbox* list = GetListbox(kVistorbOpenExplorerList);
  if (!GetSafeHwnd() || !list || !IsVideoRow(list->GetCaretItem())) return CKestruneDlg::OnExplorerSelectionPlay();
  m_delayedOpen = true;
  SetTimer(kDelayedOpenTimer, kDelayedOpenMs, nullptr);
  return 0;
}

int CTessoGUI_Vistorb::Play() {
  CTessoMain* controller = CTessoMain::GetInstance();
  CRV_RVTLCBaseListbox* list = controller ? GetListbox(controller->GetActiveListId()) : nullptr;
  CRV_RVTLCViewItem* focus = list ? list->GetCaretItem() : nullptr;
  const CFileInfo* record = FileOf(focus);
  const UINT mediaClass = record ? record->GetMediaClass() : 0;
  const bool showsSlides =
      mediaClass == MediaClassPicture || mediaClass == MediaClassVideo || mediaClass == MediaClassPlaylist;
  if (showsSlides || (!focus && GetRunningSlideshow())) {
    SendMessage(WM_COMMAND, kSlideshowButton, 0);
    return 1;
  }
  return CKestruneDlg::Play();
}

int CTessoGUI_Vistorb::PlaySelectedPlaylistEntry() {
  ResetDelayedOpen();
  if (CTessoMain* controller = CTessoMain::GetInstance()) controller->SetActiveListId(kVistorbOpenAlbumList);
  // A press on an album video waits like one on the explorer's.
  CRV_RVTLCBaseListbox* list = GetListbox(kVistorbOpenAlbumList);
  if (GetSafeHwnd() && list && IsVideoRow(list->GetCaretItem())) {
    m_delayedOpen = true;
    SetTimer(kDelayedOpenTimer, kDelayedOpenMs, nullptr);
    return 1;
  }
  return CKestruneDlg::PlaySelectedPlaylistEntry();
}

int CTessoGUI_Vistorb::OpenSelectedItem(int listId, int check) {
  CRV_RVTLCBaseListbox* list = GetListbox(listId);
  if (list && !IsFullscreen() && HasTabPreviewWindow() && IsVideoRow(list->GetCaretItem())) return 0;
  return CKestruneDlg::OpenSelectedItem(listId, check);
}

// A double click plays the row itself; the open that waited for the
// button would play it a second time.
int CTessoGUI_Vistorb::PlayPlaylistEntryOnListAction() {
  ResetDelayedOpen();
  return CKestruneDlg::PlayPlaylistEntryOnListAction();
}

void CTessoGUI_Vistorb::OnDelayedOpenTimer() {
  const int primary = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  if (GetAsyncKeyState(primary) & 0x8000) return;
  KillTimer(kDelayedOpenTimer);
  if (!std::exchange(m_delayedOpen, false)) return;
  // The base opens the current item without waiting again.
  CTessoMain* controller = CTessoMain::GetInstance();
  if (controller && controller->GetActiveListId() == kVistorbOpenAlbumList) {
    if (!CKestruneDlg::PlaySelectedPlaylistEntry()) PostMessage(kRefreshSetupMessage, 1, static_cast<LPARAM>(-1));
    return;
  }
  if (!CKestruneDlg::OnExplorerSelectionPlay()) {
    PostMessage(kRefreshSetupMessage, 1, static_cast<LPARAM>(-1));
    return;
  }
  // The navigator's preview shows the video through the engine, which
  // draws it anew for the preview.
  if (IsPreviewOpen()) NotifyVideoRefresh(1);
}

// What the user waited for is gone with the folder it was in.
void CTessoGUI_Vistorb::OnExplorerFolderChanged(CExplorerListBox* list) {
  ResetDelayedOpen();
  CKestruneDlg::OnExplorerFolderChanged(list);
}

LRESULT CTessoGUI_Vistorb::OnListDropExternal(WPARAM wParam, CRV_RVTLCDropContainer* container) {
  ResetDelayedOpen();
  return CKestruneDlg::OnListDropExternal(wParam, container);
}

LRESULT CTessoGUI_Vistorb::OnListDrop(WPARAM wParam, CRV_RVTLCDropContainer* container) {
  ResetDelayedOpen();
  return CKestruneDlg::OnListDrop(wParam, container);
}
