#include "gfx/dib/DibPixelFunctions.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Runs `f(pixel)` over every 32-bit pixel; false unless the pair is a 32-bit
// picture.
template <typename F>
bool ForEachPixel32(const BITMAPINFO* header, BYTE* bits, F f) {
  if (!header || !bits || header->bmiHeader.biBitCount < 32) return false;
  const LONG height = header->bmiHeader.biHeight;
  const int rows = std::abs(height);
  const int width = header->bmiHeader.biWidth;
  for (int y = 0; y < rows; ++y) {
    BYTE* row = GetRowPointer(header, bits, y, height);
    for (int x = 0; x < width; ++x) f(row + x * 4);
  }
  return true;
}

}  // namespace

int DibStride(int width, int bitCount) {
  if (width < 0 || bitCount < 0) return 0;
  return static_cast<int>(((static_cast<int64_t>(bitCount) * width + 31) / 32) * 4);
}

int DibColourCount(const BITMAPINFOHEADER& header) {
  if (header.biClrUsed != 0) return header.biClrUsed > 256 ? 256 : static_cast<int>(header.biClrUsed);
  switch (header.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

BYTE* GetRowPointer(const BITMAPINFO* header, BYTE* bits, int row, LONG biHeight) {
  if (!header || !bits) return nullptr;
  const int height = std::abs(biHeight);
  if (row < 0 || row >= height) return nullptr;
  const size_t stride = DibStride(header->bmiHeader.biWidth, header->bmiHeader.biBitCount);
  return bits + (biHeight > 0 ? static_cast<size_t>(height - row - 1) : static_cast<size_t>(row)) * stride;
}

const BYTE* GetRowPointer(const BITMAPINFO* header, const BYTE* bits, int row, LONG biHeight) {
  return GetRowPointer(header, const_cast<BYTE*>(bits), row, biHeight);
}

bool PremultiplyPixels(const BITMAPINFO* header, BYTE* bits) {
  return ForEachPixel32(header, bits, [](BYTE* p) {
    const unsigned a = p[3];
    p[0] = static_cast<BYTE>(p[0] * a / 255);
    p[1] = static_cast<BYTE>(p[1] * a / 255);
    p[2] = static_cast<BYTE>(p[2] * a / 255);
  });
}

bool SetAlphaByColorKey(const BITMAPINFO* header, BYTE* bits, BYTE keyAlpha, COLORREF key, BYTE otherAlpha) {
  return ForEachPixel32(header, bits, [&](BYTE* p) {
    const COLORREF colour = p[0] * 65536u + p[1] * 256u + p[2];
    p[3] = colour == key ? keyAlpha : otherAlpha;
  });
}

bool TintByBrightness(const BITMAPINFO* header, BYTE* bits, COLORREF colour) {
  return ForEachPixel32(header, bits, [&](BYTE* p) {
    p[3] = static_cast<BYTE>((p[0] + p[1] + p[2]) / 3);
    p[0] = GetBValue(colour);
    p[1] = GetGValue(colour);
    p[2] = GetRValue(colour);
  });
}

bool MirrorPixels(const BITMAPINFO* header, BYTE* bits) {
  if (!header || !bits) return false;
  const BITMAPINFOHEADER& h = header->bmiHeader;
  if (h.biBitCount < 8 || h.biBitCount % 8 != 0 || h.biWidth < 0) return false;
  const int bytes = h.biBitCount / 8;
  const int rows = std::abs(h.biHeight);
  for (int y = 0; y < rows; ++y) {
    BYTE* row = GetRowPointer(header, bits, y, h.biHeight);
    for (int left = 0, right = h.biWidth - 1; left < right; ++left, --right)
      std::swap_ranges(row + left * bytes, row + (left + 1) * bytes, row + right * bytes);
  }
  return true;
}
