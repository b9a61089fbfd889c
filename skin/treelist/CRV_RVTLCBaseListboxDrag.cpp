// Drags out of a list box and over it: the drop container, the drag cursor,
// and timer 1, which scrolls near the edges and opens a collapsed item the
// mouse rests on.

#include "platform/kernel/Errors.h"
#include "platform/kernel/Modules.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "skin/treelist/CRV_RVTLCDropContainer.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"

namespace {

// Milliseconds between ticks, as SetTimer takes them.
constexpr UINT kAutoScrollPeriod = 50;
// 20 ticks of 50 ms make about one second of rest before an item opens.
constexpr int kHoverExpandTicks = 20;
// Depth in pixels of the scroll bands, measured outwards from the visible rectangle.
constexpr int kScrollBand = 40;

bool IsDragRecord(const tagsTLCNSelection* record) { return record && record->size == TLCN_SELECTION_SIZE; }

}  // namespace

// OnDragMotion adds the box's reference to the result and copes with null.
CRV_RVTLCDropContainer* CRV_RVTLCBaseListbox::CreateDropContainer(const tagsTLCNSelection* record) {
  return new CRV_RVTLCDropContainer(this, record);
}

// The member is cleared before the release, so code run by the container's destruction finds no
// container here.
void CRV_RVTLCBaseListbox::ReleaseDropContainer() {
  CRV_RVTLCDropContainer* container = m_dropContainer;
  m_dropContainer = nullptr;
  if (container) container->Release();
}

// 0 means no cursor of its own; OnDragMotion then answers 0.
UINT CRV_RVTLCBaseListbox::QueryDropCursor(CRV_RVTLCDropContainer*) { return 0; }

void CRV_RVTLCBaseListbox::OnDropped(CRV_RVTLCDropContainer* container) { FireListDroppedOutside(Sender(), container); }

// Answers -1 when the motion is refused, 0 when there is no special cursor, and otherwise the
// cursor handle.
LRESULT CRV_RVTLCBaseListbox::OnDragMotion(const tagsTLCNSelection* record) {
  if (s_dragSuppressed || !IsDragRecord(record)) return -1;
  const POINT point{record->x, record->y};
  if (::PtInRect(&m_noDragRect, point)) return -1;
  // Created once and reused by later motions; with nothing selected the drag goes on without a
  // container.
  if (!m_dropContainer && record->count != 0) {
    m_dropContainer = CreateDropContainer(record);
    if (m_dropContainer) m_dropContainer->AddRef();
  }
  UINT cursorId = 0;
  if (CRV_RVTLCDropContainer* container = m_dropContainer) {
    container->SetDropPoint(point);
    // This second reference keeps the container alive through the overridable call.
    container->AddRef();
    cursorId = QueryDropCursor(container);
    // An override may have dropped the box's reference meanwhile.
    if (container->Release() == 0 && m_dropContainer == container) m_dropContainer = nullptr;
  }
  // An empty rectangle contains no point, so once the mouse has left the start area, coming back
  // to it neither stops the motion nor blocks the drop.
  m_noDragRect = RECT{0, 0, 0, 0};
  m_dragStarted = true;
  if (cursorId == 0) return 0;
  // The cursor is loaded again only for a new ID or after a failed load.
  if (!m_dragCursor || cursorId != m_dragCursorId) {
    m_dragCursor = ::LoadCursor(::GetModuleHandle(nullptr), MAKEINTRESOURCE(cursorId));
    m_dragCursorId = cursorId;
  }
  return reinterpret_cast<LRESULT>(m_dragCursor);
}

