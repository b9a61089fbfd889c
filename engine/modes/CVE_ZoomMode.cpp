/*
 * Pans a zoomed picture by moving the engine's shared centre offset, and leaves Ctrl drags to
 * CVE_NormalMode. m_panning, set by a plain press, decides which of the two gets the moves and the
 * release.
 */
#include "engine/modes/CVE_ZoomMode.h"

#include "engine/core/CVideoEngine.h"
#include "engine/modes/ModeCursors.h"

CVE_ZoomMode::CVE_ZoomMode(CVideoEngine* engine) : CVE_NormalMode(engine) {
  m_modeId = kZoom;
  m_kind = 2;
  m_zoomDecidesNext = 0;
  if (HCURSOR hand = LoadModeCursor(678)) m_cursor = hand;
}

// Callers must have checked m_engine. m_last advances with each step, so only new travel counts:
// from 100 to 110 lowers the offset by 10.
void CVE_ZoomMode::PanTo(int x, int y) {
  int32_t offset[2] = {0, 0};
  m_engine->GetSharedBlob(CVideoEngine::kSharedCentreOffset, offset, sizeof offset);
  offset[0] -= x - m_last.x;
  offset[1] -= y - m_last.y;
  m_engine->SetSharedBlob(CVideoEngine::kSharedCentreOffset, offset, sizeof offset);
  m_last = POINT{x, y};
  m_engine->SetRedraw();
}

void CVE_ZoomMode::OnLButtonDown(UINT flags, int x, int y) {
  UpdateCursor(flags, x, y);
  if (!m_engine) return;
  // Returns with m_panning untouched, so the rest of a Ctrl drag reaches the base class.
  if (flags & kControl) {
    CVE_NormalMode::OnLButtonDown(flags, x, y);
    return;
  }
  m_panButtons |= 1;
  m_start = m_last = POINT{x, y};
  m_panning = 1;
}

void CVE_ZoomMode::OnMouseMove(UINT flags, int x, int y) {
  if ((flags & kLeftButton) && m_panning) {
    if (m_engine) PanTo(x, y);
    return;
  }
  CVE_NormalMode::OnMouseMove(flags, x, y);
}

void CVE_ZoomMode::OnLButtonUp(UINT flags, int x, int y) {
  UpdateCursor(flags, x, y);
  if (!m_panning) {
    CVE_NormalMode::OnLButtonUp(flags, x, y);
    // A Ctrl drag zooms further and stays here.
    if (m_switchRequested && m_nextModeId == kZoom) m_switchRequested = 0;
    return;
  }
  if (m_engine) {
    // Takes in any travel since the last move message before the pan is marked as finished.
    PanTo(x, y);
    m_engine->SetMovedMark();
  }
  m_panButtons &= static_cast<BYTE>(~1);
  m_panning = 0;
  m_last = m_start = POINT{x, y};
}

void CVE_ZoomMode::OnButtonDblClk(UINT, int, int) { RequestSwitch(kNormal, 0); }

void CVE_ZoomMode::Notified() {
  // Drops any drag in progress along with the switch, so none carries on.
  m_dragging = 0;
  RequestSwitch(kNormal, 0);
  m_textDrag = 0;
  m_panning = 0;
}

int CVE_ZoomMode::Enter(CVideoEngineState*) {
  m_switchRequested = 0;
  m_panning = 0;
  return 1;
}

int CVE_ZoomMode::Leave() {
  m_panning = 0;
  return 1;
}
