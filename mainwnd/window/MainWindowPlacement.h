#pragma once
// Where the main window opens: where and how large it was when it was last
// closed, as long as that still shows on the screen; on a first start (or
// after a move to a smaller screen) centred, at four fifths of the screen
// but no smaller than its designed size, and never larger than the screen.

#include "platform/base/WinTypes.h"

// `saved` is the remembered normal rectangle (empty when never saved),
// `designed` the size the skin's layout gives the window.
RECT ChooseMainWindowRect(const RECT& saved, SIZE screen, SIZE designed);
