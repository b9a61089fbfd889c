// Rows dragged out of one of the main window's lists: let go over another
// list they go to that list's drop; let go outside the program they become
// a drag of the files to the program under the pointer.

#include <string>

#include "browser/categories/CCategoryListbox.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/folders/CFolderListBox.h"
#include "browser/lists/CFilesListbox.h"
#include "browser/lists/CPlaylistBox.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/ops/CMediaFileOperation.h"
#include "foundation/text/ProgramText.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "platform/com/COleDataSource.h"
#include "platform/com/DragDrop.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCDropContainer.h"
#include "ui/dragdrop/CDropHandler.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr int kDropExplorerList = 2950, kDropAlbumList = 2951, kDropCameraList = 2955, kDropCategoryList = 2956,
              kDropDesktopTree = 2957, kLastDropList = 2963, kWebRadioJobs = 2961, kWebRadioExplorer = 2962;
constexpr UINT kNoTargetFolderText = 62120;
// With confirmation, write protection, side files, caches and database.
constexpr DWORD kRunBatch = 4;

bool Refuses(int target) { return target == 2952 || target == 2953 || target == kDropCameraList || target == 2960; }

bool TakesFromSource(int target, int source) {
  if (target == kDropExplorerList || target == kDropDesktopTree)
    return source == kDropExplorerList || source == kDropAlbumList || source == kDropDesktopTree;
  if (target == kWebRadioJobs) return source == kDropExplorerList || source == kWebRadioExplorer;
  return true;
}

// Each kind of list has its own drop; the lists of the database take
// dropped rows in the step that tells their listeners.
int DropOn(CRV_RVTLCBaseListbox* target, CRV_RVTLCDropContainer* container) {
  if (auto* explorer = dynamic_cast<CExplorerListBox*>(target)) return explorer->OnDrop(container);
  if (auto* folders = dynamic_cast<CFolderListBox*>(target)) return folders->OnDrop(container);
  // The album list puts the rows into its album.
  if (auto* playlist = dynamic_cast<CPlaylistBox*>(target)) return playlist->OnDrop(container);
  target->OnDropped(container);
  return 0;
}

bool HoldsOneSelection(CRV_RVTLCBaseListbox& list) {
  CRV_RVTLCViewItem* first = list.GetFirstSelectedItem();
  return !first || !list.GetNextSelectedItem(first);
}

}  // namespace

int CKestruneDlg::HitTestLists(int x, int y, CWnd* window) {
  const POINT point{x, y};
  // The rows are drawn in the list's control window; only lists of this
  // window count, whichever pane holds them.
  const auto shownControl = [&](int id) -> HWND {
    CRV_RVTLCBaseListbox* list = GetListbox(id);
    CWnd* control = list ? list->GetControlWindow() : nullptr;
    if (!control || !control->GetSafeHwnd() || !control->IsWindowVisible()) return nullptr;
    if (window && window->GetSafeHwnd() && !::IsChild(window->GetSafeHwnd(), control->GetSafeHwnd())) return nullptr;
    return control->GetSafeHwnd();
  };
  // A list partly covered by another pane (the explorer's beside the album
  // panel) still holds the point in its rectangle: the list whose window is
  // the one shown there comes first.
  if (HWND shown = ::WindowFromPoint(point))
    for (int id = kFirstListId; id <= kLastListId; ++id)
      if (HWND control = shownControl(id); control && (control == shown || ::IsChild(control, shown))) return id;
  for (int id = kFirstListId; id <= kLastListId; ++id) {
    HWND control = shownControl(id);
    if (!control) continue;
    RECT rect{};
    ::GetClientRect(control, &rect);
    ::ClientToScreen(control, reinterpret_cast<POINT*>(&rect.left));
    ::ClientToScreen(control, reinterpret_cast<POINT*>(&rect.right));
    if (::PtInRect(&rect, point)) return id;
  }
  return 0;
}

LRESULT CKestruneDlg::OnListDropExternal(WPARAM, CRV_RVTLCDropContainer* container) {
  if (!container || m_handlingDrop) return kDialogVersion;
  m_handlingDrop = true;
  const POINT point = container->GetDropPoint();
  LRESULT result = kDialogVersion;
  // Another program's window over this one takes the rows, not the list
  // that lies beneath it.
  const bool otherProgram = lumira::com::OtherProgramAt(point);
  if (const int target = otherProgram ? 0 : HitTestLists(point.x, point.y, this); target != 0) {
    result = DropOnListAt(container, target);
  } else {
    RECT own{};
    GetWindowRect(&own);
    CRV_RVTLCBaseListbox* source = GetListbox(static_cast<int>(container->GetSourceId()));
    if (source && (otherProgram || !::PtInRect(&own, point))) DragOutOfProgram(*source, container);
  }
  m_handlingDrop = false;
  return result;
}

