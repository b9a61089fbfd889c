#pragma once
// BMP files whose name ends in "bmp": uncompressed pictures of 1 to 32 bits
// and 16- or 32-bit bit fields, stored bottom-up or top-down with their
// pixels at any offset, brought to 24 bits (palette pictures through their
// colour table). Compressed BMPs are left to the general importer.

#include <string>

#include "imaging/import/CImageImportBase.h"

class CBmpImport : public CImageImportBase {
 public:
  static constexpr int kCapabilities = 0;

  int Open(const char* name) override;
  // 4 for a compressed or unreadable BMP, 3 for a size this program does
  // not read.
  int GetImageInfo(IMAGE_IMPORT_INFO* info, int kind, const IMAGE_READ_OPTIONS* options) override;
  int ReadPixels(BITMAPINFOHEADER* header, BYTE* pixels, unsigned size, const IMAGE_READ_OPTIONS* options) override;

 private:
  std::string m_name;
  bool m_hasName = false;
};
