/*
 * Turns a mouse position over a bitmap into two integers and back. Mouse messages set m_cross,
 * UpdateValues scales it into the two ranges and tells the parent when a value changed. SetValues
 * goes the other way through UpdatePosition and posts nothing. Both directions scale by m_client,
 * which Init and WM_SIZE refresh, and by the ranges, so these must be set before values are
 * stored.
 */
#include "skin/controls/colortable/CRV_FarbTafelCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gfx/dib/CRV_DIB.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/user/User.h"
#include "skin/render/SkinImages.h"

CRV_FarbTafelCtrl::CRV_FarbTafelCtrl() : m_bitmap(std::make_unique<CRV_DIB>()) {}

CRV_FarbTafelCtrl::~CRV_FarbTafelCtrl() {
  // The window goes while this class is still whole, so WM_DESTROY reaches its WindowProc.
  // DeletePen may then run twice, which works because it clears the handle.
  if (GetSafeHwnd()) DestroyWindow();
  DeletePen();
}

void CRV_FarbTafelCtrl::DeletePen() {
  if (m_pen) ::DeleteObject(m_pen);
  m_pen = nullptr;
}

bool CRV_FarbTafelCtrl::Init(const tagsRVFTCInit* init) {
  if (!init) return false;
  const DWORD o = init->options;
  if (!GetSafeHwnd()) {
    if (o & RVFTC_OPTION_CREATE) {
      if (!CreateEx(init->exStyle, "Static", "", init->style, init->rect, init->parent, init->id)) return false;
    } else if (o & RVFTC_OPTION_SUBCLASS) {
      if (!init->parent || !init->parent->GetDlgItem(static_cast<int>(init->id)) ||
          !SubclassDlgItem(init->id, init->parent))
        return false;
    }
  }
  if ((o & RVFTC_OPTION_MOVEWINDOW) && GetSafeHwnd())
    SetWindowPos(nullptr, init->rect.left, init->rect.top, init->rect.right - init->rect.left,
                 init->rect.bottom - init->rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // A subclassed window can already have its final size and get no WM_SIZE, so the client area is
  // read here.
  if (GetSafeHwnd()) GetClientRect(&m_client);
  if ((o & RVFTC_OPTION_INIT) && !SetBitmap(init->source, &init->sourceRect, init->flags)) return false;
  return true;
}

bool CRV_FarbTafelCtrl::SetBitmap(const CRV_DIB* dib, const RECT* rect, unsigned int flags) {
  m_flags = flags;
  DeletePen();
  m_pen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  RECT part;
  if (!dib || !rect || !ValidateDibRect(&part, dib, rect)) return false;
  // The part is copied into a new image first, so a failed copy leaves the previous bitmap in
  // place.
  auto copy = std::make_unique<CRV_DIB>();
  if (!copy->CopyFrom(*dib, part)) return false;
  m_bitmap = std::move(copy);
  if ((flags & RVFTC_FLAG_BITMAPSIZE) && !m_bitmap->IsEmpty() && GetSafeHwnd())
    SetWindowPos(nullptr, 0, 0, m_bitmap->GetWidth(), std::abs(m_bitmap->GetHeight()),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

void CRV_FarbTafelCtrl::SetXRange(int minimum, int maximum, int defaultValue) {
  m_x = Range{minimum, maximum, defaultValue};
}

void CRV_FarbTafelCtrl::SetYRange(int minimum, int maximum, int defaultValue) {
  m_y = Range{minimum, maximum, defaultValue};
}

void CRV_FarbTafelCtrl::SetValues(int x, int y) {
  m_xValue = x;
  m_yValue = y;
  UpdatePosition();
}

void CRV_FarbTafelCtrl::GetValues(int* x, int* y) const {
  if (x) *x = m_xValue;
  if (y) *y = m_yValue;
}

void CRV_FarbTafelCtrl::PostChange() {
  if (HWND parent = ParentHwnd()) ::PostMessage(parent, kChangedMessage, reinterpret_cast<WPARAM>(this), 0);
}

void CRV_FarbTafelCtrl::UpdateValues() {
  const long long width = m_client.right - m_client.left;
  const long long height = m_client.bottom - m_client.top;
  // A control without area has no position to read a value from.
  if (width <= 0 || height <= 0) return;
  const int x = static_cast<int>(m_x.minimum + (static_cast<long long>(m_x.maximum) - m_x.minimum) *
                                                   (m_cross.x - m_client.left) / width);
  // Measured upward from the bottom edge: with a height of 200, a range of 0 to 100 and the
  // cross-hair at 50, the value is (200 - 50) * 100 / 200 = 75.
  const int y = static_cast<int>(m_y.minimum + (static_cast<long long>(m_client.bottom) - m_cross.y) *
                                                   (static_cast<long long>(m_y.maximum) - m_y.minimum) / height);
  // The message is only queued here, so a parent on the same thread reads the values stored below
  // when it handles it.
  if (x != m_xValue || y != m_yValue) PostChange();
  m_xValue = x;
  m_yValue = y;
}

void CRV_FarbTafelCtrl::UpdatePosition() {
  const double width = m_client.right - m_client.left;
  const double height = m_client.bottom - m_client.top;
  const double xSpan = static_cast<double>(m_x.maximum) - m_x.minimum;
  const double ySpan = static_cast<double>(m_y.maximum) - m_y.minimum;
  // An empty range keeps the cross-hair at its start instead of dividing by zero.
  const double fx = xSpan != 0 ? (m_xValue - m_x.minimum) / xSpan : 0.0;
  const double fy = ySpan != 0 ? (m_yValue - m_y.minimum) / ySpan : 0.0;
  // Converting a double that does not fit an int is undefined, hence the clamp. Values outside the
  // range still put the cross-hair outside the client area, and Paint pulls it in for drawing.
  m_cross.x = m_client.left + static_cast<int>(std::clamp(fx * width, -1e6, 1e6));
  m_cross.y = m_client.bottom - static_cast<int>(std::clamp(fy * height, -1e6, 1e6));
  if (GetSafeHwnd()) InvalidateRect(nullptr, FALSE);
}

void CRV_FarbTafelCtrl::Paint(CDC* dc) {
  const HDC hdc = dc->GetSafeHdc();
  if (m_bitmap && !m_bitmap->IsEmpty()) m_bitmap->Draw(hdc, 0, 0, SRCCOPY);
  if (m_client.right <= m_client.left || m_client.bottom <= m_client.top) return;
  const int x = std::clamp<int>(m_cross.x, m_client.left, m_client.right - 1);
  const int y = std::clamp<int>(m_cross.y, m_client.top, m_client.bottom - 1);
  HGDIOBJ old = m_pen ? ::SelectObject(hdc, m_pen) : nullptr;
  ::MoveToEx(hdc, std::max<int>(m_client.left, x - 2), y, nullptr);
  ::LineTo(hdc, std::min<int>(x + 2, m_client.right - 1), y);
  ::MoveToEx(hdc, x, std::max<int>(m_client.top, y - 2), nullptr);
  ::LineTo(hdc, x, std::min<int>(y + 2, m_client.bottom - 1));
  // A pen cannot be deleted while it is selected into a device context, so the old one goes back.
  if (old) ::SelectObject(hdc, old);
}

LRESULT CRV_FarbTafelCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The coordinates are signed: during a captured drag they turn negative left of or above the
  // control.
  const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (message) {
    case WM_LBUTTONDOWN:
      // Capture keeps moves and the button release coming here when the mouse leaves the control.
      SetCapture();
      m_cross = at;
      m_dragging = true;
      UpdateValues();
      InvalidateRect(nullptr, FALSE);
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_LBUTTONUP:
      m_dragging = false;
      if (::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_MOUSEMOVE:
      // The area test also protects the clamps below, which need an upper bound not less than the
      // lower one.
      if (m_dragging && m_client.right > m_client.left && m_client.bottom > m_client.top) {
        const POINT clamped{std::clamp<LONG>(at.x, m_client.left, m_client.right - 1),
                            std::clamp<LONG>(at.y, m_client.top, m_client.bottom - 1)};
        if (clamped.x != m_cross.x || clamped.y != m_cross.y) {
          m_cross = clamped;
          UpdateValues();
          InvalidateRect(nullptr, FALSE);
        }
      }
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDBLCLK:
      m_xValue = m_x.defaultValue;
      m_yValue = m_y.defaultValue;
      UpdatePosition();
      // UpdatePosition posts nothing, so the return to the defaults is announced here, even if the
      // values were the defaults already.
      PostChange();
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_PAINT: {
      CPaintDC dc(this);
      Paint(&dc);
      return 0;
    }
    case WM_SIZE: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      GetClientRect(&m_client);
      return result;
    }
    case WM_DESTROY: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      DeletePen();
      return result;
    }
    default:
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
  }
}
