/*
 * Turns a bitmap header into a checked row layout and converts rows between that layout and 32-bit
 * pixels. Parse has to succeed first, because it sets the stride, palette and channel masks that
 * the row functions use without checking them again. Row finds the stored row for a picture row,
 * and ReadRow and WriteRow then convert one whole row at the caller's pointer. The caller must
 * supply buffers that hold a full stride or a full width of pixels.
 */
#include "platform/gdi/DibFormat.h"

#include <bit>
#include <cstring>

namespace lumira::gdi {

namespace {
// The limit also keeps the stride arithmetic inside an int: 32768 pixels of 32 bits are 1048576
// bits.
constexpr int kDibFormatMaxSide = 32768;
// The largest header of the family (version 5); a larger size is no header
// this layer knows, and its colour table would be looked for past it.
constexpr DWORD kMaxHeaderSize = 124;
// Bit-field masks sit right behind the 40-byte header: after it for the
// plain header, and as the header's own fields for the later versions.
constexpr size_t kMasksOffset = 40;

// Scales one channel to 8 bits. A 5-bit 16 is repeated to the 10-bit value 528, and dropping the
// two lowest bits gives 132; in the same way 31 becomes 1023 and then 255.
uint32_t Expand(uint32_t value, uint32_t mask, int shift, int width) {
  if (!mask || width == 0) return 0;
  uint32_t v = (value & mask) >> shift;
  if (width >= 8) return v >> (width - 8);
  // Replicate the top bits so that full scale stays full scale.
  uint32_t out = 0;
  for (int filled = 0; filled < 8; filled += width) out = (out << width) | v;
  int total = ((8 + width - 1) / width) * width;
  return (out >> (total - 8)) & 0xFF;
}
}  // namespace

// Members are filled in before the last checks have run, so after a false return the object must
// not be used to read or write rows.
bool DibFormat::Parse(const BITMAPINFO* info, UINT usage) {
  if (!info || usage != DIB_RGB_COLORS) return false;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const RGBQUAD* colors = nullptr;
  const uint8_t* coreColors = nullptr;
  DWORD clrUsed = 0;
  if (h.biSize == sizeof(BITMAPCOREHEADER)) {
    BITMAPCOREHEADER core;
    std::memcpy(&core, info, sizeof core);
    width_ = core.bcWidth;
    height_ = core.bcHeight;
    bottomUp_ = true;
    bitCount_ = core.bcBitCount;
    compression_ = BI_RGB;
    coreColors = reinterpret_cast<const uint8_t*>(info) + sizeof core;
  } else if (h.biSize >= sizeof(BITMAPINFOHEADER) && h.biSize <= kMaxHeaderSize) {
    // INT32_MIN is refused because it has no positive counterpart, and the negation below would
    // overflow.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return false;
    width_ = h.biWidth;
    bottomUp_ = h.biHeight > 0;
    height_ = bottomUp_ ? h.biHeight : -h.biHeight;
    bitCount_ = h.biBitCount;
    compression_ = h.biCompression;
    colors = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(info) + h.biSize);
    clrUsed = h.biClrUsed;
  } else {
    return false;
  }
  if (width_ <= 0 || height_ <= 0 || width_ > kDibFormatMaxSide || height_ > kDibFormatMaxSide) return false;
  switch (bitCount_) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  if (compression_ != BI_RGB && !(compression_ == BI_BITFIELDS && (bitCount_ == 16 || bitCount_ == 32)))
    return false;
  // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, or 15 bytes,
  // and give a stride of 16.
  stride_ = ((width_ * bitCount_ + 31) / 32) * 4;
  if (bitCount_ <= 8) {
    const int entries = 1 << bitCount_;
    // A count of zero, or one too large for the depth, means a full table. With a shorter table
    // the remaining entries become black, so every index a pixel can hold has a defined colour and
    // nothing is read behind the table.
    const int given = clrUsed && clrUsed < static_cast<DWORD>(entries) ? static_cast<int>(clrUsed) : entries;
    for (int i = 0; i < entries; ++i) {
      if (i >= given) {
        palette_[i] = 0;
      } else if (coreColors) {
        // The core header's table has three bytes per entry, in the order blue, green, red,
        // without the fourth byte of an RGBQUAD.
        const uint8_t* c = coreColors + i * 3;
        palette_[i] = c[0] | (c[1] << 8) | (c[2] << 16);
      } else {
        palette_[i] = colors[i].rgbBlue | (colors[i].rgbGreen << 8) | (colors[i].rgbRed << 16);
      }
    }
  }
  if (bitCount_ == 16 || bitCount_ == 32) {
    if (compression_ == BI_BITFIELDS) {
      std::memcpy(masks_, reinterpret_cast<const uint8_t*>(info) + kMasksOffset, sizeof masks_);
    } else if (bitCount_ == 16) {
      masks_[0] = 0x7C00; masks_[1] = 0x03E0; masks_[2] = 0x001F;
    } else {
      masks_[0] = 0xFF0000; masks_[1] = 0x00FF00; masks_[2] = 0x0000FF;
    }
    for (int i = 0; i < 3; ++i) {
      // The shift is the position of the lowest mask bit and the width is the number of bits:
      // 0x03E0 gives 5 and 5. An empty mask gets zeros, and Expand returns 0 for that channel.
      shifts_[i] = masks_[i] ? std::countr_zero(masks_[i]) : 0;
      widths_[i] = masks_[i] ? std::popcount(masks_[i]) : 0;
    }
  }
  return true;
}

