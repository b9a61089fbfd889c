#pragma once
// The pixel layout a BITMAPINFO describes, checked once, with row readers and
// writers between it and 0xAARRGGBB pixels. Headers come from files and
// callers alike, so every field is validated before a row is touched.

#include <cstdint>

#include "platform/gdi/GdiTypes.h"

namespace lumira::gdi {

class DibFormat {
 public:
  // False for sizes, bit counts or compressions this layer cannot read.
  bool Parse(const BITMAPINFO* info, UINT usage);

  int Width() const { return width_; }
  int Height() const { return height_; }  // always positive
  bool BottomUp() const { return bottomUp_; }
  int BitCount() const { return bitCount_; }
  int Stride() const { return stride_; }
  DWORD Compression() const { return compression_; }
  int64_t ImageBytes() const { return static_cast<int64_t>(stride_) * height_; }

  // Row y counted from the top of the picture.
  const uint8_t* Row(const void* bits, int y) const;
  uint8_t* Row(void* bits, int y) const { return const_cast<uint8_t*>(Row(static_cast<const void*>(bits), y)); }
  void ReadRow(const uint8_t* row, uint32_t* out) const;
  // Writes 24- and 32-bit rows, and 1-bit rows against the first two palette
  // entries; false for other depths.
  bool WriteRow(uint8_t* row, const uint32_t* in) const;

 private:
  int width_ = 0;
  int height_ = 0;
  bool bottomUp_ = true;
  int bitCount_ = 0;
  int stride_ = 0;
  DWORD compression_ = BI_RGB;
  uint32_t palette_[256] = {};
  uint32_t masks_[3] = {};
  int shifts_[3] = {};
  int widths_[3] = {};
};

}  // namespace lumira::gdi
