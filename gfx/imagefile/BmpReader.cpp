/*
 * Decodes a BMP into a header block and a pixel block held by DIBData. ReadBmp goes strictly
 * forward through the source: file header, info or core header, masks, colour table, then pixels.
 * Dimensions, colour count and pixel range are checked before the first allocation, and from then
 * on each error goes through Fail, which releases what was built. Both header kinds end up as a
 * 40-byte info header with four-byte colour entries, so users of the result see one layout.
 */
#include "gfx/imagefile/BmpReader.h"

#include <cstring>

#include "gfx/dib/DIBData.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "gfx/dib/HeapBlock.h"
#include "gfx/imagefile/DibLimits.h"
#include "platform/base/LittleEndian.h"
#include "platform/gdi/GdiTypes.h"

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kCoreHeaderSize = 12;
// The pixel offset earlier stream writers wrote for every image.
constexpr uint32_t kLegacyStreamOffset = 58;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

bool ReadExactly(BmpByteSource& source, void* buffer, size_t size) { return source.Read(buffer, size) == size; }

bool Fail(DIBData& data) {
  FreeDIBData(data);
  return false;
}

}  // namespace

bool ReadBmp(BmpByteSource& source, bool streamLayout, DIBData& data) {
  data = DIBData{};
  uint8_t fileHeader[kFileHeaderSize];
  if (!ReadExactly(source, fileHeader, sizeof fileHeader) || U16(fileHeader) != 0x4D42) return false;
  const uint32_t fileSize = U32(fileHeader + 2);
  const uint32_t pixelOffset = U32(fileHeader + 10);

  uint8_t raw[kInfoHeaderSize] = {};
  if (!ReadExactly(source, raw, 4)) return false;
  const uint32_t headerSize = U32(raw);
  BITMAPINFOHEADER h{};
  const bool core = headerSize == kCoreHeaderSize;
  if (core) {
    if (!ReadExactly(source, raw + 4, kCoreHeaderSize - 4)) return false;
    // Core dimensions are unsigned 16-bit values, so such an image is never top-down;
    // biCompression stays 0, which is BI_RGB.
    h.biWidth = U16(raw + 4);
    h.biHeight = U16(raw + 6);
    h.biPlanes = U16(raw + 8);
    h.biBitCount = U16(raw + 10);
  } else if (headerSize == kInfoHeaderSize) {
    if (!ReadExactly(source, raw + 4, kInfoHeaderSize - 4)) return false;
    h.biWidth = static_cast<LONG>(U32(raw + 4));
    h.biHeight = static_cast<LONG>(U32(raw + 8));
    h.biPlanes = U16(raw + 12);
    h.biBitCount = U16(raw + 14);
    h.biCompression = U32(raw + 16);
    h.biSizeImage = U32(raw + 20);
    h.biXPelsPerMeter = static_cast<LONG>(U32(raw + 24));
    h.biYPelsPerMeter = static_cast<LONG>(U32(raw + 28));
    h.biClrUsed = U32(raw + 32);
    h.biClrImportant = U32(raw + 36);
  } else {
    return false;
  }
  h.biSize = kInfoHeaderSize;

  // Only uncompressed rows are kept: nothing here expands run-length data,
  // and bit-field masks only mean something for 16- and 32-bit pixels.
  const bool bitFields = h.biCompression == BI_BITFIELDS && (h.biBitCount == 16 || h.biBitCount == 32);
  if (h.biCompression != BI_RGB && !bitFields) return false;
  // A negative height marks top-down rows. Widening before the negation matters, as -2147483648
  // has no positive 32-bit counterpart.
  const int64_t height = h.biHeight < 0 ? -int64_t{h.biHeight} : int64_t{h.biHeight};
  if (!IsAcceptedDibSize(h.biWidth, height, h.biBitCount)) return false;
  // The header block below has 256 colour entries; a larger count would write past its end.
  if (h.biClrUsed > 256) return false;

  uint32_t colours = h.biClrUsed;
  // A count of 0 stands for the full palette of the depth: 4 bits give 16 colours, 8 bits give
  // 256.
  if (colours == 0 && h.biBitCount <= 8) colours = 1u << h.biBitCount;
  if (h.biBitCount > 8) colours = h.biClrUsed;
  const uint32_t masks = bitFields ? 3 : 0;
  const uint64_t stride = static_cast<uint64_t>(DibStride(h.biWidth, h.biBitCount));
  const uint64_t imageBytes = stride * static_cast<uint64_t>(height);
  // The pixel rows the header describes must all lie inside the declared file.
  if (pixelOffset > fileSize || fileSize - pixelOffset < imageBytes) return false;

  data.flags = RVDIB_FLAG_OWNED;
  // Room for the full table whatever the count: 40 + 256 * 4 = 1064 bytes, with unused entries
  // left at zero.
  const size_t headerBytes = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
  data.header = static_cast<BITMAPINFO*>(AllocIfNonZero(headerBytes));
  if (!data.header) return Fail(data);
  std::memset(data.header, 0, headerBytes);
  data.header->bmiHeader = h;
  data.header->bmiHeader.biSizeImage = static_cast<DWORD>(imageBytes);

  // Counts the bytes read so far, to be compared with pixelOffset after the table: a 40-byte
  // header with 16 colours ends at 14 + 40 + 64 = 118.
  uint64_t consumed = kFileHeaderSize + headerSize;
  if (masks) {
    uint8_t m[12];
    if (!ReadExactly(source, m, sizeof m)) return Fail(data);
    std::memcpy(data.header->bmiColors, m, sizeof m);
    consumed += sizeof m;
  }
  const uint32_t entrySize = core ? 3 : 4;
  for (uint32_t i = 0; i < colours; ++i) {
    uint8_t entry[4] = {};
    if (!ReadExactly(source, entry, entrySize)) return Fail(data);
    // Behind bit-field masks the table is only a hint for palette devices;
    // it is not kept, and 256 entries would not fit behind the masks.
    if (masks) continue;
    RGBQUAD& c = data.header->bmiColors[i];
    c.rgbBlue = entry[0], c.rgbGreen = entry[1], c.rgbRed = entry[2], c.rgbReserved = 0;
  }
  consumed += uint64_t{colours} * entrySize;
  data.header->bmiHeader.biClrUsed = masks ? 0 : colours;

  // With those 118 bytes and an offset of 58, a stream counts as the old layout and its pixels are
  // read from the current position. A table of one colour ends at exactly 58, so the ordinary seek
  // applies.
  const bool legacyStream = streamLayout && !core && pixelOffset == kLegacyStreamOffset && consumed != pixelOffset;
  if (!legacyStream) {
    // A stream cannot go back over bytes already read; for files the decision is left to SeekTo.
    if (pixelOffset < consumed && streamLayout) return Fail(data);
    if (!source.SeekTo(pixelOffset)) return Fail(data);
  }
  data.bits = static_cast<BYTE*>(AllocIfNonZero(static_cast<size_t>(imageBytes)));
  if (!data.bits || !ReadExactly(source, data.bits, static_cast<size_t>(imageBytes))) return Fail(data);
  return true;
}
