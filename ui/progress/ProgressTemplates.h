#pragma once
// The dialog templates of the progress layouts. The program's resources may
// bring their own; otherwise a plain template with the layout's controls is
// registered in memory on first use, and the skin's layout file gives it its
// look.

#include "platform/base/WinTypes.h"

// False for an id that names no progress layout.
bool EnsureProgressTemplate(UINT dialogId);
