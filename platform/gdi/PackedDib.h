#pragma once
// A packed DIB (the clipboard's CF_DIB block, a BMP file's body): a bitmap
// header, its colour table or bit-field masks, then the pixel rows in one
// block. Blocks come from other programs, so the header, the table and the
// rows are checked against the block's real size before anything is read.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/DibFormat.h"

namespace lumira::gdi {

struct PackedDib {
  DibFormat format;
  const BITMAPINFO* info = nullptr;  // inside the block
  const uint8_t* bits = nullptr;     // inside the block
  size_t bitsOffset = 0;
};

// False for a header this layer cannot read, a colour table that runs past
// the block, or rows (stride × height, counted in 64 bits) longer than the
// rest of the block.
bool ReadPackedDib(const void* block, size_t size, PackedDib& dib);
// The picture as a bottom-up 24-bit BI_RGB packed DIB (40-byte header).
bool ToPackedDib24(const PackedDib& dib, std::vector<uint8_t>& out);
// The picture as bottom-up 32-bit B, G, R, A rows of width × 4 bytes.
bool ToBgraRows(const PackedDib& dib, std::vector<uint8_t>& out);
// A bottom-up 24-bit packed DIB made of 32-bit B, G, R, A rows (alpha dropped).
std::vector<uint8_t> PackedDib24FromBgra(const uint8_t* rows, int width, int height, int stride, bool bottomUp);

}  // namespace lumira::gdi
