/*
 * Draws a bar with two draggable markers and turns their places into frame numbers. Create reads
 * the skin, cuts the marker pictures out of one image and scales the horizontal axis so that the
 * drag track spans the clip. During a drag CanMovePointHook corrects the proposed position and
 * tells the listeners the frame; a listener can answer with SetMarkerTime, and DrawOverlayHook
 * paints that text beside the pressed marker. SetMarker works the other way, from the owner to the
 * bar, and applies no limits of its own.
 */
#include "video/edit/CVideoCutterCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/skin/SurfaceIni.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "platform/user/User.h"

namespace {

constexpr int kLabelWidth = 85, kVideoCutterCtrlLabelHeight = 25, kTallLabelHeight = 39;

bool ReadPlacement(const char* folder, const char* key, RECT& rect) {
  int v[4];
  if (!GetSurfaceInts(CVideoCutterCtrl::kSection, key, v, folder)) return false;
  rect = RECT{v[0], v[1], v[2], v[3]};
  return true;
}

bool Cut(const CRV_DIB& image, const RECT& part, CRV_DIB& out) {
  // The part must have an area and lie inside the image. The height is compared without its sign,
  // since a DIB stored top-down has a negative one.
  if (part.right <= part.left || part.bottom <= part.top || part.left < 0 || part.top < 0 ||
      part.right > image.GetWidth() || part.bottom > std::abs(image.GetHeight()))
    return false;
  return out.CopyFrom(image, part);
}

// Converting NaN or an infinity to an integer is undefined in C++, so those become 0. Other values
// lose their fraction: 41.9 gives 41.
INT64 Truncated(double x) { return std::isfinite(x) ? static_cast<INT64>(x) : 0; }

}  // namespace

CVideoCutterCtrl::CVideoCutterCtrl() : m_startLabel("Start time:"), m_endLabel("End time:") {}

CVideoCutterCtrl::~CVideoCutterCtrl() {
  // The window goes first, while the font and the image it is painted with still exist.
  if (GetSafeHwnd()) DestroyWindow();
  if (m_labelFont) ::DeleteObject(m_labelFont);
}

bool CVideoCutterCtrl::Create(CWnd* owner, int id, int left, int top, INT64 frameCount, const char* skinFolder) {
  m_maxFrame = frameCount;
  RECT background{}, start{}, stop{}, drag{};
  if (!ReadPlacement(skinFolder, "BackgroundPlacement", background) || !ReadPlacement(skinFolder, "StartMarkerPlacement", start) ||
      !ReadPlacement(skinFolder, "StopMarkerPlacement", stop) || !ReadPlacement(skinFolder, "DragRectangle", drag))
    return false;
  // A repeated call must not leak the earlier font. The null keeps the destructor from deleting a
  // stale handle when no new font is made.
  if (m_labelFont) ::DeleteObject(m_labelFont);
  m_labelFont = nullptr;
  if (!GetSurfaceString(kSection, "Font_Name", "", 260, skinFolder).IsEmpty()) {
    const LOGFONT font = GetSkinFont(kSection);
    m_labelFont = ::CreateFontIndirect(&font);
  } else if (owner && owner->GetSafeHwnd()) {
    LOGFONT font{};
    if (const HFONT own = owner->GetFont(); own && ::GetObject(own, static_cast<int>(sizeof font), &font) == static_cast<int>(sizeof font))
      m_labelFont = ::CreateFontIndirect(&font);
  }
  m_markerColour = GetSurfaceColor(kSection, "MarkerColor", RGB(0, 0, 0), skinFolder);
  m_markerTextColour = GetSurfaceColor(kSection, "MarkerTextColor", RGB(255, 255, 255), skinFolder);
  const CString folder = skinFolder ? CString(skinFolder) : GetMainSkinPath();
  const CString name = GetSurfaceString(kSection, "ImageName", "", 260, skinFolder);
  if (name.IsEmpty() || !m_image.LoadFromFile(folder + name)) return false;
  CRV_DIB startPicture, stopPicture;
  // Both cuts come before Setup, so a bad marker placement fails while there is still no window to
  // take down.
  if (!Cut(m_image, start, startPicture) || !Cut(m_image, stop, stopPicture)) return false;
  const int width = background.right - background.left, height = background.bottom - background.top;
  if (width <= 0 || height <= 0) return false;

  tagsPFSetup setup;
  setup.flags = PF_SETUP_CREATE;
  setup.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
  setup.rect = RECT{left, top, left + width, top + height};
  if (!Setup(owner, id, &setup) || !GetSafeHwnd()) return false;
  // The label box is the cutter's own (DrawOverlayHook), not the field's.
  SetPlacementFromWindow(nullptr, 0, PF_OPT_NOINFOBOX, -1);
  SetBackground(&m_image, background);
  // The skin gives places in image coordinates, while the track is needed relative to the bar. A
  // background starting at x = 10 and a drag area starting at x = 60 give a track starting at 50.
  m_track = RECT{drag.left - background.left, drag.top - background.top, drag.right - background.left,
                 drag.bottom - background.top};
  SetDragArea(m_track);
  CRV_DIB* pictures[] = {&startPicture, &stopPicture};
  SetMarkerImages(pictures, 2);

  // A centred track runs from frame 0 at its left edge to the last frame
  // at its right edge; the rest of the background extends the axis.
  const double frames = static_cast<double>(frameCount);
  const double trackWidth = m_track.right - m_track.left;
  // With 1000 frames, a bar 500 wide and a track 400 wide, span is 1250 and the axis runs from
  // -125 to 1125. The track's left edge at pixel 50 then falls on frame 0 and its right edge at
  // 450 on frame 1000.
  const double span = trackWidth > 0 ? frames * width / trackWidth : frames;
  SetXRange((frames - span) / 2, (frames + span) / 2, 1, 0);
  SetYRange(0.0, 10.0, 1, 0);
  const double origin[2] = {0.0, kMarkerY};
  // Both markers begin at frame 0; the owner places them afterwards with SetMarker.
  AddPoint(1, origin, 0, 666.0f);
  AddPoint(2, origin, 0, 666.0f);
  SetPointTexts(kStartMarker, "Start", "", "", m_markerColour, m_markerTextColour);
  SetPointTexts(kEndMarker, "End", "", "", m_markerColour, m_markerTextColour);
  return true;
}

