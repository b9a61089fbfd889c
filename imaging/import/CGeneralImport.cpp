#include "imaging/import/CGeneralImport.h"

#include <cstring>

#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/PictureDecoders.h"

int CGeneralImport::Open(const char* name) {
  m_name = name ? name : "";
  m_hasName = name != nullptr;
  m_data.clear();
  return IMPORT_OK;
}

bool CGeneralImport::LoadFile() {
  return !m_data.empty() || lumira::imaging::ReadPictureFile(m_name.c_str(), m_data);
}

int CGeneralImport::GetImageInfo(IMAGE_IMPORT_INFO* info, int kind, const IMAGE_READ_OPTIONS*) {
  if (kind != 1 || !info) return IMPORT_BAD_ARGUMENT;
  if (!m_hasName) return IMPORT_NO_NAME;
  if (!LoadFile()) return IMPORT_NO_NAME;
  int width = 0, height = 0;
  if (!lumira::imaging::ReadPictureMemorySize(m_data.data(), m_data.size(), m_name.c_str(), width, height))
    return IMPORT_UNSUPPORTED;
  *info = IMAGE_IMPORT_INFO{0, 1, width, height, ImportStride(width) * height, kCapabilities};
  return IMPORT_OK;
}

int CGeneralImport::ReadPixels(BITMAPINFOHEADER* header, BYTE* pixels, unsigned size, const IMAGE_READ_OPTIONS*) {
  if (!m_hasName) return IMPORT_NO_NAME;
  if (!header || !pixels) return IMPORT_BAD_ARGUMENT;
  if (!LoadFile()) return IMPORT_FAILED;
  bool fits = false;
  const bool decoded = lumira::imaging::DecodePictureMemory(
      m_data.data(), m_data.size(), m_name.c_str(), [&](int width, int height, int stride) -> BYTE* {
        fits = width == header->biWidth && height == header->biHeight && uint64_t(stride) * height <= size;
        return fits ? pixels : nullptr;
      });
  // The bytes are not needed once the pixels are out.
  std::vector<uint8_t>().swap(m_data);
  if (!fits) return IMPORT_FAILED;
  if (!decoded) return IMPORT_UNSUPPORTED;
  const LONG width = header->biWidth, height = header->biHeight;
  std::memset(header, 0, sizeof(BITMAPINFOHEADER));
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = width;
  header->biHeight = height;
  header->biPlanes = 1;
  header->biBitCount = 24;
  header->biSizeImage = static_cast<DWORD>(ImportStride(width) * height);
  return IMPORT_OK;
}
