#pragma once
// Brings a window in front of every other one and activates it: a
// minimised window is restored first. A window that the user keeps always
// on top stays so.

#include "platform/base/WinTypes.h"

void BringWindowToFront(HWND window);
