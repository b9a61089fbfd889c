#include "skin/controls/listbox/CRV_SpinButtonCtrl.h"

#include <cmath>

#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/user/User.h"

BEGIN_MESSAGE_MAP(CRV_SpinButtonCtrl, CSpinButtonCtrl)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_SIZE()
END_MESSAGE_MAP()

CRV_SpinButtonCtrl::CRV_SpinButtonCtrl() = default;

CRV_SpinButtonCtrl::~CRV_SpinButtonCtrl() {
  if (GetSafeHwnd()) DestroyWindow();
}

bool CRV_SpinButtonCtrl::Init(CWnd* parent, int id, const tagsRVSpinInit* init) {
  if (!parent || !init) return false;
  const DWORD o = init->options;
  if ((o & RVSP_OPT_SUBCLASS) && !SubclassDlgItem(static_cast<UINT>(id), parent)) return false;
  if ((o & RVSP_OPT_CREATE) && !Create(init->style, init->rect, parent, static_cast<UINT>(id))) return false;
  if (!GetSafeHwnd()) return false;
  if (o & RVSP_OPT_MOVEWINDOW)
    SetWindowPos(nullptr, init->rect.left, init->rect.top, init->rect.right - init->rect.left,
                 init->rect.bottom - init->rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (o & RVSP_OPT_INIT) SetSpinFlags(init->spinFlags, &init->margins);
  if (o & RVSP_OPT_SETDIBS) {
    for (int i = 0; i < kImageCount; ++i) SetImage(i, init->sources[i], &init->parts[i], &init->borders[i]);
  }
  return true;
}

void CRV_SpinButtonCtrl::SetSpinFlags(DWORD flags, const RECT* margins) {
  m_spinFlags = flags;
  if (!GetSafeHwnd()) return;
  if (margins && (margins->left || margins->top || margins->right || margins->bottom)) {
    CRect r;
    GetWindowRect(&r);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&r);
    r.left -= margins->left;
    r.top -= margins->top;
    r.right += margins->right;
    r.bottom += margins->bottom;
    SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (flags & RVSP_FLAG_NOOVERLAP) {
    CWnd* buddy = GetBuddy();
    if (buddy && buddy->GetSafeHwnd()) {
      CRect spin, own;
      GetWindowRect(&spin);
      buddy->GetWindowRect(&own);
      int width = own.Width();
      if ((GetStyle() & UDS_ALIGNRIGHT) && own.right > spin.left) width = spin.left - own.left;
      if ((GetStyle() & UDS_ALIGNLEFT) && own.left < spin.right) width = own.right - spin.right;
      // The region is in the buddy's window coordinates: with left
      // alignment it starts where the spin ends.
      const int left = (GetStyle() & UDS_ALIGNLEFT) ? own.Width() - width : 0;
      buddy->SetWindowRgn(::CreateRectRgn(left, 0, left + (width > 0 ? width : 0), own.Height()), TRUE);
    }
  }
  ComputeRects();
}

void CRV_SpinButtonCtrl::ComputeRects() {
  if (!GetSafeHwnd()) return;
  GetClientRect(&m_client);
  const int half = (m_client.bottom - m_client.top) / 2;
  m_up = RECT{m_client.left, m_client.top, m_client.right, m_client.top + half};
  m_down = RECT{m_client.left, m_client.top + half, m_client.right, m_client.bottom};
}

bool CRV_SpinButtonCtrl::SetImage(int index, const CRV_DIB* source, const RECT* part, const RECT* borders) {
  if (index < 0 || index >= kImageCount) return false;
  const RECT previous = m_parts[index];
  if (part) m_parts[index] = *part;
  if (!source) return true;
  const RECT& p = m_parts[index];
  if (p.left < 0 || p.top < 0 || p.right > source->GetWidth() || p.bottom > std::abs(source->GetHeight()) ||
      p.right <= p.left || p.bottom <= p.top) {
    m_parts[index] = previous;
    return false;
  }
  ComputeRects();
  const RECT& half = (index % 2 == 0) ? m_up : m_down;
  if (!m_images[index]) m_images[index] = std::make_unique<CRV_DIB>();
  const RECT edgeModes{RVDIB_IMG_STRETCH, RVDIB_IMG_STRETCH, RVDIB_IMG_STRETCH, RVDIB_IMG_STRETCH};
  return m_images[index]->CopyNineSlice(*source, &p, half.right - half.left, half.bottom - half.top,
                                        RVDIB_IMG_STRETCH, &edgeModes, borders, 1);
}

int CRV_SpinButtonCtrl::HitTest(const POINT* point) const {
  POINT p{0, 0};
  if (point) {
    p = *point;
  } else {
    ::GetCursorPos(&p);
    ScreenToClient(&p);
  }
  if (::PtInRect(&m_up, p)) return 1;
  if (::PtInRect(&m_down, p)) return 2;
  return 0;
}

void CRV_SpinButtonCtrl::OnSize(UINT type, int cx, int cy) {
  CSpinButtonCtrl::OnSize(type, cx, cy);
  ComputeRects();
}

BOOL CRV_SpinButtonCtrl::OnEraseBkgnd(CDC* dc) { return OwnerDrawn() ? TRUE : CSpinButtonCtrl::OnEraseBkgnd(dc); }

void CRV_SpinButtonCtrl::OnPaint() {
  if (!OwnerDrawn()) {
    Default();
    return;
  }
  CPaintDC paint(this);
  const int width = m_client.right - m_client.left, height = m_client.bottom - m_client.top;
  HDC memory = ::CreateCompatibleDC(paint.GetSafeHdc());
  HBITMAP bitmap = ::CreateCompatibleBitmap(paint.GetSafeHdc(), width > 0 ? width : 1, height > 0 ? height : 1);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  const int up = (m_state & kUpHoverState) ? kUpHover : ((m_state & kUpPressedState) ? kUpPressed : kUpNormal);
  const int down =
      (m_state & kDownHoverState) ? kDownHover : ((m_state & kDownPressedState) ? kDownPressed : kDownNormal);
  if (m_images[up]) m_images[up]->Draw(memory, m_up.left, m_up.top);
  if (m_images[down]) m_images[down]->Draw(memory, m_down.left, m_down.top);
  ::BitBlt(paint.GetSafeHdc(), 0, 0, width, height, memory, 0, 0, SRCCOPY);
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
}

void CRV_SpinButtonCtrl::OnLButtonDown(UINT flags, CPoint point) {
  if (OwnerDrawn()) {
    const int hit = HitTest(&point);
    if (hit == 1) m_state |= kUpPressedState;
    if (hit == 2) m_state |= kDownPressedState;
    SetCapture();
    Invalidate(FALSE);
  }
  CSpinButtonCtrl::OnLButtonDown(flags, point);
}

void CRV_SpinButtonCtrl::OnLButtonUp(UINT flags, CPoint point) {
  if (OwnerDrawn()) {
    m_state &= ~(kUpPressedState | kDownPressedState);
    if (GetCapture() == this) ReleaseCapture();
    Invalidate(FALSE);
  }
  CSpinButtonCtrl::OnLButtonUp(flags, point);
}

bool CRV_SpinButtonCtrl::UpdateHover(const POINT& point) {
  const int hit = HitTest(&point);
  const DWORD hover = hit == 1 ? kUpHoverState : (hit == 2 ? kDownHoverState : 0);
  const DWORD before = m_state;
  m_state = (m_state & ~(kUpHoverState | kDownHoverState)) | hover;
  if (m_state != before) Invalidate(FALSE);
  return m_state != before;
}

void CRV_SpinButtonCtrl::OnMouseMove(UINT flags, CPoint point) {
  if (OwnerDrawn() && !m_hoverTimer) {
    UpdateHover(point);
    if (HitTest(&point) != 0) m_hoverTimer = SetTimer(kHoverTimer, kHoverPeriod, nullptr);
  }
  CSpinButtonCtrl::OnMouseMove(flags, point);
}

void CRV_SpinButtonCtrl::OnTimer(UINT_PTR id) {
  if (id != kHoverTimer) {
    CSpinButtonCtrl::OnTimer(id);
    return;
  }
  POINT p{0, 0};
  ::GetCursorPos(&p);
  ScreenToClient(&p);
  UpdateHover(p);
  if (HitTest(&p) == 0) {
    KillTimer(kHoverTimer);
    m_hoverTimer = 0;
  }
}
