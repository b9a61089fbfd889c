#pragma once
// The modal loop of a window: the thread's messages go on until the window
// says it ended its run. Dialogs run it once; a modeless window that is run
// again and again runs it once per run.

#include "platform/base/WinTypes.h"

enum class WindowLoopEnd { Ended, WindowGone, EndedFromOutside, Quit };

// Until `ended` is set, the window goes, the loop is ended from outside
// (its owner closed) or the thread quits (the quit is posted again).
WindowLoopEnd RunWindowLoop(HWND window, const bool& ended);
