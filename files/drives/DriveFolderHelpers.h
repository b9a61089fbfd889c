#pragma once
// Folder and free-space helpers of the folder picker.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/kernel/Synch.h"

// "X:" or "X:\" of an existing drive (types 2 to 6).
BOOL IsDriveRoot(const char* text);
BOOL IsExistingFolder(CString path);
// Creates the folder and its missing parents; an existing folder counts.
BOOL CreateFolderTree(const char* path, LPSECURITY_ATTRIBUTES security);
// Bytes free to the caller on the path's volume; 0 when unknown.
ULONGLONG GetFreeDiskSpace(const char* path);
// Replaces "%d" of the format by the value grouped in thousands with dots.
void FormatGroupedNumber(CString& out, CString format, ULONGLONG value);
