// The list box's window, items, notifications, selection, mouse and keys.
// Check marks, sorting and the header menu live in
// CRV_RVTLCBaseListboxSort.cpp, drag and drop in CRV_RVTLCBaseListboxDrag.cpp.

#include "skin/treelist/CRV_RVTLCBaseListbox.h"

#include "platform/mfc/CDC.h"
#include "platform/mfc/CHeaderCtrl.h"
#include "platform/mfc/CWinThread.h"
#include "platform/user/User.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRVTreeListBase.h"
#include "skin/treelist/CRV_RVTLCDropContainer.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"

namespace {

bool ShiftHeld() { return ::GetKeyState(VK_SHIFT) < 0; }
bool ControlHeld() { return ::GetKeyState(VK_CONTROL) < 0; }

const tagsTLCNSelection* AsSelection(LPARAM record) { return reinterpret_cast<const tagsTLCNSelection*>(record); }

}  // namespace

IMPLEMENT_DYNCREATE(CRV_RVTLCBaseListbox, CObject)

bool CRV_RVTLCBaseListbox::s_dragSuppressed = false;

CRV_RVTLCBaseListbox::CRV_RVTLCBaseListbox() { CRV_RVTLCViewItem::SetListMessage(kListMessage); }

CRV_RVTLCBaseListbox::~CRV_RVTLCBaseListbox() {
  if (m_view) m_view->DeleteAllItems();
  if (m_view && m_view->GetListBox() == this) m_view->SetListBox(nullptr);
  delete m_headerMenu;
  m_headerMenu = nullptr;
  if (m_ownedView == m_view) m_view = nullptr;
  delete m_ownedView;
  m_ownedView = nullptr;
  if (m_dropContainer) m_dropContainer->Release();
  m_dropContainer = nullptr;
  if (GetSafeHwnd()) DestroyWindow();
}

CRV_Sender CRV_RVTLCBaseListbox::Sender() { return CRV_Sender(this, m_controlId); }

CWnd* CRV_RVTLCBaseListbox::ControlWindow() const {
  CRVTreeListBaseV1_15* control = m_view ? m_view->GetControl() : nullptr;
  return control && control->GetSafeHwnd() ? control : nullptr;
}

CWnd* CRV_RVTLCBaseListbox::GetNotifyWnd() { return m_notifyWindow ? m_notifyWindow : GetParent(); }

// ---------------------------------------------------------------- window

bool CRV_RVTLCBaseListbox::CreateBoxWindow(CWnd* parent, UINT id) {
  if (GetSafeHwnd()) return true;
  if (!parent) parent = AfxGetMainWnd();
  if (!parent || !parent->GetSafeHwnd()) return false;
  const char* cls = AfxRegisterWndClass(0);
  return CreateEx(0, cls, "", WS_CHILD, RECT{0, 0, 1, 1}, parent, id) != FALSE;
}

int CRV_RVTLCBaseListbox::AttachView(CRV_RVTLCView* view, UINT controlId, CWnd* parent) {
  const bool made = CreateBoxWindow(parent, controlId);
  m_controlId = controlId;
  // A view left behind must not call back into this box later.
  if (m_view && m_view != view && m_view->GetListBox() == this) m_view->SetListBox(nullptr);
  m_view = view;
  if (!view) return made ? 1 : 0;
  view->SetNotifyTarget(static_cast<int>(kNotifyMessage), this);
  view->SetListBox(this);
  return made ? 1 : 0;
}

int CRV_RVTLCBaseListbox::CreateNameListView(CWnd* parent, UINT id, int left, int top, int right, int bottom, int a,
                                             int b, int c) {
  if (!CreateBoxWindow(parent, id)) return 1;
  delete m_ownedView;
  m_ownedView = new CRV_RVTLCView;
  const int result = m_ownedView->Create(parent, left, top, right, bottom, a, b, c, nullptr, nullptr);
  if (result != 0) return result;
  AttachView(m_ownedView, id, parent);
  SetFocusState(true);
  m_ownedView->SetNameColumnLayout(right - left);
  return 0;
}

int CRV_RVTLCBaseListbox::ApplyLook(const tagsRVTVTemplate* record) { return m_view ? m_view->ApplyLook(record) : 1; }

bool CRV_RVTLCBaseListbox::ApplyLookChecked(const tagsRVTVTemplate* record) {
  return m_view && m_view->ApplyLook(record) == 0;
}

void CRV_RVTLCBaseListbox::ApplyTemplate(const tagsRVTVTemplate& record) { ApplyLook(&record); }

void CRV_RVTLCBaseListbox::SetParentWindow(CWnd* parent) {
  if (!parent) return;
  if (GetSafeHwnd()) SetParent(parent);
  if (CWnd* control = ControlWindow()) control->SetParent(parent);
}

LRESULT CRV_RVTLCBaseListbox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kNotifyMessage:
      return OnTreeListNotify(static_cast<int>(wParam), lParam);
    case kListMessage:
      return OnItemMessage(wParam, lParam);
    case WM_MOUSEWHEEL:
      return OnMouseWheel(wParam, lParam);
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (result == -1) return -1;
      OnCreateHook(reinterpret_cast<const CREATESTRUCT*>(lParam));
      return result;
    }
    case WM_SIZE:
    case WM_MOVE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (CWnd* control = ControlWindow()) {
        const UINT keep = SWP_NOACTIVATE | SWP_NOZORDER | (message == WM_SIZE ? SWP_NOMOVE : SWP_NOSIZE);
        const int a = static_cast<short>(LOWORD(lParam)), b = static_cast<short>(HIWORD(lParam));
        control->SetWindowPos(nullptr, a, b, a, b, keep);
      }
      return result;
    }
    case WM_TIMER:
      OnTimer(wParam);
      return CWnd::WindowProc(message, wParam, lParam);
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_ENABLE:
      OnEnable(wParam != 0);
      return CWnd::WindowProc(message, wParam, lParam);
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

