#include "imaging/bitmap/CThumbnailImaging.h"

#include "imaging/bitmap/PictureRequestLoader.h"
#include "imaging/dib/DibUtility.h"
#include "imaging/save/CPictureSaveParams.h"
#include "platform/files/FileApi.h"

BOOL CThumbnailImaging::LoadPicture(const char* path, const SIZE& size, BOOL enlarge, IRCAllocatorAbstraction* func,
                                    BITMAPINFOHEADER** block, unsigned* blockSize, BOOL* unedited) {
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
  return LoadPictureWithRequest(request, func, block, blockSize, unedited);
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
  char side[MAX_PATH + 8];
  MakeEditSideFilePath(picture, side, sizeof side);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!side[0] || !GetFileAttributesEx(side, GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return FALSE;
  if (time) *time = data.ftLastWriteTime;
  return TRUE;
}

void RegisterThumbnailImagingService() {
  static CThumbnailImaging service;
  RegisterThumbnailImaging(&service);
}
