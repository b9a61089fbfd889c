#pragma once
// What the explorer asks of the thumbnail caches, which live above the
// browser and register themselves at start. Without them a folder is
// listed and served as usual, only its cache files are not looked after.

#include "platform/base/WinTypes.h"

class IExplorerFolderCache {
 public:
  virtual ~IExplorerFolderCache() = default;
  // A folder is about to be listed (GUI thread).
  virtual void RegisterFolder(const char* folder, UINT driveType, DWORD serial) = 0;
  // TRUE while the explorer shows a folder of a drive, whose cache files
  // other processes share; FALSE for other places (GUI thread).
  virtual void SetLocalFolderAccess(BOOL local) = 0;
  // Drops the cached pictures of files the folder no longer holds (first
  // worker thread).
  virtual void RemoveMissingEntries(const char* folder, UINT driveType, DWORD serial) = 0;
};

// The registered caches (not owned), or null. Registering is done before
// any list exists; reading is safe from any thread.
IExplorerFolderCache* GetExplorerFolderCache();
void SetExplorerFolderCache(IExplorerFolderCache* cache);
