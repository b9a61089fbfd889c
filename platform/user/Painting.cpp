// Update regions, painting, device contexts over windows, window shapes
// and layered windows.

#include <algorithm>
#include <map>

#include "platform/base/WinError.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SurfaceDC.h"
#include "platform/gdi/TextLog.h"
#include "platform/base/RectFunctions.h"
#include "platform/kernel/MessageQueue.h"
#include "platform/kernel/Threads.h"
#include "platform/user/Caret.h"
#include "platform/user/User.h"
#include "platform/user/WindowInternals.h"
#include "platform/user/WindowSystem.h"

using lumira::user::Region;
using lumira::user::Window;
using lumira::user::WindowSystem;

namespace {

// Device contexts handed out over windows, with the top-level window whose
// back-buffer they draw into.
std::map<HDC, HWND>& WindowDCs() {
  // Touched only with the window system's mutex held, since windows of several threads share it.
  static std::map<HDC, HWND> dcs;
  return dcs;
}

// The client rectangle is kept relative to the window's corner; update regions count from the
// client's own corner, so it is moved to 0,0.
RECT ClientArea(const Window& w) { return {0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top}; }

// True when the top-level window shows a picture given by UpdateLayeredWindow. Nothing in such a
// window is invalidated.
bool RootTakesLayeredUpdates(WindowSystem& system, Window* w) {
  Window* root = system.Root(w);
  return root && root->layeredUpdate;
}

// Adds `area`, in client coordinates of `w`, to its update region and passes it down to the
// visible children it covers. The caller holds the mutex.
void InvalidateLocked(WindowSystem& system, Window* w, Region area, bool erase, bool allChildren, bool noChildren) {
  area.Intersect(ClientArea(*w));
  // Also ends the descent: a child that the area misses is left with an empty region here.
  if (area.Empty()) return;
  w->update.Unite(area);
  // A request to erase sticks until the next paint, even if a later invalidation does not ask for
  // it.
  w->erase = w->erase || erase;
  // A parent with WS_CLIPCHILDREN does not draw over its children, so they need no repaint unless
  // the caller asks for all of them.
  if (noChildren || (!allChildren && (w->style & WS_CLIPCHILDREN))) return;
  for (HWND child : w->children) {
    Window* c = system.Find(child);
    if (!c || !(c->style & WS_VISIBLE)) continue;
    Region childArea = area;
    childArea.Offset(-c->rect.left, -c->rect.top);  // the child's window coordinates
    Region frame = childArea;
    frame.Intersect(RECT{0, 0, c->rect.right - c->rect.left, c->rect.bottom - c->rect.top});
    // What is left lies on the child's frame. With a child at 10,10 whose client starts at 2,2, a
    // parent area up to 11,11 covers one pixel of the frame: the frame is marked, and the client,
    // reached with an area ending at -1,-1, stays untouched.
    frame.Subtract(c->client);
    if (!frame.Empty()) c->frame = true;
    childArea.Offset(-c->client.left, -c->client.top);
    InvalidateLocked(system, c, childArea, erase, allChildren, false);
  }
}

// A null `area` means everything, for the children as well. The caller holds the mutex.
void ValidateLocked(WindowSystem& system, Window* w, const Region* area, bool children) {
  if (area)
    w->update.Subtract(*area);
  else
    w->update.Clear();
  // With nothing left to paint there is nothing to erase either; otherwise the next small
  // invalidation would inherit the request.
  if (w->update.Empty()) w->erase = false;
  if (!children) return;
  for (HWND child : w->children) {
    Window* c = system.Find(child);
    if (!c) continue;
    if (!area) {
      ValidateLocked(system, c, nullptr, true);
      continue;
    }
    Region childArea = *area;
    // Both steps at once: from the parent's client area to the child's window, then to the child's
    // client area.
    childArea.Offset(-c->rect.left - c->client.left, -c->rect.top - c->client.top);
    ValidateLocked(system, c, &childArea, true);
  }
}

// A region takes precedence over a rectangle; with neither, the whole client area is meant.
Region RegionOf(const RECT* rect, HRGN region, const Window& w) {
  if (region) return Region::FromHrgn(region);
  if (rect) return Region(*rect);
  return Region(ClientArea(w));
}

}  // namespace