LRESULT CRV_RVTLCBaseListbox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) >= kFirstMenuCommand && LOWORD(wParam) <= kLastMenuCommand) {
    OnHeaderMenuCommand(LOWORD(wParam));
    return 0;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

LRESULT CRV_RVTLCBaseListbox::OnItemMessage(WPARAM, LPARAM) { return 0; }

LRESULT CRV_RVTLCBaseListbox::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
  CWnd* control = ControlWindow();
  if (!control) return -1;
  control->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
  return 0;
}

void CRV_RVTLCBaseListbox::OnDestroy() {
  StopClickTimer();
  StopAutoScrollTimer();
  if (m_view) {
    DeleteAllItems();
    AttachView(nullptr, 0, nullptr);
  }
  CWnd::DefWindowProc(WM_DESTROY, 0, 0);
}

void CRV_RVTLCBaseListbox::OnEnable(bool enable) {
  // The box is never disabled: the control window carries the state.
  if (!enable && GetSafeHwnd()) EnableWindow(TRUE);
}

void CRV_RVTLCBaseListbox::OnControlSize() {
  // Laying out moves the control, which reports its size again.
  if (!m_view || m_inLayout) return;
  m_inLayout = true;
  m_view->Layout();
  m_inLayout = false;
}

int CRV_RVTLCBaseListbox::OnCreateHook(const CREATESTRUCT* create) {
  FireListCreated(Sender(), create);
  return 1;
}

// ---------------------------------------------------------------- items

bool CRV_RVTLCBaseListbox::AddItem(CRV_RVTLCViewItem* item) {
  if (!m_view || !item) return false;
  item->listWindow = GetSafeHwnd();
  return m_view->AddItem(item);
}

bool CRV_RVTLCBaseListbox::InsertItemAt(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent, int position) {
  if (!m_view || !item) return false;
  item->listWindow = GetSafeHwnd();
  return m_view->InsertItemAt(item, parent, position);
}

bool CRV_RVTLCBaseListbox::InsertItemBefore(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent,
                                            CRV_RVTLCViewItem* before) {
  if (!m_view || !item) return false;
  item->listWindow = GetSafeHwnd();
  return m_view->InsertItemBefore(item, parent, before);
}

void CRV_RVTLCBaseListbox::RemoveItem(CRV_RVTLCViewItem* item, bool detach) {
  if (m_view) m_view->RemoveItem(item, detach, false);
}

void CRV_RVTLCBaseListbox::RemoveItemQuiet(CRV_RVTLCViewItem* item, bool detach) {
  if (m_view) m_view->RemoveItem(item, detach, true);
}

void CRV_RVTLCBaseListbox::DeleteItem(CRV_RVTLCViewItem* item) {
  if (!item) return;
  // A drop must never deliver a deleted item; the sub-tree goes too.
  if (m_dropContainer) {
    std::vector<CRV_RVTLCViewItem*> doomed{item};
    for (size_t i = 0; i < doomed.size() && m_view; ++i)
      for (CRV_RVTLCViewItem* c = m_view->GetFirstChildItem(doomed[i]); c; c = m_view->GetNextSiblingItem(c))
        doomed.push_back(c);
    for (CRV_RVTLCViewItem* gone : doomed) m_dropContainer->RemoveItem(gone);
  }
  if (m_hoverItem == item) m_hoverItem = nullptr;
  if (m_dragTarget == item) m_dragTarget = nullptr;
  if (m_view) m_view->DeleteItem(item);
}

void CRV_RVTLCBaseListbox::DeleteAllItems() {
  ReleaseDropContainer();
  m_hoverItem = m_dragTarget = nullptr;
  if (m_view) m_view->DeleteAllItems();
}

void CRV_RVTLCBaseListbox::DetachAllItems() {
  m_hoverItem = m_dragTarget = nullptr;
  if (m_view) m_view->DetachAllItems();
}

void CRV_RVTLCBaseListbox::DeleteSelectedItems() {
  m_hoverItem = m_dragTarget = nullptr;
  ReleaseDropContainer();
  if (m_view) m_view->DeleteSelectedItems();
}

void CRV_RVTLCBaseListbox::DeleteChildren(CRV_RVTLCViewItem* item) {
  m_hoverItem = m_dragTarget = nullptr;
  if (m_view) m_view->DeleteChildren(item);
}

CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::GetItemAt(int n) { return m_view ? m_view->GetItemAt(n) : nullptr; }

CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::GetSelectedItem() {
  CRV_RVTLCViewItem* caret = GetCaretItem();
  if (!caret) return nullptr;
  if (m_view->IsItemSelected(caret)) return caret;
  CRV_RVTLCViewItem* first = GetFirstSelectedItem();
  if (first) SetCaret(first);
  return first;
}

int CRV_RVTLCBaseListbox::GetItemCount() {
  CRVTreeListBaseV1_15* control = m_view ? m_view->GetControl() : nullptr;
  return control ? control->GetCount() : -1;
}

CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::GetCaretItem() { return m_view ? m_view->GetCaretItem() : nullptr; }
CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::GetFirstSelectedItem() {
  return m_view ? m_view->GetFirstSelectedItem() : nullptr;
}
CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::GetNextSelectedItem(CRV_RVTLCViewItem* item) {
  return m_view ? m_view->GetNextSelectedItem(item) : nullptr;
}
CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::GetFirstChildItem(CRV_RVTLCViewItem* item) {
  return m_view ? m_view->GetFirstChildItem(item) : nullptr;
}
CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::GetLastItem() { return m_view ? m_view->GetLastItem() : nullptr; }
CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::GetNextItem(CRV_RVTLCViewItem* item) {
  return m_view ? m_view->GetNextItem(item) : nullptr;
}
CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::GetPrevItem(CRV_RVTLCViewItem* item) {
  return m_view ? m_view->GetPrevItem(item) : nullptr;
}
CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::GetNextSiblingItem(CRV_RVTLCViewItem* item) {
  return m_view ? m_view->GetNextSiblingItem(item) : nullptr;
}
CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::GetPrevSiblingItem(CRV_RVTLCViewItem* item) {
  return m_view ? m_view->GetPrevSiblingItem(item) : nullptr;
}
CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::GetFirstVisibleItem() {
  return m_view ? m_view->GetFirstVisibleItem() : nullptr;
}
CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::GetNextVisibleItem(CRV_RVTLCViewItem* item) {
  return m_view ? m_view->GetNextVisibleItem(item) : nullptr;
}
CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::GetPrevVisibleItem(CRV_RVTLCViewItem* item) {
  return m_view ? m_view->GetPrevVisibleItem(item) : nullptr;
}
CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::GetParentItem(CRV_RVTLCViewItem* item) {
  return m_view ? m_view->GetParentItem(item) : nullptr;
}
bool CRV_RVTLCBaseListbox::HasChildren(CRV_RVTLCViewItem* item) { return m_view && m_view->HasChildren(item); }
int CRV_RVTLCBaseListbox::GetTreeIndex(CRV_RVTLCViewItem* item) { return m_view ? m_view->GetTreeIndex(item) : -1; }
int CRV_RVTLCBaseListbox::GetRowIndex(CRV_RVTLCViewItem* item) { return m_view ? m_view->GetRowIndex(item) : -1; }
void CRV_RVTLCBaseListbox::RedrawItem(CRV_RVTLCViewItem* item) {
  if (m_view) m_view->RedrawItem(item);
}

CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::MoveCaretLine(bool up, bool extend, bool skip) {
  return m_view ? m_view->MoveCaretLine(up, extend, skip) : nullptr;
}
CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::MoveCaretPage(bool up, bool extend, bool skip) {
  return m_view ? m_view->MoveCaretPage(up, extend, skip) : nullptr;
}
void CRV_RVTLCBaseListbox::SelectAll(bool select) {
  if (m_view) m_view->SelectAll(select);
}
void CRV_RVTLCBaseListbox::SetItemPlain(CRV_RVTLCViewItem* item, bool on) {
  if (m_view) m_view->SetItemPlain(item, on);
}
void CRV_RVTLCBaseListbox::SetItemMarked(CRV_RVTLCViewItem* item, bool on) {
  if (m_view) m_view->SetItemMarked(item, on);
}
int CRV_RVTLCBaseListbox::EditItemLabel(CRV_RVTLCViewItem* item) {
  return m_view && m_view->EditItemLabel(item) ? 1 : 0;
}
void CRV_RVTLCBaseListbox::OnLabelEdited(CRV_RVTLCViewItem* item, const char* text) {
  NotifyListenersWithCallback(item, text);
}
bool CRV_RVTLCBaseListbox::NotifyListenersWithCallback(CRV_RVTLCViewItem* item, const char* text) {
  return FireListLabelEdited(Sender(), item, text);
}
void CRV_RVTLCBaseListbox::NotifyListenersWithValue(const tagsTLCNKey* value) { FireListKey(Sender(), value); }
int CRV_RVTLCBaseListbox::QueryHook(int value) { return m_view ? m_view->QueryHook(value) : 0; }

CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::HitTest(int x, int y) { return m_view ? m_view->HitTest(x, y) : nullptr; }

void CRV_RVTLCBaseListbox::EnsureItemVisible(CRV_RVTLCViewItem* item) {
  if (ControlWindow() && item && item->element) m_view->GetControl()->EnsureVisible(item->element);
}

void CRV_RVTLCBaseListbox::SetFocusState(bool focused) {
  m_viewFocused = focused;
  if (m_view) m_view->SetFocused(focused);
  StopClickTimer();
}

POINT CRV_RVTLCBaseListbox::ScreenToControl(POINT screen) {
  if (CWnd* control = ControlWindow()) control->ScreenToClient(&screen);
  return screen;
}

CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::ItemOfRecord(const tagsTLCNSelection* record) {
  if (!m_view || !record || record->count <= 0 || !record->elements) return nullptr;
  return m_view->ItemOf(record->elements[0]);
}

