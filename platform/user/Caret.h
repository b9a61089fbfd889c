#pragma once
// The caret of a thread: one at a time, owned by a window, shown by
// inverting its rectangle and blinking on a timer of the platform clock.
// Painting hides it for the time of BeginPaint to EndPaint so that what is
// painted never covers a half-drawn caret.

#include "platform/user/UserTypes.h"

namespace lumira::user {

void CaretBeforePaint(HWND window);
void CaretAfterPaint(HWND window);

}  // namespace lumira::user
