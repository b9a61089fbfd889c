#pragma once
// The explorer's view of the thumbnail caches: listed folders are made
// known to the RVC3 manager, the shared per-folder cache locks its files
// for folders of a drive, and a folder's RVC3 entries of files that are
// gone are dropped once the explorer has served the folder.

#include "browser/explorer/IExplorerFolderCache.h"

class CExplorerFolderCache final : public IExplorerFolderCache {
 public:
  // Buffer mode of folders listed by the explorer.
  static constexpr int kBufferMode = 2;

  void RegisterFolder(const char* folder, UINT driveType, DWORD serial) override;
  void SetLocalFolderAccess(BOOL local) override;
  void RemoveMissingEntries(const char* folder, UINT driveType, DWORD serial) override;
};
