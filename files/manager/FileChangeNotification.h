#pragma once
// The changed-path message 1366 to the main window, whose handler mirrors a
// change on disk into the database, the caches and the lists and then
// deletes the record (posted or sent alike). Any thread may send one.
//
// The record never leaves the process, so it carries whole paths: a long
// path must reach the database as it is.

#include <memory>
#include <string>

#include "platform/base/WinTypes.h"

struct FileChangeRecord {
  static constexpr int kWholeContent = 1;  // the database content changed as a whole
  static constexpr int kCopy = 2;          // the old path still exists
  static constexpr int kFolders = 4;       // both paths name folders (each ends in a backslash)

  std::string oldPath;  // empty when there was none
  std::string newPath;  // empty for a deletion or an in-place change
  int flags = 0;
};

constexpr UINT FileChangeMessage = 0x556;

// The window that receives the records; while none is set, the
// application's main window does.
void SetFileChangeTarget(HWND window);

// Null old path: created; null new path: removed. Nothing without a main
// window.
void PostFileChangeNotification(const char* oldPath, const char* newPath, int flags);
// The same, returning once the main window has handled it.
void SendFileChangeNotification(const char* oldPath, const char* newPath, int flags);
// Frees the records still queued for `window`, which is going away.
void DiscardQueuedFileChanges(HWND window);
