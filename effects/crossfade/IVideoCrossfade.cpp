/*
 * Supplies attribute parsing for all crossfades and the picture checks their mixes start with.
 * ParseAttributes offers each pair to the virtual ParseAttribute; overrides take their own names
 * and pass the rest down to Name and ID here.
 */
#include "effects/crossfade/IVideoCrossfade.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "gfx/dib/DibPixelFunctions.h"
#include "platform/base/CRT.h"

void IVideoCrossfade::ParseAttributes(const char* const* attributes) {
  if (!attributes) return;
  for (; attributes[0] && attributes[1]; attributes += 2) ParseAttribute(attributes[0], attributes[1]);
}

bool IVideoCrossfade::ParseAttribute(const char* name, const char* value) {
  if (_stricmp(name, "Name") == 0) {
    Name = value;
    return true;
  }
  if (_stricmp(name, "ID") == 0) {
    ID = crossfade::ParseInt(value, ID);
    return true;
  }
  return false;
}

namespace crossfade {

size_t PixelBytes(const BITMAPINFOHEADER* picture) {
  // Zero means unusable, which makes SameSize fail as well.
  if (!picture || picture->biBitCount != 24 || picture->biWidth <= 0 || picture->biHeight == 0) return 0;
  const long long height = picture->biHeight < 0 ? -static_cast<long long>(picture->biHeight) : picture->biHeight;
  return static_cast<size_t>(DibStride(picture->biWidth, 24)) * static_cast<size_t>(height);
}

bool SameSize(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b) {
  // Heights are compared with their sign, so a top-down picture never matches a bottom-up one.
  return a && b && a->biWidth == b->biWidth && a->biHeight == b->biHeight && PixelBytes(a) > 0 &&
         PixelBytes(b) > 0;
}

int ParseInt(const char* value, int fallback) {
  if (!value) return fallback;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it, so an old ERANGE would reject a good
  // number.
  errno = 0;
  const long parsed = std::strtol(value, &end, 10);
  // Trailing text is accepted: "12px" gives 12, while "px" gives the fallback.
  if (end == value || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX) return fallback;
  return static_cast<int>(parsed);
}

}  // namespace crossfade