namespace lumira::user {

bool PaintsPendingOnThisThread() {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  return system.AnyPaintPending(GetCurrentThreadId());
}

void Invalidate(HWND window, const Region* region, bool erase, bool allChildren, bool noChildren) {
  auto& system = WindowSystem::Instance();
  {
    std::lock_guard lock(system.Mutex());
    Window* w = system.Find(window);
    // A hidden window collects no update region, so whoever shows it has to invalidate it.
    if (!w || !system.IsShown(*w) || RootTakesLayeredUpdates(system, w)) return;
    InvalidateLocked(system, w, region ? *region : Region(ClientArea(*w)), erase, allChildren, noChildren);
  }
  // Wakes the message loop to look for paint work, after the lock is released so that it need not
  // wait for it.
  platform::MessageQueue::Wake();
}

void InvalidateFrame(HWND window) {
  auto& system = WindowSystem::Instance();
  {
    std::lock_guard lock(system.Mutex());
    Window* w = system.Find(window);
    if (!w || !system.IsShown(*w)) return;
    // BeginPaint turns this mark into WM_NCPAINT.
    w->frame = true;
  }
  platform::MessageQueue::Wake();
}

void Validate(HWND window, const Region* region, bool children) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  if (Window* w = system.Find(window)) ValidateLocked(system, w, region, children);
}

// Sends WM_PAINT directly, without the message queue, and returns when the handlers have run.
void PaintNow(HWND window, bool children) {
  auto& system = WindowSystem::Instance();
  std::vector<HWND> order;
  {
    std::lock_guard lock(system.Mutex());
    if (!system.Find(window)) return;
    // The order is copied because the messages are sent without the lock, and a handler may create
    // or destroy windows meanwhile.
    order = children ? system.TreeOrder(window) : std::vector<HWND>{window};
  }
  for (HWND handle : order) {
    bool needs = false;
    {
      std::lock_guard lock(system.Mutex());
      // Looked up again on each turn: an earlier handler may have destroyed or hidden this window,
      // or painted it already.
      Window* w = system.Find(handle);
      needs = w && system.IsShown(*w) && (w->internalPaint || !w->update.Empty() || w->frame);
      // Cleared before the send, so that a request made by the handler itself survives.
      if (w) w->internalPaint = false;
    }
    if (needs) SendMessage(handle, WM_PAINT, 0, 0);
  }
}