bool CRV_RVTLCBaseListbox::GetColumnAt(int x, int* data, RECT* rect) {
  CWnd* control = ControlWindow();
  CHeaderCtrl* header = control ? m_view->GetControl()->GetHeader() : nullptr;
  if (!header) return false;
  RECT controlWindow{}, headerWindow{};
  control->GetWindowRect(&controlWindow);
  header->GetWindowRect(&headerWindow);
  const int shift = controlWindow.left - headerWindow.left;
  const POINT probe{x + shift, 1};
  bool found = false;
  for (int i = 0, n = header->GetItemCount(); i < n; ++i) {
    RECT r{};
    if (!header->GetItemRect(i, &r) || !::PtInRect(&r, probe)) continue;
    HDITEM item{};
    item.mask = HDI_LPARAM;
    header->GetItem(i, &item);
    if (data) *data = static_cast<int>(item.lParam);
    if (rect) {
      *rect = r;
      ::OffsetRect(rect, -shift, 0);
    }
    found = true;
  }
  return found;
}

// ---------------------------------------------------------------- notifications

LRESULT CRV_RVTLCBaseListbox::OnTreeListNotify(int code, LPARAM record) {
  if (!m_view) return -1;
  const tagsTLCNSelection* selection = AsSelection(record);
  switch (code) {
    case TLCN_DRAGCURSOR:
      return OnDragMotion(selection);
    case TLCN_DROPOUTSIDE:
      OnDragEnd(selection);
      return -1;
    case TLCN_LBUTTONDOWN:
      OnButtonDownNotify(selection);
      return -1;
    case TLCN_RBUTTONDOWN:
      OnRightButtonNotify(selection);
      return -1;
    case TLCN_LBUTTONUP:
      OnButtonUpNotify(selection);
      return -1;
    case TLCN_RBUTTONUP:
      if (selection) OnContextMenu(POINT{selection->x, selection->y});
      return -1;
    case TLCN_LBUTTONDBLCLK:
      OnDoubleClickNotify(selection);
      return -1;
    case TLCN_COLLAPSED:
      OnCollapsedNotify(selection);
      return -1;
    case TLCN_EXPANDED:
      OnExpandedNotify(selection);
      return -1;
    case TLCN_SELCHANGED:
      if (selection && selection->flags != 0) OnSelectionChanged(static_cast<int>(selection->flags));
      return -1;
    case TLCN_REMOVED:
      OnRemovedNotify(selection);
      return -1;
    case TLCN_DELETEKEY:
      OnDeleteKeyNotify(reinterpret_cast<tagsTLCNSelection*>(record));
      return -1;
    case TLCN_CUSTOMDRAW:
      return OnBackgroundNotify(reinterpret_cast<tagsTLCNDraw*>(record));
    case TLCN_DRAWELEMENT:
      return OnDrawNotify(reinterpret_cast<tagsTLCNDraw*>(record));
    case TLCN_SETCURSOR:
      if (selection) OnCursorQuery(selection);
      return 0;
    case TLCN_HASCHILDREN:
      return record ? OnQueryExpandable(reinterpret_cast<TreeElement*>(record)) : -1;
    case TLCN_KEY:
      OnKeyNotify(reinterpret_cast<const tagsTLCNKey*>(record));
      return -1;
    case TLCN_SIZE:
      OnControlSize();
      return 0;
    case TLCN_MEASURE:
      return record ? OnMeasureItem(reinterpret_cast<tagsTLCNMeasure*>(record)) : -1;
    case TLCN_FOCUS:
      if (selection) FocusNotified(static_cast<int>(selection->flags));
      return -1;
    case TLCN_ENDLABELEDIT:
      if (selection) OnLabelEdited(ItemOfRecord(selection), selection->text);
      return -1;
    case TLCN_COLUMNCLICK:
      // The control passes the clicked column's index.
      OnHeaderClickNotify(static_cast<int>(record));
      return -1;
    case TLCN_HOVER:
      OnItemTip(ItemOfRecord(selection));
      OnHoverItem(ItemOfRecord(selection));
      return -1;
    case TLCN_PREPAINT:
      OnPrePaint();
      return -1;
    case TLCN_GETREGION:
      OnGetRegion();
      return -1;
    case TLCN_DRAWBACKGROUND:
      OnBackgroundNotice(reinterpret_cast<tagsTLCNDraw*>(record));
      return 1;
    default:
      return -1;
  }
}

LRESULT CRV_RVTLCBaseListbox::OnDrawNotify(tagsTLCNDraw* record) {
  if (!record) return -1;
  CRV_RVTLCViewItem* item = record->size == TLCN_DRAW_SIZE && m_view ? m_view->ItemOf(record->element) : nullptr;
  if (!item) return E_FAIL;
  return PaintElement(CDC::FromHandle(record->hdc), record->itemRect, record->flags, item);
}

LRESULT CRV_RVTLCBaseListbox::OnBackgroundNotify(tagsTLCNDraw* record) {
  if (!record) return -1;
  if (record->size != TLCN_DRAW_SIZE) return E_FAIL;
  return m_view ? m_view->DrawBackground(record) : E_FAIL;
}

int CRV_RVTLCBaseListbox::PaintElement(CDC* dc, const RECT& rect, UINT flags, CRV_RVTLCViewItem* item) {
  if (FireListDrawElement(Sender(), dc, rect, flags, item)) return 0;
  return m_view && dc ? m_view->DrawElement(dc->GetSafeHdc(), rect, flags, item) : E_FAIL;
}

void CRV_RVTLCBaseListbox::DrawItem(CDC* dc, const RECT& cell, int column, CRV_RVTLCViewItem* item) {
  if (!item) return;
  const bool selected = m_view && (m_view->GetItemState(item) & TLCIS_SELECTED);
  if (FireListDrawColumn(Sender(), dc, cell, column, selected, item)) return;
  RECT r = cell;
  item->DrawColumn(dc, &r, column);
}

