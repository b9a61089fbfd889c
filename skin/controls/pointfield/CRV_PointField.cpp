/*
 * Keeps a set of points with x/y values, maps them onto a pixel area, and lets the user drag them
 * by mouse or joystick. Input goes through a hit test that records the active point; a drag then
 * turns pixels into values, asks listeners, callback and hook for consent, stores the clamped
 * result and reports it. Painting draws the phases in a fixed order into a memory bitmap, which is
 * either copied to the window directly or split into five layers that are merged at the end.
 * Placement must come before ranges, drag area and layer alphas, because it resets them. The
 * pressed marks set by input are used up by painting the info box.
 */
#include "skin/controls/pointfield/CRV_PointField.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/Utf8.h"
#include "platform/devices/Joystick.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/user/User.h"
#include "skin/controls/pointfield/CRV_PointFieldCallback.h"
#include "skin/controls/pointfield/CRV_PointFieldListener.h"
#include "skin/controls/startup/CRVGUIUtils.h"
#include "skin/core/listeners/CRV_Sender.h"

namespace {

// Capture clears the bitmap to this colour, and merging leaves it out. Anything a phase draws in
// exactly this colour is therefore missing from a layered picture.
constexpr COLORREF kPointFieldMagenta = RGB(255, 0, 255);
constexpr int kInfoWidth = 85;

// The nearest integer, halves away from zero; 0 for a value without one.
int Nearest(double v) {
  // Infinity and NaN must be caught first, since converting them to int is undefined. The clamp
  // does the same job for huge finite values. 2.5 gives 3 and -2.5 gives -3.
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(std::round(v), -1e9, 1e9));
}

// A null text is stored as an empty string. The limit of kTextSize - 1 keeps the last byte of the
// slot free for the terminator.
void CopyText(char (&slot)[tagsPFPoint::kTextSize], const char* text) {
  const char* s = text ? text : "";
  const size_t fit = utf8::FitLength(s, std::strlen(s), tagsPFPoint::kTextSize - 1);
  std::memcpy(slot, s, fit);
  slot[fit] = '\0';
}

// The layer of a layer bit (1, 2, 4, 8, 16), -1 for any other value.
int LayerIndex(int bit) {
  for (int i = 0; i < CRV_PointField::kLayers; ++i)
    if (bit == 1 << i) return i;
  return -1;
}

}  // namespace

// The phase layers are rewritten by Capture on every layered paint. The overlay layers are handed
// out by GetOverlayLayer, and painting only reads them. The type is completed here, so the
// constructor and destructor, which need its full definition, have to stay in this file.
struct CRV_PointField::Layers {
  CRVDCLayer phase[kLayers];
  CRVDCLayer overlay[kLayers];
};

namespace {

// A layer of full alpha goes on as it is; any other is laid over a copy
// with its magenta left out, and that copy blended on with the alpha.
void MergeOnto(CRVDCLayer& base, const CRVDCLayer& layer) {
  if (!layer.IsValid()) return;
  if (layer.GetAlpha() == 255) {
    base.TransparentCopyFrom(layer);
    return;
  }
  // Blending the layer on directly would mix its magenta into the base. In this copy those pixels
  // equal the base, so the blend leaves them unchanged.
  CRVDCLayer over(base);
  over.TransparentCopyFrom(layer);
  over.SetAlpha(layer.GetAlpha());
  base.MergeLayer(over);
}

}  // namespace

// The destructor deletes neither the notify window nor the callback, so both have to outlive their
// use here. The layers are allocated even for unlayered painting, because Capture and
// GetOverlayLayer use them without a null check.
CRV_PointField::CRV_PointField(CWnd* notify, DrawCallback draw, CRV_PointFieldCallback* callback)
    : m_notify(notify), m_draw(draw), m_callback(callback), m_layers(std::make_unique<Layers>()) {}

// The window goes first, while WindowProc still dispatches to this class: WM_DESTROY then stops
// the joystick timer on a live window. The later StopJoystick covers a field without a window.
CRV_PointField::~CRV_PointField() {
  if (GetSafeHwnd()) DestroyWindow();
  StopJoystick();
  if (m_clip) ::DeleteObject(m_clip);
  // GDI does not delete a bitmap that is still selected into a DC, so the DC gets its original
  // bitmap back first.
  if (m_bitmap) {
    ::SelectObject(m_memory.GetSafeHdc(), m_previousBitmap);
    ::DeleteObject(m_bitmap);
  }
}

CRV_Sender CRV_PointField::Sender() { return CRV_Sender(this, GetControlId()); }

// ---- set-up ---------------------------------------------------------------------------------

bool CRV_PointField::Setup(CWnd* dialog, int id, const tagsPFSetup* setup) {
  if (!setup) return false;
  const int f = setup->flags;
  // The window has to exist before the steps below, because placement converts screen to client
  // coordinates with it and may start a timer on it.
  if (!SubclassOrCreate(dialog, id, (f & PF_SETUP_SUBCLASS) != 0, (f & PF_SETUP_CREATE) != 0, setup->style,
                        setup->rect))
    return false;
  SetControlId(static_cast<unsigned int>(id));
  // Moving comes before placement, which may read the control's own window rectangle.
  if ((f & PF_SETUP_POSITION) && GetSafeHwnd()) MoveWindow(&setup->rect, TRUE);
  if (f & PF_SETUP_PLACEMENT) SetPlacementFromWindow(setup->reference, setup->userValue, setup->options, setup->alpha);
  if (f & PF_SETUP_BACKGROUND) SetBackground(setup->background, setup->backgroundPart);
  if (f & PF_SETUP_CLIP) SetClipRect(setup->clip[0], setup->clip[1], setup->clip[2], setup->clip[3]);
  if (f & PF_SETUP_MARKERS) SetMarkerImages(setup->markers, setup->markerCount);
  // This has to follow the placement step, which sets the drag area to the whole point area.
  if (f & PF_SETUP_DRAGAREA) SetDragArea(setup->dragArea);
  return true;
}

