#pragma once
// The importer of last resort: takes every name and reads PNG, BMP and JPEG
// files, recognised by their first bytes, through the picture loaders of
// the graphics layer, brought to 24 bits. Other formats give 4.

#include <string>

#include "imaging/import/CImageImportBase.h"

class CGeneralImport : public CImageImportBase {
 public:
  static constexpr int kCapabilities = IMPORT_QUIET;

  int Open(const char* name) override;
  // 7 unless `kind` is 1.
  int GetImageInfo(IMAGE_IMPORT_INFO* info, int kind, const IMAGE_READ_OPTIONS* options) override;
  // The caller's header must hold the picture's width and height.
  int ReadPixels(BITMAPINFOHEADER* header, BYTE* pixels, unsigned size, const IMAGE_READ_OPTIONS* options) override;

 private:
  std::string m_name;
  bool m_hasName = false;
};
