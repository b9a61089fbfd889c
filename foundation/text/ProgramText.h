#pragma once
// A text of the program by its number, with the text the code knows for it
// when the program's strings file does not hold it (tests, a stripped
// installation).

#include "platform/base/CString.h"

CString ProgramText(UINT id, const char* fallback);

// The text with its first "%s" replaced by `value` as it stands: a name
// holding "%" cannot upset a format.
CString ProgramTextWith(UINT id, const char* fallback, const char* value);