void CVideoCutterCtrl::SetMarker(int marker, INT64 frame) {
  const double values[2] = {static_cast<double>(frame), kMarkerY};
  SetPointValue(marker, values);
}

void CVideoCutterCtrl::SetMarkerTime(int marker, const char* text) {
  if (marker == kStartMarker)
    m_startTime = text ? text : "";
  else if (marker == kEndMarker)
    m_endTime = text ? text : "";
}

bool CVideoCutterCtrl::CanMovePointHook(int index, double values[2]) {
  values[1] = kMarkerY;
  const tagsPFPoint* start = GetPoint(kStartMarker);
  const tagsPFPoint* end = GetPoint(kEndMarker);
  // Each marker stops at the other one, and the two may share a frame: with the end at 40, a start
  // dragged to 55.3 becomes 40. The clamp to the clip comes last, so it has the final word.
  if (index == kStartMarker && end && values[0] > end->x) values[0] = end->x;
  if (index == kEndMarker && start && values[0] < start->x) values[0] = start->x;
  values[0] = std::clamp(values[0], 0.0, static_cast<double>(m_maxFrame));
  // The listeners get a whole frame while values[0] keeps its fraction, so a marker at 12.7 is
  // reported as 12.
  Notify(index, Truncated(values[0]));
  return true;
}

void CVideoCutterCtrl::Notify(int marker, INT64 frame) {
  CutterListeners::ForEachLocked([&](IVideoCutterCtrl* listener) { listener->OnMarkerMoved(this, marker, frame); });
}

bool CVideoCutterCtrl::DrawOverlayHook(CDC* dc) {
  const int active = GetActivePoint();
  const tagsPFPoint* point = GetPoint(active);
  if (!dc || !point || !point->pressed || (active != kStartMarker && active != kEndMarker)) return false;
  const double values[2] = {point->x, point->y};
  const POINT at = ValueToPixel(values);
  const HDC hdc = dc->GetSafeHdc();
  // The box sits to the upper left of the marker and is held inside the left and top edges. A
  // marker at (200, 60) gets a box from x = 115 and y = 10; one at x = 60 gets a box from x = 0.
  const int left = std::max(0, static_cast<int>(at.x) - kLabelWidth);
  const int top = std::max(0, static_cast<int>(at.y) - 50);
  const int height = (GetFieldOptions() & PF_OPT_TALLINFOBOX) ? kTallLabelHeight : kVideoCutterCtrlLabelHeight;
  const HBRUSH fill = ::CreateSolidBrush(m_markerColour);
  const HPEN pen = ::CreatePen(PS_SOLID, 1, m_markerColour + 100);
  // The previous brush and pen are kept so they can be selected back before the new ones are
  // deleted; GDI objects must not be deleted while a DC holds them.
  const HGDIOBJ oldBrush = ::SelectObject(hdc, fill);
  const HGDIOBJ oldPen = ::SelectObject(hdc, pen);
  ::Rectangle(hdc, left, top, left + kLabelWidth, top + height);
  ::SelectObject(hdc, oldPen);
  ::SelectObject(hdc, oldBrush);
  ::DeleteObject(pen);
  ::DeleteObject(fill);
  const HGDIOBJ oldFont = m_labelFont ? ::SelectObject(hdc, m_labelFont) : nullptr;
  ::SetBkColor(hdc, m_markerColour);
  ::SetTextColor(hdc, m_markerTextColour);
  const std::string name = active == kStartMarker ? "Start" : "End";
  const std::string line =
      active == kStartMarker ? m_startLabel + m_startTime : m_endLabel + m_endTime;
  ::TextOut(hdc, left + 5, top + 1, name.c_str(), static_cast<int>(name.size()));
  ::TextOut(hdc, left + 5, top + 11, line.c_str(), static_cast<int>(line.size()));
  if (oldFont) ::SelectObject(hdc, oldFont);
  return true;
}
