/*
 * Reads device-independent bitmaps packed in one block, header first, then colour table, then
 * rows, and writes them back as 24-bit ones. ReadPackedDib checks a block and fills a view of it;
 * ToBgraRows expands that view into 32-bit rows, and ToPackedDib24 chains this with
 * PackedDib24FromBgra. The view points into the caller's block, which must outlive it.
 * Intermediate and output rows are both bottom-up.
 */
#include "platform/gdi/PackedDib.h"

#include <cstring>

#include "platform/base/LittleEndian.h"

namespace lumira::gdi {
namespace {

constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kMaxPackedHeaderSize = 124;

void PutHeader24(std::vector<uint8_t>& out, int width, int height, uint32_t imageBytes) {
  le::Put<uint32_t>(out, kInfoHeaderSize);
  le::Put<int32_t>(out, width);
  // A positive height marks the rows as bottom-up, which is the order PackedDib24FromBgra writes.
  le::Put<int32_t>(out, height);
  le::Put<uint16_t>(out, 1);
  le::Put<uint16_t>(out, 24);
  le::Put<uint32_t>(out, BI_RGB);
  le::Put<uint32_t>(out, imageBytes);
  le::Put<int32_t>(out, 0);
  le::Put<int32_t>(out, 0);
  le::Put<uint32_t>(out, 0);
  le::Put<uint32_t>(out, 0);
}

// Rounds a row up to a multiple of four bytes: width 5 gives 15 + 3 = 18, masked to 16.
int Stride24(int width) { return (3 * width + 3) & ~3; }

}  // namespace

bool ReadPackedDib(const void* block, size_t size, PackedDib& dib) {
  dib = PackedDib{};
  if (!block || size < kCoreHeaderSize) return false;
  // The header is read in place: blocks of global memory and vectors are aligned.
  if (reinterpret_cast<uintptr_t>(block) % alignof(BITMAPINFOHEADER) != 0) return false;
  const auto* bytes = static_cast<const uint8_t*>(block);
  uint32_t headerSize = 0;
  le::Get(bytes, size, 0, headerSize);
  uint64_t tableBytes = 0;
  if (headerSize == kCoreHeaderSize) {
    uint16_t bitCount = 0;
    le::Get(bytes, size, 10, bitCount);
    // Core headers use 3-byte colours and always a full table: 8 bits give 3 << 8 = 768 bytes, so
    // rows start at 780.
    if (bitCount <= 8) tableBytes = uint64_t{3} << bitCount;
  } else if (headerSize >= kInfoHeaderSize && headerSize <= kMaxPackedHeaderSize && headerSize <= size) {
    uint16_t bitCount = 0;
    uint32_t compression = 0, clrUsed = 0;
    le::Get(bytes, size, 14, bitCount);
    le::Get(bytes, size, 16, compression);
    le::Get(bytes, size, 32, clrUsed);
    if (bitCount <= 8) {
      const uint32_t entries = 1u << (bitCount > 8 ? 8 : bitCount);
      // A count of zero or one beyond the depth's range means a full table. At 8 bits, 16 used
      // colours take 64 bytes, and 300 is cut to 256 entries.
      tableBytes = 4ull * (clrUsed && clrUsed < entries ? clrUsed : entries);
    } else {
      // Colours of a deep picture are an optional table before the rows.
      tableBytes = 4ull * clrUsed;
    }
    // Three DWORD colour masks follow a 40-byte header; longer headers hold the masks inside
    // themselves.
    if (compression == BI_BITFIELDS && headerSize == kInfoHeaderSize) tableBytes += 12;
  } else {
    return false;
  }
  const uint64_t bitsOffset = uint64_t{headerSize} + tableBytes;
  // Must come before the row check, whose size - bitsOffset would otherwise wrap around.
  if (bitsOffset > size) return false;
  if (!dib.format.Parse(static_cast<const BITMAPINFO*>(block), DIB_RGB_COLORS)) return false;
  const uint64_t rowBytes = static_cast<uint64_t>(dib.format.Stride()) * static_cast<uint64_t>(dib.format.Height());
  if (rowBytes > size - bitsOffset) return false;
  // Set only after every check has passed, so ToBgraRows can take a null bits pointer as the sign
  // of an unread picture.
  dib.info = static_cast<const BITMAPINFO*>(block);
  dib.bitsOffset = static_cast<size_t>(bitsOffset);
  dib.bits = bytes + bitsOffset;
  return true;
}

bool ToBgraRows(const PackedDib& dib, std::vector<uint8_t>& out) {
  if (!dib.bits) return false;
  const int width = dib.format.Width(), height = dib.format.Height();
  out.assign(static_cast<size_t>(width) * height * 4, 0);
  std::vector<uint32_t> row(static_cast<size_t>(width));
  for (int y = 0; y < height; ++y) {
    dib.format.ReadRow(dib.format.Row(dib.bits, y), row.data());
    // Bottom-up: picture row y lands in buffer row height - 1 - y.
    uint8_t* to = out.data() + static_cast<size_t>(height - 1 - y) * width * 4;
    for (int x = 0; x < width; ++x) {
      const uint32_t p = row[x];
      // Pixels hold blue in the low byte, so the shifts store blue, green, red.
      to[4 * x] = static_cast<uint8_t>(p);
      to[4 * x + 1] = static_cast<uint8_t>(p >> 8);
      to[4 * x + 2] = static_cast<uint8_t>(p >> 16);
      to[4 * x + 3] = 0xFF;  // the clipboard's pictures are opaque
    }
  }
  return true;
}

bool ToPackedDib24(const PackedDib& dib, std::vector<uint8_t>& out) {
  std::vector<uint8_t> bgra;
  if (!ToBgraRows(dib, bgra)) return false;
  // The stride is width * 4 because ToBgraRows leaves no padding, and true matches its row order.
  // On failure out keeps its old contents.
  out = PackedDib24FromBgra(bgra.data(), dib.format.Width(), dib.format.Height(), dib.format.Width() * 4, true);
  return true;
}

std::vector<uint8_t> PackedDib24FromBgra(const uint8_t* rows, int width, int height, int stride, bool bottomUp) {
  std::vector<uint8_t> out;
  if (!rows || width <= 0 || height <= 0) return out;
  const size_t outStride = static_cast<size_t>(Stride24(width));
  out.reserve(kInfoHeaderSize + outStride * height);
  PutHeader24(out, width, height, static_cast<uint32_t>(outStride * height));
  // Zero-fills the rows, so the padding bytes that the copy skips are defined.
  out.resize(kInfoHeaderSize + outStride * height, 0);
  for (int y = 0; y < height; ++y) {
    // Output row 0 is the bottom one: a top-down source of height 10 supplies its row 9 first.
    const uint8_t* from = rows + static_cast<size_t>(bottomUp ? y : height - 1 - y) * stride;
    uint8_t* to = out.data() + kInfoHeaderSize + static_cast<size_t>(y) * outStride;
    // Copies blue, green and red and drops the fourth byte.
    for (int x = 0; x < width; ++x) std::memcpy(to + 3 * x, from + 4 * x, 3);
  }
  return out;
}

}  // namespace lumira::gdi