// Makes a device context that draws into the top-level window's surface, with its origin at the
// client area or the window's corner. `clip` is in the coordinates of that origin. ReleaseDC must
// take the result back, since it undoes the count and the entry made here.
HDC MakeWindowDC(HWND window, bool clientArea, const Region* clip) {
  auto& system = WindowSystem::Instance();
  lumira::gdi::Surface* surface = nullptr;
  POINT origin{0, 0};
  Region visible;
  HWND root = nullptr;
  {
    std::lock_guard lock(system.Mutex());
    Window* w = system.Find(window);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    Window* top = system.Root(w);
    root = top->handle;
    surface = top->surface.get();
    origin = system.SurfaceOffset(*w);
    // For a child at 50,40 in the surface whose client starts at 2,2, the origin becomes 52,42.
    if (clientArea) origin.x += w->client.left, origin.y += w->client.top;
    // A hidden child keeps an empty visible region, while a hidden top-level window can still be
    // drawn in advance.
    if (system.IsShown(*w) || !w->parent) {
      visible = system.VisibleRegion(*w, clientArea, (w->style & WS_CLIPCHILDREN) != 0);
      if (clip) {
        Region limited = *clip;
        // The visible region is in surface coordinates, so the clip has to be moved there before
        // the two are intersected.
        limited.Offset(origin.x, origin.y);
        visible.Intersect(limited);
      }
    }
    // Counted under the same lock that read the surface; while the count is above 0, releasing
    // another context does not clear `retired`.
    if (surface) ++top->liveDCs;
  }
  // Without a surface the caller gets a memory context to draw into. It is not entered in
  // WindowDCs, so ReleaseDC just deletes it.
  HDC hdc = surface ? lumira::gdi::CreateSurfaceDC(surface, origin) : CreateCompatibleDC(nullptr);
  if (!hdc) return nullptr;
  if (surface) {
    HRGN region = visible.ToHrgn();
    lumira::gdi::SetSurfaceDCVisibleRgn(hdc, region);
    DeleteObject(region);
  }
  std::lock_guard lock(system.Mutex());
  if (surface && lumira::gdi::TextLogOn()) {
    // "Main window title#control id", so that a check knows where a text stood.
    Window* w = system.Find(window);
    Window* top = w ? system.Root(w) : nullptr;
    std::string owner = top ? top->text : std::string();
    if (w && w != top) owner += "#" + std::to_string(w->id);
    lumira::gdi::SetSurfaceDCOwner(hdc, owner.c_str());
  }
  // The root is recorded, not the window itself, because the surface and the count of live
  // contexts belong to it.
  if (surface) WindowDCs()[hdc] = root;
  return hdc;
}

}  // namespace lumira::user

// Takes over the window's pending paint state, then sends the frame and background messages and
// returns a context clipped to the update region.
HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  auto& system = WindowSystem::Instance();
  Region area;
  bool erase = false;
  bool frame = false;
  {
    std::lock_guard lock(system.Mutex());
    Window* w = system.Find(window);
    if (!w || !paint) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    area = w->update;
    // Everything is taken and reset before a message is sent, so an invalidation made while
    // painting starts a new round instead of being lost.
    w->update.Clear();
    w->internalPaint = false;
    erase = w->erase;
    w->erase = false;
    frame = w->frame;
    w->frame = false;
  }
  // The 1 stands for the entire frame in place of a region handle. It is sent with the lock
  // released, as the handler may call back into these functions.
  if (frame) SendMessage(window, WM_NCPAINT, 1, 0);
  lumira::user::CaretBeforePaint(window);
  *paint = PAINTSTRUCT{};
  // The bounds can be larger than the area: for two small rectangles in opposite corners they span
  // the window, though the context still clips to the two.
  paint->rcPaint = area.Bounds();
  paint->hdc = lumira::user::MakeWindowDC(window, true, &area);
  paint->fErase = erase ? TRUE : FALSE;
  // Stays TRUE when the handler returns 0, which tells the painter that the background is still to
  // be erased.
  if (erase && paint->hdc) paint->fErase = SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) ? FALSE : TRUE;
  return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  ReleaseDC(window, paint->hdc);
  // The counterpart of CaretBeforePaint in BeginPaint; a handler that leaves out EndPaint also
  // leaves this undone.
  lumira::user::CaretAfterPaint(window);
  return TRUE;
}

// Without a window the DC is the screen's: colour, the reference that
// compatible DCs and bitmaps take their format from.
HDC GetDC(HWND window) {
  if (!window) return CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  return lumira::user::MakeWindowDC(window, true, nullptr);
}

HDC GetWindowDC(HWND window) {
  if (!window) return CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  return lumira::user::MakeWindowDC(window, false, nullptr);
}

HDC GetDCEx(HWND window, HRGN clip, DWORD flags) {
  if (!window) return CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  // DCX_WINDOW and DCX_INTERSECTRGN are the flags that count here. A region given without the
  // latter does not limit the context, and the caller keeps the region in either case.
  const bool client = !(flags & DCX_WINDOW);
  if (clip && (flags & DCX_INTERSECTRGN)) {
    Region limit = Region::FromHrgn(clip);
    return lumira::user::MakeWindowDC(window, client, &limit);
  }
  return lumira::user::MakeWindowDC(window, client, nullptr);
}

