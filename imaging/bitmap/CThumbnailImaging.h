#pragma once
// The image modules' side of what thumbnails ask for: registered with the
// thumbnail code at start (RegisterThumbnailImagingService).

#include "thumbs/thumbnail/IThumbnailImaging.h"

struct CPictureSaveParams;

class CThumbnailImaging final : public IThumbnailImaging {
 public:
  BOOL LoadPicture(const char* path, const SIZE& size, BOOL enlarge, BITMAPINFOHEADER** block, unsigned* blockSize,
                   SIZE* shape) override;
  BOOL StretchDib(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* source, BOOL fastReduce,
                  const COLORREF* fill) override;
  BOOL RotateDib(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* source, int degrees) override;
  BOOL GetEditSideFileTime(const char* picture, FILETIME* time) override;
  BOOL LoadEmbeddedPreview(const char* path, BITMAPINFOHEADER** block, unsigned* blockSize, SIZE* picture) override;
};

// Loads a picture request through a thumbnail working image; the block is
// thumbnail memory (ThumbnailFree) and the caller's. `shape`, when given,
// gets the working image's GetShownShape.
BOOL LoadThumbnailWithRequest(const CPictureSaveParams& request, BITMAPINFOHEADER** block, unsigned* blockSize,
                              SIZE* shape = nullptr);

void RegisterThumbnailImagingService();
