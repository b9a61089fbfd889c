#pragma once
// Copy, move, rename, recycle or delete one media file or folder at once,
// with what the batch operation does for each source (player release, cache
// hold, write protection, edit file, comment file, change report) and a
// check of the target drive's free space before a copy or a move to
// another drive. Each returns 1 when the change is seen on disk.

#include "platform/base/WinTypes.h"

// The item functions take the item's player file record and the path of
// its companion (null when it has none).
BOOL MoveItemTo(const BYTE* playerRecord, const char* companion, const char* target);
BOOL CopyItemTo(const BYTE* playerRecord, const char* companion, const char* target, BOOL confirm, BOOL quiet);
BOOL CopyFileTo(const char* path, const char* target, BOOL confirm, BOOL quiet);
BOOL RenameMediaFile(const char* path, const char* newPath);
BOOL DeleteMediaFileForGood(const char* path, BOOL quiet);
BOOL RecycleFolder(const char* path);

// The engine of the functions above.
BOOL MediaFileOperation(DWORD operation, const char* source, const char* target, DWORD mediaType,
                        const char* companion, BOOL confirm, BOOL quiet, BOOL checkSpace);

// The companion the media browser finds for the path when it is a recording.
BOOL FindAudioCompanion(const char* path, char* buffer);
// Bytes a copy of the source needs: a folder's files, or the file with its
// edit file (pictures) and its companion.
ULONGLONG GetSpaceNeeded(const char* path, DWORD mediaType, const char* companion);
// 0, with a warning naming the target, when its drive has less free space.
BOOL CheckFreeSpace(const char* target, LONGLONG need);
