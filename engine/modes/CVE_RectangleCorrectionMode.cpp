/*
 * Moves or sizes a crop frame with the mouse, or pans the picture beneath it, and draws the frame
 * over the view. HitTest sorts a point into inside, outside, corner or side and notes in m_side
 * which one; OnLButtonDown turns that into m_action, and DragStep applies it on moves and once
 * more on release. m_crop is a working copy: RefreshCrop loads it from the engine while no move or
 * size is under way, such a drag changes it locally, and OnLButtonUp publishes the result. A pan
 * changes the engine's shared centre offset instead.
 */
#include "engine/modes/CVE_RectangleCorrectionMode.h"

#include <algorithm>

#include "engine/core/CVideoEngine.h"
#include "engine/modes/ModeCursors.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "imaging/dib/InvertedLines.h"
#include "platform/base/RectFunctions.h"
#include "platform/user/User.h"

namespace {

constexpr int kHandle = 5;
constexpr int kDash = 3;

// Right and bottom are exclusive, so a rectangle turned inside out contains no point; HitTest
// relies on this for small crops.
bool Contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

RECT Inflated(const RECT& r, int dx, int dy) { return RECT{r.left - dx, r.top - dy, r.right + dx, r.bottom + dy}; }

// Orange (blue 17, green 151, red 255), clipped to the frame.
void FillHandle(BYTE* bits, int width, int height, int l, int t, int r, int b) {
  const long stride = DibStride(width, 24);
  // Fills rows t + 1 to b and columns l to r - 1: t = 10 and b = 15 give the five rows 11 to 15.
  for (int y = std::max(t + 1, 0); y <= std::min(b, height - 1); ++y)
    for (int x = std::max(l, 0); x <= std::min(r - 1, width - 1); ++x) {
      // The bottom row is stored first, so y counted from the top is turned round here.
      BYTE* p = bits + static_cast<long>(height - 1 - y) * stride + 3L * x;
      p[0] = 17, p[1] = 151, p[2] = 255;
    }
}

}  // namespace

CVE_RectangleCorrectionMode::CVE_RectangleCorrectionMode(CVideoEngine* engine) : CVE_MaskMode(engine) {
  m_modeId = kRectangleCorrection;
  m_nextModeId = kNormal;
  m_kind = 2;
  m_leavesOnNotification = true;
  m_zoomDecidesNext = 0;
  // HitTest picks from entries 1 to 6; entry 0 is the system arrow, so its number here is not
  // looked up.
  static constexpr int kCursorIds[8] = {0, 1043, 1042, 1044, 1046, 1045, 678, 1047};
  m_cursors[0] = LoadCursor(nullptr, IDC_ARROW);
  for (int i = 1; i < 8; ++i) m_cursors[i] = LoadModeCursor(kCursorIds[i]);
}

// Besides returning the hit it sets m_side and m_cursor, which DragStep and ApplyCursor use later.
// m_side is written only for corners and sides and means something different for each.
int CVE_RectangleCorrectionMode::HitTest(int x, int y) {
  const RECT outer = Inflated(m_crop, m_grabBand, m_grabBand);
  const RECT inner = Inflated(m_crop, -m_grabBand, -m_grabBand);
  int cursor = 0;
  if (!Contains(outer, x, y)) {
    m_hit = kOutside, cursor = 6;
  } else if (Contains(inner, x, y)) {
    m_hit = kInside, cursor = 1;
  } else {
    const bool constrained = m_engine && m_engine->IsAspectConstrained();
    // Each test cuts the corner length off both ends of one axis. With a crop of 100 to 300 across
    // and 50 to 250 down, the outer box is 98 to 302 by 48 to 252, so the top and bottom sides
    // answer for x from 128 to 271 and the left and right sides for y from 78 to 221. A crop 56 or
    // less wide leaves no such x range, and its top and bottom then act as corners.
    const bool onEdge = !constrained && (Contains(Inflated(outer, -m_cornerLength, 0), x, y) ||
                                         Contains(Inflated(outer, 0, -m_cornerLength), x, y));
    if (onEdge && inner.left < x && x < inner.right) {
      m_side = y <= inner.top ? 0 : 3;
      m_hit = kSideTopBottom, cursor = 5;
    } else if (onEdge) {
      m_side = x <= inner.left ? 1 : 2;
      m_hit = kSideLeftRight, cursor = 4;
    } else {
      // With the aspect ratio held the whole band ends up here, and the nearest corner is taken: 0
      // top left, 1 top right, 2 bottom left, 3 bottom right.
      const int fx = x > (m_crop.left + m_crop.right) / 2 ? 1 : 0;
      const int fy = y > (m_crop.top + m_crop.bottom) / 2 ? 1 : 0;
      m_side = fx + 2 * fy;
      m_hit = fx == fy ? kCornerMain : kCornerCross;
      cursor = fx == fy ? 2 : 3;
    }
  }
  // A cursor that could not be loaded leaves the previous one in place.
  if (m_cursors[cursor]) m_cursor = m_cursors[cursor];
  return m_hit;
}

