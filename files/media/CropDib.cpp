#include "files/media/CropDib.h"

#include <cstring>

namespace {

constexpr size_t kHeaderSize = 40;

size_t RowSize(long long bitCount, long long width) { return static_cast<size_t>((bitCount * width / 8 + 3) & ~3LL); }

}  // namespace

std::unique_ptr<BYTE[]> CropDib(const BITMAPINFOHEADER* header, const BYTE* bits, int x0, int y0, int x1, int y1) {
  if (!header || !bits) return nullptr;
  const long long width = header->biWidth, height = header->biHeight, bitCount = header->biBitCount;
  if (width <= 0 || height <= 0 || header->biCompression != 0) return nullptr;
  if (bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) return nullptr;
  if (x0 == 0 && x1 == 0) x1 = static_cast<int>(width - 1);
  if (y0 == 0 && y1 == 0) y1 = static_cast<int>(height - 1);
  if (x0 < 0 || x1 < x0 || x1 >= width) return nullptr;
  const bool withRows = y1 >= y0;
  if (withRows && (y0 < 0 || y1 >= height)) return nullptr;

  const long long newWidth = static_cast<long long>(x1) - x0 + 1;
  // A bottom above the top gives no rows; the height is then 0 rather than
  // negative, which would announce top-down rows that are not there.
  const long long newHeight = withRows ? static_cast<long long>(y1) - y0 + 1 : 0;
  // Rows sized by the picture's own depth, so that deeper pictures than
  // 24 bits per pixel never write past the block.
  const size_t newRow = RowSize(bitCount, newWidth);
  const size_t sourceRow = RowSize(bitCount, width);
  auto dib = std::make_unique<BYTE[]>(kHeaderSize + static_cast<size_t>(newHeight) * newRow);

  BITMAPINFOHEADER out;
  std::memcpy(&out, header, kHeaderSize);
  // Only the 40-byte header travels; a longer one would put the rows elsewhere.
  out.biSize = kHeaderSize;
  out.biWidth = static_cast<LONG>(newWidth);
  out.biHeight = static_cast<LONG>(newHeight);
  out.biSizeImage = static_cast<DWORD>(static_cast<size_t>(newHeight) * newRow);
  std::memcpy(dib.get(), &out, kHeaderSize);

  if (withRows) {
    const size_t bytes = static_cast<size_t>(newWidth * bitCount / 8);
    const size_t offset = static_cast<size_t>(x0 * bitCount / 8);
    const BYTE* source = bits + static_cast<size_t>(height - y1 - 1) * sourceRow + offset;
    BYTE* target = dib.get() + kHeaderSize;
    for (long long row = 0; row < newHeight; ++row, source += sourceRow, target += newRow)
      std::memcpy(target, source, bytes);
  }
  return dib;
}
