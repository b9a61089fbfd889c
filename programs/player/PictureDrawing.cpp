#include "programs/player/PictureDrawing.h"

#include <algorithm>
#include <cstring>

#include "programs/player/RasterEngine.h"

namespace {

const BYTE* SourceRow(const PictureDescriptor& picture, LONG row, DWORD flags) {
  const LONG stored = (flags & kPictureTopDown) ? row : picture.height - 1 - row;
  return picture.bits + static_cast<size_t>(stored) * picture.stride;
}

DWORD PaletteEntry(const PictureDescriptor& picture, int index) {
  return picture.palette != nullptr ? picture.palette[index & 0xFF] : 0;
}

// The source pixel as 0xAARRGGBB, A the opacity it blends with.
DWORD SourcePixel(const PictureDescriptor& picture, LONG x, LONG y, DWORD flags, bool blend) {
  const BYTE* row = SourceRow(picture, y, flags);
  switch (picture.bitsPerPixel) {
    case 1:
    case 2:
    case 4: {
      const int bits = picture.bitsPerPixel;
      const LONG bit = x * bits;
      const int shift = 8 - bits - static_cast<int>(bit % 8);
      const int index = (row[bit / 8] >> shift) & ((1 << bits) - 1);
      return (PaletteEntry(picture, index) & 0x00FFFFFFu) | 0xFF000000u;
    }
    case 8: {
      const DWORD entry = PaletteEntry(picture, row[x]);
      return (entry & 0x00FFFFFFu) | (255 - (entry >> 24)) << 24;
    }
    case 16: {
      if (blend) return (PaletteEntry(picture, row[x * 2]) & 0x00FFFFFFu) | static_cast<DWORD>(row[x * 2 + 1]) << 24;
      WORD value = 0;
      std::memcpy(&value, row + x * 2, 2);
      return static_cast<DWORD>((value >> 10) & 0x1F) << 19 | static_cast<DWORD>((value >> 5) & 0x1F) << 11 |
             static_cast<DWORD>(value & 0x1F) << 3 | 0xFF000000u;
    }
    case 24:
      return static_cast<DWORD>(row[x * 3 + 2]) << 16 | static_cast<DWORD>(row[x * 3 + 1]) << 8 | row[x * 3] |
             0xFF000000u;
    case 32: {
      DWORD value = 0;
      std::memcpy(&value, row + x * 4, 4);
      return value;
    }
    default: return 0;
  }
}

bool CarriesOpacity(int bitsPerPixel) { return bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 32; }

bool ValidPicture(const PictureDescriptor& picture) {
  switch (picture.bitsPerPixel) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  if (picture.bits == nullptr || picture.width <= 0 || picture.height <= 0) return false;
  if (picture.bitsPerPixel <= 8 && picture.palette == nullptr) return false;
  return int64_t{picture.stride} * 8 >= int64_t{picture.width} * picture.bitsPerPixel;
}

void Put(FrameSurface* surface, LONG x, LONG y, DWORD pixel, bool blend) {
  if (!blend) {
    StorePixel(surface, x, y, pixel);
    return;
  }
  const int opacity = static_cast<int>(pixel >> 24);
  if (opacity == 0) return;
  StorePixel(surface, x, y, opacity == 255 ? pixel : MixColours(opacity, pixel, ReadPixel(surface, x, y)));
}

// SampleColour of a picture already checked by ValidPicture.
DWORD Bilinear(const PictureDescriptor& picture, LONG x, LONG y, DWORD flags) {
  const LONG x0 = x >> 16, y0 = y >> 16;
  const int fx = (x >> 8) & 0xFF, fy = (y >> 8) & 0xFF;
  auto clampX = [&](LONG v) { return std::clamp<LONG>(v, 0, picture.width - 1); };
  auto clampY = [&](LONG v) { return std::clamp<LONG>(v, 0, picture.height - 1); };
  const bool blend = (flags & kPictureAlpha) != 0;
  const DWORD p00 = SourcePixel(picture, clampX(x0), clampY(y0), flags, blend);
  const DWORD p10 = SourcePixel(picture, clampX(x0 + 1), clampY(y0), flags, blend);
  const DWORD p01 = SourcePixel(picture, clampX(x0), clampY(y0 + 1), flags, blend);
  const DWORD p11 = SourcePixel(picture, clampX(x0 + 1), clampY(y0 + 1), flags, blend);
  const DWORD w00 = static_cast<DWORD>((256 - fx) * (256 - fy)), w10 = static_cast<DWORD>(fx * (256 - fy));
  const DWORD w01 = static_cast<DWORD>((256 - fx) * fy), w11 = static_cast<DWORD>(fx * fy);
  DWORD out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const DWORD sum = ((p00 >> shift) & 0xFF) * w00 + ((p10 >> shift) & 0xFF) * w10 + ((p01 >> shift) & 0xFF) * w01 +
                      ((p11 >> shift) & 0xFF) * w11;
    out |= (sum >> 16) << shift;
  }
  return out;
}

}  // namespace

