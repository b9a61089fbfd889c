// The slider's fine-adjust mode: a press on the thumb's edge band lets
// the value run toward the cursor at a speed that grows with the distance,
// shown by a small layered window stretched between thumb and cursor.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gfx/dib/CRV_DIB.h"
#include "gfx/layered/CRV_PerPixelAlphaWindow.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "platform/user/User.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/core/controlbase/CRVHighPerformanceTimer.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/render/CRV_FaderGUIBase.h"

FaderZoomState::FaderZoomState() = default;
FaderZoomState::~FaderZoomState() = default;

bool CRV_Fader::ZoomFactor(double& k) const {
  if (!m_zoom) return false;
  const double vpp = m_zoom->valuePerPixel;
  const double product = m_zoom->referenceWidth * vpp;
  const int width = m_zoom->clientWidth;
  // An empty range or a track of 3 pixels or less has no speed curve.
  if (!(vpp > 0) || width <= 3 || !(product > 0)) return false;
  k = std::log(product) / (vpp * (width - 3));
  return std::isfinite(k);
}

void CRV_Fader::UpdateZoomWindow(const RECT* margins, const double* referenceWidth) {
  RECT client{0, 0, 0, 0};
  if (GetSafeHwnd()) GetClientRect(&client);
  if (!m_zoom) {
    m_zoom = SmartPointer<FaderZoomState>::Owning(new FaderZoomState);
    m_zoom->window = std::make_unique<CRV_PerPixelAlphaWindow>(GetParentWindow());
    if (m_zoom->window->GetSafeHwnd()) {
      m_zoom->window->ShowWindow(SW_HIDE);
      m_zoom->window->SetColorKey(0xFF00FF);
      m_zoom->window->SetAlpha(254);
    }
    m_zoom->clientWidth = client.right - client.left;
  }
  if (!(GetOptions() & RVF_ZOOM_FADER)) return;
  FaderZoomState& z = *m_zoom;
  z.window->CRV_PerPixelAlphaWindow::LayerListeners::RemoveListener(this);
  z.window->CRV_PerPixelAlphaWindow::LayerListeners::AddListener(this);
  if (margins) z.margins = *margins;
  z.clientWidth = client.right - client.left;
  z.referenceWidth = referenceWidth ? *referenceWidth : static_cast<double>(z.clientWidth);
  if (m_renderer) {
    if (SmartPointer<CRV_DIB> thumb = m_renderer->GetThumbDib()) {
      const int w = thumb->GetWidth();
      const int h = std::abs(thumb->GetHeight());
      const int l = std::clamp(static_cast<int>(z.margins.left), 0, w);
      const int r = std::clamp(static_cast<int>(z.margins.right), 0, w - l);
      auto cut = [&](std::unique_ptr<CRV_DIB>& piece, int from, int to) {
        piece = std::make_unique<CRV_DIB>();
        if (to <= from || !piece->CopyFrom(*thumb, RECT{from, 0, to, h})) piece.reset();
      };
      cut(z.left, 0, l);
      cut(z.right, w - r, w);
      cut(z.middle, l, w - r);
    }
  }
  z.valuePerPixel = z.clientWidth > 0 ? static_cast<double>(m_maximum - m_minimum) / z.clientWidth : 0;
  z.position = static_cast<double>(m_value);
}

void CRV_Fader::TrackZoom(CPoint point) {
  FaderZoomState& z = *m_zoom;
  z.distance = point.x - z.grabX - z.thumbLeft;
  double k = 0;
  if (!ZoomFactor(k)) {
    z.speed = 0;
  } else {
    const double e = std::trunc(std::fabs(z.distance * z.valuePerPixel));
    z.speed = std::exp((e - 3) * k);
    if (z.distance < 0) z.speed = -z.speed;
  }
  PlaceZoomWindow(point);
  if (z.window && z.window->GetSafeHwnd()) z.window->ShowWindow(SW_SHOWNOACTIVATE);
}

