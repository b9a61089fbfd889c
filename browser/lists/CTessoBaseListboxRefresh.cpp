// Keeping a list in step with the disk and the rest of the program: the
// mark-and-sweep refresh, finding rows by path, the changed-path message,
// deleting counted rows, the delayed selection notification, keys, mouse
// and the list as a drop target.

#include <algorithm>
#include <cstring>
#include <vector>

#include "browser/items/CFileInCurrentPlaylistInfo.h"
#include "browser/items/CYVFileItem.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "files/drives/CDriveManager.h"
#include "files/model/CFileInfo.h"
#include "files/paths/PathTexts.h"
#include "platform/base/CRT.h"
#include "platform/files/ExactSpelling.h"
#include "platform/user/User.h"
#include "skin/treelist/CRVTreeListBase.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "ui/lists/CTessoDropContainer.h"

namespace {

constexpr UINT kDelayAfterKeys = 10;
constexpr UINT kAutoScrollPeriod = 50;

// The explorer's pseudo roots are no file-system paths.
bool IsRealPath(const char* path) {
  static const char* const kPseudoRoots[] = {"DRIVELIST\\", "UNC_ROOT\\", "upnp://", "wrkhistlist\\", "database\\"};
  for (const char* root : kPseudoRoots)
    if (_strnicmp(path, root, std::strlen(root)) == 0) return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------- deleting counted rows

void CTessoBaseListbox::ReleaseRow(CRV_RVTLCViewItem* item) {
  if (item == m_hoverInfoItem) {
    m_hoverInfoItem = nullptr;
    m_hoverColumn = -1;
  }
  if (auto* counted = dynamic_cast<ICountedViewItem*>(item)) {
    counted->Release();
  } else {
    delete item;
  }
}

void CTessoBaseListbox::RemoveFromView(CRV_RVTLCViewItem* item, bool detach) {
  if (auto* file = dynamic_cast<CYVFileItem*>(item)) file->Forget();
  if (GetHoverItem() == item) SetHoverItem(nullptr);
  if (CRV_RVTLCDropContainer* container = GetDropContainer()) container->RemoveItem(item);
  RemoveItem(item, detach);
}

void CTessoBaseListbox::DeleteItem(CRV_RVTLCViewItem* item) {
  if (!item || !item->element) return;
  if (HasChildren(item)) DeleteChildren(item);
  RemoveFromView(item, false);
  ReleaseRow(item);
}

void CTessoBaseListbox::DeleteChildren(CRV_RVTLCViewItem* item) {
  if (!item || !item->element) return;
  for (CRV_RVTLCViewItem* child = GetFirstChildItem(item); child;) {
    CRV_RVTLCViewItem* next = GetNextSiblingItem(child);
    DeleteItem(child);
    child = next;
  }
}

void CTessoBaseListbox::DeleteAllItems() {
  CRV_RVTLCView* view = GetView();
  if (!view || !GetFirstChildItem(nullptr)) return;
  view->SetRedraw(false);
  // The rows are taken once: walking to the last one again before each
  // deletion kept a closing program busy for minutes on a large folder.
  std::vector<CRV_RVTLCViewItem*> rows;
  while (GetFirstChildItem(nullptr)) {
    rows.clear();
    for (CRV_RVTLCViewItem* i = GetFirstChildItem(nullptr); i; i = GetNextSiblingItem(i)) rows.push_back(i);
    EnsureItemVisible(rows.back());
    // Deleting from the back keeps the rows ahead from moving.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) DeleteItem(*row);
  }
  view->SetRedraw(true);
}

void CTessoBaseListbox::DeleteSelectedItems() {
  std::vector<CRV_RVTLCViewItem*> selected;
  for (CRV_RVTLCViewItem* i = GetFirstSelectedItem(); i; i = GetNextSelectedItem(i)) selected.push_back(i);
  // A selected row inside a selected parent goes with its parent.
  for (CRV_RVTLCViewItem* item : selected) {
    bool inside = false;
    for (CRV_RVTLCViewItem* p = GetParentItem(item); p && !inside; p = GetParentItem(p))
      inside = std::find(selected.begin(), selected.end(), p) != selected.end();
    if (!inside) DeleteItem(item);
  }
}

void CTessoBaseListbox::RedrawItem(CRV_RVTLCViewItem* item) {
  if (GetView()) GetView()->RedrawItem(item);
}

void CTessoBaseListbox::SelectAll(bool select) {
  if (GetView()) GetView()->SelectAll(select);
}

CRV_RVTLCViewItem* CTessoBaseListbox::MoveCaretLine(bool up, bool extend, bool skip) {
  CRV_RVTLCViewItem* caret = CRV_RVTLCBaseListbox::MoveCaretLine(up, extend, skip);
  NotifySelectionChanged();
  return caret;
}

CRV_RVTLCViewItem* CTessoBaseListbox::MoveCaretPage(bool up, bool extend, bool skip) {
  CRV_RVTLCViewItem* caret = CRV_RVTLCBaseListbox::MoveCaretPage(up, extend, skip);
  NotifySelectionChanged();
  return caret;
}

// ---------------------------------------------------------------- mark and sweep

void CTessoBaseListbox::ClearSeenFlagsRecursive(CRV_RVTLCViewItem* parent) {
  for (CRV_RVTLCViewItem* child = GetFirstChildItem(parent); child; child = GetNextSiblingItem(child)) {
    ClearSeenFlagsRecursive(child);
    if (auto* row = dynamic_cast<CYVTessoItem*>(child)) row->ClearSeenFlag();
  }
}

BOOL CTessoBaseListbox::SweepChildren(CRV_RVTLCViewItem* parent) {
  BOOL changed = 0;
  for (CRV_RVTLCViewItem* child = GetFirstChildItem(parent); child;) {
    CRV_RVTLCViewItem* next = GetNextSiblingItem(child);
    const BOOL inner = SweepChildren(child);
    auto* row = dynamic_cast<CYVTessoItem*>(child);
    if (!row || row->IsSeen()) {
      changed |= inner;
    } else {
      if (GetView() && GetView()->IsItemSelected(child)) {
        m_itemsRemoved = 1;
        if (CRV_RVTLCViewItem* successor = SuccessorOf(child)) SelectItem(successor, true, true);
      }
      DeleteItem(child);
      changed = 1;
    }
    child = next;
  }
  return changed;
}

BOOL CTessoBaseListbox::RemoveUnseenItems(CRV_RVTLCViewItem* parent) {
  m_itemsRemoved = 0;
  const BOOL changed = SweepChildren(parent);
  if (m_itemsRemoved && GetNotifyWnd()) {
    PostSelectionNotification();
    if (GetViewType() == kList && GetView()) GetView()->ApplyLayout();
  }
  return changed;
}

// ---------------------------------------------------------------- finding rows by path

CRV_RVTLCViewItem* CTessoBaseListbox::FindItemByPath(const char* path, CRV_RVTLCViewItem* start) {
  if (!path || !*path) return nullptr;
  DWORD serial = 0;
  if (IsRealPath(path))
    if (CDriveManager* drives = GetDriveManager()) serial = drives->GetVolumeSerialOfPath(path);
  // Depth first, a row before its children. A row of another case stands in
  // only when no file of the spelling asked exists: a twin that differs in
  // case alone is another file with a row of its own.
  CRV_RVTLCViewItem* otherCase = nullptr;
  std::vector<CRV_RVTLCViewItem*> pending;
  for (CRV_RVTLCViewItem* c = GetFirstChildItem(start); c; c = GetNextSiblingItem(c)) pending.push_back(c);
  std::reverse(pending.begin(), pending.end());
  while (!pending.empty()) {
    CRV_RVTLCViewItem* item = pending.back();
    pending.pop_back();
    if (auto* row = dynamic_cast<CYVTessoItem*>(item)) {
      // A row's path stays its own while its record is stale: refreshing
      // every row passed (a database write each) froze the list for
      // minutes on a large folder, once per change in it. A record not
      // read yet knows no volume; its path alone names it.
      CFileInfo* record = row->GetFileInfo(TRUE);
      if (record && (record->m_volumeSerial == serial || record->m_volumeSerial == 0 || record->IsLocalFolder()) &&
          IsSamePath(record->GetPath(), path)) {
        if (IsSamePathSpelling(record->GetPath(), path)) return item;
        if (!otherCase) otherCase = item;
      }
    }
    std::vector<CRV_RVTLCViewItem*> children;
    for (CRV_RVTLCViewItem* c = GetFirstChildItem(item); c; c = GetNextSiblingItem(c)) children.push_back(c);
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return otherCase && !platform::ExistsAsSpelled(path) ? otherCase : nullptr;
}

CRV_RVTLCViewItem* CTessoBaseListbox::SelectItemByPath(const char* path, bool select, bool extend,
                                                       CRV_RVTLCViewItem* start, bool notify) {
  CRV_RVTLCViewItem* item = FindItemByPath(path, start);
  if (!item) {
    if (!start && path) KeepForArrivingRows(path, select, extend, notify);
    return nullptr;
  }
  SelectItem(item, select, extend);
  if (notify) NotifySelectionChanged();
  return item;
}

CRV_RVTLCViewItem* CTessoBaseListbox::SuccessorOf(CRV_RVTLCViewItem* item) {
  CRV_RVTLCViewItem* selected = GetSelectedItem();
  const bool leads = selected ? selected == item : GetFirstSelectedItem() == item;
  if (!leads) return nullptr;
  if (CRV_RVTLCViewItem* next = GetNextSiblingItem(item)) return next;
  return GetPrevSiblingItem(item);
}

int CTessoBaseListbox::SelectPath(const char* oldPath, const char* newPath, int flags) {
  if (!oldPath || !*oldPath) return 0;
  CRV_RVTLCViewItem* item = FindItemByPath(oldPath, nullptr);
  auto* row = dynamic_cast<CYVTessoItem*>(item);
  if (!row || !row->GetFileInfo(TRUE)) return 0;
  const bool moved = newPath && *newPath;
  if (moved && _stricmp(oldPath, newPath) == 0) {
    row->InvalidateFileInfo(TRUE);
    RedrawItem(item);
    return 1;
  }
  if (moved && (flags & kPathKept)) return 1;
  CRV_RVTLCViewItem* successor = SuccessorOf(item);
  DeleteItem(item);
  if (!successor) return moved ? 1 : 0;
  SelectItem(successor, true, true);
  RestartDelayTimer(kDelayAfterKeys);
  return 1;
}

int CTessoBaseListbox::CountItemsOfKind(UINT kind) {
  int count = 0;
  for (CRV_RVTLCViewItem* i = GetFirstChildItem(nullptr); i; i = GetNextItem(i)) {
    auto* row = dynamic_cast<CYVTessoItem*>(i);
    CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
    if (record && (kind == 5 || record->GetMediaClass() == kind)) ++count;
  }
  return count;
}

CFileInfo* CTessoBaseListbox::GetFileInfoAt(int index, BOOL refresh) {
  auto* row = dynamic_cast<CYVTessoItem*>(GetItemAt(index));
  return row ? row->GetFileInfo(refresh ? FALSE : TRUE) : nullptr;
}

void CTessoBaseListbox::EnsureChildrenVisible(CRV_RVTLCViewItem* item) {
  CRV_RVTLCView* view = GetView();
  if (!view) return;
  CRV_RVTLCViewItem* last = GetLastItem();
  CRV_RVTLCViewItem* shown = last;
  for (CRV_RVTLCViewItem* p = last ? GetParentItem(last) : nullptr; p; p = GetParentItem(p))
    if (!view->IsExpanded(p)) shown = p;
  if (shown) EnsureItemVisible(shown);
  if (item) EnsureItemVisible(item);
}

// ---------------------------------------------------------------- notifications and timers

void CTessoBaseListbox::PostSelectionNotification() {
  CWnd* notify = GetNotifyWnd();
  if (!notify || !notify->GetSafeHwnd()) return;
  CWnd* control = ControlWindow();
  notify->PostMessage(WM_COMMAND, MAKEWPARAM(GetControlId(), kSelectionChanged),
                      reinterpret_cast<LPARAM>(control ? control->GetSafeHwnd() : nullptr));
}

void CTessoBaseListbox::RestartDelayTimer(UINT elapse) {
  if (!GetSafeHwnd()) return;
  if (m_delayTimerId) KillTimer(kDelayTimer);
  m_delayTimerId = SetTimer(kDelayTimer, elapse, nullptr);
}

void CTessoBaseListbox::FlushRedrawQueue() {
  while (!m_redrawQueue.empty()) {
    CYVTessoItem* item = m_redrawQueue.back();
    m_redrawQueue.pop_back();
    if (item->element) RedrawItem(item);
    item->Release();
  }
}

void CTessoBaseListbox::OnTimer(UINT_PTR id) {
  if (id == kDelayTimer) {
    StopTimer(m_delayTimerId, kDelayTimer);
    PostSelectionNotification();
  } else if (id == kRedrawTimer) {
    StopTimer(m_redrawTimerId, kRedrawTimer);
    FlushRedrawQueue();
  } else {
    CRV_RVTLCBaseListbox::OnTimer(id);
  }
}

LRESULT CTessoBaseListbox::OnItemMessage(WPARAM wParam, LPARAM lParam) {
  if (wParam == 0) RedrawItem(reinterpret_cast<CRV_RVTLCViewItem*>(lParam));
  return 0;
}

int CTessoBaseListbox::OnNavigationKey(UINT virtualKey, int a, int b, bool skip) {
  if (CRV_RVTLCBaseListbox::OnNavigationKey(virtualKey, a, b, skip)) {
    // A run of key presses gives one notification after the last.
    RestartDelayTimer(kDelayAfterKeys);
    return 1;
  }
  if (virtualKey == VK_RETURN) {
    ActivateSelection();
    return 1;
  }
  if (virtualKey == VK_MENU) {
    CRV_RVTLCViewItem* caret = GetCaretItem();
    RECT r{};
    if (!caret || !GetView() || !GetView()->GetItemRect(caret, &r)) return 0;
    if (CWnd* control = ControlWindow()) control->ClientToScreen(&r);
    OnContextMenu(POINT{r.left + 30, r.top + 10});
    return 1;
  }
  return 0;
}

int CTessoBaseListbox::ActivateSelection() {
  CRV_RVTLCViewItem* item = GetSelectedItem();
  if (!item) item = GetFirstSelectedItem();
  if (!item || !GetView()) return 0;
  RECT r{};
  GetView()->GetItemRect(item, &r);
  POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  OnDoubleClick(item, &centre);
  return 1;
}

int CTessoBaseListbox::OnContextMenu(POINT screen) {
  // Listeners first, then the header's column menu, then the list's own.
  if (FireListContextMenu(Sender(), screen)) return 0;
  if (GetView() && GetView()->GetAreaAt(&screen) == 6) {
    ShowHeaderMenu(screen);
    return 1;
  }
  ShowContextMenu(screen.x, screen.y, this, kCommandRemoved);
  return 1;
}

LRESULT CTessoBaseListbox::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
  CWnd* control = ControlWindow();
  if (!control) return -1;
  RECT r{};
  control->GetWindowRect(&r);
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (::PtInRect(&r, p)) {
    HWND under = ::WindowFromPoint(p);
    if (under && under != control->GetSafeHwnd() && !::IsChild(control->GetSafeHwnd(), under)) return -1;
  }
  control->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
  return 0;
}

int CTessoBaseListbox::OnFocusChange(int focused) {
  if (focused) MakeActiveList();
  return CRV_RVTLCBaseListbox::OnFocusChange(focused);
}

void CTessoBaseListbox::OnKeyNotify(const tagsTLCNKey* record) {
  CWnd* notify = GetNotifyWnd();
  if (!record || !notify || !notify->GetSafeHwnd()) return;
  OnKeyNotice(record);
  const LPARAM data = static_cast<LPARAM>((static_cast<DWORD>(record->keyData) << 16) | (record->repeat & 0xFFFF));
  notify->SendMessage((record->kind & 0x1) ? kKeyDownMessage : kKeyUpMessage, 0, data);
}

void CTessoBaseListbox::OnItemCheckChanged(CRV_RVTLCViewItem*) {
  CWnd* notify = GetNotifyWnd();
  if (notify && notify->GetSafeHwnd()) notify->PostMessage(kCheckChangedMessage, GetControlId(), 0);
}

void CTessoBaseListbox::OnButtonDown(POINT point, CRV_RVTLCViewItem* item) {
  m_lastClick = point;
  // A click elsewhere ends the hover information of the last row.
  if (item != m_hoverInfoItem) {
    m_hoverInfoItem = nullptr;
    m_hoverColumn = -1;
  }
  int column = -1;
  RECT cell{};
  if (item && GetColumnAt(point.x, &column, &cell) && column == kSortRating) {
    cell.top = point.y;
    m_ratingColumn.OnCellClick(item, cell, this);
  }
  CRV_RVTLCBaseListbox::OnButtonDown(point, item);
  MakeActiveList();
}

void CTessoBaseListbox::OnSelectionChanged(int cause) {
  CRV_RVTLCBaseListbox::OnSelectionChanged(cause);
  CRV_RVTLCView* view = GetView();
  if (!view || view->GetViewStyle() != 6) return;
  CRV_RVTLCViewItem* caret = GetCaretItem();
  RECT item{}, client{};
  if (!caret || !view->IsItemSelected(caret) || !view->GetItemRect(caret, &item)) return;
  if (CWnd* control = ControlWindow()) control->GetClientRect(&client);
  const int w = item.right - item.left;
  const int d = (client.right - client.left) / 2 - (item.left + item.right) / 2;
  const int c = ((client.right - client.left) - 3 * w) / 2;
  if (d > c) {
    if (CRV_RVTLCViewItem* prev = GetPrevVisibleItem(caret)) EnsureItemVisible(prev);
  } else if (d < -c) {
    if (CRV_RVTLCViewItem* next = GetNextVisibleItem(caret)) EnsureItemVisible(next);
  } else {
    EnsureItemVisible(caret);
  }
}

// ---------------------------------------------------------------- drop target

HRESULT CTessoBaseListbox::OnDragEnterData(DWORD, IDropData*, DWORD* effect) {
  if (effect) *effect = DROPEFFECT_NONE;
  m_dropEffect = 0;
  return S_OK;
}

HRESULT CTessoBaseListbox::OnDragOverData(DWORD, int x, int y, DWORD* effect, IDropData*) {
  if (effect) *effect = m_dropEffect;
  if (GetSafeHwnd()) SetTimer(kAutoScrollTimer, kAutoScrollPeriod, nullptr);
  if (CWnd* control = ControlWindow()) {
    POINT p{x, y};
    control->ScreenToClient(&p);
    CRV_RVTLCViewItem* item = HitTest(p.x, p.y);
    auto* row = dynamic_cast<CYVTessoItem*>(item);
    if (row && GetView() && !GetView()->IsExpanded(item)) GetView()->HighlightDropTarget(item);
  }
  return m_dropEffect ? S_OK : E_FAIL;
}

void CTessoBaseListbox::OnDropData(IDropData*, POINT) {
  if (GetView()) {
    GetView()->HighlightDropTarget(nullptr);
    GetView()->SetInsertionMark(nullptr, nullptr);
  }
  if (GetSafeHwnd()) KillTimer(kAutoScrollTimer);
}

HRESULT CTessoBaseListbox::DragLeave() {
  CRvDragDrop::DragLeave();
  OnDropData(nullptr, POINT{0, 0});
  return S_OK;
}