int CRV_RVTLCBaseListbox::OnMeasureItem(tagsTLCNMeasure* record) {
  if (FireListMeasureItem(Sender(), record)) return 0;
  return m_view ? m_view->MeasureItem(record) : E_FAIL;
}

LRESULT CRV_RVTLCBaseListbox::OnItemsRemoved(const tagsTLCNSelection* record) {
  return FireListRemoved(Sender(), record) ? 1 : 0;
}

LRESULT CRV_RVTLCBaseListbox::OnDeleteKeyPressed(const tagsTLCNSelection* record) {
  return FireListDeleteKey(Sender(), record) ? 1 : 0;
}

void CRV_RVTLCBaseListbox::OnDeleteKeyNotify(tagsTLCNSelection* record) {
  if (!record) return;
  // A handler that took the key (deleting files, hiding rows) keeps the
  // control from freeing the elements its items stand on; otherwise the
  // control frees the selected ones, and their items let go of them now.
  if (OnDeleteKeyPressed(record))
    record->flags |= 0x2;
  else if (m_view)
    m_view->ReleaseElements(record->elements, record->count);
}

void CRV_RVTLCBaseListbox::OnRemovedNotify(const tagsTLCNSelection* record) {
  if (record) OnItemsRemoved(record);
  m_hoverItem = nullptr;
  m_dragTarget = nullptr;
}

LRESULT CRV_RVTLCBaseListbox::OnQueryExpandable(TreeElement* element) {
  CRV_RVTLCViewItem* item = m_view ? m_view->ItemOf(element) : nullptr;
  return item && item->IsExpandable() ? 1 : 0;
}

void CRV_RVTLCBaseListbox::OnExpandedNotify(const tagsTLCNSelection* record) {
  OnItemExpanded(record && record->count == 1 ? ItemOfRecord(record) : nullptr);
}

void CRV_RVTLCBaseListbox::OnCollapsedNotify(const tagsTLCNSelection* record) {
  OnItemCollapsed(record && record->count == 1 ? ItemOfRecord(record) : nullptr);
}

void CRV_RVTLCBaseListbox::OnItemCollapsed(CRV_RVTLCViewItem*) {}

void CRV_RVTLCBaseListbox::OnHeaderClickNotify(int column) {
  if (column >= 0) OnHeaderClick(column);
}

void CRV_RVTLCBaseListbox::OnHoverItem(CRV_RVTLCViewItem* item) { FireListHover(Sender(), item); }

void CRV_RVTLCBaseListbox::OnCursorQuery(const tagsTLCNSelection* record) {
  if (FireListSetCursor(Sender(), record) || !record) return;
  const POINT p = ScreenToControl(POINT{record->x, record->y});
  SetHoverItem(HitTest(p.x, p.y));
}

void CRV_RVTLCBaseListbox::SetHoverItem(CRV_RVTLCViewItem* item) {
  if (item == m_hoverItem) return;
  CRV_RVTLCViewItem* old = m_hoverItem;
  m_hoverItem = item;
  if (item) RedrawItem(item);
  if (old) RedrawItem(old);
}

void CRV_RVTLCBaseListbox::OnKeyNotice(const tagsTLCNKey* record) { NotifyListenersWithValue(record); }

void CRV_RVTLCBaseListbox::OnKeyNotify(const tagsTLCNKey* record) {
  CWnd* notify = GetNotifyWnd();
  if (!record || record->size != TLCN_KEY_SIZE || !notify || !notify->GetSafeHwnd()) return;
  OnKeyNotice(record);
  const LPARAM data = static_cast<LPARAM>((static_cast<DWORD>(record->keyData) << 16) | (record->repeat & 0xFFFF));
  notify->SendMessage((record->kind & 0x1) ? WM_KEYDOWN : WM_KEYUP, record->virtualKey, data);
}

void CRV_RVTLCBaseListbox::FocusNotified(int focused) {
  // The view paints its selection active or passive by this; the hook
  // below is for derived boxes, which may not call the base.
  SetFocusState(focused != 0);
  OnFocusChange(focused);
}

int CRV_RVTLCBaseListbox::OnFocusChange(int focused) {
  if (focused == 0) ReleaseDropContainer();
  return focused;
}

int CRV_RVTLCBaseListbox::OnContextMenu(POINT screen) {
  if (FireListContextMenu(Sender(), screen)) return 0;
  if (m_view && m_view->GetAreaAt(&screen) == 6) {
    ShowHeaderMenu(screen);
    return 1;
  }
  return 0;
}

void CRV_RVTLCBaseListbox::OnRightButton(POINT point, CRV_RVTLCViewItem* item) {
  FireListRightButton(Sender(), point, item);
}

void CRV_RVTLCBaseListbox::OnRightButtonNotify(const tagsTLCNSelection* record) {
  StopClickTimer();
  if (!record) return;
  const POINT p = ScreenToControl(POINT{record->x, record->y});
  OnRightButton(p, HitTest(p.x, p.y));
}

// ---------------------------------------------------------------- selection

void CRV_RVTLCBaseListbox::NotifySelectionChanged() {
  CWnd* notify = GetNotifyWnd();
  if (!notify || !notify->GetSafeHwnd()) return;
  CWnd* control = ControlWindow();
  notify->SendMessage(WM_COMMAND, MAKEWPARAM(m_controlId, kSelectionChanged),
                      reinterpret_cast<LPARAM>(control ? control->GetSafeHwnd() : nullptr));
}