// Uses the screen rectangle of the reference window, or the control's own when there is no usable
// reference. With neither, the area is empty.
void CRV_PointField::SetPlacementFromWindow(CWnd* reference, int userValue, UINT options, int alpha) {
  RECT r{0, 0, 0, 0};
  if (reference && reference->GetSafeHwnd())
    reference->GetWindowRect(&r);
  else if (GetSafeHwnd())
    GetWindowRect(&r);
  SetPlacement(r.left, r.top, r.right, r.bottom, userValue, options, alpha);
}

// Takes screen coordinates and converts them when the window exists. Both range maxima become the
// pixel size of the area: with minima of 0, an area 200 wide gives x values 0 to 200, one per
// pixel. Call SetXRange and SetYRange afterwards for other scales.
void CRV_PointField::SetPlacement(int left, int top, int right, int bottom, int userValue, UINT options, int alpha) {
  RECT area{left, top, right, bottom};
  if (GetSafeHwnd()) ScreenToClient(&area);
  m_area = area;
  m_dragArea = area;
  m_x.maximum = area.right - area.left;
  m_y.maximum = area.bottom - area.top;
  m_userValue = userValue;
  m_options = options;
  m_infoBox = !(options & PF_OPT_NOINFOBOX);
  m_rightClick = (options & PF_OPT_RIGHTCLICK) != 0;
  // -1 stands for opaque; other values are limited, so 300 gives 255 and -5 gives 0.
  m_alpha = alpha == -1 ? 255 : std::clamp(alpha, 0, 255);
  // The joystick axes are scaled to m_area, so the area must be set by now.
  if (options & PF_OPT_JOYSTICK) StartJoystick();
  // Layer alphas chosen earlier are lost here; call SetLayerAlpha after placement.
  if (options & PF_OPT_LAYERED) std::fill(std::begin(m_layerAlpha), std::end(m_layerAlpha), BYTE{255});
}

// Stored points are not adjusted at once. GetPointValue and SetPointValue clamp them to the new
// range when they are next used. The minimum may be larger than the maximum.
void CRV_PointField::SetXRange(double minimum, double maximum, int mode, BYTE flag) {
  m_x = Range{minimum, maximum, mode, flag};
}

// ValueToPixel places points only when this mode is 1; with any other mode every point lands on
// pixel (0, 0).
void CRV_PointField::SetYRange(double minimum, double maximum, int mode, BYTE flag) {
  m_y = Range{minimum, maximum, mode, flag};
}

// An all-zero part means the whole image. A part that is empty or reaches outside the image is
// refused, and the previous background stays. Heights are taken as absolute values because a DIB
// height may be negative.
bool CRV_PointField::SetBackground(const CRV_DIB* image, const RECT& part) {
  if (!image || image->IsEmpty()) return false;
  RECT p = part;
  if (p.left == 0 && p.top == 0 && p.right == 0 && p.bottom == 0)
    p = RECT{0, 0, image->GetWidth(), std::abs(image->GetHeight())};
  if (p.left < 0 || p.top < 0 || p.right <= p.left || p.bottom <= p.top || p.right > image->GetWidth() ||
      p.bottom > std::abs(image->GetHeight()))
    return false;
  return m_backgroundImage.CopyFrom(*image, p);
}

// The region is in the coordinates of the memory bitmap, which match the client area.
// SelectClipRgn works with a copy, so the old region can be deleted even if it was used in the
// last paint.
void CRV_PointField::SetClipRect(int left, int top, int right, int bottom) {
  if (m_clip) ::DeleteObject(m_clip);
  m_clip = ::CreateRectRgn(left, top, right, bottom);
}

void CRV_PointField::SetDragArea(const RECT& area) { m_dragArea = area; }

// The layer is named by its bit, so 4 sets the third alpha; values that are not a single layer bit
// are ignored. The new alpha counts from the next time that layer is captured afresh.
void CRV_PointField::SetLayerAlpha(int layer, BYTE alpha) {
  const int index = LayerIndex(layer);
  if (index >= 0) m_layerAlpha[index] = alpha;
}

// Adds to the markers already there. Null and empty images are skipped without taking a number,
// which shifts the numbers of those behind them; points refer to markers counting from 1. Each
// image is cut to the size of the first marker at most: after a 16x16 first marker, a 24x12 image
// is kept as 16x12 with its hotspot at (8, 6).
void CRV_PointField::SetMarkerImages(CRV_DIB* const* images, int count) {
  if (!images) return;
  for (int i = 0; i < count; ++i) {
    if (!images[i] || images[i]->IsEmpty()) continue;
    const CRV_DIB& first = m_markers.empty() ? *images[i] : *m_markers.front();
    auto copy = std::make_unique<CRV_DIB>();
    const RECT size{0, 0, std::min(first.GetWidth(), images[i]->GetWidth()),
                    std::min(std::abs(first.GetHeight()), std::abs(images[i]->GetHeight()))};
    if (!copy->CopyFrom(*images[i], size)) continue;
    const int w = copy->GetWidth(), h = std::abs(copy->GetHeight());
    m_hotspots.push_back(POINT{w / 2, h / 2});
    // The last marker added decides the reach of the hit test for all points.
    m_radius = std::max(w, h);
    m_markers.push_back(std::move(copy));
  }
}

