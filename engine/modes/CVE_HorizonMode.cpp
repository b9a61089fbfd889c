/*
 * Turns one left drag into a rotation: CVE_MaskMode tracks the two ends, and the release hands
 * their angle to the engine and asks to leave.
 */
#include "engine/modes/CVE_HorizonMode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CVideoEngine.h"
#include "engine/modes/ModeCursors.h"
#include "imaging/dib/InvertedLines.h"

CVE_HorizonMode::CVE_HorizonMode(CVideoEngine* engine) : CVE_MaskMode(engine) {
  m_modeId = kHorizon;
  m_kind = 1;
  m_leavesOnNotification = true;
  m_zoomDecidesNext = 1;
  if (HCURSOR cursor = LoadModeCursor(996)) m_cursor = cursor;
}

double CVE_HorizonMode::AngleOf(int dx, int dy) {
  // A leftward line is measured from its other end, so the drawing direction does not matter:
  // (100, -100) and (-100, 100) both give 45 degrees.
  const double radians = dx >= 0 ? std::atan2(-static_cast<double>(dy), dx) : std::atan2(dy, -static_cast<double>(dx));
  return radians * 180 * 0.3183098861837907;
}

void CVE_HorizonMode::OnLButtonUp(UINT flags, int x, int y) {
  // Must run first, as it stores the release point that the angle is computed from.
  CVE_MaskMode::OnLButtonUp(flags, x, y);
  if (m_engine) m_engine->RotatePicture(AngleOf(m_x1 - m_x0, m_y1 - m_y0));
  m_switchRequested = 1;
  m_redispatch = 0;
}

void CVE_HorizonMode::DrawOverlay(BYTE* bits, int width, int height) {
  if (!m_dragging || width <= 0 || height <= 0) return;
  DrawInvertedLine(bits, width, height, std::clamp(m_x0, 0, width - 1), std::clamp(m_y0, 0, height - 1),
                   std::clamp(m_x1, 0, width - 1), std::clamp(m_y1, 0, height - 1));
}

const char* CVE_HorizonMode::GetHint() {
  return LoadHint(m_hint, m_hintLoaded, 59679, "Draw the horizon using the mouse.");
}