// On failure m_crop keeps its old value, so callers must look at the result before they draw or
// test with it.
bool CVE_RectangleCorrectionMode::RefreshCrop() {
  RECT crop{};
  if (!m_engine || !m_engine->GetCropFrameInView(crop)) return false;
  m_crop = crop;
  return true;
}

void CVE_RectangleCorrectionMode::DragStep(int x, int y, bool release) {
  switch (m_action) {
    case kMove:
      // Adds only the travel since the last step; the start point then catches up, or the same
      // distance would be added again.
      OffsetRect(&m_crop, m_x1 - m_x0, m_y1 - m_y0);
      m_x0 = m_x1, m_y0 = m_y1;
      break;
    case kCorner: {
      // Indexed by m_side, each entry is the corner opposite the grabbed one: 0, the top left,
      // gives right and bottom.
      const POINT anchors[4] = {{m_crop.right, m_crop.bottom}, {m_crop.left, m_crop.bottom},
                                {m_crop.right, m_crop.top}, {m_crop.left, m_crop.top}};
      const POINT anchor = anchors[std::clamp(m_side, 0, 3)];
      m_x0 = anchor.x, m_y0 = anchor.y;
      if (m_engine && m_engine->IsAspectConstrained()) {
        const SIZE box = m_engine->GetAspectBox();
        const SIZE view = m_engine->GetFrameSize();
        ConstrainToBox(m_x0, m_y0, m_x1, m_y1, box.cx, box.cy, view.cx, view.cy);
      }
      m_crop = Normalised(m_x0, m_y0, m_x1, m_y1);
      break;
    }
    // Only one edge follows the pointer and it may cross its opposite during the drag; OnLButtonUp
    // puts the edges back in order.
    case kHorizontalSide:
      (m_side == 1 ? m_crop.left : m_crop.right) = x;
      break;
    case kVerticalSide:
      (m_side == 0 ? m_crop.top : m_crop.bottom) = y;
      break;
    case kPan: {
      if (!m_engine) break;
      int32_t offset[2] = {0, 0};
      m_engine->GetSharedBlob(CVideoEngine::kSharedCentreOffset, offset, sizeof offset);
      if (release) {
        offset[0] -= m_x1 - m_x0, offset[1] -= m_y1 - m_y0;
        m_x0 = m_x1, m_y0 = m_y1;
      } else {
        // The offset runs against the pointer: from 10, a drag of 4 to the right gives 6.
        offset[0] -= x - m_x0, offset[1] -= y - m_y0;
        m_x0 = x, m_y0 = y;
      }
      m_engine->SetSharedBlob(CVideoEngine::kSharedCentreOffset, offset, sizeof offset);
      m_engine->SetRedraw();
      // Set once, at the end of the pan, not at every step.
      if (release) m_engine->SetMovedMark();
      break;
    }
    default:
      break;
  }
}

void CVE_RectangleCorrectionMode::Publish() {
  if (m_engine) m_engine->SetCropRectangle(m_crop);
}

void CVE_RectangleCorrectionMode::OnMouseMove(UINT flags, int x, int y) {
  if (m_engine) {
    if (m_dragging) {
      CVE_MaskMode::OnMouseMove(flags, x, y);
      // Tested again because the base handler has run in between.
      if (m_dragging) DragStep(x, y, false);
    } else if (RefreshCrop()) {
      // Runs only between drags, so m_side keeps what the press grabbed until the release.
      HitTest(x, y);
    }
    m_engine->SetRedraw();
  }
  ApplyCursor();
}