int ReleaseDC(HWND window, HDC hdc) {
  auto& system = WindowSystem::Instance();
  HWND root = nullptr;
  {
    std::lock_guard lock(system.Mutex());
    auto it = WindowDCs().find(hdc);
    // Screen and memory contexts are not in the map; they are deleted below with no window to
    // report to.
    if (it != WindowDCs().end()) {
      root = it->second;
      WindowDCs().erase(it);
      // The last context over the top-level window is going, so nothing handed out needs the
      // `retired` entries any longer. The window itself may already be gone.
      if (Window* top = system.Find(root); top && --top->liveDCs == 0) top->retired.clear();
    }
  }
  if (!hdc) return 0;
  DeleteDC(hdc);
  // Reports the changed surface once the drawing is finished, outside the lock.
  if (root) lumira::user::SurfaceChanged(root);
  (void)window;
  return 1;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  // With no window, all top-level windows are redrawn, children included.
  if (!window) return RedrawWindow(nullptr, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0) | RDW_ALLCHILDREN);
  if (!IsWindow(window)) return FALSE;
  if (rect) {
    Region area(*rect);
    // Children are not forced: they are reached unless the window has WS_CLIPCHILDREN.
    lumira::user::Invalidate(window, &area, erase != FALSE, false, false);
  } else {
    lumira::user::Invalidate(window, nullptr, erase != FALSE, false, false);
  }
  return TRUE;
}

BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase) {
  if (!IsWindow(window)) return FALSE;
  if (!region) return InvalidateRect(window, nullptr, erase);
  Region area = Region::FromHrgn(region);
  lumira::user::Invalidate(window, &area, erase != FALSE, false, false);
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect) {
  if (!IsWindow(window)) return FALSE;
  if (!rect) {
    // Children keep their own update regions; RedrawWindow with RDW_VALIDATE and RDW_ALLCHILDREN
    // clears those too.
    lumira::user::Validate(window, nullptr, false);
  } else {
    Region area(*rect);
    lumira::user::Validate(window, &area, false);
  }
  return TRUE;
}

BOOL ValidateRgn(HWND window, HRGN region) {
  if (!IsWindow(window)) return FALSE;
  if (!region) return ValidateRect(window, nullptr);
  Region area = Region::FromHrgn(region);
  lumira::user::Validate(window, &area, false);
  return TRUE;
}

BOOL UpdateWindow(HWND window) {
  if (!IsWindow(window)) return FALSE;
  // Descendants are painted as well, and windows with nothing pending get no message.
  lumira::user::PaintNow(window, true);
  return TRUE;
}

// Applies the flags in a fixed order: marks first, then invalidation, validation and immediate
// painting, so that one call can invalidate and paint at once.
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags) {
  if (!window) {
    std::vector<HWND> tops;
    {
      auto& system = WindowSystem::Instance();
      std::lock_guard lock(system.Mutex());
      // A copy, since each redraw below takes the lock itself and may run window procedures that
      // change the list.
      tops = system.TopLevels();
    }
    // The rectangle and region are not passed on; each window is handled over its whole client
    // area.
    for (HWND top : tops) RedrawWindow(top, nullptr, nullptr, flags);
    return TRUE;
  }
  auto& system = WindowSystem::Instance();
  Region area;
  {
    std::lock_guard lock(system.Mutex());
    Window* w = system.Find(window);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    area = RegionOf(rect, region, *w);
    if (flags & RDW_FRAME) w->frame = true;
    if (flags & RDW_INTERNALPAINT) w->internalPaint = true;
    // Comes after RDW_INTERNALPAINT and so wins when both are given.
    if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
  }
  if (flags & RDW_INVALIDATE)
    lumira::user::Invalidate(window, &area, (flags & RDW_ERASE) != 0, (flags & RDW_ALLCHILDREN) != 0,
                             (flags & RDW_NOCHILDREN) != 0);
  if (flags & RDW_VALIDATE) lumira::user::Validate(window, &area, (flags & RDW_ALLCHILDREN) != 0);
  // RDW_ERASENOW leads to a full paint here, not just to erasing.
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) lumira::user::PaintNow(window, !(flags & RDW_NOCHILDREN));
  platform::MessageQueue::Wake();
  return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase) {
  auto& system = WindowSystem::Instance();
  bool empty = true;
  {
    std::lock_guard lock(system.Mutex());
    Window* w = system.Find(window);
    if (!w) return FALSE;
    empty = w->update.Empty();
    // Filled even when nothing is pending. The region is just read, so the window still gets its
    // WM_PAINT.
    if (rect) *rect = w->update.Bounds();
  }
  (void)erase;
  return empty ? FALSE : TRUE;
}

