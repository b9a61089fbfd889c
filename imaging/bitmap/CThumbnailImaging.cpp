/*
 * Serves the thumbnail code by filling in requests for the general image functions and returning
 * the results in thumbnail memory. LoadPicture goes through LoadThumbnailWithRequest, which loads
 * into a working image and takes over its block. LoadEmbeddedPreview uses no working image and
 * lets the importer write straight into a new block. Both clear the caller's block and size first,
 * so a load that fails later leaves null and 0 there.
 */
#include "imaging/bitmap/CThumbnailImaging.h"

#include <cstdint>

#include "imaging/bitmap/CThumbnailImportBitmap.h"
#include "imaging/dib/DibUtility.h"
#include "imaging/import/CImageImport.h"
#include "imaging/save/CPictureSaveParams.h"
#include "imaging/sidefile/JpxFileFunctions.h"
#include "platform/files/FileApi.h"
#include "thumbs/thumbnail/ThumbnailMemory.h"

namespace {

// An embedded preview larger than this is no thumbnail worth its memory.
constexpr int64_t kMaxThumbnailPixels = int64_t{8192} * 8192;

}  // namespace

BOOL LoadThumbnailWithRequest(const CPictureSaveParams& request, BITMAPINFOHEADER** block, unsigned* blockSize,
                              SIZE* shape) {
  if (!block || !blockSize) return FALSE;
  *block = nullptr;
  *blockSize = 0;
  if (shape) *shape = SIZE{0, 0};
  // Each caller's own working image: thumbnail threads never share one.
  auto* bitmap = new CThumbnailImportBitmap;
  // This must stay the only reference to the working image that is taken here; the Release below
  // ends its life whether or not the load succeeded.
  bitmap->AddRef();
  BITMAPINFOHEADER* loaded = nullptr;
  const BOOL loadedOk = bitmap->LoadWithRequest(request, &loaded);
  // Read while the working image still has its picture, because HandOver takes the block away. The
  // shape can therefore be set even when the call returns FALSE.
  if (loadedOk && shape) *shape = bitmap->GetShownShape();
  const BOOL done = loadedOk && bitmap->HandOver(block, blockSize);
  bitmap->Release();
  return done;
}

BOOL CThumbnailImaging::LoadPicture(const char* path, const SIZE& size, BOOL enlarge, BITMAPINFOHEADER** block,
                                    unsigned* blockSize, SIZE* shape) {
  CPictureSaveParams request;
  request.SetSourcePath(path);
  request.reencode = 1;
  request.copySideFile = 0;
  request.overwrite = 0;
  request.applyEdits = 1;
  request.resize = 1;
  // The two flags are always opposites, so a small picture is either enlarged to the target or
  // expressly kept from it.
  request.enlarge = enlarge ? 1 : 0;
  request.noEnlarging = enlarge ? 0 : 1;
  request.targetWidth = size.cx;
  request.targetHeight = size.cy;
  return LoadThumbnailWithRequest(request, block, blockSize, shape);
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
  // The leading :: picks the global function; without it the name would mean this method.
  return ::RotateDib(target, source, degrees) ? TRUE : FALSE;
}

BOOL CThumbnailImaging::GetEditSideFileTime(const char* picture, FILETIME* time) {
  // Filled locally, so the caller's time stays untouched on failure. A null time just asks whether
  // the side file's time can be read.
  FILETIME found{};
  if (!picture || !GetJpxFileTime(picture, found)) return FALSE;
  if (time) *time = found;
  return TRUE;
}

BOOL CThumbnailImaging::LoadEmbeddedPreview(const char* path, BITMAPINFOHEADER** block, unsigned* blockSize,
                                             SIZE* picture) {
  if (!block || !blockSize) return FALSE;
  *block = nullptr;
  *blockSize = 0;
  CImageImport import;
  if (!path || import.Open(path) != IMPORT_OK) return FALSE;
  IMAGE_READ_OPTIONS options;
  options.flags = IMPORT_THUMBNAIL;
  // The same importer is asked twice: with the thumbnail option for the preview's size, and
  // without options for the size reported through `picture`. The product below is taken in 64
  // bits, since 65536 x 65536 would wrap to 0 in 32.
  IMAGE_IMPORT_INFO preview{}, whole{};
  // Only an importer that says the sizes are its thumbnail's has one.
  if (import.GetImageInfo(&preview, 0, &options) != IMPORT_OK || preview.reserved != 1 ||
      !(preview.capabilities & IMPORT_THUMBNAIL) || preview.width < 1 || preview.height < 1 ||
      int64_t{preview.width} * preview.height > kMaxThumbnailPixels)
    return FALSE;
  if (import.GetImageInfo(&whole, 0, nullptr) != IMPORT_OK || whole.width < 1 || whole.height < 1) return FALSE;
  const unsigned rows = static_cast<unsigned>(ImportStride(preview.width)) * static_cast<unsigned>(preview.height);
  const unsigned size = sizeof(BITMAPINFOHEADER) + rows;
  auto* header = static_cast<BITMAPINFOHEADER*>(ThumbnailAlloc(size));
  if (!header) return FALSE;
  InitDibHeader(header, preview.width, preview.height, 24);
  // The block was sized for the announced dimensions, so a header that comes back with others is
  // refused and the block freed. The caller's pointers are set only after this check.
  if (import.ReadPixels(header, PackedDibBits(header), rows, &options) != IMPORT_OK ||
      header->biWidth != preview.width || header->biHeight != preview.height) {
    ThumbnailFree(header, size);
    return FALSE;
  }
  *block = header;
  *blockSize = size;
  if (picture) *picture = SIZE{whole.width, whole.height};
  return TRUE;
}

void RegisterThumbnailImagingService() {
  // Static because the registration is given its address, which has to stay valid after this
  // function returns.
  static CThumbnailImaging service;
  RegisterThumbnailImaging(&service);
}
