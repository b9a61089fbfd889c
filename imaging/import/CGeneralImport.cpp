/*
 * Reads pictures through the general decoders, which announce the size to an allocator callback
 * and get back the memory for the pixels. GetImageInfo uses the callback just to learn the size,
 * and ReadPixels to hand over the caller's buffer. Both share LoadFile, which either marks the
 * file as TIFF or keeps its bytes in m_data, so the second call need not read them again. Open
 * must come first, as it sets the name and clears that state.
 */
#include "imaging/import/CGeneralImport.h"

#include <cstring>

#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/CodecFiles.h"
#include "platform/imaging/PictureDecoders.h"

int CGeneralImport::Open(const char* name) {
  m_name = name ? name : "";
  m_hasName = name != nullptr;
  m_data.clear();
  m_tiff = false;
  return IMPORT_OK;
}

namespace {

// TIFF files are read strip by strip from the file itself; every other
// format from the bytes read once.
bool IsTiffFile(const std::string& name) {
  std::vector<uint8_t> head;
  return lumira::imaging::codec::ReadFileStart(name.c_str(), 16, head) &&
         lumira::imaging::DetectPictureFormat(head.data(), head.size(), name.c_str()) ==
             lumira::imaging::PictureFormat::Tiff;
}

}  // namespace

// For a TIFF file m_data stays empty, so m_tiff is what records that the file has been looked at.
bool CGeneralImport::LoadFile() {
  if (!m_data.empty() || m_tiff) return true;
  m_tiff = IsTiffFile(m_name);
  return m_tiff || lumira::imaging::ReadPictureFile(m_name.c_str(), m_data);
}

bool CGeneralImport::Decode(const lumira::imaging::PixelAllocator& allocate) {
  if (m_tiff) return lumira::imaging::DecodeTiffFile(m_name.c_str(), allocate);
  return lumira::imaging::DecodePictureMemory(m_data.data(), m_data.size(), m_name.c_str(), allocate);
}

int CGeneralImport::GetImageInfo(IMAGE_IMPORT_INFO* info, int kind, const IMAGE_READ_OPTIONS*) {
  if (kind != 1 || !info) return IMPORT_BAD_ARGUMENT;
  if (!m_hasName) return IMPORT_NO_NAME;
  if (!LoadFile()) return IMPORT_NO_NAME;
  int width = 0, height = 0;
  bool seen = false;
  // Returning null gives the decoder nowhere to put pixels. Its result is therefore ignored, and
  // seen tells whether a size was found.
  Decode([&](int w, int h, int) -> BYTE* {
    width = w, height = h, seen = true;
    return nullptr;
  });
  if (!seen) return IMPORT_UNSUPPORTED;
  *info = IMAGE_IMPORT_INFO{0, 1, width, height, ImportStride(width) * height, kCapabilities};
  return IMPORT_OK;
}

// The header is input as well as output: its width and height must already be those from
// GetImageInfo, or the picture is refused.
int CGeneralImport::ReadPixels(BITMAPINFOHEADER* header, BYTE* pixels, unsigned size, const IMAGE_READ_OPTIONS*) {
  if (!m_hasName) return IMPORT_NO_NAME;
  if (!header || !pixels) return IMPORT_BAD_ARGUMENT;
  if (!LoadFile()) return IMPORT_FAILED;
  bool fits = false;
  const bool decoded = Decode([&](int width, int height, int stride) -> BYTE* {
    fits = width == header->biWidth && height == header->biHeight && uint64_t(stride) * height <= size;
    return fits ? pixels : nullptr;
  });
  // The bytes are not needed once the pixels are out.
  std::vector<uint8_t>().swap(m_data);
  // Tested before decoded, because a refused buffer may make the decode fail too; a wrong size
  // thus gives IMPORT_FAILED, and a decode that breaks off later IMPORT_UNSUPPORTED.
  if (!fits) return IMPORT_FAILED;
  if (!decoded) return IMPORT_UNSUPPORTED;
  // Saved first, since clearing the header would wipe them.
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
