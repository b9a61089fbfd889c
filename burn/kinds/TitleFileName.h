#pragma once
// A job's title as the name of a file the job writes: no folder separators
// or other characters a name cannot hold, never empty, never dots alone.

#include "platform/base/CString.h"

CString TitleFileName(const char* title);
