/*
 * Runs two scroll bar windows beside the viewport and divides a rectangle among the three. Whether
 * a bar counts as on is held only in its enabled state: ShowScrollBars changes it, while GetStyle
 * and LayoutScrollBars read it back. The bars are made during the viewport's WM_CREATE as children
 * of its parent, so the viewport has to show and hide them along with itself.
 */
#include "skin/core/assistant/CRV_AssistantScrollWnd.h"

#include "platform/user/User.h"
#include "skin/core/assistant/CRV_AssistantWnd.h"
#include "skin/core/listeners/CRV_Sender.h"

namespace {


// Tests enabled rather than visible, so a bar that is hidden only because the viewport is hidden
// still counts as on.
bool IsBarOn(const CRV_AssistantScrollBar& bar) { return bar.GetSafeHwnd() && bar.IsWindowEnabled(); }

// Acts only on a real change relative to style. With style 0, adding WS_HSCROLL switches the
// horizontal bar on and answers true; with WS_HSCROLL already in style the same request answers
// false. A bar without a window is left alone.
bool SwitchBar(CRV_AssistantScrollBar& bar, DWORD bit, DWORD style, DWORD add, DWORD remove) {
  if (!bar.GetSafeHwnd()) return false;
  if ((add & bit) && !(style & bit)) {
    bar.EnableWindow(TRUE);
    bar.ShowWindow(SW_SHOW);
    return true;
  }
  if ((remove & bit) && (style & bit)) {
    bar.EnableWindow(FALSE);
    bar.ShowWindow(SW_HIDE);
    return true;
  }
  return false;
}

}  // namespace

CRV_AssistantScrollWnd::CRV_AssistantScrollWnd(CRV_AssistantOptions* options)
    : CRV_AssistantBase(options), m_horizontal(options), m_vertical(options) {}

CRV_AssistantScrollWnd::~CRV_AssistantScrollWnd() = default;

CRV_AssistantBase* CRV_AssistantScrollWnd::SetView(CRV_AssistantBase* view) {
  CRV_AssistantBase* previous = m_view;
  m_view = view;
  RefreshColor();
  return previous;
}

void CRV_AssistantScrollWnd::RefreshColor() {
  // The colour is copied, not linked, so this has to run again whenever the view's colour changes.
  SetBackgroundColor(m_view ? m_view->GetBackgroundColor() : RGB(255, 0, 0));
}

CRV_AssistantScrollBar* CRV_AssistantScrollWnd::GetBar(int bar) {
  if (bar == SB_HORZ) return &m_horizontal;
  if (bar == SB_VERT) return &m_vertical;
  return nullptr;
}

bool CRV_AssistantScrollWnd::CreateScrollBars(const RECT& rect, CWnd* parent) {
  // The host may make each bar itself; otherwise the standard bar is made.
  CRV_AssistantWnd* panel = GetAssistantWnd();
  auto make = [&](CRV_AssistantScrollBar& bar, int orientation, DWORD style) {
    // A bar that already has a window is kept, so a repeated call makes no second one.
    if (bar.GetSafeHwnd()) return true;
    if (panel && panel->FireCreateScrollBar(CRV_Sender(this), &bar, rect, parent, orientation, -1)) return true;
    return bar.Create(style, rect, parent, static_cast<UINT>(-1));
  };
  // If either bar cannot be made the result is false, which WM_CREATE turns into -1 and so into a
  // failed window creation.
  if (!make(m_horizontal, 0, WS_CHILD | WS_DISABLED | SBS_BOTTOMALIGN)) return false;
  if (!make(m_vertical, 1, WS_CHILD | WS_DISABLED | SBS_VERT | SBS_RIGHTALIGN)) return false;
  // Both start disabled and hidden whatever the creator chose.
  for (CRV_AssistantScrollBar* bar : {&m_horizontal, &m_vertical}) {
    if (!bar->GetSafeHwnd()) continue;  // a host said it made the bar but did not
    bar->EnableWindow(FALSE);
    bar->ShowWindow(SW_HIDE);
  }
  return true;
}

bool CRV_AssistantScrollWnd::ShowScrollBars(DWORD style, DWORD add, DWORD remove) {
  // Both bars are switched before the results are combined; putting the calls into the || itself
  // would skip the vertical bar whenever the horizontal one changed.
  const bool h = SwitchBar(m_horizontal, WS_HSCROLL, style, add, remove);
  const bool v = SwitchBar(m_vertical, WS_VSCROLL, style, add, remove);
  return h || v;
}