void CVE_RectangleCorrectionMode::OnLButtonDown(UINT flags, int x, int y) {
  // The hit test must see the engine's current crop, as the picture may have been panned or zoomed
  // since the last move.
  if (!m_dragging) RefreshCrop();
  switch (HitTest(x, y)) {
    case kInside: m_action = kMove; break;
    case kOutside: m_action = kPan; break;
    case kCornerMain:
    case kCornerCross: m_action = kCorner; break;
    case kSideLeftRight: m_action = kHorizontalSide; break;
    case kSideTopBottom: m_action = kVerticalSide; break;
    default: break;
  }
  CVE_MaskMode::OnLButtonDown(flags, x, y);
}

void CVE_RectangleCorrectionMode::OnLButtonUp(UINT flags, int x, int y) {
  // Read before the base handler, which may end the drag; a release without a drag must not
  // publish a crop.
  const bool wasDragging = m_dragging != 0;
  CVE_MaskMode::OnLButtonUp(flags, x, y);
  if (!wasDragging) return;
  DragStep(x, y, true);
  // A pan lies outside this range, since it has changed the offset and not the crop.
  if (m_action >= kMove && m_action <= kVerticalSide) {
    const RECT normal = Normalised(m_crop.left, m_crop.top, m_crop.right, m_crop.bottom);
    m_crop = normal;
    Publish();
  }
}

void CVE_RectangleCorrectionMode::OnButtonDblClk(UINT, int, int) { RequestSwitch(kNormal, 0); }

int CVE_RectangleCorrectionMode::Enter(CVideoEngineState*) {
  m_switchRequested = 0;
  m_dragging = 0;
  return 1;
}

void CVE_RectangleCorrectionMode::DrawFrame(BYTE* bits, int width, int height) const {
  if (width <= 0 || height <= 0) return;
  // Clamped into the frame, so a crop edge beyond the view is drawn along the view's border.
  const int f = std::clamp<int>(m_crop.left, 0, width - 1), h = std::clamp<int>(m_crop.right, 0, width - 1);
  const int t = std::clamp<int>(m_crop.top, 0, height - 1), b = std::clamp<int>(m_crop.bottom, 0, height - 1);
  DrawInvertedDashedLine(bits, width, height, f, t, h, t, kDash);
  DrawInvertedDashedLine(bits, width, height, h, t, h, b, kDash);
  DrawInvertedDashedLine(bits, width, height, h, b, f, b, kDash);
  DrawInvertedDashedLine(bits, width, height, f, b, f, t, kDash);
  FillHandle(bits, width, height, f, t, f + kHandle, t + kHandle);
  FillHandle(bits, width, height, h - kHandle, t, h, t + kHandle);
  FillHandle(bits, width, height, f, b - kHandle, f + kHandle, b);
  FillHandle(bits, width, height, h - kHandle, b - kHandle, h, b);
  // The side handles are left out while the aspect ratio is held, because HitTest then offers
  // corners only.
  if (m_engine && m_engine->IsAspectConstrained()) return;
  // Centres five pixels on the side: edges at 100 and 300 give columns 197 to 201.
  FillHandle(bits, width, height, (h - kHandle + f) / 2, t, (h + f + kHandle) / 2, t + kHandle);
  FillHandle(bits, width, height, f, (t + b - kHandle) / 2, f + kHandle, (t + kHandle + b) / 2);
  FillHandle(bits, width, height, h - kHandle, (t + b - kHandle) / 2, h, (t + kHandle + b) / 2);
  FillHandle(bits, width, height, (h - kHandle + f) / 2, b - kHandle, (h + f + kHandle) / 2, b);
}

void CVE_RectangleCorrectionMode::DrawOverlay(BYTE* bits, int width, int height) {
  if (!m_engine) return;
  // Refreshing here would overwrite the unpublished drag with the engine's old crop. A pan does
  // refresh, because the crop's place in the view shifts with the picture.
  if (m_dragging && m_action >= kMove && m_action <= kVerticalSide) {
    DrawFrame(bits, width, height);
  } else if (!m_dragging || m_action == kPan) {
    if (RefreshCrop()) DrawFrame(bits, width, height);
  }
}

const char* CVE_RectangleCorrectionMode::GetHint() {
  return LoadHint(m_hint, m_hintLoaded, 62476, "Use the mouse to optimize position and size (press ENTER to save).");
}