void CRV_Fader::ZoomTick() {
  if (!m_zoom || !m_zoom->active) return;
  FaderZoomState& z = *m_zoom;
  const double now = z.stopwatch ? z.stopwatch->GetElapsedSeconds() : 0;
  const double dt = now - z.lastReading;
  z.lastReading = now;
  POINT cursor{0, 0};
  ::GetCursorPos(&cursor);
  if (GetSafeHwnd()) ScreenToClient(&cursor);
  z.distance = cursor.x - z.grabX - z.thumbLeft;
  double k = 0;
  if (ZoomFactor(k)) {
    const double e = std::trunc(std::fabs(z.distance * z.valuePerPixel));
    z.speed = std::exp((e - 3) * k);
    if (z.distance < 0) z.speed = -z.speed;
  } else {
    z.speed = 0;
  }
  z.position = std::clamp(z.position + dt * z.speed, static_cast<double>(m_minimum), static_cast<double>(m_maximum));
  if (m_renderer) {
    const CRVRect<int> t = m_renderer->GetThumbRect();
    z.thumbLeft = t.left;
    z.thumbTop = t.top;
  }
  const double position = z.position;
  SetValue(static_cast<long>(std::trunc(position)), false, true);
  z.position = position;
  z.valuePerPixel = z.clientWidth > 0 ? static_cast<double>(m_maximum - m_minimum) / z.clientWidth : 0;
  PlaceZoomWindow(CPoint(cursor));
  Notify(SB_THUMBTRACK);
}

void CRV_Fader::PlaceZoomWindow(CPoint cursor) {
  FaderZoomState& z = *m_zoom;
  if (!z.window || !z.window->GetSafeHwnd() || !m_renderer || !GetSafeHwnd()) return;
  const CRVRect<int> t = m_renderer->GetThumbRect();
  const int leftWidth = z.left ? z.left->GetWidth() : 0;
  const int rightWidth = z.right ? z.right->GetWidth() : 0;
  const int g = z.grabX;
  const bool visible = z.window->IsWindowVisible() != 0;
  int from, to;
  if (cursor.x < t.left + g) {
    z.cursorLeft = true;
    from = cursor.x - g;
    to = visible ? t.left + leftWidth : from + leftWidth + g;
  } else {
    z.cursorLeft = false;
    if (visible) {
      from = t.right - rightWidth;
      to = cursor.x - g + (t.right - t.left);
    } else {
      from = cursor.x - rightWidth;
      to = from + rightWidth + (t.right - t.left) - g;
    }
  }
  if (to < from) std::swap(from, to);
  POINT origin{from, t.top};
  ClientToScreen(&origin);
  z.window->SetWindowPos(nullptr, origin.x, origin.y, std::max(1, to - from), std::max(1, t.bottom - t.top),
                         SWP_NOZORDER | SWP_NOACTIVATE);
}

void CRV_Fader::OnPaintLayer(CDC* dc, const CRect& client, bool& keyToAlpha) {
  if (!dc || !m_zoom) return;
  keyToAlpha = true;
  FaderZoomState& z = *m_zoom;
  const HDC hdc = dc->GetSafeHdc();
  dc->FillSolidRect(&client, RGB(255, 0, 255));
  int left = client.left, right = client.right;
  if (z.cursorLeft && z.left) {
    z.left->Draw(hdc, client.left, client.top);
    left += z.left->GetWidth();
  } else if (!z.cursorLeft && z.right) {
    z.right->Draw(hdc, client.right - z.right->GetWidth(), client.top);
    right -= z.right->GetWidth();
  }
  const RECT stretch{left, client.top, right, client.bottom};
  if (FireZoomPaint(Sender(), dc, stretch)) return;
  const int h = client.Height();
  dc->FillSolidRect(left, 2, 3, std::max(0, h - 4), RGB(0, 0, 0));
  dc->FillSolidRect(right - 3, 2, 3, std::max(0, h - 4), RGB(0, 0, 0));
  HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ old = ::SelectObject(hdc, pen);
  ::MoveToEx(hdc, left, 3, nullptr);
  for (int k = 0; k < 50; ++k) ::LineTo(hdc, left + k * (right - left) / 50, (k % 2 == 0) ? h - 3 : 3);
  ::SelectObject(hdc, old);
  ::DeleteObject(pen);
}

const tagsRVFVorbelState* CRV_Fader::GetVorbelState() const {
  if (!m_zoom || !m_zoom->active) return nullptr;
  m_vorbel.active = 1;
  m_vorbel.selector = m_zoom->cursorLeft ? 1 : 0;
  m_vorbel.leftWidth = m_zoom->left ? m_zoom->left->GetWidth() : 0;
  m_vorbel.rightWidth = m_zoom->right ? m_zoom->right->GetWidth() : 0;
  m_vorbel.left = m_zoom->left.get();
  m_vorbel.right = m_zoom->right.get();
  m_vorbel.middle = m_zoom->middle.get();
  return &m_vorbel;
}

