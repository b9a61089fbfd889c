#pragma once
// The cursors the edit modes name by resource number. The platform draws
// only the standard shapes, so each number maps to the standard shape that
// says the same (a hand to pan, arrows to size, a cross to aim).

#include "platform/base/WinTypes.h"
#include "platform/user/UserTypes.h"

// Null for a number no shape stands for: the mode then keeps the cursor.
HCURSOR LoadModeCursor(int resourceId);