// The cast only satisfies the parameter type; SetMarkerImages reads the images and does not change
// them.
void CRV_PointField::SetMarkerImagesFromObjects(const CRV_DIB* images, int count) {
  if (!images) return;
  std::vector<CRV_DIB*> pointers;
  for (int i = 0; i < count; ++i) pointers.push_back(const_cast<CRV_DIB*>(&images[i]));
  SetMarkerImages(pointers.data(), count);
}

// ---- points ------------------------------------------------------------------------------------

int CRV_PointField::AddPoint(int marker, const double values[2], int flags, float zKey) {
  // The index doubles as the id and stays valid because points are appended. Mouse dragging is
  // switched on whatever flags are passed; use SetPointDraggable to turn it off.
  const int index = static_cast<int>(m_points.size());
  tagsPFPoint point;
  point.marker = marker;
  point.flags = flags | PF_POINT_MOUSEDRAG;
  point.id = index;
  point.index = index;
  // 666 asks for an automatic key. Points 0, 1 and 2 then get 0, -1 and -2, so in normal order the
  // earliest point is painted last and lies on top.
  point.zKey = zKey == 666.0f ? static_cast<float>(-index) : zKey;
  m_points.push_back(point);
  if (values) SetPointValue(index, values);
  return index;
}

// Taking the smaller and larger end separately keeps std::clamp valid for a reversed range, such
// as 10 down to 0.
void CRV_PointField::ClampToRanges(tagsPFPoint& p) const {
  p.x = std::clamp(p.x, std::min(m_x.minimum, m_x.maximum), std::max(m_x.minimum, m_x.maximum));
  p.y = std::clamp(p.y, std::min(m_y.minimum, m_y.maximum), std::max(m_y.minimum, m_y.maximum));
}

void CRV_PointField::SetPointValue(int index, const double values[2]) {
  if (!ValidIndex(index) || !values) return;
  m_points[index].x = values[0];
  m_points[index].y = values[1];
  ClampToRanges(m_points[index]);
}

// Clamps the stored point before reading it, since the range may have changed after the value was
// set. An invalid index gives 0 for both values.
void CRV_PointField::GetPointValue(int index, double values[2]) {
  if (!values) return;
  if (!ValidIndex(index)) {
    values[0] = values[1] = 0;
    return;
  }
  ClampToRanges(m_points[index]);
  values[0] = m_points[index].x;
  values[1] = m_points[index].y;
}

// The texts belong to the point, but the two colours are shared by the info boxes of all points;
// the last call decides them.
void CRV_PointField::SetPointTexts(int index, const char* text1, const char* text2, const char* text3, COLORREF fill,
                                   COLORREF text) {
  if (!ValidIndex(index)) return;
  CopyText(m_points[index].text[0], text1);
  CopyText(m_points[index].text[1], text2);
  CopyText(m_points[index].text[2], text3);
  m_infoFill = fill;
  m_infoText = text;
}

void CRV_PointField::SetPointNotes(int index, const char* text4, const char* text5) {
  if (!ValidIndex(index)) return;
  CopyText(m_points[index].text[3], text4);
  CopyText(m_points[index].text[4], text5);
}

// Affects the mouse only; dragging by joystick depends on a flag of its own.
void CRV_PointField::SetPointDraggable(int index, bool draggable) {
  if (!ValidIndex(index)) return;
  if (draggable)
    m_points[index].flags |= PF_POINT_MOUSEDRAG;
  else
    m_points[index].flags &= ~PF_POINT_MOUSEDRAG;
}

// A hidden point is neither drawn nor hit, but it keeps its index.
void CRV_PointField::SetPointHidden(int index, bool hidden) {
  if (ValidIndex(index)) m_points[index].hidden = hidden ? 1 : 0;
}

// The pointer leads into the point vector, so adding a point can make it invalid.
const tagsPFPoint* CRV_PointField::GetPoint(int index) const { return ValidIndex(index) ? &m_points[index] : nullptr; }

// ---- geometry -------------------------------------------------------------------------------------

POINT CRV_PointField::ValueToPixel(const double values[2]) const {
  // Scales linearly, with y turned over so that the maximum is at the top. In an area 200 wide and
  // 100 high at (0, 0), with both ranges 0 to 10, the value (2.5, 7.5) gives x = 200 / 10 * 2.5 =
  // 50 and y = 100 / 10 * (10 - 7.5) = 25. The result is held inside the area.
  if (m_y.mode != 1 || !values) return POINT{0, 0};
  const double xSpan = m_x.maximum - m_x.minimum;
  const double ySpan = m_y.maximum - m_y.minimum;
  // An empty range puts every value at its start instead of dividing by zero.
  const double dx = xSpan != 0 ? (m_area.right - m_area.left) / xSpan * (values[0] - m_x.minimum) : 0;
  const double dy = ySpan != 0 ? (m_area.bottom - m_area.top) / ySpan * (m_y.maximum - values[1]) : 0;
  return POINT{std::clamp<LONG>(m_area.left + Nearest(dx), std::min(m_area.left, m_area.right),
                                std::max(m_area.left, m_area.right)),
               std::clamp<LONG>(m_area.top + Nearest(dy), std::min(m_area.top, m_area.bottom),
                                std::max(m_area.top, m_area.bottom))};
}

