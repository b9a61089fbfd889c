/*
 * Lays a popup of one colour and variable alpha over the visible part of a content window, so that
 * the content seems to fade. The setters only record a value and mark it dirty. Refresh, which
 * also ends UpdatePosition, has UpdateSurface hand the changes to the layered window and then
 * shows it, or hides it when the rectangle is empty. The content has to be set before CreateVeil,
 * and the veil stays registered with the panel from WM_CREATE until WM_DESTROY.
 */
#include "skin/core/assistant/CRV_AssistantVeil.h"

#include "platform/base/DibTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "skin/core/assistant/CRV_AssistantContent.h"
#include "skin/core/assistant/CRV_AssistantWnd.h"

CRV_AssistantVeil::CRV_AssistantVeil(CRV_AssistantOptions* options) : m_options(options) {}

CRV_AssistantVeil::~CRV_AssistantVeil() {
  // Done here because from the base destructor the message would no longer reach this class's
  // WM_DESTROY case, which unregisters the veil.
  if (GetSafeHwnd()) CWnd::DestroyWindow();
  FreeSurface();
}

void CRV_AssistantVeil::FreeSurface() {
  if (m_bitmap) DeleteObject(m_bitmap);
  if (m_memoryDC) DeleteDC(m_memoryDC);
  m_bitmap = nullptr;
  m_memoryDC = nullptr;
}

CRV_AssistantContent* CRV_AssistantVeil::SetContent(CRV_AssistantContent* content) {
  CRV_AssistantContent* previous = m_content;
  m_content = content;
  return previous;
}

bool CRV_AssistantVeil::CreateVeil(const RECT& rect, CWnd* owner) {
  if (!owner || !owner->GetSafeHwnd() || !m_content) return false;
  LPCSTR className = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW),
                                         static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)),
                                         LoadIcon(nullptr, IDI_APPLICATION));
  if (!className) return false;
  // WS_EX_TRANSPARENT together with WS_EX_LAYERED lets mouse input through to the windows below.
  // The rectangle is in screen coordinates, and as an owned popup the veil stays above its owner.
  return CWnd::CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT, className, className,
                        WS_POPUP | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                        owner->GetSafeHwnd(), nullptr) != FALSE;
}

COLORREF CRV_AssistantVeil::SetColor(COLORREF color) {
  const COLORREF previous = m_color;
  if (color != m_color) {
    m_color = color;
    m_dirty |= RVVEIL_DIRTY_COLOR;
  }
  return previous;
}

BYTE CRV_AssistantVeil::SetAlpha(BYTE alpha) {
  const BYTE previous = m_alpha;
  if (alpha != m_alpha) {
    m_alpha = alpha;
    m_dirty |= RVVEIL_DIRTY_ALPHA;
  }
  return previous;
}

bool CRV_AssistantVeil::SetRect(const RECT& rect) {
  if (!GetSafeHwnd() || ::EqualRect(&rect, &m_rect)) return false;
  m_rect = rect;
  m_dirty |= RVVEIL_DIRTY_RECT;
  return true;
}

int CRV_AssistantVeil::ModifyDirty(int add, int remove) {
  const int previous = m_dirty;
  m_dirty = (m_dirty & ~remove) | add;
  return previous;
}

