#include "imaging/bitmap/CThumbnailImaging.h"

#include "imaging/bitmap/CThumbnailImportBitmap.h"
#include "imaging/dib/DibUtility.h"
#include "imaging/save/CPictureSaveParams.h"
#include "imaging/sidefile/JpxFileFunctions.h"
#include "platform/files/FileApi.h"

BOOL LoadThumbnailWithRequest(const CPictureSaveParams& request, BITMAPINFOHEADER** block, unsigned* blockSize) {
  if (!block || !blockSize) return FALSE;
  *block = nullptr;
  *blockSize = 0;
  // Each caller's own working image: thumbnail threads never share one.
  auto* bitmap = new CThumbnailImportBitmap;
  bitmap->AddRef();
  BITMAPINFOHEADER* loaded = nullptr;
  const BOOL done = bitmap->LoadWithRequest(request, &loaded) && bitmap->HandOver(block, blockSize);
  bitmap->Release();
  return done;
}

BOOL CThumbnailImaging::LoadPicture(const char* path, const SIZE& size, BOOL enlarge, BITMAPINFOHEADER** block,
                                    unsigned* blockSize) {
  CPictureSaveParams request;
  request.SetSourcePath(path);
  request.reencode = 1;
  request.copySideFile = 0;
  request.overwrite = 0;
  request.applyEdits = 1;
  request.resize = 1;
  request.enlarge = enlarge ? 1 : 0;
  request.noEnlarging = enlarge ? 0 : 1;
  request.targetWidth = size.cx;
  request.targetHeight = size.cy;
  return LoadThumbnailWithRequest(request, block, blockSize);
}

BOOL CThumbnailImaging::StretchDib(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* source, BOOL fastReduce,
                                   const COLORREF* fill) {
  CDibStretchParams request;
  request.target = target;
  request.source = source;
  request.keepAspect = 1;
  request.boxFilterAllowed = fastReduce ? 1 : 0;
  if (fill) {
    request.fillBackground = 1;
    request.backgroundColour = *fill;
  }
  return HighQualityStretchDib(&request) ? TRUE : FALSE;
}

BOOL CThumbnailImaging::RotateDib(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* source, int degrees) {
  return ::RotateDib(target, source, degrees) ? TRUE : FALSE;
}

BOOL CThumbnailImaging::GetEditSideFileTime(const char* picture, FILETIME* time) {
  FILETIME found{};
  if (!picture || !GetJpxFileTime(picture, found)) return FALSE;
  if (time) *time = found;
  return TRUE;
}

void RegisterThumbnailImagingService() {
  static CThumbnailImaging service;
  RegisterThumbnailImaging(&service);
}
