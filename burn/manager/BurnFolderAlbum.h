#pragma once
// The album of a disc made in the burn folder: the copies in their album
// order are listed by an album file saved beside them, so the disc plays
// them as the album did.

#include "platform/base/WinTypes.h"

class CFileInfoArray;

// Saves `entries` as the album "<title>.alb" in `folder` (drive form) and
// appends the album's record to `entries`. FALSE when it cannot be written.
BOOL SaveBurnFolderAlbum(const char* folder, const char* title, CFileInfoArray& entries);
