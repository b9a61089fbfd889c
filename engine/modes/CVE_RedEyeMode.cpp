/*
 * Keeps a marker under the mouse, previews the red-eye correction inside it on the frame, and
 * hands the marker to the engine on a click. While a drag is on, ConstrainSelection derives the
 * marker from the selection and sets m_sizedByDrag, by which OnLButtonUp tells sizing from a
 * click. After a click m_justApplied hides marker and preview until the pointer has moved away.
 */
#include "engine/modes/CVE_RedEyeMode.h"

#include <algorithm>

#include "engine/core/CVideoEngine.h"
#include "engine/modes/ModeCursors.h"
#include "imaging/bitmap/CRedEyeList.h"
#include "imaging/dib/InvertedLines.h"
#include "platform/base/RectFunctions.h"
#include "platform/user/User.h"

CVE_RedEyeMode::CVE_RedEyeMode(CVideoEngine* engine) : CVE_MaskMode(engine) {
  m_modeId = kRedEye;
  m_nextModeId = kZoom;
  m_kind = 1;
  m_leavesOnNotification = true;
  m_zoomDecidesNext = 1;
  m_cursor = LoadModeCursor(995);
  m_idleCursor = LoadModeCursor(1059);
}

void CVE_RedEyeMode::OnMouseMove(UINT flags, int x, int y) {
  const long ax = m_appliedAt.x - x, ay = m_appliedAt.y - y;
  // Compares squared distance: one pixel diagonally gives 2 and keeps the marker hidden, two
  // pixels sideways give 4 and bring it back.
  if (m_justApplied && ax * ax + ay * ay > 2) m_justApplied = 0;
  CVE_MaskMode::OnMouseMove(flags, x, y);
  if (!(flags & kLeftButton) && !m_sizedByDrag) {
    // Shifts the marker's centre to the pointer and keeps its size, so a size set by dragging
    // serves the following clicks.
    const int cx = (m_marker.left + m_marker.right) / 2, cy = (m_marker.top + m_marker.bottom) / 2;
    OffsetRect(&m_marker, x - cx, y - cy);
    if (m_engine) m_engine->SetRedraw();
  }
}

int CVE_RedEyeMode::ConstrainSelection() {
  const RECT r = Normalised(m_x0, m_y0, m_x1, m_y1);
  if (m_dragging && r.right - r.left > m_minimumDrag && r.bottom - r.top > m_minimumDrag) {
    m_sizedByDrag = 1;
    m_justApplied = 0;
    // Doubles the selection about its top left corner: 100 to 140 across and 50 to 80 down become
    // 60 to 140 and 20 to 80.
    m_marker = RECT{2 * r.left - r.right, 2 * r.top - r.bottom, r.right, r.bottom};
  }
  return 1;
}

void CVE_RedEyeMode::DrawOverlay(BYTE* bits, int width, int height) {
  ConstrainSelection();
  DrawSelection(bits, width, height);
}

void CVE_RedEyeMode::DrawSelection(BYTE* bits, int width, int height) {
  if (m_justApplied || width <= 0 || height <= 0) return;
  const int l = std::clamp<int>(m_marker.left, 0, width - 1), r = std::clamp<int>(m_marker.right, 0, width - 1);
  const int t = std::clamp<int>(m_marker.top, 0, height - 1), b = std::clamp<int>(m_marker.bottom, 0, height - 1);
  // The engine gets the marker counted from the bottom: in a frame 100 high, 20 to 60 becomes 40
  // to 80.
  const RECT bottomUp{std::min(l, r), std::min(height - b, height - t), std::max(l, r),
                      std::max(height - b, height - t)};
  if (m_engine) m_engine->WriteStateBlob(CVideoEngine::kRedEyeMarker, &bottomUp, sizeof bottomUp);
  if (bottomUp.right - bottomUp.left < 2 || bottomUp.bottom - bottomUp.top < 3) return;
  // Corner strokes are a tenth of the side, rounded: 47 gives 5. The horizontal ones start one
  // pixel in, so the corner pixel is not inverted twice.
  const int v = (b - t + 5) / 10, w = (r - l + 5) / 10;
  DrawInvertedLine(bits, width, height, l, t, l, t + v);
  DrawInvertedLine(bits, width, height, l + 1, t, l + w, t);
  DrawInvertedLine(bits, width, height, r, t, r, t + v);
  DrawInvertedLine(bits, width, height, r - 1, t, r - w, t);
  DrawInvertedLine(bits, width, height, r, b, r, b - v);
  DrawInvertedLine(bits, width, height, r - 1, b, r - w, b);
  DrawInvertedLine(bits, width, height, l, b, l, b - v);
  DrawInvertedLine(bits, width, height, l + 1, b, l + w, b);
  // Changes only this frame's pixels; the lasting correction is requested in OnLButtonUp.
  CRedEyeList::CorrectRect(RECT{l, t, r, b}, bits, width, height);
}

void CVE_RedEyeMode::OnLButtonUp(UINT flags, int x, int y) {
  // Taken before the base handler runs, so the decision rests on the state before the release.
  const int sized = m_sizedByDrag;
  CVE_MaskMode::OnLButtonUp(flags, x, y);
  if (!sized && m_engine) {
    m_engine->SetManualRedEyeRect(m_marker);
    m_engine->AddUpdateRequest(CVideoEngine::kUpdatePicture);
    m_appliedAt = POINT{x, y};
    m_justApplied = 1;
  }
  m_sizedByDrag = 0;
}

void CVE_RedEyeMode::ApplyCursor() {
  HCURSOR cursor = m_dragging ? m_cursor : m_idleCursor;
  if (cursor) SetCursor(cursor);
}

void CVE_RedEyeMode::OnFrame() {
  RECT marker{};
  if (m_engine && m_engine->TakeRequestBlob(CVideoEngine::kRedEyeMarker, &marker, sizeof marker)) m_marker = marker;
}

int CVE_RedEyeMode::Enter(CVideoEngineState* previous) {
  m_justApplied = 0;
  CVE_MaskMode::Enter(previous);
  if (m_engine) {
    m_engine->AddUpdateRequest(CVideoEngine::kUpdateArrangement);
    m_engine->SetRedraw();
  }
  return 1;
}

const char* CVE_RedEyeMode::GetHint() {
  return LoadHint(m_hint, m_hintLoaded, 62225, "Please select the section with the red eyes using the left mouse button.");
}
