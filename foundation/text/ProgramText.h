#pragma once
// A text of the program by its number, with the text the code knows for it
// when the program's strings file does not hold it (tests, a stripped
// installation).

#include "platform/base/CString.h"

CString ProgramText(UINT id, const char* fallback);
