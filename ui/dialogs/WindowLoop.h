#pragma once
// The modal loop of a modeless window that is run again and again: the
// thread's messages go on until the window says it ended its run.

#include "platform/base/WinTypes.h"

// Until `ended` is set, the window goes, the loop is ended from outside or
// the thread quits (the quit is posted again). True when `ended` was set.
bool RunWindowLoop(HWND window, const bool& ended);
