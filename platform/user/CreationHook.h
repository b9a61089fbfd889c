#pragma once
// Lets the class library attach its object to a window before the window's
// first message (WM_NCCREATE), as a creation hook of the platform would.

#include "platform/base/WinTypes.h"

namespace lumira::user {

using CreationHook = void (*)(HWND window, void* data);
// Called once, for the next window that the calling thread creates.
void SetCreationHook(CreationHook hook, void* data);
// True while the calling thread has a hook waiting for its next window: a
// window of the class library is being created.
bool IsCreationHookPending();

}  // namespace lumira::user
