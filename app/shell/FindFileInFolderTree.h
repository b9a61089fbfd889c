#pragma once
// Looks for a file by its name part in a folder and, depth first, in all
// folders below it: how moved media files are found again.

#include "platform/base/WinTypes.h"

// Message sent to `window` (when given) with the folder being searched as
// wParam (a const char*), so that a progress window can show it.
constexpr UINT kSearchingFolderMessage = 1240;

// TRUE with the found path in `out` (MAX_PATH characters). Folder links are
// not followed and the depth is bounded, so a looped or hostile tree ends.
BOOL FindFileInFolderTree(const char* file, const char* startFolder, char* out, HWND window);

// Looks for `path` on every fixed and CD-ROM drive, in drive order, by
// putting each drive's letter in place of its first character; `window`
// (when given) gets each tried path with kSearchingFolderMessage. TRUE with
// the found path in `out` (MAX_PATH characters).
BOOL FindFileOnDrives(const char* path, char* out, HWND window);
