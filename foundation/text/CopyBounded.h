#pragma once
// A string copy that never writes more than `size` characters.

#include "platform/base/WinTypes.h"

// Copies `source` whole when it is shorter than `size` characters, else its
// first size - 1 characters followed by a zero. Does nothing when either
// pointer is null or size is not positive. Returns `destination`.
LPSTR CopyBounded(LPSTR destination, LPCSTR source, int size);
