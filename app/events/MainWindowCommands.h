#pragma once
// Commands of the main window that other windows send it as WM_COMMAND, by
// value: the windows that pass them on know them without knowing the window.
#include "platform/base/WinTypes.h"

namespace maincmd {

constexpr UINT kRepeat = 2716;
constexpr UINT kRandom = 2717;
constexpr UINT kToggleFullscreen = 3225;
// Shows or hides the master equaliser.
constexpr UINT kToggleEqualizer = 34222;

}  // namespace maincmd
