#pragma once
// The changed-path message 1366 to the main window, whose handler mirrors a
// change on disk into the database and the caches and then deletes the
// record.

#include "platform/base/WinTypes.h"

struct FileChangeRecord {
  char oldPath[260] = {};
  char newPath[260] = {};
  // 1 the database content changed as a whole, 2 a copy (the old path
  // stays), 4 both paths are folders.
  int flags = 0;
};

constexpr UINT FileChangeMessage = 0x556;

// Null old path: created; null new path: removed. Nothing without a main
// window.
void PostFileChangeNotification(const char* oldPath, const char* newPath, int flags);
// The same, returning once the main window has handled it.
void SendFileChangeNotification(const char* oldPath, const char* newPath, int flags);
