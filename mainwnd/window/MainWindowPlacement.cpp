#include "mainwnd/window/MainWindowPlacement.h"

#include <algorithm>

namespace {

// At least this much of the window's width and of its caption must be on
// the screen for the user to reach and move it.
constexpr LONG kReachable = 100;
constexpr LONG kCaption = 20;

bool Reachable(const RECT& rect, SIZE screen) {
  const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0 || width > screen.cx || height > screen.cy) return false;
  const LONG visibleWidth = std::min(rect.right, screen.cx) - std::max(rect.left, LONG{0});
  return visibleWidth >= std::min(kReachable, width) && rect.top >= 0 && rect.top + kCaption <= screen.cy;
}

LONG FitLength(LONG screenLength, LONG designedLength) {
  const LONG wanted = std::max(screenLength * 4 / 5, designedLength);
  return std::max(LONG{1}, std::min(wanted, screenLength));
}

}  // namespace

RECT ChooseMainWindowRect(const RECT& saved, SIZE screen, SIZE designed) {
  if (Reachable(saved, screen)) return saved;
  const LONG width = FitLength(screen.cx, designed.cx), height = FitLength(screen.cy, designed.cy);
  const LONG left = (screen.cx - width) / 2, top = (screen.cy - height) / 2;
  return RECT{left, top, left + width, top + height};
}
