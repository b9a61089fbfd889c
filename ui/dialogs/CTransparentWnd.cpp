/*
 * Sets a window's constant alpha through a function found by name in user32.dll, so its absence
 * shows up as a failed lookup. SetWindow has to come before SetAlpha, because it stores the handle
 * and adds the layered style that the alpha call needs.
 */
#include "ui/dialogs/CTransparentWnd.h"

#include <mutex>

#include "platform/kernel/Modules.h"
#include "platform/user/User.h"

namespace {

using SetLayeredFunction = BOOL (*)(HWND, COLORREF, BYTE, DWORD);

// Whether the lookup was done, its library and the function found; kept
// for the whole run, a failed lookup included.
struct LayeredLookup {
  HMODULE library = nullptr;
  SetLayeredFunction setLayered = nullptr;
};

const LayeredLookup& Lookup() {
  static LayeredLookup lookup;
  static std::once_flag once;
  // Concurrent first callers wait here until the one lookup ends; the library stays loaded because
  // the pointer leads into it.
  std::call_once(once, [] {
    lookup.library = ::LoadLibrary("user32.dll");
    if (lookup.library)
      lookup.setLayered =
          reinterpret_cast<SetLayeredFunction>(::GetProcAddress(lookup.library, "SetLayeredWindowAttributes"));
  });
  return lookup;
}

}  // namespace

bool CTransparentWnd::IsLayeredSupported() { return Lookup().setLayered != nullptr; }

void CTransparentWnd::SetWindow(HWND window) {
  m_window = window;
  if (!window) return;
  ::SetWindowLong(window, GWL_EXSTYLE, ::GetWindowLong(window, GWL_EXSTYLE) | WS_EX_LAYERED);
}

BOOL CTransparentWnd::SetAlpha(BYTE alpha) {
  m_alpha = alpha;
  const SetLayeredFunction setLayered = Lookup().setLayered;
  if (!setLayered) return FALSE;
  // LWA_ALPHA alone makes the system ignore the colour key argument.
  return setLayered(m_window, m_colorKey, m_alpha, LWA_ALPHA);
}
