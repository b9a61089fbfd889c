#pragma once
// A picture file as a new packed DIB (a 40-byte BITMAPINFOHEADER followed by
// bottom-up 24-bit rows), as the help panel shows pictures. The decoding
// belongs to the image importers, which stand above this folder and
// register their reader at start; without one no picture loads.

#include <memory>

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

// What the importer tells about a picture.
struct PictureDibInfo {
  int outputFormat = 0;  // 1: 24-bit rows
  int width = 0;
  int height = 0;
};

class IPictureDibReader {
 public:
  virtual ~IPictureDibReader() = default;
  // False when no importer reads the picture.
  virtual bool ReadInfo(const char* path, PictureDibInfo& info) = 0;
  // Decodes the whole picture into `dib`, whose header is filled and whose
  // rows follow it; `size` counts header and rows.
  virtual bool DecodeInto(const char* path, BITMAPINFOHEADER* dib, unsigned size) = 0;
};

// The reader lives until the end of the run; null withdraws it.
void RegisterPictureDibReader(IPictureDibReader* reader);

// Null when the picture cannot be read, has no size, is not given as
// 24-bit rows or is too large for a DIB; `info` (may be null) gets what the
// importer told.
std::unique_ptr<BYTE[]> LoadPictureAsDib(const char* path, PictureDibInfo* info);
