#pragma once
// The frame holder of a JPEG video stream: it keeps the bitmap of the last
// decoded frame so that a stream of frames of one size decodes without an
// allocation per frame.
//
// The bitmap is one block: three little 32-bit words (the byte offset of the
// pixels from the block's start, the width, the height), then 24-bit B, G, R
// pixels, top row first, rows padded to multiples of 4 bytes.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace mediadb {

class CJpegFrameHolder {
 public:
  static constexpr uint32_t kHeaderBytes = 12;

  // The cached block, or null before the first frame.
  uint8_t* Bitmap() const { return m_block.get(); }
  int Width() const;
  int Height() const;
  // Row stride of the pixels in bytes.
  int Stride() const;
  uint8_t* Pixels() const;

  // The cached block when it has this size; otherwise a new zeroed block of
  // this size replaces it. Null when the size cannot be held.
  uint8_t* BitmapFor(int width, int height);
  void Free();

 private:
  std::unique_ptr<uint8_t[]> m_block;
};

}  // namespace mediadb
