#pragma once
// An image the library holds in memory: 4 bytes per pixel (blue, green,
// red, marker) or 8 (the same as 16-bit channels). A marker of 255 (65535)
// marks a pixel that holds no picture. Row 0 is the top row.

#include <cstdint>
#include <memory>

#include "libs/seamjoin/RowBuffer.h"

namespace seamjoin {

class BaseImage {
 public:
  // Zero-filled rows; throws std::bad_alloc ("Out of memory!") after telling
  // the host's message entry, when the rows cannot be had.
  BaseImage(int width, int height, int bytesPerPixel);
  BaseImage(const BaseImage& other);
  // Same size as `other`, pixels converted to `bytesPerPixel`.
  BaseImage(const BaseImage& other, int bytesPerPixel);
  BaseImage& operator=(const BaseImage&) = delete;
  virtual ~BaseImage();

  uint8_t* GetRow(int y) const { return rows_->Row(static_cast<size_t>(y)); }
  bool HasPixels() const { return rows_ != nullptr; }
  void ReleasePixels() { rows_.reset(); }

  int width() const { return width_; }
  int height() const { return height_; }
  int bytesPerPixel() const { return bytesPerPixel_; }
  const RowBuffer* rows() const { return rows_.get(); }

 protected:
  // Takes new rows of another size; the old ones are freed.
  void ReplacePixels(std::unique_ptr<RowBuffer> rows, int width, int height);

 private:
  std::unique_ptr<RowBuffer> rows_;
  int width_;
  int height_;
  int bytesPerPixel_;
};

// A new row store of the standard block limit, or the out-of-memory report.
std::unique_ptr<RowBuffer> AllocateImageRows(int width, int height, int bytesPerPixel);

}  // namespace seamjoin
