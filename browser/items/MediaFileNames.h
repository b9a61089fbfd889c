#pragma once
// Which files a folder fill takes, and a media file's companion: the file of
// the same base name and the complementary kind in the same folder (a
// photo's spoken comment, a recording's photo).

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// 1 when the extension is a listed entry of the extension table; ".dat"
// only without a drive part or on a drive holding a video CD.
BOOL IsMediaFileName(const char* path);
// 1 when a companion exists; `out`, when given, receives the last one found.
BOOL FindCompanionFile(const char* path, CString* out);
