#pragma once
// Side files handled as whole files, by their picture's path.

#include "platform/base/WinTypes.h"

// Copies the side file of `source` to that of `target`.
BOOL CopyJpxFile(const char* source, const char* target, BOOL failIfExists);
BOOL DeleteJpxFile(const char* picture);
// The side file's last-write time; false when there is none.
BOOL GetJpxFileTime(const char* picture, FILETIME& time);
