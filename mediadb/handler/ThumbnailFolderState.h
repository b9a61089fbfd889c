#pragma once
// Tells the thumbnail cache that a folder was excluded from the database or
// included again, so that its cache stops or resumes taking pictures. The
// cache lives above this folder and registers the hook at start; without it
// nothing is told.

#include "platform/base/WinTypes.h"

using ThumbnailFolderStateHook = void (*)(const char* folder, UINT driveType, DWORD serial, bool excluded);

void SetThumbnailFolderStateHook(ThumbnailFolderStateHook hook);
void TellThumbnailFolderState(const char* folder, UINT driveType, DWORD serial, bool excluded);
