#pragma once
// What the usage statistics need of a media-file record: its path and type
// for the type key, and for pictures whether the record matches the file
// on disk and its size in pixels. The file layer fills it from its record.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

struct CCRMFileFacts {
  CString path;
  DWORD mediaType = 0;
  bool region = false;
  bool folder = false;
  // Counted by megapixels only when the file-system manager runs, the
  // record is a picture up to date with its file and its size is known.
  bool countPixels = false;
  UINT width = 0;
  UINT height = 0;
};