// Both thicknesses are measured before anything is placed, because each bar is shortened by the
// other. For {0, 0, 200, 100} and two bars 16 thick, the horizontal bar gets 184 x 16 at (0, 84),
// the vertical one 16 x 84 at (184, 0) and the viewport 184 x 84, leaving the corner free.
void CRV_AssistantScrollWnd::LayoutScrollBars(const RECT& rect) {
  RECT bar{0, 0, 0, 0};
  int right = rect.right;
  int bottom = rect.bottom;
  int barHeight = 0;
  int barWidth = 0;
  if (IsBarOn(m_vertical)) {
    m_vertical.GetBarRect(&bar);
    barWidth = bar.right - bar.left;
    right -= barWidth;
  }
  if (IsBarOn(m_horizontal)) {
    m_horizontal.GetBarRect(&bar);
    barHeight = bar.bottom - bar.top;
    bottom -= barHeight;
  }
  if (IsBarOn(m_horizontal)) {
    m_horizontal.CWnd::SetWindowPos(nullptr, rect.left, rect.bottom - barHeight, right - rect.left, barHeight,
                                    RVASSIST_SWP_QUIET);
  }
  if (IsBarOn(m_vertical)) {
    m_vertical.CWnd::SetWindowPos(nullptr, rect.right - barWidth, rect.top, barWidth, bottom - rect.top, RVASSIST_SWP_QUIET);
  }
  // The viewport goes to the parent's (0, 0), not to the rectangle's corner, so callers pass a
  // client rectangle, which starts there.
  SetWindowPos(nullptr, 0, 0, right - rect.left, bottom - rect.top, RVASSIST_SWP_QUIET);
}

DWORD CRV_AssistantScrollWnd::GetStyle() const {
  DWORD style = 0;
  if (IsBarOn(m_horizontal)) style |= WS_HSCROLL;
  if (IsBarOn(m_vertical)) style |= WS_VSCROLL;
  return style;
}

BOOL CRV_AssistantScrollWnd::GetBarScrollInfo(int bar, SCROLLINFO* info) {
  CRV_AssistantScrollBar* target = GetBar(bar);
  return target && target->GetSafeHwnd() ? target->GetBarScrollInfo(info, SIF_ALL) : FALSE;
}

BOOL CRV_AssistantScrollWnd::SetBarScrollInfo(int bar, SCROLLINFO* info) {
  CRV_AssistantScrollBar* target = GetBar(bar);
  return target && target->GetSafeHwnd() ? target->SetBarScrollInfo(info, TRUE) : FALSE;
}

void CRV_AssistantScrollWnd::SetBarScrollPos(int bar, int pos) {
  CRV_AssistantScrollBar* target = GetBar(bar);
  if (target && target->GetSafeHwnd()) target->SetBarScrollPos(pos);
}

// Compares object addresses, not window handles.
bool CRV_AssistantScrollWnd::IsOwnScrollBar(int bar, const CWnd* scrollBar) const {
  return (bar == SB_HORZ && scrollBar == &m_horizontal) || (bar == SB_VERT && scrollBar == &m_vertical);
}

LRESULT CRV_AssistantScrollWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CRV_AssistantBase::WindowProc(message, wParam, lParam);
      if (result == -1) return -1;
      RECT client;
      GetClientRect(&client);
      // The bars get the viewport's parent as their own, which makes them siblings that the
      // viewport does not clip.
      return CreateScrollBars(client, GetParent()) ? result : -1;
    }
    // Windows does not hide siblings along with a window. Hiding leaves the enabled state alone,
    // so showing the viewport again brings back just the bars that were on.
    case WM_SHOWWINDOW:
      if (wParam) {
        if (IsBarOn(m_horizontal)) m_horizontal.ShowWindow(SW_SHOW);
        if (IsBarOn(m_vertical)) m_vertical.ShowWindow(SW_SHOW);
      } else {
        if (m_horizontal.GetSafeHwnd()) m_horizontal.ShowWindow(SW_HIDE);
        if (m_vertical.GetSafeHwnd()) m_vertical.ShowWindow(SW_HIDE);
      }
      break;
    default:
      break;
  }
  return CRV_AssistantBase::WindowProc(message, wParam, lParam);
}
