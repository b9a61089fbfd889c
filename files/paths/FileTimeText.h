#pragma once
// A file time as the file information shows it: converted to local time and
// written with strftime under the locale in force ("%c", the long date and
// time, unless a format is given).

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// False, and `text` untouched, when the time cannot be converted.
BOOL FormatLocalFileTime(const FILETIME& time, CString& text, const char* format = nullptr);
