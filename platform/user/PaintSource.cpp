/*
 * Finds the first window of a thread that needs painting and offers it as WM_PAINT. The readiness
 * test and the generator share one search, so they agree on filters and order.
 */
#include "platform/user/PaintSource.h"

#include "platform/kernel/Time.h"
#include "platform/user/WindowSystem.h"

namespace lumira::user {

HWND PaintSource::Next(HWND window, UINT filterMin, UINT filterMax) {
  if ((filterMin || filterMax) && (WM_PAINT < filterMin || WM_PAINT > filterMax)) return nullptr;
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  // The usual answer (nothing to paint) without ordering the whole tree.
  if (!system.AnyPaintPending(threadId_)) return nullptr;
  for (HWND handle : system.TreeOrder()) {
    Window* w = system.Find(handle);
    if (!w || w->threadId != threadId_ || w->destroying) continue;
    // Null and -1 both search all windows of the thread.
    if (window && window != reinterpret_cast<HWND>(static_cast<intptr_t>(-1)) &&
        !system.IsSelfOrDescendant(handle, window))
      continue;
    if (w->internalPaint || (!w->update.Empty() && w->redraw)) return handle;
  }
  return nullptr;
}

DWORD PaintSource::MillisecondsUntilReady(HWND window, UINT filterMin, UINT filterMax) {
  return Next(window, filterMin, filterMax) ? 0 : INFINITE;
}

bool PaintSource::Generate(MSG& message, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  HWND target = Next(window, filterMin, filterMax);
  if (!target) return false;
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = system.Find(target);
  // The lock was free since the search, so the window may be gone.
  if (!w) return false;
  // Just the internal request is used up; the update region stays until BeginPaint or a validation
  // empties it.
  if (remove) w->internalPaint = false;
  message = MSG{target, WM_PAINT, 0, 0, GetTickCount(), system.CursorPos()};
  return true;
}

}  // namespace lumira::user
