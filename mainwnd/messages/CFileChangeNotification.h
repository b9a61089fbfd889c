#pragma once
// A file or folder was created, copied, moved, renamed or deleted: the main
// window repeats the change in the media database, the thumbnail caches, the
// setup playlists and the lists. Any thread may report a change; the record
// travels to the main window with message 0x556 and the window frees it.
//
// The record never leaves the process, so it carries whole paths: a long path
// must reach the database as it is, not cut to the old 259 characters.
#include <memory>
#include <string>

#include "platform/base/WinTypes.h"

struct CFileChangeRecord {
  // Flags.
  static constexpr int kWholeContent = 1;  // the database content changed as a whole
  static constexpr int kCopy = 2;          // the old path still exists
  static constexpr int kFolders = 4;       // both paths name folders

  std::string oldPath;  // empty when there was none
  std::string newPath;  // empty for a deletion or an in-place change
  int flags = 0;

  // Both paths as given (null allowed); with kFolders each gets a trailing
  // backslash.
  static std::unique_ptr<CFileChangeRecord> Make(const char* oldPath, const char* newPath, int flags);
};

// The window that receives the records; null while there is none. The main
// window sets it once it has its handle and clears it before it goes.
void SetFileChangeTarget(HWND window);
HWND GetFileChangeTarget();

// Both do nothing without a target window. Post returns at once; Send waits
// until the window has handled the change.
void PostFileChangeNotification(const char* oldPath, const char* newPath, int flags);
void SendFileChangeNotification(const char* oldPath, const char* newPath, int flags);

// wParam of a record that was sent: the sender frees it after the send.
constexpr WPARAM kSentRecord = 1;
// The receiver's share of a 0x556 message: the posted record it must free,
// null for a sent one (read it through lParam, the sender frees it).
std::unique_ptr<CFileChangeRecord> TakeFileChangeRecord(WPARAM wParam, LPARAM lParam);
// Frees the records still queued for `window`, which is going away.
void DiscardQueuedFileChanges(HWND window);
