#include "ui/lists/CTessoRVTLCView.h"

#include <algorithm>

#include "skin/treelist/CRVTreeListBase.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"

namespace {
constexpr int kTileColumnStyle = 5;
}

CTessoRVTLCView::CTessoRVTLCView() { m_modeFlags.fill(1); }

CWnd* CTessoRVTLCView::ControlWindow() const {
  CWnd* window = GetControl();
  return window && window->GetSafeHwnd() ? window : nullptr;
}

void CTessoRVTLCView::DestroyControl() {
  m_followWindow = false;
  m_lastWindow = RECT{0, 0, 0, 0};
  CRV_RVTLCView::DestroyControl();
}

void CTessoRVTLCView::Layout() {
  CWnd* window = ControlWindow();
  if (!window || !m_followWindow) {
    CRV_RVTLCView::Layout();
    return;
  }
  // The toolkit's layout moves the frame by the window's offset in the
  // parent and stretches it by the size change, which is what following
  // the window asks; the rectangle is kept to tell the next move.
  RECT now{};
  window->GetWindowRect(&now);
  if (CWnd* parent = window->GetParent()) parent->ScreenToClient(&now);
  m_lastWindow = now;
  CRV_RVTLCView::Layout();
  window->Invalidate(TRUE);
}

UINT CTessoRVTLCView::GetItemState(CRV_RVTLCViewItem* item) {
  if (!GetControl()) return 0;
  UINT state = CRV_RVTLCView::GetItemState(item);
  const int mode = GetViewStyle();
  if (mode >= 0 && mode < kModeCount && !m_modeFlags[static_cast<size_t>(mode)]) state &= ~kMarkedFlag;
  return state;
}

void CTessoRVTLCView::SetModeFlag(int mode, bool on) {
  if (mode >= 0 && mode < kModeCount) m_modeFlags[static_cast<size_t>(mode)] = on ? 1 : 0;
}

bool CTessoRVTLCView::GetModeFlag(int mode) const {
  return mode >= 0 && mode < kModeCount && m_modeFlags[static_cast<size_t>(mode)] != 0;
}

void CTessoRVTLCView::SetViewSize(int cx, int cy) {
  CWnd* window = ControlWindow();
  if (!window) return;
  const int width = std::max(0, cx - 2 * m_border);
  const int height = std::max(0, cy - 2 * (m_border + m_extraRowHeight));
  window->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTessoRVTLCView::SetExtraRowHeight(int height) {
  m_extraRowHeight = height;
  if (GetViewStyle() == kTileColumnStyle) {
    if (CRVTreeListBaseV1_15* control = GetControl()) {
      SIZE old{};
      control->SetTileSize(&old, height - 1, height - 1);
    }
    return;
  }
  CWnd* window = ControlWindow();
  if (!window) return;
  RECT r{};
  window->GetWindowRect(&r);
  SetViewSize(r.right - r.left + 2 * m_border, r.bottom - r.top + 2 * (m_border + m_extraRowHeight));
}

bool CTessoRVTLCView::IsDraggedItem(CRV_RVTLCViewItem* item) const {
  return item && std::find(m_dragged.begin(), m_dragged.end(), item) != m_dragged.end();
}

bool CTessoRVTLCView::IsFirstDropMark(CRV_RVTLCViewItem* item) const {
  return item && item->element && item->element == MarkAbove();
}

bool CTessoRVTLCView::IsSecondDropMark(CRV_RVTLCViewItem* item) const {
  return item && item->element && item->element == MarkBelow();
}
