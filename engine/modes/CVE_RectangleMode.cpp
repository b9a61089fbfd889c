#include "engine/modes/CVE_RectangleMode.h"

#include "engine/core/CVideoEngine.h"
#include "engine/modes/ModeCursors.h"

CVE_RectangleMode::CVE_RectangleMode(CVideoEngine* engine) : CVE_MaskMode(engine) {
  m_modeId = kRectangle;
  m_nextModeId = kRectangleCorrection;
  m_kind = 1;
  m_leavesOnNotification = true;
  m_zoomDecidesNext = 0;
  if (HCURSOR cursor = LoadModeCursor(1018)) m_cursor = cursor;
}

void CVE_RectangleMode::OnLButtonUp(UINT flags, int x, int y) {
  CVE_MaskMode::OnLButtonUp(flags, x, y);
  if (m_engine && ConstrainSelection()) m_engine->SetCropRectangle(Normalised(m_x0, m_y0, m_x1, m_y1));
  // A click without a drag moves on as well: the correction mode then
  // shows the picture's current crop.
  RequestSwitch(kRectangleCorrection, 0);
}

const char* CVE_RectangleMode::GetHint() {
  return LoadHint(m_hint, m_hintLoaded, 62211, "Please draw the desired rectangle with the mouse.");
}
