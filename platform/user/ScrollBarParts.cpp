/*
 * Lays out, draws and mouse-tracks scroll bars, for a window's own bars and for scroll-bar
 * controls alike. ScrollBarLayout::Of turns a rectangle and a ScrollBarState into arrow, track and
 * thumb rectangles, and painting, hit testing and dragging work from that result, so what is drawn
 * and what is clicked agree. Painting uses window coordinates while tracking uses screen
 * coordinates; a layout and the points tested against it must share one space. The state of a
 * window's own bar lives in its Window and is copied or changed under the WindowSystem mutex,
 * while a control is asked through private messages. Tracking records the pressed part and drag
 * position there, and the next paint shows them.
 */
#include "platform/user/ScrollBarParts.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "platform/base/RectFunctions.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "platform/user/WindowInternals.h"
#include "platform/user/WindowSystem.h"

namespace lumira::user {

namespace {

constexpr UINT_PTR kRepeatTimer = 0xFFF0;
constexpr UINT kFirstRepeat = 400;
constexpr UINT kNextRepeat = 50;
constexpr int kMinThumb = 8;

int Length(const RECT& r, bool vertical) { return vertical ? r.bottom - r.top : r.right - r.left; }

// Draws the raised or sunken button and a triangle whose size is a quarter of the shorter side, at
// least 1. For an unpushed 16 by 16 box at the origin pointing up, size is 4 and the centre (8,8),
// so the tip is at y 5 and the base at y 9 from x 4 to 12. Pushing moves the triangle one pixel
// right and down.
void DrawArrow(HDC hdc, const RECT& box, bool vertical, bool up, bool pushed, bool enabled) {
  RECT r = box;
  FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(hdc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  const int cx = (r.left + r.right) / 2 + (pushed ? 1 : 0);
  const int cy = (r.top + r.bottom) / 2 + (pushed ? 1 : 0);
  const int size = std::max(1, std::min(r.right - r.left, r.bottom - r.top) / 4);
  POINT p[3];
  if (vertical) {
    const int tip = up ? cy - size / 2 - 1 : cy + size / 2 + 1;
    const int base = up ? tip + size : tip - size;
    p[0] = {cx, tip}, p[1] = {cx - size, base}, p[2] = {cx + size, base};
  } else {
    const int tip = up ? cx - size / 2 - 1 : cx + size / 2 + 1;
    const int base = up ? tip + size : tip - size;
    p[0] = {tip, cy}, p[1] = {base, cy - size}, p[2] = {base, cy + size};
  }
  const int colour = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
  HGDIOBJ oldBrush = SelectObject(hdc, GetSysColorBrush(colour));
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(colour));
  HGDIOBJ oldPen = SelectObject(hdc, pen);
  Polygon(hdc, p, 3);
  // The pen must leave the DC before DeleteObject, as a pen still selected is not deleted. The
  // brush comes from GetSysColorBrush, belongs to the system and is not deleted.
  SelectObject(hdc, oldPen);
  SelectObject(hdc, oldBrush);
  DeleteObject(pen);
}

// Where the scroll messages go. A control reports to its parent with its own handle in lParam; a
// window's own bar reports to the window itself with lParam 0.
struct Target {
  HWND window = nullptr;
  UINT message = WM_VSCROLL;
  LPARAM control = 0;
};

// Screen rectangle, vertical flag and information of the bar as it is now.
bool Current(HWND window, int bar, RECT& screenRect, bool& vertical, ScrollBarState& state) {
  if (!IsWindow(window)) return false;
  if (bar == SB_CTL) {
    GetClientRect(window, &screenRect);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&screenRect, origin.x, origin.y);
    vertical = (GetWindowLongPtr(window, GWL_STYLE) & SBS_VERT) != 0;
    // The control writes its state straight into the caller's variable, which works because
    // SendMessage returns only after the message is handled.
    SendMessage(window, kSbmGetState, 0, reinterpret_cast<LPARAM>(&state));
    return true;
  }
  screenRect = WindowBarRect(window, bar);
  if (IsRectEmpty(&screenRect)) return false;
  RECT outer;
  GetWindowRect(window, &outer);
  OffsetRect(&screenRect, outer.left, outer.top);
  vertical = bar == SB_VERT;
  auto& system = WindowSystem::Instance();
  // The state is copied out under the lock, so callers can lay out and send messages from the copy
  // without holding the mutex.
  std::lock_guard lock(system.Mutex());
  Window* w = system.Find(window);
  if (!w) return false;
  state = w->scroll[bar];
  return true;
}

void SetTracking(HWND window, int bar, bool tracking, int trackPos, ScrollPart pressed) {
  if (bar == SB_CTL) {
    // Packs both values into wParam: dragging the thumb (part 3) gives 0x301, holding the lower
    // arrow (part 5) without dragging gives 0x500.
    SendMessage(window, kSbmSetTracking, (tracking ? 1u : 0u) | (static_cast<WPARAM>(pressed) << 8), trackPos);
    return;
  }
  {
    auto& system = WindowSystem::Instance();
    std::lock_guard lock(system.Mutex());
    Window* w = system.Find(window);
    if (!w) return;
    w->scroll[bar].tracking = tracking;
    w->scroll[bar].trackPos = trackPos;
    w->scroll[bar].pressed = static_cast<int>(pressed);
  }
  // Repaints the frame after the block above has released the mutex.
  lumira::user::InvalidateFrame(window);
}

int CodeOf(ScrollPart part) {
  switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

POINT ScreenPointOf(const MSG& m) {
  POINT p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
  // Client mouse messages carry client coordinates and are converted; the non-client ones already
  // hold screen coordinates. The signed GET_X_LPARAM macros keep points left of or above the
  // primary monitor negative.
  if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP) ClientToScreen(m.hwnd, &p);
  return p;
}

}  // namespace

