/*
 * Sends the release point to the engine as a pixel to pick and then asks to leave the mode.
 */
#include "engine/modes/CVE_WhiteBalance.h"

#include "engine/core/CVideoEngine.h"
#include "engine/modes/ModeCursors.h"

CVE_WhiteBalance::CVE_WhiteBalance(CVideoEngine* engine) : CVE_MaskMode(engine) {
  m_modeId = kWhiteBalance;
  m_nextModeId = kZoom;
  m_kind = 1;
  m_leavesOnNotification = true;
  m_zoomDecidesNext = 1;
  if (HCURSOR cursor = LoadModeCursor(1058)) m_cursor = cursor;
}

void CVE_WhiteBalance::OnLButtonUp(UINT, int x, int y) {
  // The drag the press began is ended by Leave, right after.
  if (m_engine) {
    const int32_t point[2] = {x, y};
    m_engine->PostRequestBlob(CVideoEngine::kRequestPickPixel, point, sizeof point);
    m_engine->SetRedraw();
    m_engine->AddUpdateRequest(CVideoEngine::kUpdatePicture);
  }
  // Set directly and not through RequestSwitch, so m_nextModeId stands as it is. The release is
  // not handed on to the next mode, and the switch happens even without an engine.
  m_switchRequested = 1;
  m_redispatch = 0;
}

const char* CVE_WhiteBalance::GetHint() {
  return LoadHint(m_hint, m_hintLoaded, 62517, "Use the mouse to select an area that corresponds to real white.");
}