void CRV_RVTLCBaseListbox::ChecksFollowSelection() {
  if (!m_view) return;
  for (CRV_RVTLCViewItem* i = GetFirstVisibleItem(); i; i = GetNextVisibleItem(i))
    SetItemCheck(i, m_view->IsItemSelected(i), false);
}

bool CRV_RVTLCBaseListbox::SetItemSelected(CRV_RVTLCViewItem* item, bool select, bool extend) {
  if (!m_view) return false;
  const bool before = item && m_view->IsItemSelected(item);
  const int answer = m_view->SelectItem(item ? item->element : nullptr, select, extend);
  FireListItemSelected(Sender(), item, select, extend);
  if (item && before != m_view->IsItemSelected(item)) FireListItemSelectionChanged(Sender(), item, select, extend);
  return answer != 0;
}

void CRV_RVTLCBaseListbox::SelectItem(CRV_RVTLCViewItem* item, bool select, bool extend) {
  if (m_checkFollowsSelection && m_view) {
    if (!extend)
      for (CRV_RVTLCViewItem* i = GetFirstChildItem(nullptr); i; i = GetNextItem(i)) SetItemCheck(i, false, true);
    if (item) SetItemCheck(item, select, true);
  }
  SetItemSelected(item, select, extend);
}

void CRV_RVTLCBaseListbox::SelectAndNotify(CRV_RVTLCViewItem* item, bool select, bool extend) {
  m_selectionEventRaised = false;
  SetItemSelected(item, select, extend);
  if (!m_selectionEventRaised) {
    m_selectionEventRaised = true;
    FireListSelectionChanged(Sender(), 1);
  }
}

void CRV_RVTLCBaseListbox::SelectRange(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* anchor) {
  if (!m_view) return;
  m_selectionEventRaised = false;
  bool inside = false;
  for (CRV_RVTLCViewItem* i = GetFirstVisibleItem(); i; i = GetNextVisibleItem(i)) {
    bool selected = inside;
    if (i == item || i == anchor) {
      selected = true;
      if (item != anchor) inside = !inside;
    }
    SetItemSelected(i, selected, true);
  }
  if (anchor) SetCaret(anchor);
  if (!m_selectionEventRaised) {
    m_selectionEventRaised = true;
    FireListSelectionChanged(Sender(), 1);
  }
}

void CRV_RVTLCBaseListbox::SetCaret(CRV_RVTLCViewItem* item) {
  if (!m_view || !item || !item->element) return;
  // The view makes a selected element the caret when it is selected again
  // with extend; that keeps every other selected element.
  if (m_view->IsItemSelected(item)) m_view->SelectItem(item->element, true, true);
}

void CRV_RVTLCBaseListbox::OnSelectionChanged(int cause) {
  m_selectionEventRaised = false;
  if (m_view) {
    if (cause != 2 && cause != 4) {
      if (CRV_RVTLCViewItem* first = GetFirstSelectedItem()) SetCaret(first);
      if (m_checkFollowsSelection) ChecksFollowSelection();
    } else {
      POINT cursor{};
      ::GetCursorPos(&cursor);
      const POINT p = ScreenToControl(cursor);
      CRV_RVTLCViewItem* under = HitTest(p.x, p.y);
      CRV_RVTLCViewItem* caret = under && m_view->IsItemSelected(under) ? under : GetFirstSelectedItem();
      if (caret) SetCaret(caret);
      if (cause == 4) NotifySelectionChanged();
    }
  }
  if (!m_selectionEventRaised) {
    m_selectionEventRaised = true;
    FireListSelectionChanged(Sender(), cause);
  }
}

void CRV_RVTLCBaseListbox::SetCheckFollowsSelection(bool on) {
  m_checkFollowsSelection = on;
  if (on) ChecksFollowSelection();
}

// ---------------------------------------------------------------- mouse

void CRV_RVTLCBaseListbox::StopClickTimer() {
  if (m_clickTimer && GetSafeHwnd()) KillTimer(m_clickTimer);
  m_clickTimer = 0;
}

void CRV_RVTLCBaseListbox::OnButtonDownNotify(const tagsTLCNSelection* record) {
  StopClickTimer();
  if (!record || record->count <= 0) {
    s_dragSuppressed = true;
    return;
  }
  m_noDragRect = RECT{0, 0, 0, 0};
  const POINT p = ScreenToControl(POINT{record->x, record->y});
  CRV_RVTLCViewItem* item = HitTest(p.x, p.y);
  if (item && item->element) {
    RECT r{};
    if (m_view->GetItemRect(item, &r)) {
      ControlWindow()->ClientToScreen(&r);
      m_noDragRect = r;
    }
  }
  OnButtonDown(p, item);
}

void CRV_RVTLCBaseListbox::OnButtonDown(POINT point, CRV_RVTLCViewItem* item) {
  if (item && m_view) {
    if (m_clickMode == 1) {
      SetItemSelected(item, !m_view->IsItemSelected(item), true);
      NotifySelectionChanged();
    } else if (!m_view->IsItemSelected(item) &&
               !m_view->HitTestCheckBox(item, point.x, point.y)) {
      const bool multiple = (m_view->GetControl()->GetStyle() & TLCS_MULTISELECT) != 0;
      if (ShiftHeld() && multiple) {
        if (CRV_RVTLCViewItem* caret = GetCaretItem()) {
          SelectRange(item, caret);
        } else {
          SetItemSelected(item, true, false);
        }
      } else {
        SelectAndNotify(item, true, ControlHeld());
      }
      m_selectionMadeOnButtonDown = true;
      if (m_checkFollowsSelection) ChecksFollowSelection();
      NotifySelectionChanged();
    }
    s_dragSuppressed = false;
    m_dragStarted = false;
  } else {
    s_dragSuppressed = true;
  }
  FireListButtonDown(Sender(), point, item);
}

