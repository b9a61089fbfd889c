/*
 * Builds the complete reads on two calls that the derived importer supplies, GetImageInfo for the
 * size and ReadPixels for the rows. ReadInto, ReadNew and ReadSplit run through PrepareRead, turn
 * the size into a byte count with PixelBytes and then decode. The last two note their memory in
 * the m_ fields for FreeBuffers; a further read overwrites these fields without freeing, so
 * whoever holds the earlier buffers must then release them.
 */
#include "imaging/import/CImageImportBase.h"

#include <cstdlib>
#include <cstring>

#include "gfx/imagefile/DibLimits.h"
#include "platform/gdi/GdiTypes.h"

namespace {
constexpr unsigned kHeaderSize = sizeof(BITMAPINFOHEADER);
}  // namespace

// Multiplies only after the size has been accepted; callers take 0 as IMPORT_FAILED. A picture of
// 5 x 2 has rows of (15 + 3) & ~3 = 16 bytes, so 32 in all.
unsigned CImageImportBase::PixelBytes(const IMAGE_IMPORT_INFO& info) {
  if (!IsAcceptedDibSize(info.width, info.height, 24)) return 0;
  return static_cast<unsigned>(ImportStride(info.width)) * static_cast<unsigned>(info.height);
}

void CImageImportBase::PrepareHeader(BITMAPINFOHEADER* header, const IMAGE_IMPORT_INFO& info) {
  std::memset(header, 0, kHeaderSize);
  header->biSize = kHeaderSize;
  header->biWidth = info.width;
  header->biHeight = info.height;
  header->biPlanes = 1;
  header->biBitCount = 24;
  header->biSizeImage = PixelBytes(info);
}

int CImageImportBase::Check() {
  IMAGE_IMPORT_INFO info{};
  return GetImageInfo(&info, 1, nullptr);
}

int CImageImportBase::PrepareRead(const IMAGE_READ_OPTIONS* options, IMAGE_READ_OPTIONS* opts,
                                  IMAGE_IMPORT_INFO* info) {
  if (options)
    *opts = *options;
  else
    DefaultOptions(opts);
  // The file is asked before the options are judged, so an unreadable file reports its own code
  // even with options that would give IMPORT_BAD_ARGUMENT.
  const int result = GetImageInfo(info, 1, opts);
  if (result != IMPORT_OK) return result;
  return IsPlainReadOptions(*opts) ? IMPORT_OK : IMPORT_BAD_ARGUMENT;
}

int CImageImportBase::ReadInto(BITMAPINFOHEADER* dib, unsigned size, const IMAGE_READ_OPTIONS* options) {
  IMAGE_READ_OPTIONS opts{};
  IMAGE_IMPORT_INFO info{};
  const int result = PrepareRead(options, &opts, &info);
  if (result != IMPORT_OK) return result;
  // Without a DIB the call only tests that the file and the options are acceptable.
  if (!dib) return IMPORT_OK;
  const unsigned pixels = PixelBytes(info);
  if (pixels == 0) return IMPORT_FAILED;
  // A DIB too small for the picture is left alone.
  if (dib->biWidth < info.width || std::abs(dib->biHeight) < info.height || size < kHeaderSize ||
      size - kHeaderSize < pixels)
    return IMPORT_OK;
  // The test of size against kHeaderSize came first, so this subtraction cannot wrap; the rows are
  // taken to follow the header directly.
  return ReadPixels(dib, reinterpret_cast<BYTE*>(dib) + kHeaderSize, size - kHeaderSize, &opts);
}

int CImageImportBase::ReadNew(BITMAPINFOHEADER** dib, unsigned* size, const IMAGE_READ_OPTIONS* options) {
  if (!dib || !size) return IMPORT_BAD_ARGUMENT;
  *dib = nullptr;
  *size = 0;
  IMAGE_READ_OPTIONS opts{};
  IMAGE_IMPORT_INFO info{};
  int result = PrepareRead(options, &opts, &info);
  if (result != IMPORT_OK) return result;
  const unsigned pixels = PixelBytes(info);
  if (pixels == 0) return IMPORT_FAILED;
  auto* block = static_cast<BYTE*>(Alloc(kHeaderSize + pixels));
  if (!block) return IMPORT_FAILED;
  m_header = reinterpret_cast<BITMAPINFOHEADER*>(block);
  m_headerSize = kHeaderSize + pixels;
  m_pixels = block + kHeaderSize;
  m_pixelSize = 0;
  // m_pixels points into the header's block, so it must not be freed on its own.
  m_oneBlock = true;
  // ReadPixels may need width and height in the header it is given, as CGeneralImport does, so the
  // header is filled first.
  PrepareHeader(m_header, info);
  result = ReadPixels(m_header, m_pixels, pixels, &opts);
  if (result != IMPORT_OK) {
    FreeBuffers();
    return result;
  }
  *dib = m_header;
  *size = kHeaderSize + pixels;
  return IMPORT_OK;
}

int CImageImportBase::ReadSplit(BITMAPINFOHEADER** header, BYTE** pixels, unsigned* size,
                                const IMAGE_READ_OPTIONS* options) {
  if (!pixels || !size || !header) return IMPORT_BAD_ARGUMENT;
  *pixels = nullptr;
  *size = 0;
  IMAGE_READ_OPTIONS opts{};
  IMAGE_IMPORT_INFO info{};
  int result = PrepareRead(options, &opts, &info);
  if (result != IMPORT_OK) return result;
  const unsigned pixelBytes = PixelBytes(info);
  if (pixelBytes == 0) return IMPORT_FAILED;
  m_header = static_cast<BITMAPINFOHEADER*>(Alloc(kHeaderSize));
  m_headerSize = kHeaderSize;
  m_pixels = static_cast<BYTE*>(Alloc(pixelBytes));
  m_pixelSize = pixelBytes;
  // Set before the test below: a true left by an earlier ReadNew would keep FreeBuffers from
  // releasing the pixels when only the header failed.
  m_oneBlock = false;
  if (!m_header || !m_pixels) {
    FreeBuffers();
    return IMPORT_FAILED;
  }
  PrepareHeader(m_header, info);
  result = ReadPixels(m_header, m_pixels, pixelBytes, &opts);
  if (result != IMPORT_OK) {
    FreeBuffers();
    return result;
  }
  *header = m_header;
  *pixels = m_pixels;
  *size = pixelBytes;
  return IMPORT_OK;
}

void* CImageImportBase::Alloc(unsigned size) { return std::calloc(size, 1); }

void CImageImportBase::Free(void* memory, unsigned) { std::free(memory); }

void CImageImportBase::FreeBuffers() {
  if (m_header) Free(m_header, m_headerSize);
  if (m_pixels && !m_oneBlock) Free(m_pixels, m_pixelSize);
  // Cleared so that a second call finds nothing to free.
  m_header = nullptr;
  m_pixels = nullptr;
  m_headerSize = m_pixelSize = 0;
  m_oneBlock = false;
}

void CImageImportBase::DefaultOptions(IMAGE_READ_OPTIONS* options) {
  if (options) *options = IMAGE_READ_OPTIONS{};
}
