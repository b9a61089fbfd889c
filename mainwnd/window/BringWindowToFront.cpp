/*
 * Raises a window by making it topmost for a moment, then drops it back unless it was topmost
 * before.
 */
#include "mainwnd/window/BringWindowToFront.h"

#include "platform/kernel/Time.h"
#include "platform/user/User.h"

void BringWindowToFront(HWND window) {
  if (!::IsWindow(window)) return;
  if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
  // Leaving the topmost band again would undo "Always on top".
  const bool keptOnTop = (::GetWindowLongPtr(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  // With these flags SetWindowPos ignores the zero position and size.
  constexpr UINT kPlaceOnly = SWP_NOMOVE | SWP_NOSIZE;
  ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kPlaceOnly);
  ::SetForegroundWindow(window);
  ::Sleep(0);
  if (!keptOnTop) ::SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, kPlaceOnly);
  ::SetForegroundWindow(window);
}