void CRV_RVTLCBaseListbox::OnButtonUpNotify(const tagsTLCNSelection* record) {
  if (!record) return;
  const POINT p = ScreenToControl(POINT{record->x, record->y});
  OnButtonUp(p, HitTest(p.x, p.y));
}

void CRV_RVTLCBaseListbox::OnButtonUp(POINT point, CRV_RVTLCViewItem* item) {
  if (m_view && item) {
    if (!m_selectionMadeOnButtonDown) {
      bool notify = !m_viewFocused;
      if (m_view->HitTestCheckBox(item, point.x, point.y)) {
        SetItemCheck(item, !m_view->IsItemChecked(item), true);
        RedrawItem(item);
        if (m_checkFollowsSelection) {
          for (CRV_RVTLCViewItem* i = GetFirstVisibleItem(); i; i = GetNextVisibleItem(i))
            SetItemSelected(i, m_view->IsItemChecked(i), true);
          notify = true;
          CRV_RVTLCViewItem* caret = m_view->IsItemChecked(item) ? item : GetFirstSelectedItem();
          if (caret) SetCaret(caret);
        }
      } else if (m_view->IsItemSelected(item)) {
        if (m_clickMode == 0) {
          if (ShiftHeld()) {
            if (CRV_RVTLCViewItem* caret = GetCaretItem()) {
              SelectRange(item, caret);
            } else {
              SetItemSelected(item, true, false);
            }
          } else {
            SelectAndNotify(item, !ControlHeld(), ControlHeld());
          }
          notify = true;
        }
        if (m_checkFollowsSelection) ChecksFollowSelection();
        if (!ShiftHeld() && !ControlHeld() && !m_dragStarted && GetSafeHwnd()) {
          m_clickTimer = SetTimer(kClickTimer, ::GetDoubleClickTime() + 200, nullptr);
          m_clickPoint = point;
          if (CWnd* control = ControlWindow()) control->ClientToScreen(&m_clickPoint);
        }
      }
      m_noDragRect = RECT{0, 0, 0, 0};
      if (notify) NotifySelectionChanged();
    }
    m_selectionMadeOnButtonDown = false;
  } else if (m_view) {
    RECT client{};
    if (CWnd* control = ControlWindow()) {
      control->GetClientRect(&client);
      if (::PtInRect(&client, point)) {
        SetItemSelected(nullptr, false, false);
        NotifySelectionChanged();
      }
    }
  }
  s_dragSuppressed = false;
  m_dragStarted = false;
  FireListButtonUp(Sender(), point, item);
}

void CRV_RVTLCBaseListbox::OnDoubleClickNotify(const tagsTLCNSelection* record) {
  if (!record) return;
  POINT point{record->x, record->y};
  CRV_RVTLCViewItem* item = ItemOfRecord(record);
  if (!item) {
    const POINT p = ScreenToControl(point);
    item = HitTest(p.x, p.y);
  }
  OnDoubleClick(item, &point);
  StopClickTimer();
}

void CRV_RVTLCBaseListbox::OnDoubleClick(CRV_RVTLCViewItem* item, const POINT* data) {
  CWnd* notify = GetNotifyWnd();
  if (item && notify && notify->GetSafeHwnd())
    notify->PostMessage(WM_COMMAND, MAKEWPARAM(m_controlId, kDoubleClicked), reinterpret_cast<LPARAM>(GetSafeHwnd()));
  FireListDoubleClick(Sender(), item, data);
}

void CRV_RVTLCBaseListbox::OnClickTimer(CRV_RVTLCViewItem*, POINT) {}

// ---------------------------------------------------------------- keys

int CRV_RVTLCBaseListbox::OnNavigationKey(UINT key, int, int, bool skip) {
  if (!m_view) return 0;
  const bool extend = ShiftHeld();
  const int style = m_view->GetViewStyle();
  const bool tiles = style == 4 || style == 6;
  switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
      m_view->MoveCaretByPage(key == VK_NEXT);
      return 1;
    case VK_HOME:
    case VK_END:
      m_view->MoveCaretHomeEnd(key == VK_END, extend);
      return 1;
    case VK_UP:
    case VK_DOWN:
      if (style == 5) {
        m_view->MoveCaretLine(key == VK_UP, extend, skip);
      } else {
        m_view->MoveCaretPage(key == VK_UP, extend, skip);
      }
      return 1;
    case VK_LEFT:
    case VK_RIGHT:
      break;
    default:
      return 0;
  }
  const bool left = key == VK_LEFT;
  if (tiles) {
    m_view->MoveCaretLine(left, extend, skip);
    return 1;
  }
  if (style == 5) {
    m_view->MoveCaretPage(left, extend, skip);
    return 1;
  }
  CRV_RVTLCViewItem* caret = GetCaretItem();
  if (!caret) return 1;
  const bool expanded = m_view->IsExpanded(caret);
  if (left && expanded) {
    m_view->ExpandItem(caret, false, false);
    return 1;
  }
  if (left) {
    if (CRV_RVTLCViewItem* parent = GetParentItem(caret)) {
      SetItemSelected(parent, true, false);
      EnsureItemVisible(parent);
      return 1;
    }
  } else if (caret->IsExpandable()) {
    if (expanded) {
      if (CRV_RVTLCViewItem* child = GetFirstChildItem(caret)) {
        SetItemSelected(child, true, false);
        EnsureItemVisible(child);
      }
    } else {
      m_view->ExpandItem(caret, true, false);
      EnsureItemVisible(caret);
    }
    return 1;
  }
  m_view->MoveCaretLine(left, extend, skip);
  return 1;
}

