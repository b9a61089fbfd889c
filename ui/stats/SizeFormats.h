#pragma once
// How sizes and play lengths read in the program's statistics.

#include <cstdint>

#include "platform/base/CString.h"

// "1.00 MB", "120 MB", "2.93 GB": three significant digits in the largest
// unit up to GB; no bytes at all read "0 GB".
CString FormatByteSize(int64_t bytes);
// "hh:mm" below a day, "d:hh:mm" from a day on; a negative length is none.
CString FormatPlayLength(int32_t minutes);