int GetUpdateRgn(HWND window, HRGN region, BOOL) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = system.Find(window);
  if (!w || !region) return ERROR;
  w->update.CopyTo(region);
  // A region of one rectangle is reported as complex too; callers can rely on the difference
  // between empty and not empty.
  return w->update.Empty() ? NULLREGION : COMPLEXREGION;
}

BOOL LockWindowUpdate(HWND) { return TRUE; }

BOOL ScrollWindow(HWND window, int, int, const RECT* scroll, const RECT* clip) {
  // The content is not moved: the scrolled area is repainted instead.
  if (!IsWindow(window)) return FALSE;
  RECT area{};
  GetClientRect(window, &area);
  // Each rectangle narrows the area. If nothing remains, the invalidation finds an empty region
  // and does nothing.
  if (scroll) IntersectRect(&area, &area, scroll);
  if (clip) IntersectRect(&area, &area, clip);
  return InvalidateRect(window, &area, TRUE);
}

int SetWindowRgn(HWND window, HRGN region, BOOL redraw) {
  auto& system = WindowSystem::Instance();
  HWND parent = nullptr;
  RECT rect{};
  {
    std::lock_guard lock(system.Mutex());
    Window* w = system.Find(window);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    // Kept apart from the region because an empty shape is still a shape, whereas a null region
    // removes the shape.
    w->hasShape = region != nullptr;
    w->shape = region ? Region::FromHrgn(region) : Region();
    parent = w->parent;
    rect = w->rect;
  }
  // The window system owns the region from here on.
  if (region) DeleteObject(region);
  if (redraw) {
    if (parent) {
      Region old(rect);
      // The window's full rectangle is repainted in the parent, children included, since a smaller
      // shape uncovers what lay beneath the old one.
      lumira::user::Invalidate(parent, &old, true, true, false);
    }
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  lumira::user::TopLevelChanged(window);
  return 1;
}

int GetWindowRgn(HWND window, HRGN region) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = system.Find(window);
  // ERROR means the window has no shape; an empty shape gives NULLREGION.
  if (!w || !w->hasShape || !region) return ERROR;
  w->shape.CopyTo(region);
  return w->shape.Empty() ? NULLREGION : COMPLEXREGION;
}

// Sets one alpha or colour key for a whole layered top-level window and returns it to ordinary
// painting.
BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags) {
  auto& system = WindowSystem::Instance();
  {
    std::lock_guard lock(system.Mutex());
    Window* w = system.Find(window);
    if (!w || !(w->exStyle & WS_EX_LAYERED) || w->parent) {
      // A window that exists but is a child or not layered is a wrong parameter; a missing one is
      // a wrong handle.
      SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    if (flags & LWA_COLORKEY) w->colorKey = key;
    if (flags & LWA_ALPHA) w->alpha = alpha;
    // Replaces the earlier flags: a call with LWA_ALPHA alone switches the colour key off, though
    // its value stays stored.
    w->layeredFlags = flags & (LWA_COLORKEY | LWA_ALPHA);
    w->perPixelAlpha = false;
    // From here on Invalidate accepts this window again.
    w->layeredUpdate = false;
  }
  lumira::user::TopLevelChanged(window);
  lumira::user::SurfaceChanged(window);
  return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND window, COLORREF* key, BYTE* alpha, DWORD* flags) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = system.Find(window);
  // After UpdateLayeredWindow there are no such attributes to report until
  // SetLayeredWindowAttributes is called again.
  if (!w || !(w->exStyle & WS_EX_LAYERED) || w->layeredUpdate) return FALSE;
  if (key) *key = w->colorKey;
  if (alpha) *alpha = w->alpha;
  if (flags) *flags = w->layeredFlags;
  return TRUE;
}

