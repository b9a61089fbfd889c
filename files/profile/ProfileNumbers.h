#pragma once
// Numbers in private profile (ini) files, written and read in the C locale.

#include "platform/base/WinTypes.h"

void WriteProfileLong(const char* section, const char* key, LONG value, const char* file);
// The default when the key is missing or its text is not a number.
LONG ReadProfileLong(const char* section, const char* key, LONG defaultValue, const char* file);
void WriteProfileDouble(const char* section, const char* key, double value, const char* file);
