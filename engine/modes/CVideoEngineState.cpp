/*
 * Supplies the default behaviour of the edit modes: cursor updates, wheel zoom, right-click return
 * to the normal mode and hint drawing. A mode never replaces itself; RequestSwitch only records
 * the next mode, the request and the redispatch flag, which are read through the getters and
 * TakeRedispatch.
 */
#include "engine/modes/CVideoEngineState.h"

#include "effects/text/CScrollingTextGenerator.h"
#include "engine/core/CSetupList.h"
#include "engine/core/CVideoEngine.h"
#include "foundation/text/ProgramText.h"
#include "platform/user/User.h"

CVideoEngineState::CVideoEngineState(CVideoEngine* engine)
    : m_engine(engine),
      m_cursor(LoadCursor(nullptr, IDC_ARROW)),
      m_hintGenerator(std::make_unique<CScrollingTextGenerator>()) {}

// Defined here because the header only declares CScrollingTextGenerator, and unique_ptr needs the
// full type to delete it.
CVideoEngineState::~CVideoEngineState() = default;

void CVideoEngineState::OnMouseMove(UINT flags, int x, int y) {
  UpdateCursor(flags, x, y);
  ApplyCursor();
}

// The qualified call bypasses a derived mode's OnMouseMove, so a press does not also run its drag
// code.
void CVideoEngineState::OnLButtonDown(UINT flags, int x, int y) { CVideoEngineState::OnMouseMove(flags, x, y); }

void CVideoEngineState::OnLButtonUp(UINT flags, int x, int y) { CVideoEngineState::OnMouseMove(flags, x, y); }

void CVideoEngineState::OnRButtonUp(UINT, int, int) {
  if (m_modeId == kNormal) return;
  RequestSwitch(kNormal, 0);
  if (m_engine) m_engine->AddUpdateRequest(CVideoEngine::kUpdateArrangement);
}

void CVideoEngineState::OnMouseWheel(UINT, int delta, int x, int y) {
  if (!m_engine) return;
  // The engine zooms about a point given from the view's centre.
  const SIZE view = m_engine->GetFrameSize();
  x -= view.cx / 2;
  y -= view.cy / 2;
  // The low 16 bits are read as signed: 0xFF88 is -120 and zooms out, as does 0.
  if (static_cast<short>(delta & 0xFFFF) > 0)
    m_engine->ZoomIn(x, y);
  else
    m_engine->ZoomOut(x, y);
}

int CVideoEngineState::Enter(CVideoEngineState*) {
  m_switchRequested = 0;
  return 1;
}

int CVideoEngineState::Leave() {
  if (m_engine) m_engine->AddUpdateRequest(CVideoEngine::kUpdatePicture);
  return 1;
}

int CVideoEngineState::GetNextModeId() { return m_nextModeId; }

void CVideoEngineState::DrawHint(BYTE* frame, int width, int height) {
  const char* hint = GetHint();
  if (!frame) return;
  if (!hint || !*hint) {
    // Without a hint of its own a mode that only shows the picture shows
    // the comment being edited.
    if (m_engine && GetKind() == 0) m_engine->DrawPictureText(frame, width, height);
    return;
  }
  CScrollingTextGenerator& text = *m_hintGenerator;
  text.SetText(hint);
  text.SetRelativeSize(m_hintStyle.relativeSize);
  text.SetTextColour(m_hintStyle.colour);
  text.SetFaceName(m_hintStyle.face);
  text.SetShadow(m_hintStyle.shadow, m_hintStyle.shadowX, m_hintStyle.shadowY, m_hintStyle.shadowColour);
  text.SetStyle(m_hintStyle.style);
  text.SetPosition(m_hintStyle.x, m_hintStyle.y);
  text.Render(frame, width, height, 0, 0);
}

void CVideoEngineState::ApplyCursor() {
  if (m_cursor) SetCursor(m_cursor);
}

// Reading clears the flag, so one request hands on one message at most.
int CVideoEngineState::TakeRedispatch() {
  const int redispatch = m_redispatch;
  m_redispatch = 0;
  return redispatch;
}

int CVideoEngineState::OnKindEntered() {
  if (!m_engine || m_engine->GetSourceMode() != CSetupList::kSlideshow) return 0;
  int32_t fit = 0;
  m_engine->GetSharedInt(CVideoEngine::kSharedFitZoom, &fit);
  // Any value other than 1 skips the fit for this call and stores 1, so the next call fits unless
  // the value changes again.
  if (fit == 1) {
    m_engine->FitZoomToView();
  } else {
    m_engine->SetSharedInt(CVideoEngine::kSharedFitZoom, 1);
  }
  return 1;
}

void CVideoEngineState::RequestSwitch(int next, int redispatch) {
  m_nextModeId = next;
  m_redispatch = redispatch;
  m_switchRequested = 1;
}

// The returned pointer belongs to the caller's string and holds until that string changes. The
// flag, not the text, marks it as loaded, so an empty result is not looked up again.
const char* CVideoEngineState::LoadHint(std::string& text, bool& loaded, UINT id, const char* fallback) {
  if (!loaded) {
    text = ProgramText(id, fallback).GetString();
    loaded = true;
  }
  return text.c_str();
}
