#pragma once
// The cursors the edit modes name by resource number: the program's own
// drawings ("cursors/<number>.png" beside it), or, where one is missing, the
// standard shape that says the same (a hand to pan, arrows to size, a cross
// to aim).

#include "platform/base/WinTypes.h"
#include "platform/user/UserTypes.h"

// Null for a number neither a drawing nor a shape stands for: the mode then
// keeps the cursor.
HCURSOR LoadModeCursor(int resourceId);
