#pragma once
// The cursors LoadCursor makes for the standard shapes. A display with
// cursors of its own shows its own shape for these handles.

#include "platform/user/UserTypes.h"

namespace lumira::user {

// The IDC_ number of a standard cursor; 0 for any other cursor.
WORD StandardCursorShape(HCURSOR cursor);

}  // namespace lumira::user
