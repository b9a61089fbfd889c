/*
 * Tracks a left-button drag as an anchor and a moving end, and draws it as a rectangle. A press
 * sets both points, moves and the release change only the end, and each draw may correct that end
 * to the aspect box. Derived modes decide what the finished selection does.
 */
#include "engine/modes/CVE_MaskMode.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/CVideoEngine.h"
#include "imaging/dib/InvertedLines.h"

CVE_MaskMode::CVE_MaskMode(CVideoEngine* engine) : CVideoEngineState(engine) { m_kind = 1; }

void CVE_MaskMode::OnMouseMove(UINT flags, int x, int y) {
  // Needs both the button and a drag begun here, so once a notification has ended the drag,
  // further moves are ignored until the next press.
  if ((flags & kLeftButton) && m_dragging) {
    m_x1 = x, m_y1 = y;
    if (m_engine) m_engine->SetRedraw();
  }
  CVideoEngineState::OnMouseMove(flags, x, y);
}

void CVE_MaskMode::OnLButtonDown(UINT flags, int x, int y) {
  CVideoEngineState::OnLButtonDown(flags, x, y);
  m_x0 = m_x1 = x;
  m_y0 = m_y1 = y;
  m_dragging = 1;
  m_buttons |= 1;
}

void CVE_MaskMode::OnLButtonUp(UINT flags, int x, int y) {
  if (m_dragging) {
    // Overwrites an end that the last draw had corrected; code that needs the aspect held after
    // the release must call ConstrainSelection again.
    m_x1 = x, m_y1 = y;
    m_buttons &= static_cast<BYTE>(~1);
    m_dragging = 0;
  }
  CVideoEngineState::OnLButtonUp(flags, x, y);
}

int CVE_MaskMode::Enter(CVideoEngineState*) {
  m_switchRequested = 0;
  m_dragging = 0;
  if (m_engine) m_engine->SetRedraw();
  return 1;
}

int CVE_MaskMode::Leave() {
  m_dragging = 0;
  return 1;
}

void CVE_MaskMode::DrawOverlay(BYTE* bits, int width, int height) {
  if (m_dragging && ConstrainSelection()) DrawSelection(bits, width, height);
}

void CVE_MaskMode::Notified() {
  m_dragging = 0;
  if (m_leavesOnNotification) RequestSwitch(kNormal, 0);
}

int CVE_MaskMode::GetNextModeId() {
  // The live zoom state takes precedence over m_nextModeId here, even over a mode named in a
  // switch request.
  if (m_zoomDecidesNext && m_kind == 1 && m_engine) return m_engine->GetZoomState() ? kZoom : kNormal;
  return m_nextModeId;
}

// Extends the side that is too short for the box. With a 4:3 box from (0, 0), the end (100, 90)
// becomes (120, 90), since 90 * 4 exceeds 100 * 3, while (100, 60) becomes (100, 75). The sign s
// keeps the drag's quadrant: (-100, 90) becomes (-120, 90).
void CVE_MaskMode::ConstrainToBox(int x0, int y0, int& x1, int& y1, int w, int h, int viewWidth, int viewHeight) {
  const long dx = x1 - x0, dy = y1 - y0;
  const long s = dx * dy >= 0 ? 1 : -1;
  // A box without height or width leaves that direction free: no division.
  if (std::labs(dy) * w > std::labs(dx) * h && viewHeight != 0) {
    if (h == 0) return;
    x1 = static_cast<int>(x0 + s * dy * w / h);
    // Past the view's edge the end is clamped and the other side shrinks to match: in a view 100
    // wide, (120, 90) ends as (100, 75).
    if (x1 < 0 || x1 > viewWidth) {
      x1 = std::clamp(x1, 0, viewWidth);
      if (w != 0) y1 = static_cast<int>(y0 + (x1 - x0) * s * h / w);
    }
  } else if (viewWidth != 0) {
    if (w == 0) return;
    y1 = static_cast<int>(y0 + s * dx * h / w);
    if (y1 < 0 || y1 > viewHeight) {
      y1 = std::clamp(y1, 0, viewHeight);
      if (h != 0) x1 = static_cast<int>(x0 + (y1 - y0) * s * w / h);
    }
  }
}

RECT CVE_MaskMode::Normalised(int x0, int y0, int x1, int y1) {
  return RECT{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

int CVE_MaskMode::ConstrainSelection() {
  if (!m_engine) return 0;
  if (m_engine->IsAspectConstrained()) {
    const SIZE box = m_engine->GetAspectBox();
    const SIZE view = m_engine->GetFrameSize();
    ConstrainToBox(m_x0, m_y0, m_x1, m_y1, box.cx, box.cy, view.cx, view.cy);
  }
  const RECT r = Normalised(m_x0, m_y0, m_x1, m_y1);
  return r.right > r.left && r.bottom > r.top ? 1 : 0;
}

void CVE_MaskMode::DrawSelection(BYTE* bits, int width, int height) {
  if (width <= 0 || height <= 0) return;
  // Clamped to the last pixel, since a drag can end outside the view and ConstrainToBox allows an
  // end equal to the view's size.
  const int x0 = std::clamp(m_x0, 0, width - 1), x1 = std::clamp(m_x1, 0, width - 1);
  const int y0 = std::clamp(m_y0, 0, height - 1), y1 = std::clamp(m_y1, 0, height - 1);
  DrawInvertedLine(bits, width, height, x0, y0, x1, y0);
  DrawInvertedLine(bits, width, height, x1, y0, x1, y1);
  DrawInvertedLine(bits, width, height, x1, y1, x0, y1);
  DrawInvertedLine(bits, width, height, x0, y1, x0, y0);
}
