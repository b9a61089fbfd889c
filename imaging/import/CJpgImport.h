#pragma once
// JPEG files named .jpg, .jpeg, .jpe or .jfif: decoded by libjpeg-turbo, reduced to
// a half, a quarter or an eighth inside the decoder when the caller allows
// it and its buffer is too small for the whole picture.

#include <string>

#include "imaging/import/CImageImportBase.h"

class CJpgImport : public CImageImportBase {
 public:
  static constexpr int kCapabilities = IMPORT_REDUCTIONS | IMPORT_QUIET;

  int Open(const char* name) override;
  int GetImageInfo(IMAGE_IMPORT_INFO* info, int kind, const IMAGE_READ_OPTIONS* options) override;
  int ReadPixels(BITMAPINFOHEADER* header, BYTE* pixels, unsigned size, const IMAGE_READ_OPTIONS* options) override;

  // The divisor the request flags ask for: the strongest reduction set.
  static int ScaleOfFlags(int flags);

 private:
  std::string m_name;
  bool m_hasName = false;
  IMAGE_IMPORT_INFO m_info{};
};
