#pragma once
// A rectangle of 32-bit (B, G, R, A bytes) or 24-bit (B, G, R bytes) pixels
// that device contexts draw into. Memory bitmaps own theirs; a window's
// back-buffer or a DIB section's caller-visible bits are wrapped without
// being owned. Rows may run bottom-up in memory (negative stride), as a
// bottom-up DIB stores them.

#include <cstdint>
#include <memory>
#include <mutex>

union pixman_image;

namespace lumira::gdi {

class Surface {
 public:
  // A zeroed surface that owns its pixels, rows top-down and padded to 4 bytes.
  // Null when the size is not positive, too large, or memory runs out.
  static std::unique_ptr<Surface> Create(int width, int height, int bitsPerPixel);
  // Wraps pixels owned elsewhere; `firstRow` is the top row, `stride` the byte
  // distance from one row to the one below (negative for bottom-up storage).
  static std::unique_ptr<Surface> Wrap(void* firstRow, int width, int height, int bitsPerPixel, int stride);

  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bitsPerPixel_; }
  int Stride() const { return stride_; }
  uint8_t* Row(int y) const { return firstRow_ + static_cast<intptr_t>(y) * stride_; }

  // Pixels as 0xAARRGGBB (the byte order B, G, R, A in memory); 24-bit
  // surfaces read with alpha 0 and drop it on write.
  uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t argb);
  // Reads `count` pixels of row y from column x into `out` (0xAARRGGBB), and writes them back.
  void ReadSpan(int x, int y, int count, uint32_t* out) const;
  void WriteSpan(int x, int y, int count, const uint32_t* in);

  // The pixman view of the pixels, for composing and scaling.
  pixman_image* Image() const { return image_; }

  // Held while a device context copies a block of pixels in and while the
  // window system copies a window's picture out to show it: a picture
  // another thread draws (a film's frame) is never shown half drawn.
  std::recursive_mutex& BlockMutex() const { return blockMutex_; }

 private:
  Surface() = default;
  bool Init(void* firstRow, int width, int height, int bitsPerPixel, int stride);

  std::unique_ptr<uint8_t[]> owned_;
  uint8_t* firstRow_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int bitsPerPixel_ = 32;
  int stride_ = 0;
  pixman_image* image_ = nullptr;
  mutable std::recursive_mutex blockMutex_;
};

}  // namespace lumira::gdi
