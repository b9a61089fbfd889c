/*
 * Sorts each left press into one of three actions, in fixed order: moving the picture's text,
 * dragging a zoom rectangle with Ctrl, or handing over to the zoom mode. Text moves travel to the
 * engine as a pending blob of start and end points, which later moves extend until the engine
 * takes it. The Ctrl drag relies on CVE_MaskMode for its tracking.
 */
#include "engine/modes/CVE_NormalMode.h"

#include "engine/core/CSetupList.h"
#include "engine/core/CVideoEngine.h"
#include "engine/modes/ModeCursors.h"
#include "platform/user/User.h"

namespace {

constexpr UINT kTextOptionsMessage = 1379;

}  // namespace

CVE_NormalMode::CVE_NormalMode(CVideoEngine* engine) : CVE_MaskMode(engine) {
  m_modeId = kNormal;
  m_nextModeId = kNormal;
  m_kind = 0;
  // Makes GetNextModeId return m_nextModeId instead of judging by the zoom state.
  m_zoomDecidesNext = 0;
}

int CVE_NormalMode::HitTestText(int x, int y) {
  if (!m_engine || m_engine->GetSourceMode() != CSetupList::kSlideshow) return 0;
  RECT text{};
  if (!m_engine->GetPictureTextRect(text)) return 0;
  const SIZE view = m_engine->GetFrameSize();
  // The text rectangle counts y from the bottom, the mouse from the top: in a view 600 high, a
  // click at y 580 is tested at 20.
  const POINT at{x, view.cy - y};
  return at.x >= text.left && at.x < text.right && at.y >= text.top && at.y < text.bottom ? 1 : 0;
}

bool CVE_NormalMode::IsPartlyVisible() const {
  if (!m_engine || m_engine->GetSourceMode() != CSetupList::kSlideshow) return false;
  double width = 100, height = 100;
  return m_engine->GetVisiblePercent(width, height) && (width < 100 || height < 100);
}

void CVE_NormalMode::UpdateCursor(UINT flags, int x, int y) {
  // The arrow stays if the chosen mode cursor cannot be loaded.
  m_cursor = LoadCursor(nullptr, IDC_ARROW);
  HCURSOR chosen = nullptr;
  if (m_dragging || (flags & kControl))
    chosen = LoadModeCursor(1047);
  else if (HitTestText(x, y))
    chosen = LoadModeCursor(1004);
  else if (IsPartlyVisible())
    chosen = LoadModeCursor(678);
  if (chosen) m_cursor = chosen;
}

void CVE_NormalMode::OnLButtonDown(UINT flags, int x, int y) {
  if (HitTestText(x, y)) {
    m_textDrag = 1;
    m_textPoint = POINT{x, y};
    const int32_t drag[4] = {x, y, x, y};
    if (m_engine) m_engine->PostRequestBlob(CVideoEngine::kRequestTextDrag, drag, sizeof drag);
    ApplyCursor();
  } else if (flags & kControl) {
    CVE_MaskMode::OnLButtonDown(flags, x, y);
    ApplyCursor();
  } else {
    if (IsPartlyVisible()) RequestSwitch(kZoom, 1);
    ApplyCursor();
  }
}

// A move the engine has not taken yet grows from its start; once taken,
// the next one starts where that one ended, so the text follows the whole
// drag and not only its first frame.
void CVE_NormalMode::PostTextMove(int x, int y) {
  int32_t drag[4] = {};
  // With (10, 10) to (15, 12) still pending, a move to (20, 14) posts (10, 10) to (20, 14); had
  // the engine taken it, the post would run from (15, 12). Callers check m_engine first.
  if (!m_engine->TakeRequestBlob(CVideoEngine::kRequestTextDrag, drag, sizeof drag))
    drag[0] = m_textPoint.x, drag[1] = m_textPoint.y;
  drag[2] = x, drag[3] = y;
  m_textPoint = POINT{x, y};
  m_engine->PostRequestBlob(CVideoEngine::kRequestTextDrag, drag, sizeof drag);
  m_engine->SetRedraw();
}

void CVE_NormalMode::OnMouseMove(UINT flags, int x, int y) {
  CVE_MaskMode::OnMouseMove(flags, x, y);
  if (!m_engine) return;
  if (m_textDrag) {
    PostTextMove(x, y);
    return;
  }
  // A text move the engine left pending is dropped.
  int32_t drag[4] = {};
  m_engine->TakeRequestBlob(CVideoEngine::kRequestTextDrag, drag, sizeof drag);
}

void CVE_NormalMode::OnLButtonUp(UINT flags, int x, int y) {
  if (m_textDrag) {
    if (m_engine) PostTextMove(x, y);
    m_textDrag = 0;
    return;
  }
  // Read before the base call clears it; otherwise a plain click's release could not be told from
  // the end of a Ctrl drag.
  const bool wasDragging = m_dragging != 0;
  CVE_MaskMode::OnLButtonUp(flags, x, y);
  if (!wasDragging || !m_engine) return;
  // Puts the edges in order, so a drag up or to the left selects the same area as its reverse.
  const RECT selection = Normalised(m_x0, m_y0, m_x1, m_y1);
  if (m_engine->ZoomToSelection(selection)) RequestSwitch(kZoom, 0);
}

void CVE_NormalMode::OnButtonDblClk(UINT, int x, int y) {
  if (!HitTestText(x, y) || !m_engine) return;
  if (HWND main = m_engine->GetMainWindow()) ::PostMessage(main, kTextOptionsMessage, 0, 0);
}

int CVE_NormalMode::Enter(CVideoEngineState*) {
  // Clears the target left by an earlier switch to the zoom mode.
  m_nextModeId = kNormal;
  m_switchRequested = 0;
  m_textDrag = 0;
  if (m_engine) {
    m_engine->SetRedraw();
    m_engine->AddUpdateRequest(CVideoEngine::kUpdatePicture);
    m_engine->SetSharedInt(CVideoEngine::kSharedFitZoom, 1);
    // The whole picture again: a zoom of the mode before ends here.
    m_engine->SetZoom(false, 1.0);
  }
  m_dragging = 0;
  return 1;
}
