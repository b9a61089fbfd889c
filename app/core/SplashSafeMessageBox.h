#pragma once
// Message boxes for early and low-level messages (start-up, the sound
// output, file readers): the splash window is closed first, so the box is
// never hidden behind it. Without an application object the box is shown
// without touching any window.

#include "platform/base/WinTypes.h"

// Sends the splash window WM_CLOSE when the application object has one.
void CloseSplash();
// The chosen button.
int SplashSafeMessageBox(LPCSTR text, UINT type, UINT helpId);
int SplashSafeMessageBoxId(UINT stringId, UINT type, UINT helpId);
