#pragma once
// What every image importer offers: open a file by name, tell its picture's
// size, and decode it as a 24-bit bottom-up DIB.

#include "imaging/import/ImageImportTypes.h"

struct BITMAPINFOHEADER;

class IImageImportInterface {
 public:
  virtual ~IImageImportInterface() = default;
  virtual int Open(const char* name) = 0;
  // `kind` 1 everywhere; `options` may be null.
  virtual int GetImageInfo(IMAGE_IMPORT_INFO* info, int kind, const IMAGE_READ_OPTIONS* options) = 0;
  virtual int Check() = 0;
  virtual int ReadInto(BITMAPINFOHEADER* dib, unsigned size, const IMAGE_READ_OPTIONS* options) = 0;
  virtual int ReadPixels(BITMAPINFOHEADER* header, BYTE* pixels, unsigned size, const IMAGE_READ_OPTIONS* options) = 0;
  virtual int ReadSplit(BITMAPINFOHEADER** header, BYTE** pixels, unsigned* size,
                        const IMAGE_READ_OPTIONS* options) = 0;
  virtual int ReadNew(BITMAPINFOHEADER** dib, unsigned* size, const IMAGE_READ_OPTIONS* options) = 0;
};
