/*
 * Allocates, copies and converts the rows of in-memory images. Every constructor gets its rows
 * from AllocateImageRows, and the copying ones then convert row by row, so a copy shares no pixels
 * with its source. Size and pixel width outlive ReleasePixels, so HasPixels decides whether GetRow
 * may be called.
 */
#include "libs/seamjoin/BaseImage.h"

#include <cstring>
#include <new>

#include "libs/seamjoin/PanoServices.h"

namespace seamjoin {
namespace {

void ConvertRow(const uint8_t* from, int fromBytes, uint8_t* to, int toBytes, int width) {
  if (fromBytes == toBytes) {
    std::memcpy(to, from, static_cast<size_t>(width) * toBytes);
  } else if (fromBytes == 4 && toBytes == 8) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < 4; ++c) {
        const uint16_t v = from[x * 4 + c];
        // The marker 255 must widen to 65535, not 65280. Colours are multiplied by 256: 200
        // becomes 51200, and its high byte gives 200 back.
        const uint16_t wide = (c == 3 && v == 255) ? 65535 : static_cast<uint16_t>(v * 256);
        to[x * 8 + c * 2] = static_cast<uint8_t>(wide);
        to[x * 8 + c * 2 + 1] = static_cast<uint8_t>(wide >> 8);
      }
    }
  } else if (fromBytes == 8 && toBytes == 4) {
    for (int x = 0; x < width * 4; ++x) to[x] = from[x * 2 + 1];
  }
}

}  // namespace

std::unique_ptr<RowBuffer> AllocateImageRows(int width, int height, int bytesPerPixel) {
  try {
    // Sizes of zero or below end in the same report as failed memory, before the casts could turn
    // a negative size into a huge one.
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0) throw std::bad_alloc();
    auto rows = std::make_unique<RowBuffer>();
    rows->Allocate(static_cast<uint32_t>(width), static_cast<uint32_t>(height), static_cast<uint32_t>(bytesPerPixel));
    return rows;
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory();
    throw OutOfMemory();
  }
}

BaseImage::BaseImage(int width, int height, int bytesPerPixel)
    : rows_(AllocateImageRows(width, height, bytesPerPixel)),
      width_(width),
      height_(height),
      bytesPerPixel_(bytesPerPixel) {}

BaseImage::BaseImage(const BaseImage& other) : BaseImage(other, other.bytesPerPixel_) {}

BaseImage::BaseImage(const BaseImage& other, int bytesPerPixel)
    : BaseImage(other.width_, other.height_, bytesPerPixel) {
  // A source whose pixels were released gives a copy of its size that keeps the fresh rows.
  if (!other.HasPixels()) return;
  for (int y = 0; y < height_; ++y) ConvertRow(other.GetRow(y), other.bytesPerPixel_, GetRow(y), bytesPerPixel_, width_);
}

BaseImage::~BaseImage() = default;

// The pixel width is not updated here, so the new rows must have the image's current bytes per
// pixel.
void BaseImage::ReplacePixels(std::unique_ptr<RowBuffer> rows, int width, int height) {
  rows_ = std::move(rows);
  width_ = width;
  height_ = height;
}

}  // namespace seamjoin