// The inverse of ValueToPixel, without its rounding and clamping: with the same numbers, pixel
// (50, 25) gives (2.5, 7.5). A pixel outside the area gives a value outside the range, which
// SetPointValue then limits. An area without width or height gives the value at its left or top
// edge.
void CRV_PointField::PixelToValue(POINT pixel, double values[2]) const {
  if (!values) return;
  const double width = m_area.right - m_area.left;
  const double height = m_area.bottom - m_area.top;
  values[0] = width != 0 ? m_x.minimum + (m_x.maximum - m_x.minimum) / width * (pixel.x - m_area.left) : m_x.minimum;
  values[1] = height != 0 ? m_y.maximum + (m_y.maximum - m_y.minimum) / height * (m_area.top - pixel.y) : m_y.maximum;
}

// Makes the nearest visible point within reach the active one, or sets -1. After a mouse hit, pt
// holds screen coordinates, so callers that report the client position keep a copy of it.
int CRV_PointField::HitTestPoint(POINT& pt) {
  m_active = -1;
  // Distances are compared squared, so the reach is about 1.41 times the radius. With a radius of
  // 16 the limit is 512: a point 22 pixels away (484) is hit, one 23 away (529) is not. At equal
  // distance the lower index wins.
  const double reach = 2.0 * m_radius * m_radius;
  double best = reach;
  POINT bestPixel{0, 0};
  for (int i = 0; i < static_cast<int>(m_points.size()); ++i) {
    const tagsPFPoint& p = m_points[i];
    if (p.hidden || (p.flags & PF_POINT_NOHITTEST)) continue;
    const double v[2] = {p.x, p.y};
    const POINT px = ValueToPixel(v);
    const double dx = px.x - pt.x, dy = px.y - pt.y;
    const double d2 = dx * dx + dy * dy;
    if (d2 < best) {
      best = d2;
      m_active = i;
      bestPixel = px;
    }
  }
  if (m_active >= 0 && GetSafeHwnd()) {
    ClientToScreen(&bestPixel);
    // The mouse cursor jumps to the centre of the point, so a following drag starts there without
    // an offset. A joystick press leaves the cursor alone.
    if (!m_joystickMode) {
      ::SetCursorPos(bestPixel.x, bestPixel.y);
      pt = bestPixel;
    }
  }
  return m_active;
}

POINT CRV_PointField::GetJoystickPosition() const { return POINT{m_joyX, m_joyY}; }

// ---- input ---------------------------------------------------------------------------------------------

void CRV_PointField::Post1142(int index, bool send) {
  if ((m_options & PF_OPT_NOPARENTMESSAGES) || !GetSafeHwnd()) return;
  // The first ancestor that is not a child window.
  HWND top = GetSafeHwnd();
  while ((::GetWindowLong(top, GWL_STYLE) & WS_CHILD) && ::GetParent(top)) top = ::GetParent(top);
  // A field that is itself the top window has nobody to tell.
  if (top == GetSafeHwnd()) return;
  // Only the low 16 bits of the index travel, so 65537 would arrive as 1; -1 reports that no point
  // is involved. Sending waits until the owner has handled the message, while posting returns at
  // once.
  const WPARAM w = index >= 0 ? static_cast<WPARAM>(index & 0xFFFF) : static_cast<WPARAM>(-1);
  if (send)
    ::SendMessage(top, kPointMessage, w, 0);
  else
    ::PostMessage(top, kPointMessage, w, 0);
}

void CRV_PointField::OnPress(UINT flags, POINT at, bool joystick) {
  // Set before the hit test, which reads it to decide whether to move the mouse cursor.
  m_joystickMode = joystick;
  if (GetSafeHwnd()) {
    SetFocus();
    // With the capture held, moves and the button release still arrive when the pointer leaves the
    // window.
    if (::GetCapture() != GetSafeHwnd()) SetCapture();
  }
  POINT pt = at;
  const int index = HitTestPoint(pt);
  if (ValidIndex(index)) m_points[index].pressed = 1;
  // The hook gets -1 for a press, -2 for a release or lost capture, and the point's index for a
  // changed value.
  OnPointsChanged(-1);
  if (GetSafeHwnd()) InvalidateRect(nullptr, FALSE);
  if (m_callback) m_callback->ButtonDown(flags, at.x, at.y, index);
  const CRV_Sender sender = Sender();
  FireEach(EVENT_BUTTONDOWN,
           [&](CRV_PointFieldListener* l) { l->OnButtonDown(sender, flags, at.x, at.y, index); });
  Post1142(index, false);
}

