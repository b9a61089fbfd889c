#pragma once
// The shell's short byte-size text: "532 bytes" below 1 KB, else three
// significant digits of the largest unit that keeps the number under 1000
// (KB, MB, GB, TB, PB, EB), cut, not rounded ("1.50 KB", "10.0 KB").

#include "platform/base/WinTypes.h"

// The buffer, or null when it is missing or too small for the text.
LPSTR StrFormatByteSize64A(LONGLONG size, LPSTR buffer, UINT length);
