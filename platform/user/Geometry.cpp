// Positions, sizes, showing, enabling and finding windows by point.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/base/WinError.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "platform/user/WindowInternals.h"
#include "platform/user/WindowSystem.h"

using lumira::user::Region;
using lumira::user::Window;
using lumira::user::WindowSystem;

namespace {

// Callers hold the system mutex before calling and must keep it for as long as they use the
// returned pointer.
Window* Lookup(WindowSystem& system, HWND handle) {
  Window* w = system.Find(handle);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

// Takes the size from `rect` but the position from WindowOrigin, since `rect` of a child is
// relative to its parent. The right and bottom edges are exclusive: a window 100 wide at x = 50
// covers 50 to 149. The shape is kept in window coordinates, so the origin is subtracted before it
// is asked.
bool InWindowShape(Window& w, POINT screen, WindowSystem& system) {
  const POINT origin = system.WindowOrigin(w);
  const RECT r{origin.x, origin.y, origin.x + w.rect.right - w.rect.left, origin.y + w.rect.bottom - w.rect.top};
  if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom) return false;
  return !w.hasShape || w.shape.Contains(screen.x - origin.x, screen.y - origin.y);
}

// The deepest visible window under the point, below `start` in the list.
bool Passed(HWND window, const std::vector<HWND>& beneath) {
  // The windows in `beneath` are looked through: a hit on one is skipped and the search goes on
  // behind it.
  return std::find(beneath.begin(), beneath.end(), window) != beneath.end();
}

// Walks from a top-level window that was already hit down to the innermost child under the point.
// `top` must exist and the mutex must be held throughout, because the results of Find are used
// without a null check.
HWND Descend(WindowSystem& system, HWND top, POINT screen, const std::vector<HWND>& beneath) {
  HWND found = top;
  for (;;) {
    Window* w = system.Find(found);
    // The children of a disabled window are disabled with it: the point
    // belongs to the disabled window.
    if (w->style & WS_DISABLED) return found;
    HWND next = nullptr;
    const POINT client = system.ClientOrigin(*w);
    // A point on the frame or caption is outside the client area, where children are, so it
    // belongs to this window itself.
    if (screen.x < client.x || screen.y < client.y || screen.x >= client.x + w->client.right - w->client.left ||
        screen.y >= client.y + w->client.bottom - w->client.top)
      return found;
    // Children are listed front to back, so the first hit is the one the user sees.
    for (HWND child : w->children) {
      Window* c = system.Find(child);
      if (c && (c->style & WS_VISIBLE) && !(c->exStyle & WS_EX_TRANSPARENT) && !Passed(child, beneath) &&
          InWindowShape(*c, screen, system)) {
        next = child;
        break;
      }
    }
    if (!next) return found;
    Window* n = system.Find(next);
    // A disabled child gives the point to its parent. The walk therefore does not step into
    // disabled windows, and the test at the top of the loop matters for the starting window.
    if (n->style & WS_DISABLED) return found;
    found = next;
  }
}

// An owned window stays in front of its owner, as on the desktop the
// program was made for: a dialog owned by the main window is not hidden by
// the main window coming forward, nor the shade of a dialog by the dialog.
// Every window found behind its owner moves to just in front of it; the
// others keep their order.
void KeepOwnedInFront(WindowSystem& system, std::vector<HWND>& tops) {
  // One pass may not settle a chain of owners. With main, popup, dialog, where the dialog owns the
  // popup and main owns the dialog, the first pass gives dialog, main, popup and the second popup,
  // dialog, main. Limiting the passes to the number of windows also ends the loop if owners form a
  // cycle.
  for (size_t pass = 0; pass < tops.size(); ++pass) {
    bool moved = false;
    for (size_t i = 0; i < tops.size(); ++i) {
      Window* w = system.Find(tops[i]);
      if (!w || !w->owner || w->owner == tops[i]) continue;
      // Searches just the entries in front of this one. Not finding the owner there means that the
      // order is already right or that the owner is not in this list.
      const auto owner = std::find(tops.begin(), tops.begin() + static_cast<std::ptrdiff_t>(i), w->owner);
      if (owner == tops.begin() + static_cast<std::ptrdiff_t>(i)) continue;
      const HWND handle = tops[i];
      // The position is kept as an index because erase invalidates the iterator. It stays correct
      // afterwards, since the erased entry lies behind the owner.
      const auto at = owner - tops.begin();
      tops.erase(tops.begin() + static_cast<std::ptrdiff_t>(i));
      tops.insert(tops.begin() + at, handle);
      moved = true;
    }
    if (!moved) return;
  }
}

}  // namespace

