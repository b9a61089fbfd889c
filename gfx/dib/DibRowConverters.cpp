#include "gfx/dib/DibRowConverters.h"

#include <cstdlib>
#include <cstring>

#include "gfx/dib/DibPixelFunctions.h"

namespace {

// Shifts (value & mask) so that the mask's highest bit lands on bit `top`.
uint32_t Align(uint32_t value, uint32_t mask, int top) {
  if (mask == 0) return 0;
  int high = 31;
  while (!(mask & (1u << high))) --high;
  const uint32_t v = value & mask;
  return high < top ? v << (top - high) : v >> (high - top);
}

void Masks(const BITMAPINFO* info, uint32_t defaults[3], uint32_t out[3]) {
  if (info->bmiHeader.biCompression == BI_BITFIELDS) {
    std::memcpy(out, info->bmiColors, sizeof(uint32_t) * 3);
  } else {
    std::memcpy(out, defaults, sizeof(uint32_t) * 3);
  }
}

void ConvertRow(const BITMAPINFO* info, const BYTE* in, BYTE* out, int width) {
  const RGBQUAD* table = info->bmiColors;
  switch (info->bmiHeader.biBitCount) {
    case 1:
      for (int x = 0; x < width; ++x) {
        const BYTE v = (in[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
        out[x * 3] = out[x * 3 + 1] = out[x * 3 + 2] = v;
      }
      break;
    case 4:
      for (int x = 0; x < width; ++x) {
        const int index = x % 2 == 0 ? in[x / 2] >> 4 : in[x / 2] & 0x0F;
        out[x * 3] = table[index].rgbBlue, out[x * 3 + 1] = table[index].rgbGreen;
        out[x * 3 + 2] = table[index].rgbRed;
      }
      break;
    case 8:
      for (int x = 0; x < width; ++x) {
        const RGBQUAD& c = table[in[x]];
        out[x * 3] = c.rgbBlue, out[x * 3 + 1] = c.rgbGreen, out[x * 3 + 2] = c.rgbRed;
      }
      break;
    case 16: {
      uint32_t defaults[3] = {0x7C00, 0x03E0, 0x001F}, m[3];
      Masks(info, defaults, m);
      for (int x = 0; x < width; ++x) {
        const uint32_t p = in[x * 2] | (in[x * 2 + 1] << 8);
        out[x * 3] = static_cast<BYTE>(Align(p, m[2] & 0xFFFF, 7));
        out[x * 3 + 1] = static_cast<BYTE>(Align(p, m[1] & 0xFFFF, 7));
        out[x * 3 + 2] = static_cast<BYTE>(Align(p, m[0] & 0xFFFF, 7));
      }
      break;
    }
    case 32: {
      uint32_t defaults[3] = {0xFF0000, 0xFF00, 0xFF}, m[3];
      Masks(info, defaults, m);
      for (int x = 0; x < width; ++x) {
        uint32_t p;
        std::memcpy(&p, in + x * 4, 4);
        out[x * 3] = static_cast<BYTE>(Align(p, m[2], 31) >> 24);
        out[x * 3 + 1] = static_cast<BYTE>(Align(p, m[1], 31) >> 24);
        out[x * 3 + 2] = static_cast<BYTE>(Align(p, m[0], 31) >> 24);
      }
      break;
    }
    default: break;
  }
}

bool SameSize(const BITMAPINFO* a, const BITMAPINFO* b) {
  return a->bmiHeader.biWidth == b->bmiHeader.biWidth &&
         std::abs(a->bmiHeader.biHeight) == std::abs(b->bmiHeader.biHeight);
}

bool Packed(BITMAPINFOHEADER* destination, const BITMAPINFOHEADER* source, int bitCount) {
  if (!destination || !source || source->biBitCount != bitCount || destination->biBitCount != 24) return false;
  const auto* src = reinterpret_cast<const BITMAPINFO*>(source);
  const auto* dst = reinterpret_cast<const BITMAPINFO*>(destination);
  size_t table = source->biCompression == BI_BITFIELDS ? 3 : static_cast<size_t>(DibColourCount(*source));
  const BYTE* sourceBits = reinterpret_cast<const BYTE*>(source) + source->biSize + table * 4;
  BYTE* destinationBits = reinterpret_cast<BYTE*>(destination) + sizeof(BITMAPINFOHEADER);
  return ConvertRowsTo24(src, sourceBits, dst, destinationBits);
}

}  // namespace

bool ConvertRowsTo24(const BITMAPINFO* source, const BYTE* sourceBits, const BITMAPINFO* destination,
                     BYTE* destinationBits) {
  if (!source || !sourceBits || !destination || !destinationBits) return false;
  const int depth = source->bmiHeader.biBitCount;
  if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 32) return false;
  if (destination->bmiHeader.biBitCount != 24 || !SameSize(source, destination)) return false;
  const int height = std::abs(source->bmiHeader.biHeight), width = source->bmiHeader.biWidth;
  for (int y = 0; y < height; ++y)
    ConvertRow(source, GetRowPointer(source, sourceBits, y, source->bmiHeader.biHeight),
               GetRowPointer(destination, destinationBits, y, destination->bmiHeader.biHeight), width);
  return true;
}

bool ConvertRowsToGrey(const BITMAPINFO* source, const BYTE* sourceBits, const BITMAPINFO* destination,
                       BYTE* destinationBits) {
  if (!source || !sourceBits || !destination || !destinationBits) return false;
  if (source->bmiHeader.biBitCount != 24 || destination->bmiHeader.biBitCount != 8 || !SameSize(source, destination))
    return false;
  const int height = std::abs(source->bmiHeader.biHeight), width = source->bmiHeader.biWidth;
  for (int y = 0; y < height; ++y) {
    const BYTE* in = GetRowPointer(source, sourceBits, y, source->bmiHeader.biHeight);
    BYTE* out = GetRowPointer(destination, destinationBits, y, destination->bmiHeader.biHeight);
    for (int x = 0; x < width; ++x) out[x] = static_cast<BYTE>((in[x * 3] + in[x * 3 + 1] + in[x * 3 + 2]) / 3);
  }
  return true;
}

bool ConvertPacked1To24(BITMAPINFOHEADER* d, const BITMAPINFOHEADER* s) { return Packed(d, s, 1); }
bool ConvertPacked4To24(BITMAPINFOHEADER* d, const BITMAPINFOHEADER* s) { return Packed(d, s, 4); }
bool ConvertPacked8To24(BITMAPINFOHEADER* d, const BITMAPINFOHEADER* s) { return Packed(d, s, 8); }
bool ConvertPacked16To24(BITMAPINFOHEADER* d, const BITMAPINFOHEADER* s) { return Packed(d, s, 16); }
bool ConvertPacked32To24(BITMAPINFOHEADER* d, const BITMAPINFOHEADER* s) { return Packed(d, s, 32); }