// Gives a layout whose thumb stays empty when nothing can scroll or the track is too short, and
// other methods take that empty thumb as the sign of an idle bar. Example: a vertical bar 16 wide
// and 200 high with range 0 to 100, page 25 and position 38 has 16-pixel arrows, a 168-pixel
// track, a thumb of 168*25/101 = 41 pixels and an offset of 38*127/76 = 63.
ScrollBarLayout ScrollBarLayout::Of(const RECT& bar, bool vertical, const ScrollBarState& state) {
  ScrollBarLayout l;
  l.bar = bar;
  l.vertical = vertical;
  const int length = Length(bar, vertical);
  const int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
  // On a bar too short for square arrows the two share its length: 20 pixels long and 16 thick
  // gives arrows of 10 and an empty track.
  const int arrow = std::max(0, std::min(thickness, length / 2));
  if (vertical) {
    l.lineUp = {bar.left, bar.top, bar.right, bar.top + arrow};
    l.lineDown = {bar.left, bar.bottom - arrow, bar.right, bar.bottom};
    l.track = {bar.left, bar.top + arrow, bar.right, bar.bottom - arrow};
  } else {
    l.lineUp = {bar.left, bar.top, bar.left + arrow, bar.bottom};
    l.lineDown = {bar.right - arrow, bar.top, bar.right, bar.bottom};
    l.track = {bar.left + arrow, bar.top, bar.right - arrow, bar.bottom};
  }
  const int trackLength = Length(l.track, vertical);
  // The range includes both ends, so 0 to 100 spans 101 positions. The 64-bit type keeps a range
  // across all of int from overflowing.
  const int64_t span = static_cast<int64_t>(state.max) - state.min + 1;
  const bool scrollable = state.max > state.min && (state.page == 0 || static_cast<int64_t>(state.page) < span);
  // Also guards the clamp below, which needs kMinThumb to be no larger than trackLength.
  if (!scrollable || trackLength < kMinThumb) return l;
  int thumb = state.page ? static_cast<int>(static_cast<int64_t>(trackLength) * state.page / span) : thickness;
  thumb = std::clamp(thumb, kMinThumb, trackLength);
  const int64_t range = static_cast<int64_t>(state.MaxPos()) - state.min;
  // During a drag the thumb follows the pointer's position even if the program has not yet taken
  // it over as pos.
  const int pos = state.tracking ? state.trackPos : state.pos;
  const int offset =
      range > 0 ? static_cast<int>((static_cast<int64_t>(pos) - state.min) * (trackLength - thumb) / range) : 0;
  if (vertical)
    l.thumb = {bar.left, l.track.top + offset, bar.right, l.track.top + offset + thumb};
  else
    l.thumb = {l.track.left + offset, bar.top, l.track.left + offset + thumb, bar.bottom};
  return l;
}

ScrollPart ScrollBarLayout::HitTest(POINT p) const {
  if (!PtInRect(&bar, p)) return ScrollPart::None;
  if (PtInRect(&lineUp, p)) return ScrollPart::LineUp;
  if (PtInRect(&lineDown, p)) return ScrollPart::LineDown;
  // Without a thumb the track has no page areas, so a click there does nothing.
  if (IsRectEmpty(&thumb)) return ScrollPart::None;
  if (PtInRect(&thumb, p)) return ScrollPart::Thumb;
  const int at = vertical ? p.y : p.x;
  return at < ThumbStart() ? ScrollPart::PageUp : ScrollPart::PageDown;
}