namespace lumira::user {

// Gives the thickness of the frame on each side. The styles are tested from the widest down
// because WS_CAPTION contains the bits of both WS_BORDER and WS_DLGFRAME: a captioned window
// without a sizing frame gets 3, not 1. With WS_EX_CLIENTEDGE that becomes 5, and the top adds the
// caption height.
RECT FrameInsets(DWORD style, DWORD exStyle) {
  int edge = 0;
  if (style & WS_THICKFRAME)
    edge = 4;
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    edge = 3;
  else if (style & WS_BORDER)
    edge = 1;
  if (exStyle & WS_EX_CLIENTEDGE) edge += 2;
  if (exStyle & WS_EX_STATICEDGE) edge += 1;
  RECT insets{edge, edge, edge, edge};
  // WS_CAPTION is two bits, so the whole mask is compared; testing for either bit would give a
  // title bar to a window with a plain border.
  if ((style & WS_CAPTION) == WS_CAPTION) insets.top += GetSystemMetrics(SM_CYCAPTION);
  return insets;
}

// Tells the backend about top-level windows; for a child it does nothing. The handle is copied out
// under the lock and the backend called after its release, so a backend that waits for another
// thread needing the mutex does not block both.
void TopLevelChanged(HWND window) {
  auto& system = WindowSystem::Instance();
  HWND root = nullptr;
  {
    std::lock_guard lock(system.Mutex());
    Window* w = system.Find(window);
    if (!w || w->parent) return;
    root = w->handle;
  }
  if (auto* backend = system.Backend()) backend->WindowChanged(root);
}

// Unlike TopLevelChanged, this accepts a child and reports its root, because SetWindowPos gives a
// surface of their own to windows without a parent.
void SurfaceChanged(HWND window) {
  auto& system = WindowSystem::Instance();
  HWND root = nullptr;
  {
    std::lock_guard lock(system.Mutex());
    Window* w = system.Find(window);
    if (!w) return;
    root = system.Root(w)->handle;
  }
  if (auto* backend = system.Backend()) backend->SurfaceChanged(root);
}

}  // namespace lumira::user

BOOL GetWindowRect(HWND window, LPRECT rect) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = Lookup(system, window);
  if (!w || !rect) return FALSE;
  const POINT origin = system.WindowOrigin(*w);
  *rect = {origin.x, origin.y, origin.x + w->rect.right - w->rect.left, origin.y + w->rect.bottom - w->rect.top};
  return TRUE;
}

// The stored client rectangle is an offset within the window, so just its size is handed out and
// the result starts at 0, 0.
BOOL GetClientRect(HWND window, LPRECT rect) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = Lookup(system, window);
  if (!w || !rect) return FALSE;
  *rect = {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = Lookup(system, window);
  if (!w || !point) return FALSE;
  const POINT origin = system.ClientOrigin(*w);
  point->x += origin.x, point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = Lookup(system, window);
  if (!w || !point) return FALSE;
  const POINT origin = system.ClientOrigin(*w);
  point->x -= origin.x, point->y -= origin.y;
  return TRUE;
}