// ---------------------------------------------------------------- timers

void CRV_RVTLCBaseListbox::OnTimer(UINT_PTR id) {
  if (id == kClickTimer) {
    StopClickTimer();
    if (CRV_RVTLCViewItem* first = GetFirstSelectedItem()) OnClickTimer(first, m_clickPoint);
  } else if (id == kAutoScrollTimer) {
    OnAutoScrollTick();
  }
}

// ---------------------------------------------------------------- the control's listener interface

LRESULT CRV_RVTLCBaseListbox::OnDragCursor(const CRV_Sender&, LPARAM r) { return OnDragMotion(AsSelection(r)); }
void CRV_RVTLCBaseListbox::OnDropOutside(const CRV_Sender&, LPARAM r) { OnDragEnd(AsSelection(r)); }
void CRV_RVTLCBaseListbox::OnLButtonDown(const CRV_Sender&, LPARAM r) { OnButtonDownNotify(AsSelection(r)); }
void CRV_RVTLCBaseListbox::OnRButtonDown(const CRV_Sender&, LPARAM r) { OnRightButtonNotify(AsSelection(r)); }
void CRV_RVTLCBaseListbox::OnLButtonUp(const CRV_Sender&, LPARAM r) { OnButtonUpNotify(AsSelection(r)); }
void CRV_RVTLCBaseListbox::OnRButtonUp(const CRV_Sender&, LPARAM r) {
  if (const tagsTLCNSelection* s = AsSelection(r)) OnContextMenu(POINT{s->x, s->y});
}
void CRV_RVTLCBaseListbox::OnLButtonDblClk(const CRV_Sender&, LPARAM r) { OnDoubleClickNotify(AsSelection(r)); }
void CRV_RVTLCBaseListbox::OnCollapsed(const CRV_Sender&, LPARAM r) { OnCollapsedNotify(AsSelection(r)); }
void CRV_RVTLCBaseListbox::OnExpanded(const CRV_Sender&, LPARAM r) { OnExpandedNotify(AsSelection(r)); }
void CRV_RVTLCBaseListbox::OnSelChanged(const CRV_Sender&, LPARAM r) {
  if (const tagsTLCNSelection* s = AsSelection(r); s && s->flags) OnSelectionChanged(static_cast<int>(s->flags));
}
void CRV_RVTLCBaseListbox::OnRemoved(const CRV_Sender&, LPARAM r) { OnRemovedNotify(AsSelection(r)); }
void CRV_RVTLCBaseListbox::OnDeleteKey(const CRV_Sender&, LPARAM r) {
  OnDeleteKeyNotify(reinterpret_cast<tagsTLCNSelection*>(r));
}
void CRV_RVTLCBaseListbox::OnCustomDraw(const CRV_Sender&, LPARAM r) {
  OnBackgroundNotify(reinterpret_cast<tagsTLCNDraw*>(r));
}
void CRV_RVTLCBaseListbox::OnDrawBackground(const CRV_Sender&, LPARAM r) {
  OnBackgroundNotice(reinterpret_cast<tagsTLCNDraw*>(r));
}
void CRV_RVTLCBaseListbox::OnDrawElement(const CRV_Sender&, LPARAM r) { OnDrawNotify(reinterpret_cast<tagsTLCNDraw*>(r)); }
LRESULT CRV_RVTLCBaseListbox::OnSetCursor(const CRV_Sender&, LPARAM r) {
  OnCursorQuery(AsSelection(r));
  return 0;
}
LRESULT CRV_RVTLCBaseListbox::OnHasChildren(const CRV_Sender&, LPARAM element) {
  return OnQueryExpandable(reinterpret_cast<TreeElement*>(element));
}
void CRV_RVTLCBaseListbox::OnKey(const CRV_Sender&, LPARAM r) { OnKeyNotify(reinterpret_cast<const tagsTLCNKey*>(r)); }
void CRV_RVTLCBaseListbox::OnSize(const CRV_Sender&) { OnControlSize(); }
LRESULT CRV_RVTLCBaseListbox::OnMeasure(const CRV_Sender&, LPARAM r) {
  return r ? OnMeasureItem(reinterpret_cast<tagsTLCNMeasure*>(r)) : -1;
}
void CRV_RVTLCBaseListbox::OnFocus(const CRV_Sender&, LPARAM r) {
  if (const tagsTLCNSelection* s = AsSelection(r)) FocusNotified(static_cast<int>(s->flags));
}
void CRV_RVTLCBaseListbox::OnEndLabelEdit(const CRV_Sender&, LPARAM r) {
  if (const tagsTLCNSelection* s = AsSelection(r)) OnLabelEdited(ItemOfRecord(s), s->text);
}
void CRV_RVTLCBaseListbox::OnColumnClick(const CRV_Sender&, LPARAM column) {
  OnHeaderClickNotify(static_cast<int>(column));
}
void CRV_RVTLCBaseListbox::OnHover(const CRV_Sender&, LPARAM r) {
  CRV_RVTLCViewItem* item = ItemOfRecord(AsSelection(r));
  OnItemTip(item);
  OnHoverItem(item);
}
