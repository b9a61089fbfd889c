#pragma once
// The importer of last resort: takes every name and reads what its first
// bytes show (JPEG, PNG, BMP of every kind, GIF, TIFF, WebP, PCX, PSD, Sun
// raster, PPM, and TGA by its name) through the platform's picture
// decoders. The file is read once: the bytes that told the size are kept
// for the decode that follows (a TIFF is read strip by strip instead).

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/import/CImageImportBase.h"
#include "platform/imaging/ImageCodecs.h"

class CGeneralImport : public CImageImportBase {
 public:
  static constexpr int kCapabilities = IMPORT_QUIET;

  int Open(const char* name) override;
  // 7 unless `kind` is 1; 5 when the file cannot be read, 4 when it holds
  // no picture this importer reads.
  int GetImageInfo(IMAGE_IMPORT_INFO* info, int kind, const IMAGE_READ_OPTIONS* options) override;
  // The caller's header must hold the picture's width and height.
  int ReadPixels(BITMAPINFOHEADER* header, BYTE* pixels, unsigned size, const IMAGE_READ_OPTIONS* options) override;

 private:
  bool LoadFile();
  bool Decode(const lumira::imaging::PixelAllocator& allocate);

  std::string m_name;
  bool m_hasName = false;
  std::vector<uint8_t> m_data;
  bool m_tiff = false;
};
