/*
 * Shows the picture with the engine's bypass flag raised for as long as the mode is active: Enter
 * sets it and Leave clears it.
 */
#include "engine/modes/CVE_BypassFX.h"

#include "engine/core/CVideoEngine.h"

CVE_BypassFX::CVE_BypassFX(CVideoEngine* engine) : CVE_NormalMode(engine) {
  m_modeId = kBypass;
  m_kind = 0;
  m_hintStyle.relativeSize = 60;
  m_hintStyle.colour = 0xA08C8C;
  m_hintStyle.face = "Arial";
  m_hintStyle.shadowX = 1;
  m_hintStyle.shadowY = 1;
  m_hintStyle.x = 0.999;
  m_hintStyle.y = 0.001;
}

// Does not run CVE_NormalMode::Enter, which would reset the zoom, so entering here leaves the zoom
// as it is.
int CVE_BypassFX::Enter(CVideoEngineState*) {
  m_switchRequested = 0;
  if (m_engine) {
    m_engine->SetBypassFlag(true);
    m_engine->SetRedraw();
  }
  return 1;
}

int CVE_BypassFX::Leave() {
  if (m_engine) {
    m_engine->SetBypassFlag(false);
    m_engine->SetRedraw();
    m_engine->AddUpdateRequest(CVideoEngine::kUpdatePicture);
  }
  return 1;
}

const char* CVE_BypassFX::GetHint() { return LoadHint(m_hint, m_hintLoaded, 62466, "[Realtime effects OFF]"); }
