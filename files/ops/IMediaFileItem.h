#pragma once
// A row of the browser's lists as the file operations take it: its
// media-file record and the companion record the row knows of (the audio
// comment of a photo). The rows live above the file model and implement it.

#include "platform/base/WinTypes.h"

class CFileInfo;

class IMediaFileItem {
 public:
  // Neither result carries a reference for the caller; either may be null.
  virtual CFileInfo* GetFileInfo(BOOL noRefresh) = 0;
  virtual CFileInfo* GetExtraFileInfo(BOOL lookUp) = 0;

 protected:
  ~IMediaFileItem() = default;
};