// The caller passes the flag of its device, so a point may be draggable by mouse, by joystick or
// by both.
void CRV_PointField::OnDrag(POINT at, int requiredFlag) {
  if (!ValidIndex(m_active) || !(m_points[m_active].flags & requiredFlag)) return;
  const int index = m_active;
  // The position is limited to the drag area before it becomes a value. Taking the larger edge as
  // the upper bound keeps std::clamp valid when right is less than left or bottom less than top.
  const POINT pt{std::clamp<LONG>(at.x, m_dragArea.left, std::max(m_dragArea.left, m_dragArea.right)),
                 std::clamp<LONG>(at.y, m_dragArea.top, std::max(m_dragArea.top, m_dragArea.bottom))};
  double values[2];
  PixelToValue(pt, values);
  const CRV_Sender sender = Sender();
  bool agreed = FireAll(EVENT_CANMOVEPOINT,
                        [&](CRV_PointFieldListener* l) { return l->OnCanMovePoint(sender, index, values); });
  // The callback and the hook are asked even when the listeners have already refused; one refusal
  // is enough to stop the move.
  if (m_callback && !m_callback->CanMovePoint(index, values)) agreed = false;
  if (!CanMovePointHook(index, values)) agreed = false;
  if (agreed) {
    // The axis locks apply only after consent, so those asked see the position before it is
    // locked. With both options set the point stays where it is.
    if (m_options & PF_OPT_KEEPY) values[1] = m_points[index].y;
    if (m_options & PF_OPT_KEEPX) values[0] = m_points[index].x;
    SetPointValue(index, values);
    OnPointsChanged(index);
    if (m_callback) m_callback->PointChanged(index);
    FireAll(EVENT_POINTMOVED, [&](CRV_PointFieldListener* l) { return l->OnPointMoved(sender, index); });
    if (GetSafeHwnd()) InvalidateRect(nullptr, FALSE);
    // Painting the info box clears this mark, so each accepted drag step sets it again for the
    // next paint.
    m_points[index].pressed = 1;
  }
  // The owner hears the position whether the move was allowed or not.
  Post1142(index, true);
  if (m_callback) m_callback->Position(pt.x, pt.y, index);
  FireEach(EVENT_POSITION, [&](CRV_PointFieldListener* l) { l->OnPosition(sender, pt.x, pt.y, index); });
}

