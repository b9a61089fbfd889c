/*
 * Decodes JPEG files straight from their path into the caller's buffer as 24-bit rows. Open judges
 * the name alone, so a file of another format shows only when GetImageInfo or ReadPixels reads the
 * size, and both read it from the file anew.
 */
#include "imaging/import/CJpgImport.h"

#include <cstring>

#include "platform/base/CRT.h"
#include "platform/base/NoCase.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/ImageCodecs.h"

// Tests the strongest flag first: half plus eighth (1 | 4) gives 8.
int CJpgImport::ScaleOfFlags(int flags) {
  if (flags & IMPORT_EIGHTH_SIZE) return 8;
  if (flags & IMPORT_QUARTER_SIZE) return 4;
  if (flags & IMPORT_HALF_SIZE) return 2;
  return 1;
}

int CJpgImport::Open(const char* name) {
  m_name = name ? name : "";
  // A null name is stored as empty, matches no extension and makes the later calls answer
  // IMPORT_NO_NAME.
  m_hasName = name != nullptr;
  for (const char* extension : {".jpg", ".jpeg", ".jpe", ".jfif"})
    if (ascii::EndsWithNoCase(m_name, extension)) return IMPORT_OK;
  return IMPORT_UNSUPPORTED;
}

int CJpgImport::GetImageInfo(IMAGE_IMPORT_INFO* info, int, const IMAGE_READ_OPTIONS*) {
  if (!m_hasName) return IMPORT_NO_NAME;
  if (!info) return IMPORT_BAD_ARGUMENT;
  int width = 0, height = 0;
  if (!lumira::imaging::ReadJpegFileSize(m_name.c_str(), width, height)) return IMPORT_NO_PARAMETERS;
  m_info = IMAGE_IMPORT_INFO{0, 1, width, height, ImportStride(width) * height, kCapabilities};
  *info = m_info;
  return IMPORT_OK;
}

int CJpgImport::ReadPixels(BITMAPINFOHEADER* header, BYTE* pixels, unsigned size, const IMAGE_READ_OPTIONS* options) {
  if (!header || !pixels) return IMPORT_BAD_ARGUMENT;
  if (!m_hasName) return IMPORT_NO_NAME;
  int width = 0, height = 0;
  if (!lumira::imaging::ReadJpegFileSize(m_name.c_str(), width, height)) return IMPORT_NO_PARAMETERS;
  int scale = 1;
  // A 4000 x 3000 picture needs 12000 * 3000 = 36,000,000 bytes; with a buffer of 10,000,000 and
  // the half-size flag it becomes 2000 x 1500 in 9,000,000.
  const uint64_t needed = uint64_t(ImportStride(width)) * height;
  if (size < needed && options && (options->flags & IMPORT_REDUCTIONS)) scale = ScaleOfFlags(options->flags);
  // Rounds up, so 1001 pixels at an eighth give (1001 + 7) / 8 = 126.
  const int outWidth = (width + scale - 1) / scale, outHeight = (height + scale - 1) / scale;
  const uint64_t outBytes = uint64_t(ImportStride(outWidth)) * outHeight;
  if (size < outBytes) return IMPORT_FAILED;
  // The decoder's reduced size is the same rounding up; anything else would
  // not fit the buffer checked above.
  const bool decoded = lumira::imaging::DecodeJpegFileScaled(m_name.c_str(), scale, [&](int w, int h, int) -> uint8_t* {
    return w == outWidth && h == outHeight ? pixels : nullptr;
  });
  if (!decoded) return IMPORT_UNSUPPORTED;
  m_info.width = outWidth;
  m_info.height = outHeight;
  m_info.imageSize = static_cast<int>(outBytes);
  // Filled only after a successful decode; a failure leaves the caller's header as it was.
  std::memset(header, 0, sizeof(BITMAPINFOHEADER));
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = outWidth;
  header->biHeight = outHeight;
  header->biPlanes = 1;
  header->biBitCount = 24;
  header->biSizeImage = static_cast<DWORD>(outBytes);
  return IMPORT_OK;
}
