#pragma once
// The image modules' side of what thumbnails ask for: registered with the
// thumbnail code at start (RegisterThumbnailImagingService).

#include "thumbs/thumbnail/IThumbnailImaging.h"

class CThumbnailImaging final : public IThumbnailImaging {
 public:
  BOOL LoadPicture(const char* path, const SIZE& size, BOOL enlarge, IRCAllocatorAbstraction* func,
                   BITMAPINFOHEADER** block, unsigned* blockSize, BOOL* unedited) override;
  BOOL StretchDib(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* source, BOOL fastReduce,
                  const COLORREF* fill) override;
  BOOL RotateDib(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* source, int degrees) override;
  BOOL GetEditSideFileTime(const char* picture, FILETIME* time) override;
};

void RegisterThumbnailImagingService();
