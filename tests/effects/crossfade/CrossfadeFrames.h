/*
 * Builds the pictures that the crossfade tests use, in memory and on disk. PackedDib keeps header
 * and pixel rows in one buffer, so a single header pointer passes the whole picture. WriteMapBmp
 * assembles a bitmap file byte by byte. Both round each row up to a multiple of four bytes.
 */
#pragma once
// Packed 24-bit DIBs and 8-bit map files made by the crossfade tests.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace lumira::test {

struct PackedDib {
  int width;
  int height;
  int stride;
  std::vector<uint8_t> bytes;

  // A row of 3 pixels takes 9 bytes and is padded to 12. The buffer size uses stride, so stride
  // must stay declared before bytes.
  PackedDib(int w, int h) : width(w), height(h), stride((w * 3 + 3) & ~3), bytes(40 + static_cast<size_t>(stride) * h) {
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = w;
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::memcpy(bytes.data(), &header, sizeof header);
  }
  BITMAPINFOHEADER* dib() { return reinterpret_cast<BITMAPINFOHEADER*>(bytes.data()); }
  uint8_t* pixels() { return bytes.data() + 40; }
  const uint8_t* pixels() const { return bytes.data() + 40; }
  size_t pixelBytes() const { return bytes.size() - 40; }
  void Fill(uint8_t value) { std::memset(pixels(), value, pixelBytes()); }
  std::vector<uint8_t> Area() const { return {pixels(), pixels() + pixelBytes()}; }
};

// A Windows bitmap file of `bits` per pixel holding `values` (width bytes a
// row, bottom row first) in each pixel's first byte.
inline void WriteMapBmp(const std::string& linuxPath, int width, int height, const std::vector<uint8_t>& values,
                        int bits = 8) {
  const int bytesPerPixel = bits / 8;
  const int stride = (width * bytesPerPixel + 3) & ~3;
  // An 8-bit file has 256 palette entries of four bytes, which puts its pixels at 1078; other
  // depths have no palette and start at 54.
  const int palette = bits == 8 ? 1024 : 0;
  const uint32_t offset = 54 + palette;
  const uint32_t size = offset + static_cast<uint32_t>(stride) * height;
  std::vector<uint8_t> file(size);
  const auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  file[0] = 'B', file[1] = 'M';
  put32(2, size);
  put32(10, offset);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  file[26] = 1;
  file[28] = static_cast<uint8_t>(bits);
  for (int i = 0; i < 256 && palette; ++i) file[54 + 4 * i] = file[55 + 4 * i] = file[56 + 4 * i] = static_cast<uint8_t>(i);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < bytesPerPixel; ++c)
        file[offset + static_cast<size_t>(y) * stride + x * bytesPerPixel + c] = values[static_cast<size_t>(y) * width + x];
  // The temporary stream closes at the end of this statement, so the file is complete when the
  // function returns.
  std::ofstream(linuxPath, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
}

}  // namespace lumira::test