const uint8_t* DibFormat::Row(const void* bits, int y) const {
  // In a bottom-up image of height 3, picture row 0 is stored row 2. The offset below is computed
  // in 64 bits, since the largest image allowed exceeds the range of an int.
  const int stored = bottomUp_ ? height_ - 1 - y : y;
  return static_cast<const uint8_t*>(bits) + static_cast<int64_t>(stored) * stride_;
}

void DibFormat::ReadRow(const uint8_t* row, uint32_t* out) const {
  switch (bitCount_) {
    case 32:
      // This copy keeps the top byte as stored, while the other formats produce pixels whose top
      // byte is zero.
      if (compression_ == BI_RGB) {
        std::memcpy(out, row, static_cast<size_t>(width_) * 4);
        return;
      }
      for (int x = 0; x < width_; ++x) {
        uint32_t v;
        std::memcpy(&v, row + x * 4, 4);
        out[x] = (Expand(v, masks_[0], shifts_[0], widths_[0]) << 16) |
                 (Expand(v, masks_[1], shifts_[1], widths_[1]) << 8) | Expand(v, masks_[2], shifts_[2], widths_[2]);
      }
      return;
    case 24:
      for (int x = 0; x < width_; ++x) out[x] = row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16);
      return;
    case 16:
      for (int x = 0; x < width_; ++x) {
        uint32_t v = row[x * 2] | (row[x * 2 + 1] << 8);
        out[x] = (Expand(v, masks_[0], shifts_[0], widths_[0]) << 16) |
                 (Expand(v, masks_[1], shifts_[1], widths_[1]) << 8) | Expand(v, masks_[2], shifts_[2], widths_[2]);
      }
      return;
    case 8:
      for (int x = 0; x < width_; ++x) out[x] = palette_[row[x]];
      return;
    case 4:
      // The left pixel of each pair sits in the high four bits.
      for (int x = 0; x < width_; ++x) out[x] = palette_[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F];
      return;
    case 1:
      for (int x = 0; x < width_; ++x) out[x] = palette_[(row[x / 8] >> (7 - x % 8)) & 1];
      return;
  }
}

bool DibFormat::WriteRow(uint8_t* row, const uint32_t* in) const {
  switch (bitCount_) {
    case 32:
      // Pixels are not packed back into custom masks, so a bit-field format is refused even at 32
      // bits.
      if (compression_ != BI_RGB) return false;
      std::memcpy(row, in, static_cast<size_t>(width_) * 4);
      return true;
    case 24:
      for (int x = 0; x < width_; ++x) {
        row[x * 3] = in[x] & 0xFF;
        row[x * 3 + 1] = (in[x] >> 8) & 0xFF;
        row[x * 3 + 2] = (in[x] >> 16) & 0xFF;
      }
      return true;
    case 1:
      // Bits are only ever set below, so the row has to start out cleared; this also zeroes the
      // padding.
      std::memset(row, 0, stride_);
      for (int x = 0; x < width_; ++x) {
        // The pixel takes the palette entry it matches; anything else is
        // set when it is closer to white, as a monochrome conversion does.
        const uint32_t c = in[x] & 0xFFFFFF;
        bool one = c == (palette_[1] & 0xFFFFFF);
        // The channel sum runs from 0 to 765. Grey 0x808080 sums to 384 and sets the bit, while
        // 0x7F7F7F sums to 381 and leaves it clear.
        if (c != (palette_[0] & 0xFFFFFF) && !one)
          one = ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) >= 384;
        if (one) row[x / 8] |= 0x80 >> (x % 8);
      }
      return true;
    default:
      return false;
  }
}

}  // namespace lumira::gdi