// The inverse of the offset computed in Of, rounded to the nearest position by adding room / 2.
// With the 168-pixel track, 41-pixel thumb and top position 76, an offset of 63 gives (63*76 +
// 63)/127 = 38. Starts beyond the track are clamped to its ends, and a bar with no room or range
// yields min.
int ScrollBarLayout::PosFromThumbStart(int start, const ScrollBarState& state) const {
  const int trackStart = vertical ? track.top : track.left;
  const int room = Length(track, vertical) - Length(thumb, vertical);
  const int64_t range = static_cast<int64_t>(state.MaxPos()) - state.min;
  if (room <= 0 || range <= 0) return state.min;
  const int64_t offset = std::clamp<int64_t>(start - trackStart, 0, room);
  return static_cast<int>(state.min + (offset * range + room / 2) / room);
}

void PaintScrollBar(HDC hdc, const ScrollBarLayout& l, const ScrollBarState& state, ScrollPart pressed,
                    bool enabled) {
  // An arrow is greyed when the bar is disabled, when its own ESB_DISABLE_ bit is set, or when
  // there is no thumb and so nothing to scroll.
  const bool upOn = enabled && !(state.disabledArrows & ESB_DISABLE_UP) && !IsRectEmpty(&l.thumb);
  const bool downOn = enabled && !(state.disabledArrows & ESB_DISABLE_DOWN) && !IsRectEmpty(&l.thumb);
  DrawArrow(hdc, l.lineUp, l.vertical, true, pressed == ScrollPart::LineUp, upOn);
  DrawArrow(hdc, l.lineDown, l.vertical, false, pressed == ScrollPart::LineDown, downOn);
  FillRect(hdc, &l.track, GetSysColorBrush(COLOR_SCROLLBAR));
  if (IsRectEmpty(&l.thumb)) return;
  RECT page = l.track;
  // Darkens just the held page area, from the track's end to the near edge of the thumb.
  if (pressed == ScrollPart::PageUp || pressed == ScrollPart::PageDown) {
    if (l.vertical) {
      (pressed == ScrollPart::PageUp ? page.bottom : page.top) =
          pressed == ScrollPart::PageUp ? l.thumb.top : l.thumb.bottom;
    } else {
      (pressed == ScrollPart::PageUp ? page.right : page.left) =
          pressed == ScrollPart::PageUp ? l.thumb.left : l.thumb.right;
    }
    FillRect(hdc, &page, GetSysColorBrush(COLOR_3DDKSHADOW));
  }
  RECT thumb = l.thumb;
  FillRect(hdc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(hdc, &thumb, EDGE_RAISED, BF_RECT);
}

// The bars lie outside the client area, so their place is found from the client rectangle moved
// into window coordinates. With the client at (4,23) to (204,173) and a bar width of 17, a
// right-hand vertical bar is (204,23) to (221,173).
RECT WindowBarRect(HWND window, int bar) {
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
  if (!(style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))) return RECT{0, 0, 0, 0};
  RECT outer, client;
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  OffsetRect(&client, origin.x - outer.left, origin.y - outer.top);
  if (bar == SB_VERT) {
    const bool leftSide = (GetWindowLongPtr(window, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    return leftSide ? RECT{client.left - width, client.top, client.left, client.bottom}
                    : RECT{client.right, client.top, client.right + width, client.bottom};
  }
  return RECT{client.left, client.bottom, client.right, client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

void PaintWindowBars(HWND window, HDC hdc) {
  const bool enabled = IsWindowEnabled(window) != FALSE;
  // Indexed by SB_HORZ and SB_VERT themselves, which are 0 and 1. Both entries are filled by the
  // loop, empty for a bar not shown, before the corner test reads them.
  RECT both[2];
  for (int bar : {SB_HORZ, SB_VERT}) {
    both[bar] = WindowBarRect(window, bar);
    if (IsRectEmpty(&both[bar])) continue;
    ScrollBarState state;
    {
      // The lock covers just the copy of the state; drawing happens after it is released.
      auto& system = WindowSystem::Instance();
      std::lock_guard lock(system.Mutex());
      Window* w = system.Find(window);
      if (!w) return;
      state = w->scroll[bar];
    }
    PaintScrollBar(hdc, ScrollBarLayout::Of(both[bar], bar == SB_VERT, state), state,
                   static_cast<ScrollPart>(state.pressed), enabled);
  }
  if (!IsRectEmpty(&both[SB_HORZ]) && !IsRectEmpty(&both[SB_VERT])) {
    RECT box{both[SB_VERT].left, both[SB_HORZ].top, both[SB_VERT].right, both[SB_HORZ].bottom};
    FillRect(hdc, &box, GetSysColorBrush(COLOR_BTNFACE));
  }
}

// Runs its own message loop and returns when the button goes up, the window is destroyed, the
// capture is lost, the bar is no longer available or the message queue ends. Handlers run inside
// the loop and may change or destroy the window, so state is read afresh and the handle checked
// again between steps.
void TrackScrollBar(HWND window, int bar, POINT screen) {
  RECT rect;
  bool vertical = true;
  ScrollBarState state;
  if (!Current(window, bar, rect, vertical, state)) return;
  ScrollBarLayout layout = ScrollBarLayout::Of(rect, vertical, state);
  const ScrollPart part = layout.HitTest(screen);
  if (part == ScrollPart::None) return;
  if ((part == ScrollPart::LineUp && (state.disabledArrows & ESB_DISABLE_UP)) ||
      (part == ScrollPart::LineDown && (state.disabledArrows & ESB_DISABLE_DOWN)))
    return;

  Target target;
  target.message = vertical ? WM_VSCROLL : WM_HSCROLL;
  if (bar == SB_CTL) {
    target.window = GetParent(window);
    target.control = reinterpret_cast<LPARAM>(window);
  } else {
    target.window = window;
  }
  // The message has just 16 bits for the position, so 70000 arrives as 4464. During a thumb drag
  // the full value is stored as trackPos before each message, where SIF_TRACKPOS can read it.
  auto send = [&](int code, int pos) {
    SendMessage(target.window, target.message, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)),
                target.control);
  };

  SetCapture(window);
  // The distance from the thumb's start to the pointer. Subtracting it on each move keeps the
  // thumb under the same spot of the pointer instead of jumping to it.
  const int grab = part == ScrollPart::Thumb ? (vertical ? screen.y : screen.x) - layout.ThumbStart() : 0;
  int trackPos = state.pos;
  bool inside = true;
  if (part == ScrollPart::Thumb) {
    SetTracking(window, bar, true, trackPos, part);
  } else {
    SetTracking(window, bar, false, state.pos, part);
    // The repeat counts from the press, not from the end of the first step.
    SetTimer(window, kRepeatTimer, kFirstRepeat, nullptr);
    send(CodeOf(part), 0);
  }
  MSG m;
  for (;;) {
    if (!IsWindow(window) || GetCapture() != window) break;
    const BOOL got = GetMessage(&m, nullptr, 0, 0);
    if (got <= 0) {
      // GetMessage has consumed WM_QUIT, so it is posted again for the outer message loop to end
      // as well.
      if (got == 0) PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP) break;
    if (m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE) {
      const POINT p = ScreenPointOf(m);
      if (!Current(window, bar, rect, vertical, state)) break;
      if (part == ScrollPart::Thumb) {
        layout = ScrollBarLayout::Of(rect, vertical, state);
        const int pos = layout.PosFromThumbStart((vertical ? p.y : p.x) - grab, state);
        // Moves that map to the same position send nothing, so the program gets one SB_THUMBTRACK
        // for each change.
        if (pos != trackPos) {
          trackPos = pos;
          SetTracking(window, bar, true, trackPos, part);
          send(SB_THUMBTRACK, trackPos);
        }
      } else {
        state.tracking = false;
        // Leaving the pressed part pauses the repeat and draws it released; coming back resumes
        // it, as the timer keeps running.
        inside = ScrollBarLayout::Of(rect, vertical, state).HitTest(p) == part;
        SetTracking(window, bar, false, state.pos, inside ? part : ScrollPart::None);
        screen = p;
      }
      continue;
    }
    if (m.message == WM_TIMER && m.hwnd == window && m.wParam == kRepeatTimer) {
      // Setting the same timer id again replaces the first wait of 400 ms with the 50 ms repeat.
      SetTimer(window, kRepeatTimer, kNextRepeat, nullptr);
      if (!Current(window, bar, rect, vertical, state)) break;
      // A page step goes on only while the thumb has not reached the pointer.
      if (inside && ScrollBarLayout::Of(rect, vertical, state).HitTest(screen) == part) send(CodeOf(part), 0);
      continue;
    }
    // Other mouse messages are dropped while the button is held; paints, timers and the rest are
    // dispatched below so the program stays alive.
    if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  if (IsWindow(window)) KillTimer(window, kRepeatTimer);
  // Sent before tracking is cleared, so a handler can still read the full drag position. That
  // handler may destroy the window, hence the fresh IsWindow check on the next line.
  if (part == ScrollPart::Thumb) send(SB_THUMBPOSITION, trackPos);
  if (IsWindow(window)) SetTracking(window, bar, false, trackPos, ScrollPart::None);
  // Released only if still held here, so a capture taken by a handler is left alone.
  if (GetCapture() == window) ReleaseCapture();
  send(SB_ENDSCROLL, 0);
}

}  // namespace lumira::user

namespace lumira::user {

void PaintArrowButton(HDC hdc, const RECT& box, bool vertical, bool up, bool pushed, bool enabled) {
  DrawArrow(hdc, box, vertical, up, pushed, enabled);
}

}  // namespace lumira::user