void CRV_RVTLCBaseListbox::OnDragEnd(const tagsTLCNSelection* record) {
  if (s_dragSuppressed) {
    OutputDebugString("list: the drag ends with no drop, the press was on no row\n");
    return;
  }
  if (!m_dropContainer) OutputDebugString("list: the drag ends with no drop, it never left its row\n");
  // A drop needs a valid record, a selection, a container and a point outside the start area; the
  // cleanup below runs without them too.
  if (IsDragRecord(record) && record->count != 0 && m_dropContainer) {
    const POINT point{record->x, record->y};
    if (!::PtInRect(&m_noDragRect, point)) {
      CRV_RVTLCDropContainer* container = m_dropContainer;
      container->SetDropPoint(point);
      container->AddRef();
      OnDropped(container);
      if (container->Release() == 0 && m_dropContainer == container) m_dropContainer = nullptr;
    }
  }
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  m_noDragRect = RECT{0, 0, 0, 0};
  ReleaseDropContainer();
}

// Starts the timer on the first call and restarts the hover count when the mouse reaches another
// collapsed item. The opening itself is left to OnAutoScrollTick.
int CRV_RVTLCBaseListbox::OnDragOver(CRV_RVTLCDropContainer* container) {
  if (!m_autoScrollTimer && GetSafeHwnd()) m_autoScrollTimer = SetTimer(kAutoScrollTimer, kAutoScrollPeriod, nullptr);
  if (!container || !m_view) return 0;
  const POINT p = ScreenToControl(container->GetDropPoint());
  CRV_RVTLCViewItem* item = HitTest(p.x, p.y);
  if (!item || !item->IsExpandable() || m_view->IsExpanded(item)) return 0;
  if (item != m_dragTarget) {
    m_hoverTicks = 0;
    m_dragTarget = item;
  }
  return 0;
}

int CRV_RVTLCBaseListbox::OnDragLeave(CRV_RVTLCDropContainer*) {
  if (m_view) {
    m_view->SetInsertionMark(nullptr, nullptr);
    m_view->HighlightDropTarget(nullptr);
  }
  StopAutoScrollTimer();
  return 0;
}

void CRV_RVTLCBaseListbox::StopAutoScrollTimer() {
  if (m_autoScrollTimer && GetSafeHwnd()) KillTimer(m_autoScrollTimer);
  // Cleared even without a window, so that OnDragOver can start a timer again.
  m_autoScrollTimer = 0;
}

void CRV_RVTLCBaseListbox::OnAutoScrollTick() {
  if (!m_view) return;
  POINT cursor{};
  ::GetCursorPos(&cursor);
  const POINT p = ScreenToControl(cursor);
  const RECT visible = m_view->GetVisibleRect();
  if (::PtInRect(&visible, p)) {
    // Equality makes this fire once per count: tick 20 opens the item, ticks 21 and up do nothing.
    // If the item under the mouse is not the target, it becomes the target and needs 20 more
    // ticks.
    if (++m_hoverTicks != kHoverExpandTicks) return;
    CRV_RVTLCViewItem* item = HitTest(p.x, p.y);
    if (item != m_dragTarget) {
      m_hoverTicks = 0;
      m_dragTarget = item;
    } else if (item && item->IsExpandable() && !m_view->IsExpanded(item)) {
      m_view->ExpandItem(item, true, false);
    }
    return;
  }
  // With visible.top at 100 this band covers y 60 to 99. The corners belong to no band.
  const RECT above{visible.left, visible.top - kScrollBand, visible.right, visible.top};
  const RECT below{visible.left, visible.bottom, visible.right, visible.bottom + kScrollBand};
  const RECT left{visible.left - kScrollBand, visible.top, visible.left, visible.bottom};
  const RECT right{visible.right, visible.top, visible.right + kScrollBand, visible.bottom};
  if (::PtInRect(&above, p)) {
    m_view->ScrollPageVertical(false);
  } else if (::PtInRect(&below, p)) {
    m_view->ScrollPageVertical(true);
  } else if (::PtInRect(&left, p)) {
    m_view->ScrollPageHorizontal(false);
  } else if (::PtInRect(&right, p)) {
    m_view->ScrollPageHorizontal(true);
  } else {
    // Beyond the bands the timer ends; the next OnDragOver starts it again.
    StopAutoScrollTimer();
  }
  m_view->SetInsertionMark(nullptr, nullptr);
  m_view->HighlightDropTarget(nullptr);
  SetHoverItem(nullptr);
}