bool CRV_AssistantVeil::ShowVeil(bool show) {
  if (show != m_shown && GetSafeHwnd()) {
    m_shown = show;
    CWnd::SetWindowPos(nullptr, 0, 0, 0, 0,
                       (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                           SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
  }
  return m_shown;
}

bool CRV_AssistantVeil::UpdateSurface() {
  if (!GetSafeHwnd() || !m_memoryDC) return false;
  const int width = m_rect.right - m_rect.left;
  const int height = m_rect.bottom - m_rect.top;
  if (m_dirty & RVVEIL_DIRTY_ALPHA) m_blend.SourceConstantAlpha = m_alpha;
  bool refill = (m_dirty & (RVVEIL_DIRTY_COLOR | RVVEIL_DIRTY_RECT)) != 0;
  if ((m_dirty & RVVEIL_DIRTY_RECT) || !m_bitmap) {
    const BITMAPINFO info = Dib32Info(width, -height);
    void* bits = nullptr;
    HBITMAP fresh = CreateDIBSection(m_memoryDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!fresh) return false;
    // The old bitmap goes only once its successor exists, so a failed allocation leaves the
    // previous one in place.
    if (m_bitmap) DeleteObject(m_bitmap);
    m_bitmap = fresh;
    refill = true;
  }
  HGDIOBJ old = SelectObject(m_memoryDC, m_bitmap);
  if (refill) {
    RECT all{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(m_color);
    FillRect(m_memoryDC, &all, brush);
    DeleteObject(brush);
  }
  BOOL done;
  if (refill) {
    POINT position{m_rect.left, m_rect.top};
    SIZE size{width, height};
    POINT source{0, 0};
    done = ::UpdateLayeredWindow(GetSafeHwnd(), nullptr, &position, &size, m_memoryDC, &source, 0, &m_blend,
                                 ULW_ALPHA);
  } else {
    // Only the alpha changed: with no position, size or source given, the window keeps its place
    // and pixels.
    done = ::UpdateLayeredWindow(GetSafeHwnd(), nullptr, nullptr, nullptr, nullptr, nullptr, 0, &m_blend, ULW_ALPHA);
  }
  // A bitmap cannot be deleted while it is selected into a DC, so the old object goes back in
  // before the next call or FreeSurface frees this one.
  SelectObject(m_memoryDC, old);
  // The dirty bits stay set on failure, so the next Refresh tries again.
  if (!done) return false;
  m_dirty &= ~(RVVEIL_DIRTY_COLOR | RVVEIL_DIRTY_ALPHA | RVVEIL_DIRTY_RECT);
  return true;
}

bool CRV_AssistantVeil::ClipToAncestors(RECT* rect, const CWnd* window) {
  if (::IsRectEmpty(rect)) return false;
  // Climbs as far as the first window that is not a child. A content from 100 to 300 on screen, in
  // a parent showing 150 to 250, is cut to 150 to 250; no overlap at some level empties the
  // rectangle.
  for (const CWnd* w = window; w && w->GetSafeHwnd(); w = w->GetParent()) {
    RECT client;
    w->GetClientRect(&client);
    w->ClientToScreen(&client);
    RECT clipped;
    if (!IntersectRect(&clipped, rect, &client)) {
      *rect = RECT{0, 0, 0, 0};
      return false;
    }
    *rect = clipped;
    if (!(w->GetStyle() & WS_CHILD)) break;
  }
  return true;
}

void CRV_AssistantVeil::UpdatePosition() {
  if (!GetSafeHwnd() || !m_content || !m_content->GetSafeHwnd()) return;
  // At alpha 0 nothing can be seen, so the content is not followed; the first call after the alpha
  // rises catches up.
  if (m_alpha != 0) {
    RECT r;
    m_content->CWnd::GetWindowRect(&r);
    ClipToAncestors(&r, m_content->GetParent());
    SetRect(r);
  }
  Refresh();
}

void CRV_AssistantVeil::Refresh() {
  if (!m_dirty) return;
  // The dirty bits are kept while hidden, so the changes are applied once the rectangle is no
  // longer empty.
  if (::IsRectEmpty(&m_rect)) {
    ShowVeil(false);
    return;
  }
  UpdateSurface();
  ShowVeil(true);
}

LRESULT CRV_AssistantVeil::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (result == -1) return -1;
      const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
      m_rect = RECT{create->x, create->y, create->x + create->cx, create->y + create->cy};
      // The window starts shown (WS_VISIBLE), invisible at alpha 0.
      m_shown = true;
      FreeSurface();
      m_memoryDC = CreateCompatibleDC(nullptr);
      m_blend.SourceConstantAlpha = m_alpha;
      // Everything counts as changed, so that the first update builds the bitmap and hands over
      // colour, alpha and place.
      m_dirty = RVVEIL_DIRTY_COLOR | RVVEIL_DIRTY_ALPHA | RVVEIL_DIRTY_RECT;
      UpdatePosition();
      if (CRV_AssistantWnd* panel = m_options ? m_options->GetAssistantWnd() : nullptr) panel->RegisterVeil(this);
      return 0;
    }
    case WM_DESTROY:
      if (CRV_AssistantWnd* panel = m_options ? m_options->GetAssistantWnd() : nullptr) panel->UnregisterVeil(this);
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
