#pragma once
// An entry of the current playlist as the in-playlist marks see it. The
// playlist stands above the browser; its entries implement this.

#include "platform/base/WinTypes.h"

class CFileInfo;

class ICurrentPlaylistEntry {
 public:
  // The entry's record (no reference for the caller).
  virtual CFileInfo* GetFileInfo(BOOL noRefresh) = 0;

 protected:
  virtual ~ICurrentPlaylistEntry() = default;
};