void CKestruneDlg::DragOutOfProgram(CRV_RVTLCBaseListbox& source, CRV_RVTLCDropContainer* container) {
  COleDataSource data;
  CDropHandler handler;
  if (!handler.FillDataSource(container, &data)) return;
  data.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK | DROPEFFECT_SCROLL);
  // The list's own drag mode ends with the button-up at the drop point.
  CWnd* control = source.GetControlWindow();
  if (!control || !control->GetSafeHwnd()) return;
  POINT client = container->GetDropPoint();
  control->ScreenToClient(&client);
  control->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

LRESULT CKestruneDlg::OnListDrop(WPARAM, CRV_RVTLCDropContainer* container) {
  if (!container || m_handlingDrop) return 0;
  m_handlingDrop = true;
  const POINT point = container->GetDropPoint();
  const LRESULT result = DropOnListAt(container, HitTestLists(point.x, point.y, this));
  m_handlingDrop = false;
  return result;
}

LRESULT CKestruneDlg::DropOnListAt(CRV_RVTLCDropContainer* container, int target) {
  const POINT point = container->GetDropPoint();
  if (target == 0 || target > kLastDropList) return 0;
  CRV_RVTLCBaseListbox* list = GetListbox(target);
  if (!list) return 0;
  const int source = static_cast<int>(container->GetSourceId());
  if (source == kDropCategoryList && target != kDropCategoryList) {
    auto* categories = dynamic_cast<CCategoryListbox*>(GetListbox(kDropCategoryList));
    auto* files = dynamic_cast<CTessoBaseListbox*>(list);
    if (!categories || !files) return 0;
    if (HoldsOneSelection(*list)) {
      POINT client = point;
      if (CWnd* control = list->GetControlWindow()) control->ScreenToClient(&client);
      if (CRV_RVTLCViewItem* item = list->HitTest(client.x, client.y)) {
        list->SelectAll(false);
        list->SelectItem(item, true, false);
      }
    }
    categories->DropOnForeignList(container, files);
    return 0;
  }
  if (Refuses(target)) return 0;
  // A database list let go over itself has taken the rows already.
  if (target == source && !dynamic_cast<CExplorerListBox*>(list) && !dynamic_cast<CFolderListBox*>(list)) return 0;
  if ((target == kDropExplorerList || target == kDropDesktopTree) && source == kDropCameraList) {
    CopyToListFolder(source, target, FALSE);
    return 0;
  }
  if (!TakesFromSource(target, source)) return 0;
  const int result = DropOn(list, container);
  return target == kWebRadioJobs ? result : 0;
}

void CKestruneDlg::CopyToListFolder(int sourceListId, int folderListId, BOOL move) {
  auto* source = dynamic_cast<CFilesListbox*>(GetListbox(sourceListId));
  if (!source) return;
  const auto tellNoFolder = [this] {
    InfoMessageBox(ProgramText(kNoTargetFolderText, "Please select a target folder in the Explorer first.").GetString(),
                   kNoTargetFolderText, MB_OK | MB_ICONINFORMATION, -1, this, nullptr);
  };
  auto* folders = dynamic_cast<CExplorerListBox*>(GetListbox(folderListId));
  if (!folders) {
    tellNoFolder();
    return;
  }
  CString folder;
  if (folderListId == kDropDesktopTree) {
    folder = folders->FirstSelectedPath().c_str();
  } else {
    folder = folders->GetCurrentPath();
  }
  if (folder.IsEmpty()) {
    tellNoFolder();
    return;
  }
  CFileInfoArray selection;
  source->CollectSelectedFileInfos(selection, FALSE, FALSE, TRUE, FALSE);
  CMediaFileOperation batch;
  for (int i = 0; i < selection.GetCount(); ++i) {
    CFileInfo* record = selection.GetAt(i);
    if (!record) continue;
    if (move)
      batch.AddMoveFileInfo(record, folder, TRUE);
    else
      batch.AddCopyFileInfo(record, folder, TRUE);
  }
  batch.Execute(kRunBatch);
  if (folderListId == kDropExplorerList) folders->Refresh();
}
