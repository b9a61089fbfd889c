#pragma once
// Deleting for good: one file, or a folder with everything in it, never by
// wildcard and never a drive root. Write protection is lifted through the
// handler, which asks when it has its questions.

#include "platform/base/WinTypes.h"

class CWriteProtHandler;

BOOL DeletePath(const char* path, CWriteProtHandler* handler);
BOOL DeleteFileChecked(const char* path, CWriteProtHandler* handler);
BOOL DeleteFolderTree(const char* folder, CWriteProtHandler* handler);
