/*
 * Lays out a bitmap header and fills everything after it from a small seeded generator.
 */
#include "bench/support/NoiseDib.h"

#include <cstring>

#include "platform/base/DibTypes.h"

namespace lumira::bench {

std::vector<uint8_t> NoiseDib(int width, int height, uint32_t seed) {
  // Rounds up to a multiple of four: width 5 needs 15 bytes and gets 16.
  const size_t stride = static_cast<size_t>((width * 3 + 3) & ~3);
  std::vector<uint8_t> dib(sizeof(BITMAPINFOHEADER) + stride * static_cast<size_t>(height));
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  std::memcpy(dib.data(), &header, sizeof header);
  uint32_t v = seed * 2654435761u;
  // The top byte is used because the low bits of such a generator repeat soonest.
  for (size_t i = sizeof header; i < dib.size(); ++i)
    dib[i] = static_cast<uint8_t>((v = v * 1664525u + 1013904223u) >> 24);
  return dib;
}

}  // namespace lumira::bench