// A null handle and the desktop both stand for screen coordinates, with origin 0, 0. From a client
// area at (100, 50) to one at (30, 20), each point moves by (70, 30). That offset is returned with
// x in the low word and y in the high word, so 0 can also mean that the two origins coincide.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  POINT a{0, 0}, b{0, 0};
  if (from && from != GetDesktopWindow()) {
    Window* w = Lookup(system, from);
    if (!w) return 0;
    a = system.ClientOrigin(*w);
  }
  if (to && to != GetDesktopWindow()) {
    Window* w = Lookup(system, to);
    if (!w) return 0;
    b = system.ClientOrigin(*w);
  }
  const int dx = a.x - b.x, dy = a.y - b.y;
  // Null `points` moves nothing, but the offset is still returned.
  for (UINT i = 0; points && i < count; ++i) points[i].x += dx, points[i].y += dy;
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Works in stages and releases the mutex before each SendMessage, because the window procedure may
// call back into these functions or destroy the window. Each later stage looks the window up
// again; a pointer from an earlier one must not be reused. The stages are the changing notice, the
// stored rectangle with order and surface, the client area, the repaints, and last the changed
// notice and the backend.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  auto& system = WindowSystem::Instance();
  WINDOWPOS pos{window, insertAfter, x, y, cx, cy, flags};
  RECT oldRect{};
  bool wasShown = false;
  HWND parent = nullptr;
  {
    std::lock_guard lock(system.Mutex());
    Window* w = Lookup(system, window);
    if (!w) return FALSE;
    oldRect = w->rect;
    wasShown = system.IsShown(*w);
    parent = w->parent;
    // The current values replace the ignored arguments, so the handler and the comparisons below
    // work with real numbers.
    if (flags & SWP_NOMOVE) pos.x = w->rect.left, pos.y = w->rect.top;
    if (flags & SWP_NOSIZE) pos.cx = w->rect.right - w->rect.left, pos.cy = w->rect.bottom - w->rect.top;
  }
  if (!(flags & SWP_NOSENDCHANGING)) SendMessage(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  // Done after the message because its handler may have rewritten the position and size.
  pos.cx = std::max(0, pos.cx), pos.cy = std::max(0, pos.cy);
  const bool moved = pos.x != oldRect.left || pos.y != oldRect.top;
  const bool sized = pos.cx != oldRect.right - oldRect.left || pos.cy != oldRect.bottom - oldRect.top;
  bool nowShown = false;
  {
    std::lock_guard lock(system.Mutex());
    Window* w = system.Find(window);
    // The handler may have destroyed the window.
    if (!w) return FALSE;
    w->rect = {pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    if (!(flags & SWP_NOZORDER)) {
      auto& siblings = system.SiblingsOf(*w);
      // The window leaves the list before any place is looked up, so it cannot be found as its own
      // neighbour and the iterators taken below stay valid until the insert.
      siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
      // The list runs front to back: begin is the front, and HWND_TOPMOST keeps this place.
      auto at = siblings.begin();
      if (insertAfter == HWND_BOTTOM) {
        at = siblings.end();
      } else if (insertAfter == HWND_TOPMOST) {
        w->exStyle |= WS_EX_TOPMOST;
      } else if (insertAfter == HWND_NOTOPMOST) {
        w->exStyle &= ~WS_EX_TOPMOST;
        // In front of the first window that is not topmost, which is just behind the topmost
        // group.
        at = std::find_if(siblings.begin(), siblings.end(), [&](HWND s) {
          Window* o = system.Find(s);
          return o && !(o->exStyle & WS_EX_TOPMOST);
        });
      } else if (insertAfter != HWND_TOP) {
        auto it = std::find(siblings.begin(), siblings.end(), insertAfter);
        // Directly behind `insertAfter`; a handle that is not a sibling puts the window in front.
        at = it == siblings.end() ? siblings.begin() : it + 1;
      } else if (!w->parent && !(w->exStyle & WS_EX_TOPMOST)) {
        // Topmost windows stay in front of the others.
        at = std::find_if(siblings.begin(), siblings.end(), [&](HWND s) {
          Window* o = system.Find(s);
          return o && !(o->exStyle & WS_EX_TOPMOST);
        });
      }
      siblings.insert(at, window);
      if (!w->parent) KeepOwnedInFront(system, siblings);
    }
    if (!w->parent && sized) {
      // A window of zero width or height still gets a surface of at least one pixel.
      auto surface = lumira::gdi::Surface::Create(std::max(1, pos.cx), std::max(1, pos.cy), 32);
      if (surface && w->surface) {
        // The part common to both sizes keeps its pixels, at 4 bytes each for 32 bits, so the old
        // picture stays until the repaint.
        const int cw = std::min(surface->Width(), w->surface->Width());
        for (int row = 0; row < std::min(surface->Height(), w->surface->Height()); ++row)
          std::copy_n(w->surface->Row(row), cw * 4, surface->Row(row));
      }
      // Device contexts that are still open may draw into the old surface, so it is kept in
      // `retired` instead of being destroyed here.
      if (w->liveDCs > 0 && w->surface) w->retired.push_back(std::move(w->surface));
      w->surface = std::move(surface);
    }
    nowShown = system.IsShown(*w);
  }
  if (sized || (flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS calc{};
    // The rectangle goes in as the new window rectangle and comes back as the client rectangle in
    // the same coordinates.
    calc.rgrc[0] = RECT{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    calc.lppos = &pos;
    SendMessage(window, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&calc));
    std::lock_guard lock(system.Mutex());
    if (Window* w = system.Find(window)) {
      const RECT& c = calc.rgrc[0];
      // Stored relative to the window: for a window at x = 10, a client from 14 to 106 becomes 4
      // to 96. The maxima keep a frame larger than the window from giving a negative size.
      w->client = {c.left - pos.x, c.top - pos.y, std::max(c.left, c.right) - pos.x,
                   std::max(c.top, c.bottom) - pos.y};
    }
  }
  const bool redraw = !(flags & SWP_NOREDRAW);
  if (redraw && parent && (wasShown || nowShown) && (moved || sized || wasShown != nowShown)) {
    Region uncovered(oldRect);
    // The parent repaints where the window was; the window repaints itself.
    if (wasShown) lumira::user::Invalidate(parent, &uncovered, true, true, false);
  }
  if (redraw && nowShown && (sized || moved || !wasShown || (flags & SWP_FRAMECHANGED))) {
    std::lock_guard lock(system.Mutex());
    if (Window* w = system.Find(window)) w->frame = true;
    lumira::user::Invalidate(window, nullptr, true, true, false);
  }
  SendMessage(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  lumira::user::TopLevelChanged(window);
  return TRUE;
}

// Changes the minimise and maximise bits under the lock, then resizes through SetWindowPos, then
// shows or hides and passes on activation. The return value is the window's earlier visible bit,
// not success; an unknown handle gives FALSE too.
BOOL ShowWindow(HWND window, int command) {
  auto& system = WindowSystem::Instance();
  bool wasVisible = false;
  bool child = false;
  DWORD exStyle = 0;
  bool maximizing = false;
  bool restoring = false;
  RECT normal{0, 0, 0, 0};
  LONG frame = 0;
  {
    std::lock_guard lock(system.Mutex());
    Window* w = Lookup(system, window);
    if (!w) return FALSE;
    wasVisible = (w->style & WS_VISIBLE) != 0;
    child = (w->style & WS_CHILD) != 0;
    exStyle = w->exStyle;
    const bool wasMaximized = (w->style & WS_MAXIMIZE) != 0;
    if (command == SW_MAXIMIZE) w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE)
      w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
    if (command == SW_RESTORE || command == SW_SHOWNORMAL) w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    // The normal rectangle is saved just on the change to maximised. Saving it on a repeated
    // SW_MAXIMIZE would overwrite it with the screen-sized one, and restoring would have nothing
    // to go back to.
    if (!child && command == SW_MAXIMIZE && !wasMaximized) {
      maximizing = true;
      w->normal = w->rect;
      frame = w->client.left;
    }
    if (!child && (command == SW_RESTORE || command == SW_SHOWNORMAL) && wasMaximized) {
      restoring = true;
      normal = w->normal;
    }
  }
  // A maximised window covers the screen with its frame beyond the edges,
  // unless it says otherwise when asked for its limits.
  if (maximizing) {
    MINMAXINFO info{};
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // With a frame of 4 on a screen of 1920 by 1080 this gives position (-4, -4) and size 1928 by
    // 1088, so the area inside the side frames spans the full width.
    info.ptMaxPosition = POINT{-frame, -frame};
    info.ptMaxSize = POINT{screenWidth + 2 * frame, screenHeight + 2 * frame};
    info.ptMaxTrackSize = info.ptMaxSize;
    SendMessage(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    SetWindowPos(window, nullptr, info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxSize.x, info.ptMaxSize.y,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (restoring)
    SetWindowPos(window, nullptr, normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  const bool show = command != SW_HIDE;
  // Visibility is already as asked, so no WM_SHOWWINDOW is sent, but showing a visible top-level
  // window can still activate it.
  if (show == wasVisible) {
    if (show && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && !child && !(exStyle & WS_EX_NOACTIVATE))
      SetActiveWindow(window);
    return wasVisible ? TRUE : FALSE;
  }
  SendMessage(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
  // Showing a top-level window also raises it; a child, or a window being hidden, keeps its place
  // in the order.
  if (show && !child) flags &= ~SWP_NOZORDER;
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, flags);
  if (!show) {
    // Focus must not stay inside a hidden window: a child hands it to its parent, a top-level
    // window gives it up.
    if (GetFocus() == window || IsChild(window, GetFocus())) SetFocus(child ? GetParent(window) : nullptr);
    if (!child && GetActiveWindow() == window) {
      // Activation passes to the owner or the next shown top-level window.
      HWND next = GetWindow(window, GW_OWNER);
      // A hidden owner cannot take over. The frontmost other visible window of the same thread is
      // used instead, and without one `next` is null.
      if (!next || !IsWindowVisible(next)) {
        std::lock_guard lock(system.Mutex());
        next = nullptr;
        for (HWND top : system.TopLevels())
          if (Window* t = system.Find(top);
              t && top != window && (t->style & WS_VISIBLE) && t->threadId == system.Find(window)->threadId) {
            next = top;
            break;
          }
      }
      SetActiveWindow(next);
    }
  } else if (!child && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE &&
             !(exStyle & WS_EX_NOACTIVATE)) {
    SetActiveWindow(window);
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = system.Find(window);
  return w && system.IsShown(*w) ? TRUE : FALSE;
}

// Returns whether the window was disabled before the call, not whether the call succeeded.
BOOL EnableWindow(HWND window, BOOL enable) {
  auto& system = WindowSystem::Instance();
  bool wasDisabled = false;
  {
    std::lock_guard lock(system.Mutex());
    Window* w = Lookup(system, window);
    if (!w) return FALSE;
    wasDisabled = (w->style & WS_DISABLED) != 0;
    // The window is already in the wanted state, for example disabled with `enable` FALSE, so no
    // WM_ENABLE is sent.
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    if (enable)
      w->style &= ~WS_DISABLED;
    else
      w->style |= WS_DISABLED;
  }
  if (!enable) {
    // Focus within the window, and capture held by it, are given up before the window hears that
    // it is disabled, so input does not keep going to it.
    if (GetFocus() == window || IsChild(window, GetFocus())) SetFocus(nullptr);
    if (GetCapture() == window) ReleaseCapture();
  }
  SendMessage(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

// Looks at the window's own bit: an enabled child of a disabled parent still reports TRUE.
BOOL IsWindowEnabled(HWND window) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = system.Find(window);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsIconic(HWND window) { return (GetWindowLongPtr(window, GWL_STYLE) & WS_MINIMIZE) ? TRUE : FALSE; }
BOOL IsZoomed(HWND window) { return (GetWindowLongPtr(window, GWL_STYLE) & WS_MAXIMIZE) ? TRUE : FALSE; }

BOOL BringWindowToTop(HWND window) {
  return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Goes through the top-level windows front to back, and the first that takes the point decides the
// answer, even if none of its children is hit. Hidden and WS_EX_TRANSPARENT windows let the point
// through.
HWND lumira::user::WindowFromPointBeneath(POINT point, const std::vector<HWND>& beneath) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  for (HWND top : system.TopLevels()) {
    Window* w = system.Find(top);
    if (!w || !(w->style & WS_VISIBLE) || (w->exStyle & WS_EX_TRANSPARENT) || Passed(top, beneath) ||
        !InWindowShape(*w, point, system))
      continue;
    return Descend(system, top, point, beneath);
  }
  return nullptr;
}

HWND WindowFromPoint(POINT point) { return lumira::user::WindowFromPointBeneath(point, {}); }

// Looks at direct children and goes no deeper, unlike WindowFromPoint. A point in the client area
// that hits no child gives the parent itself, and one outside it gives null.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* p = Lookup(system, parent);
  if (!p) return nullptr;
  const POINT origin = system.ClientOrigin(*p);
  // `point` is in client coordinates of the parent, while InWindowShape expects the screen's.
  const POINT screen{point.x + origin.x, point.y + origin.y};
  if (point.x < 0 || point.y < 0 || point.x >= p->client.right - p->client.left ||
      point.y >= p->client.bottom - p->client.top)
    return nullptr;
  // Hidden and disabled children count here, as they do for this function.
  for (HWND child : p->children)
    if (Window* c = system.Find(child); c && InWindowShape(*c, screen, system)) return child;
  return parent;
}

// Grows a wanted client rectangle to the window rectangle around it: with WS_BORDER alone, {0, 0,
// 200, 100} becomes {-1, -1, 201, 101}.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle) {
  if (!rect) return FALSE;
  const RECT insets = lumira::user::FrameInsets(style, exStyle);
  rect->left -= insets.left, rect->top -= insets.top, rect->right += insets.right, rect->bottom += insets.bottom;
  return TRUE;
}

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
  if (!placement) return FALSE;
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = Lookup(system, window);
  if (!w) return FALSE;
  placement->flags = 0;
  // Minimised is tested before maximised, and both before the visible bit, so a hidden maximised
  // window still reports SW_SHOWMAXIMIZED.
  placement->showCmd = (w->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                       : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                       : (w->style & WS_VISIBLE)  ? SW_SHOWNORMAL
                                                  : SW_HIDE;
  placement->ptMinPosition = {-1, -1};
  placement->ptMaxPosition = {-1, -1};
  // While maximised, `rect` is the enlarged one, so the rectangle saved by ShowWindow is reported.
  placement->rcNormalPosition = (w->style & WS_MAXIMIZE) ? w->normal : w->rect;
  return TRUE;
}