// Gives a layered top-level window its picture from `source`, in place of WM_PAINT, and can move
// and resize it in the same call.
BOOL UpdateLayeredWindow(HWND window, HDC, POINT* position, SIZE* size, HDC source, POINT* sourcePoint,
                         COLORREF key, BLENDFUNCTION* blend, DWORD flags) {
  auto& system = WindowSystem::Instance();
  {
    std::lock_guard lock(system.Mutex());
    Window* w = system.Find(window);
    if (!w || !(w->exStyle & WS_EX_LAYERED) || w->parent) {
      SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    // The size also sets how much is copied, so BitBlt below depends on this check.
    if (source && !size) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  }
  if (position || size) {
    RECT r{};
    GetWindowRect(window, &r);
    // What the caller leaves out keeps its present value, so a call with a position alone moves
    // the window without resizing it.
    const int x = position ? position->x : r.left, y = position ? position->y : r.top;
    const int cx = size ? size->cx : r.right - r.left, cy = size ? size->cy : r.bottom - r.top;
    // Done without the lock and before the surface is fetched, so that the picture goes into the
    // surface the window has after the resize.
    SetWindowPos(window, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
  lumira::gdi::Surface* surface = nullptr;
  {
    std::lock_guard lock(system.Mutex());
    // Looked up again, because the move ran without the lock and the window may have gone.
    Window* w = system.Find(window);
    if (!w) return FALSE;
    w->layeredUpdate = true;
    // Pending paints are dropped: the picture now comes from the caller, and Invalidate ignores
    // the window from here on.
    w->update.Clear();
    w->alpha = blend ? blend->SourceConstantAlpha : 255;
    // Needs both the flag and a blend record that announces alpha in the source; otherwise the
    // single alpha value applies alone.
    w->perPixelAlpha = (flags & ULW_ALPHA) && blend && (blend->AlphaFormat & AC_SRC_ALPHA);
    if (flags & ULW_COLORKEY) w->colorKey = key;
    w->layeredFlags = ((flags & ULW_ALPHA) ? LWA_ALPHA : 0) | ((flags & ULW_COLORKEY) ? LWA_COLORKEY : 0);
    // Last, so that ULW_OPAQUE overrides the other flags.
    if (flags & ULW_OPAQUE) w->layeredFlags = 0, w->perPixelAlpha = false;
    surface = w->surface.get();
    // Counts as a live context while the copy runs without the lock, as in MakeWindowDC.
    if (source && surface) ++w->liveDCs;
  }
  BOOL result = TRUE;
  if (source && surface) {
    HDC target = lumira::gdi::CreateSurfaceDC(surface, POINT{0, 0});
    const POINT from = sourcePoint ? *sourcePoint : POINT{0, 0};
    // A plain copy; the alpha values set above are not applied to the pixels here.
    result = BitBlt(target, 0, 0, size->cx, size->cy, source, from.x, from.y, SRCCOPY);
    DeleteDC(target);
    std::lock_guard lock(system.Mutex());
    // The window may have been destroyed during the copy, and then there is no count left to
    // lower.
    if (Window* w = system.Find(window); w && --w->liveDCs == 0) w->retired.clear();
  }
  // Both reports follow the copy, so whoever hears them finds the new picture and attributes
  // together.
  lumira::user::TopLevelChanged(window);
  lumira::user::SurfaceChanged(window);
  return result;
}