DWORD SampleColour(const PictureDescriptor& picture, LONG x, LONG y, DWORD flags) {
  return ValidPicture(picture) ? Bilinear(picture, x, y, flags) : 0;
}

int SamplePicture(const PictureDescriptor& picture, LONG x, LONG y, BYTE* destination, int depth, bool blend,
                  DWORD flags) {
  if (destination == nullptr) return 0;
  if (blend) flags |= kPictureAlpha;
  DWORD colour = SampleColour(picture, x, y, flags);
  auto read = [&]() -> DWORD {
    switch (depth) {
      case 16: {
        WORD v = 0;
        std::memcpy(&v, destination, 2);
        return static_cast<DWORD>((v >> 10) & 0x1F) << 19 | static_cast<DWORD>((v >> 5) & 0x1F) << 11 |
               static_cast<DWORD>(v & 0x1F) << 3;
      }
      case 24: return static_cast<DWORD>(destination[2]) << 16 | static_cast<DWORD>(destination[1]) << 8 | destination[0];
      default: {
        DWORD v = 0;
        std::memcpy(&v, destination, 4);
        return v;
      }
    }
  };
  if (depth != 16 && depth != 24 && depth != 32) return 0;
  if (blend) colour = MixColours(static_cast<int>(colour >> 24), colour, read());
  switch (depth) {
    case 16: {
      const WORD v = static_cast<WORD>(((colour >> 19) & 0x1F) << 10 | ((colour >> 11) & 0x1F) << 5 |
                                       ((colour >> 3) & 0x1F));
      std::memcpy(destination, &v, 2);
      return 2;
    }
    case 24:
      destination[0] = static_cast<BYTE>(colour);
      destination[1] = static_cast<BYTE>(colour >> 8);
      destination[2] = static_cast<BYTE>(colour >> 16);
      return 3;
    default: {
      const DWORD v = colour & 0x00FFFFFFu;
      std::memcpy(destination, &v, 4);
      return 4;
    }
  }
}

HRESULT DrawPicture(FrameSurface* surface, const PixelRect& destination, const PixelRect& requested,
                    const PictureDescriptor& picture, DWORD flags, LONG xFraction) {
  const bool blend = (flags & kPictureAlpha) != 0;
  if (blend && !CarriesOpacity(picture.bitsPerPixel)) return E_INVALIDARG;
  if (surface == nullptr || surface->bits == nullptr || destination.width <= 0 || destination.height <= 0) return S_OK;
  if (!ValidPicture(picture)) return E_INVALIDARG;
  PixelRect source = requested;
  if (source.x < 0) source.x = 0;
  if (source.y < 0) source.y = 0;
  source.width = std::min(source.width, picture.width - source.x);
  source.height = std::min(source.height, picture.height - source.y);
  if (source.width <= 0 || source.height <= 0) return S_OK;
  const int64_t stepX = (int64_t{source.width} << 16) / destination.width;
  const int64_t stepY = (int64_t{source.height} << 16) / destination.height;
  const bool bilinear =
      picture.filter == 1 && (source.width != destination.width || source.height != destination.height);
  PixelRect visible;
  if (!IntersectRect(&visible, destination, surface->frameRect) || visible.width == 0 || visible.height == 0)
    return S_OK;
  for (LONG dy = visible.y; dy < visible.y + visible.height; ++dy) {
    const int64_t sy16 = (int64_t{source.y} << 16) + (dy - destination.y) * stepY;
    const LONG sy = std::min<LONG>(static_cast<LONG>(sy16 >> 16), picture.height - 1);
    for (LONG dx = visible.x; dx < visible.x + visible.width; ++dx) {
      const int64_t sx16 = (int64_t{source.x} << 16) + xFraction + (dx - destination.x) * stepX;
      DWORD pixel = 0;
      if (bilinear) {
        pixel = Bilinear(picture, static_cast<LONG>(sx16), static_cast<LONG>(sy16), flags);
      } else {
        const LONG sx = std::min<LONG>(static_cast<LONG>(sx16 >> 16), picture.width - 1);
        pixel = SourcePixel(picture, sx, sy, flags, blend);
      }
      Put(surface, dx, dy, pixel, blend);
    }
  }
  return S_OK;
}
