#pragma once
// The tooltip window that names the keys of a dialog's "<<" and ">>"
// buttons ("Previous file", "Next file" with their picture keys). The
// dialog relays its messages to it and destroys it with its window.

#include "platform/base/WinTypes.h"

// Null when the dialog lacks either button or no tooltip could be made.
HWND CreateNavigationTips(HWND dialog, int previousId, int nextId);