// Also runs when no point was hit; the index reported is then -1.
void CRV_PointField::OnRelease(UINT flags, POINT at) {
  for (tagsPFPoint& p : m_points) p.pressed = 0;
  OnPointsChanged(-2);
  if (GetSafeHwnd()) InvalidateRect(nullptr, FALSE);
  if (m_callback) m_callback->ButtonUp(flags, at.x, at.y);
  const CRV_Sender sender = Sender();
  FireEach(EVENT_BUTTONUP, [&](CRV_PointFieldListener* l) { l->OnButtonUp(sender, flags, at.x, at.y); });
  const int index = m_active;
  Post1142(index, false);
  if (m_callback) m_callback->Position(at.x, at.y, index);
  FireEach(EVENT_POSITION, [&](CRV_PointFieldListener* l) { l->OnPosition(sender, at.x, at.y, index); });
  // Cleared before ReleaseCapture, which delivers WM_CAPTURECHANGED immediately. OnCaptureLost
  // then finds no active point and does not report the end of the drag a second time.
  m_active = -1;
  m_joystickMode = false;
  if (GetSafeHwnd() && ::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
}

void CRV_PointField::OnCaptureLost() {
  // Goes on only when another window takes the capture in the middle of a drag. The point keeps
  // its last value, no button-up event is fired, and the position is reported as (0, 0).
  if (m_active < 0) return;
  for (tagsPFPoint& p : m_points) p.pressed = 0;
  OnPointsChanged(-2);
  if (GetSafeHwnd()) InvalidateRect(nullptr, FALSE);
  const int index = m_active;
  m_active = -1;
  Post1142(index, false);
  if (m_callback) m_callback->Position(0, 0, index);
  const CRV_Sender sender = Sender();
  FireEach(EVENT_POSITION, [&](CRV_PointFieldListener* l) { l->OnPosition(sender, 0, 0, index); });
}

void CRV_PointField::OnDoubleClick(UINT, POINT at) {
  if (!(m_options & PF_OPT_DBLCLKRESET)) return;
  POINT pt = at;
  const int index = HitTestPoint(pt);
  if (!ValidIndex(index)) return;
  // Goes back to the defaults without asking for consent; SetPointValue still limits them to the
  // ranges.
  const double values[2] = {m_points[index].defaultX, m_points[index].defaultY};
  SetPointValue(index, values);
  OnPointsChanged(index);
  if (m_callback) m_callback->PointChanged(index);
  const CRV_Sender sender = Sender();
  FireAll(EVENT_POINTMOVED, [&](CRV_PointFieldListener* l) { return l->OnPointMoved(sender, index); });
  if (GetSafeHwnd()) InvalidateRect(nullptr, FALSE);
  if (m_callback) m_callback->Position(at.x, at.y, index);
  FireEach(EVENT_POSITION, [&](CRV_PointFieldListener* l) { l->OnPosition(sender, at.x, at.y, index); });
  Post1142(index, false);
}

void CRV_PointField::OnRightClick(UINT flags, POINT at) {
  if (!m_rightClick) return;
  POINT pt = at;
  const int index = HitTestPoint(pt);
  if (!ValidIndex(index)) return;
  // This goes to the notify window rather than the top window, with x in the low and y in the high
  // half of wParam: (10, 20) is packed as 20 * 65536 + 10 = 1310730. The point index is in lParam.
  if (m_notify && m_notify->GetSafeHwnd())
    m_notify->PostMessage(kRightClickMessage, static_cast<WPARAM>(MAKELONG(at.x, at.y)), index);
  if (m_callback) m_callback->RightButtonDown(flags, at.x, at.y, index);
  const CRV_Sender sender = Sender();
  FireEach(EVENT_RIGHTBUTTONDOWN,
           [&](CRV_PointFieldListener* l) { l->OnRightButtonDown(sender, flags, at.x, at.y, index); });
}

void CRV_PointField::OnWheel(short delta) {
  POINT cursor{0, 0};
  ::GetCursorPos(&cursor);
  if (GetSafeHwnd()) ScreenToClient(&cursor);
  // Copied before the hit test, which may overwrite cursor with screen coordinates.
  const POINT at = cursor;
  const int index = HitTestPoint(cursor);
  // The movement is added up in the point for others to read; its x and y do not change.
  if (ValidIndex(index)) m_points[index].wheel += delta;
  Post1142(index, false);
  if (m_callback) m_callback->Position(at.x, at.y, index);
  const CRV_Sender sender = Sender();
  FireEach(EVENT_POSITION, [&](CRV_PointFieldListener* l) { l->OnPosition(sender, at.x, at.y, index); });
}

// ---- joystick --------------------------------------------------------------------------------------

void CRV_PointField::StartJoystick() {
  // A second call while a joystick is open changes nothing.
  if (m_joystick || !CRVGUIUtils::IsGuiOptionFlagSet(CRVGUIUtils::OPTION_JOYSTICK)) return;
  m_joystick = lumira::devices::Joystick::OpenFirst();
  if (!m_joystick) return;
  // With the axes scaled to the area, a polled position is already a client pixel and can go to
  // OnPress and OnDrag like a mouse position.
  m_joystick->SetAxisRange(0, m_area.left, m_area.right);
  m_joystick->SetAxisRange(1, m_area.top, m_area.bottom);
  lumira::devices::JoystickState state;
  // Takes the starting state, so that a button already held down is not taken for a new press at
  // the first tick.
  if (m_joystick->Poll(&state)) {
    m_joyX = state.x;
    m_joyY = state.y;
    m_joyButton = state.button0;
  }
  // Polling depends on the timer; without a window or a timer the device is released again.
  if (!GetSafeHwnd() || !SetTimer(PF_JOYSTICK_TIMER, kJoystickPeriod)) m_joystick.reset();
}

void CRV_PointField::StopJoystick() {
  if (m_joystick && GetSafeHwnd()) KillTimer(PF_JOYSTICK_TIMER);
  m_joystick.reset();
}

void CRV_PointField::OnJoystickTick() {
  lumira::devices::JoystickState state;
  if (!m_joystick || !m_joystick->Poll(&state)) return;
  // Compares with the previous tick to find edges. Button up then down is a press, down then up a
  // release, and movement with the button held a drag. Movement in the same tick as a press counts
  // as part of the press.
  const bool moved = state.x != m_joyX || state.y != m_joyY;
  const bool pressed = state.button0 && !m_joyButton;
  const bool released = !state.button0 && m_joyButton;
  if (!moved && !pressed && !released) return;
  m_joyX = state.x;
  m_joyY = state.y;
  m_joyButton = state.button0;
  const POINT at{state.x, state.y};
  if (pressed)
    OnPress(0, at, true);
  else if (released)
    OnRelease(0, at);
  else if (state.button0)
    OnDrag(at, PF_POINT_JOYSTICKDRAG);
  // Needed even without a drag, because the cross follows every movement.
  if (GetSafeHwnd()) InvalidateRect(nullptr, FALSE);
}

void CRV_PointField::DrawJoystickCross(HDC dc) const {
  HPEN pen = ::CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
  HGDIOBJ old = ::SelectObject(dc, pen);
  ::MoveToEx(dc, m_joyX - 10, m_joyY, nullptr);
  ::LineTo(dc, m_joyX + 10, m_joyY);
  ::MoveToEx(dc, m_joyX, m_joyY - 10, nullptr);
  ::LineTo(dc, m_joyX, m_joyY + 10);
  ::SelectObject(dc, old);
  ::DeleteObject(pen);
}

// ---- painting ------------------------------------------------------------------------------------------

bool CRV_PointField::DrawInfoBox(CDC* dc) {
  const tagsPFPoint* shown = nullptr;
  // If several points are marked, the last one in index order is shown.
  for (const tagsPFPoint& p : m_points)
    if (p.pressed) shown = &p;
  if (!shown || !dc) return false;
  const double v[2] = {shown->x, shown->y};
  const POINT px = ValueToPixel(v);
  // The box lies up and to the left of the point, held at the window's edges: a point at (100, 60)
  // puts it at (15, 10), one at (40, 30) at (0, 0).
  const int left = std::max(0, static_cast<int>(px.x) - kInfoWidth);
  const int top = std::max(0, static_cast<int>(px.y) - 50);
  const int height = (m_options & PF_OPT_TALLINFOBOX) ? 39 : 25;
  const HDC hdc = dc->GetSafeHdc();
  HBRUSH brush = ::CreateSolidBrush(m_infoFill);
  HPEN pen = ::CreatePen(PS_SOLID, 1, static_cast<COLORREF>(m_infoFill + 100));
  HFONT font = ::CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
  HGDIOBJ oldPen = ::SelectObject(hdc, pen);
  HGDIOBJ oldFont = ::SelectObject(hdc, font);
  ::Rectangle(hdc, left, top, left + kInfoWidth, top + height);
  ::SetBkColor(hdc, m_infoFill);
  ::SetTextColor(hdc, m_infoText);
  // Pairs each text slot with its offset in the box: slot 0 on the first row, 1 and 3 side by side
  // on the second, 2 and 4 on the third.
  const struct {
    int text, dx, dy;
  } places[] = {{0, 5, 1}, {1, 5, 11}, {3, 45, 11}, {2, 5, 25}, {4, 50, 25}};
  for (const auto& p : places) {
    const char* t = shown->text[p.text];
    ::TextOut(hdc, left + p.dx, top + p.dy, t, static_cast<int>(std::strlen(t)));
  }
  ::SelectObject(hdc, oldFont);
  ::SelectObject(hdc, oldPen);
  ::SelectObject(hdc, oldBrush);
  ::DeleteObject(font);
  ::DeleteObject(pen);
  ::DeleteObject(brush);
  // The box shows for one paint per press or drag step; a later paint without new input draws
  // none.
  for (tagsPFPoint& p : m_points) p.pressed = 0;
  return true;
}

void CRV_PointField::DrawPoints(CDC* dc) {
  // Sorts a copy, so indices into m_points stay as they are; reports use p.id because the place in
  // this order is not the index. Lower keys are drawn first and end up beneath, and equal keys
  // keep the order in which they were added.
  std::vector<tagsPFPoint> order(m_points);
  std::stable_sort(order.begin(), order.end(),
                   [](const tagsPFPoint& a, const tagsPFPoint& b) { return a.zKey < b.zKey; });
  if (m_reverse) std::reverse(order.begin(), order.end());
  const HDC hdc = dc->GetSafeHdc();
  // In layered painting the alpha of the point layer does this job instead.
  const bool blend = m_alpha < 255 && !(m_options & PF_OPT_LAYERED);
  const RECT whole{0, 0, m_bitmapSize.cx, m_bitmapSize.cy};
  std::unique_ptr<CRVDCLayer> before;
  if (blend) before = std::make_unique<CRVDCLayer>(hdc, whole, true);
  const CRV_Sender sender = Sender();
  for (const tagsPFPoint& p : order) {
    if (p.hidden) continue;
    const double v[2] = {p.x, p.y};
    const POINT px = ValueToPixel(v);
    // Marker numbers start at 1. With 0 or a number beyond the list no image is drawn, but the
    // callback and listeners can still draw the point.
    const int m = p.marker - 1;
    if (m >= 0 && m < static_cast<int>(m_markers.size()))
      m_markers[m]->DrawSkipMagenta(hdc, px.x - m_hotspots[m].x, px.y - m_hotspots[m].y);
    if (m_callback) m_callback->DrawPoint(p.id, px, dc);
    FireEach(EVENT_DRAWPOINT, [&](CRV_PointFieldListener* l) { l->OnDrawPoint(sender, p.id, px, this, dc); });
  }
  if (before && before->IsValid()) {
    // The markers drawn opaque, blended back over what lay beneath.
    CRVDCLayer after(hdc, whole, m_alpha);
    if (after.IsValid() && before->MergeLayer(after)) {
      HDC target = hdc;
      before->BlitTo(&target, &whole);
    }
  }
}

// Moves what the current phase has drawn from the bitmap into its layer and clears the bitmap for
// the next phase. With addToIt the drawing is laid over what the layer already holds from this
// paint; otherwise the layer is made anew with its current alpha.
void CRV_PointField::Capture(int layer, bool addToIt) {
  const RECT area{0, 0, m_area.right, m_area.bottom};
  const HDC hdc = m_memory.GetSafeHdc();
  if (addToIt && m_layers->phase[layer].IsValid()) {
    CRVDCLayer more(hdc, area, true);
    m_layers->phase[layer].TransparentCopyFrom(more);
  } else {
    m_layers->phase[layer].Recreate(hdc, area, m_layerAlpha[layer], true);
  }
  // Magenta stays transparent when the layers are merged.
  HBRUSH magenta = ::CreateSolidBrush(kPointFieldMagenta);
  const RECT all{0, 0, m_bitmapSize.cx, m_bitmapSize.cy};
  ::FillRect(hdc, &all, magenta);
  ::DeleteObject(magenta);
}

// Takes a layer bit, not an index, and gives null for anything else. What is drawn there shows
// only while that bit is set in the overlay mask.
CRVDCLayer* CRV_PointField::GetOverlayLayer(int layer) {
  const int index = LayerIndex(layer);
  return index < 0 ? nullptr : &m_layers->overlay[index];
}

void CRV_PointField::ComposeLayers(CDC* target) {
  // Merging works on a copy, so the stored background layer stays unchanged.
  CRVDCLayer base(m_layers->phase[0]);
  if (!base.IsValid()) return;
  if (m_overlayMask & 1) MergeOnto(base, m_layers->overlay[0]);
  // Starts at 1 because the background is always at the bottom. The entries are layer bits; an
  // entry that is not one is skipped. Each overlay goes directly above its own phase.
  for (int i = 1; i < kLayers; ++i) {
    const int index = LayerIndex(m_layerOrder[i]);
    if (index < 0) continue;
    MergeOnto(base, m_layers->phase[index]);
    if (m_overlayMask & m_layerOrder[i]) MergeOnto(base, m_layers->overlay[index]);
  }
  HDC hdc = target->GetSafeHdc();
  base.BlitTo(&hdc, &m_area);
  // Drawn straight onto the target after the merge, so it lies above all layers.
  if (m_options & PF_OPT_JOYSTICK) DrawJoystickCross(hdc);
}

void CRV_PointField::Paint(CDC* target) {
  if (!target || !GetSafeHwnd()) return;
  RECT client;
  GetClientRect(&client);
  const SIZE size{client.right, client.bottom};
  if (size.cx <= 0 || size.cy <= 0) return;
  if (!m_memory.GetSafeHdc()) m_memory.CreateCompatibleDC(target);
  // The bitmap is kept between paints and remade only when the client size changes.
  if (!m_bitmap || size.cx != m_bitmapSize.cx || size.cy != m_bitmapSize.cy) {
    if (m_bitmap) {
      ::SelectObject(m_memory.GetSafeHdc(), m_previousBitmap);
      ::DeleteObject(m_bitmap);
    }
    // Must be made from the target DC: a new memory DC holds a monochrome bitmap, and one
    // compatible with it would be monochrome too.
    m_bitmap = ::CreateCompatibleBitmap(target->GetSafeHdc(), size.cx, size.cy);
    // The DC's original bitmap is kept, to be put back before ours is deleted.
    m_previousBitmap = ::SelectObject(m_memory.GetSafeHdc(), m_bitmap);
    m_bitmapSize = size;
  }
  CDC* dc = &m_memory;
  const HDC hdc = dc->GetSafeHdc();
  const bool layered = (m_options & PF_OPT_LAYERED) != 0;
  ::SelectClipRgn(hdc, nullptr);
  // A layered paint returns with the clip region still selected, so it is dropped just before
  // this. The background thus fills the whole bitmap, and the clip applies only to what follows.
  dc->FillSolidRect(0, 0, size.cx, size.cy, m_background);
  if (!m_backgroundImage.IsEmpty()) m_backgroundImage.Draw(hdc, 0, 0, SRCCOPY);
  if (m_clip) ::SelectClipRgn(hdc, m_clip);
  if (layered) Capture(0);
  const CRV_Sender sender = Sender();
  FireEach(EVENT_DRAWBACKGROUND, [&](CRV_PointFieldListener* l) { l->OnDrawBackground(sender, dc); });
  if (layered) Capture(1);
  FireEach(EVENT_DRAWMIDDLE, [&](CRV_PointFieldListener* l) { l->OnDrawMiddle(sender, dc); });
  if (layered) Capture(2);
  // The owner's phases join the listeners' in their layers, so that
  // neither hides the other's drawing.
  if (m_callback) {
    m_callback->DrawBackground(m_notify, dc);
    if (layered) Capture(1, true);
    m_callback->DrawMiddle(m_notify, dc);
    if (layered) Capture(2, true);
  } else if (m_draw) {
    // The plain draw function has a single phase, which joins layer 1. It is used only without a
    // callback, and the hooks only without either.
    m_draw(m_notify, dc);
    if (layered) Capture(1, true);
  } else {
    DrawBackgroundHook(dc);
    if (layered) Capture(1, true);
    DrawMiddleHook(dc);
    if (layered) Capture(2, true);
  }
  DrawPoints(dc);
  if (layered) Capture(3);
  if (m_infoBox) {
    // Runs in layered painting as well, where its lasting effect is to clear the pressed marks.
    DrawInfoBox(dc);
    // The info box does not show in layered painting.
    if (layered) dc->FillSolidRect(0, 0, size.cx, size.cy, kPointFieldMagenta);
  }
  FireEach(EVENT_DRAWFOREGROUND, [&](CRV_PointFieldListener* l) { l->OnDrawForeground(sender, dc); });
  if (m_callback)
    m_callback->DrawForeground(dc);
  else
    DrawOverlayHook(dc);
  if (layered) {
    Capture(4);
    ComposeLayers(target);
    return;
  }
  if (m_options & PF_OPT_JOYSTICK) DrawJoystickCross(hdc);
  ::SelectClipRgn(hdc, nullptr);
  ::BitBlt(target->GetSafeHdc(), 0, 0, size.cx, size.cy, hdc, 0, 0, SRCCOPY);
}

// ---- window -------------------------------------------------------------------------------------------

LRESULT CRV_PointField::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The signed casts matter while the mouse is captured: left of the window the low word may be
  // 65531, which must be read as -5.
  const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (message) {
    case WM_PAINT: {
      // Constructing the paint DC validates the window, so WM_PAINT does not keep coming back even
      // when Paint returns early.
      CPaintDC dc(this);
      Paint(&dc);
      return 0;
    }
    // Nothing to do here, as Paint compares the sizes and remakes the bitmap itself.
    case WM_SIZE:
      return 0;
    case WM_LBUTTONDOWN:
      OnPress(static_cast<UINT>(wParam), at, false);
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_MOUSEMOVE:
      // A move without the button while a point is active means the release never arrived, so the
      // drag is ended here. Joystick drags are left out, since the mouse button is normally up
      // during them.
      if (wParam & MK_LBUTTON)
        OnDrag(at, PF_POINT_MOUSEDRAG);
      else if (m_active >= 0 && !m_joystickMode)
        OnRelease(static_cast<UINT>(wParam), at);
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_LBUTTONUP:
      OnRelease(static_cast<UINT>(wParam), at);
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDBLCLK:
      OnDoubleClick(static_cast<UINT>(wParam), at);
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_RBUTTONDOWN:
      OnRightClick(static_cast<UINT>(wParam), at);
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_CAPTURECHANGED:
      // Taking the capture for this window itself does not count as losing it.
      if (reinterpret_cast<HWND>(lParam) != GetSafeHwnd()) OnCaptureLost();
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_TIMER:
      if (wParam == PF_JOYSTICK_TIMER) {
        OnJoystickTick();
        return 0;
      }
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_DESTROY:
      // The window still exists at this point, so the timer can be removed.
      StopJoystick();
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case kWheelMessage:
      OnWheel(static_cast<short>(LOWORD(wParam)));
      return 0;
    default:
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
  }
}
