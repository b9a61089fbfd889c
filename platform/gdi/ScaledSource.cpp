#include "platform/gdi/ScaledSource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/gdi/GdiTypes.h"

namespace lumira::gdi {

namespace {

// The pixels of (x, y, w, h), which lie inside `image`. Rows keep the
// parent's stride; a 24-bit rectangle whose first pixel is not on a 4-byte
// boundary, which pixman cannot address, is copied instead.
pixman_image_t* Piece(pixman_image_t* image, int x, int y, int w, int h) {
  const pixman_format_code_t format = pixman_image_get_format(image);
  const int stride = pixman_image_get_stride(image);
  uint8_t* first = reinterpret_cast<uint8_t*>(pixman_image_get_data(image)) + static_cast<intptr_t>(y) * stride +
                   static_cast<intptr_t>(x) * (PIXMAN_FORMAT_BPP(format) / 8);
  if (reinterpret_cast<uintptr_t>(first) % 4 == 0)
    return pixman_image_create_bits(format, w, h, reinterpret_cast<uint32_t*>(first), stride);
  pixman_image_t* copy = pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, nullptr, 0);
  if (copy) pixman_image_composite32(PIXMAN_OP_SRC, image, nullptr, copy, x, y, 0, 0, 0, 0, w, h);
  return copy;
}

}  // namespace

ScaledSource::ScaledSource(pixman_image_t* image, int x, int y, int w, int h, int dw, int dh, int mode) {
  const int x1 = std::max(0, std::min(x, x + w)), x2 = std::min(pixman_image_get_width(image), std::max(x, x + w));
  const int y1 = std::max(0, std::min(y, y + h)), y2 = std::min(pixman_image_get_height(image), std::max(y, y + h));
  // Where the rectangle reaches past the image, the part outside repeats the
  // edge of what lies inside; a rectangle wholly outside repeats the image's
  // nearest edge.
  const bool overlaps = x1 < x2 && y1 < y2;
  const int originX = overlaps ? x1 : 0, originY = overlaps ? y1 : 0;
  image_ = overlaps ? Piece(image, x1, y1, x2 - x1, y2 - y1)
                    : Piece(image, 0, 0, pixman_image_get_width(image), pixman_image_get_height(image));
  if (!image_) return;
  // Destination t in [0, |dw|) lies at u = min(0, dw) + t along the signed
  // destination; u = 0 maps to x and u = dw to x + w.
  const double kx = static_cast<double>(w) / dw;
  const double ky = static_cast<double>(h) / dh;
  const double ox = x - originX + std::min(0, dw) * kx;
  const double oy = y - originY + std::min(0, dh) * ky;
  pixman_transform_t t;
  pixman_transform_init_identity(&t);
  t.matrix[0][0] = pixman_double_to_fixed(kx);
  t.matrix[0][2] = pixman_double_to_fixed(ox);
  t.matrix[1][1] = pixman_double_to_fixed(ky);
  t.matrix[1][2] = pixman_double_to_fixed(oy);
  pixman_image_set_transform(image_, &t);
  pixman_image_set_repeat(image_, PIXMAN_REPEAT_PAD);
  const double sx = std::fabs(kx), sy = std::fabs(ky);
  if (mode != HALFTONE) {
    pixman_image_set_filter(image_, PIXMAN_FILTER_NEAREST, nullptr, 0);
  } else if (sx > 1.0 || sy > 1.0) {
    // Shrinking averages every source pixel under a destination pixel, as
    // halftone stretching does, instead of dropping rows and columns.
    int count = 0;
    pixman_fixed_t* params = pixman_filter_create_separable_convolution(
        &count, pixman_double_to_fixed(std::max(sx, 1.0)), pixman_double_to_fixed(std::max(sy, 1.0)),
        sx > 1.0 ? PIXMAN_KERNEL_IMPULSE : PIXMAN_KERNEL_LINEAR, sy > 1.0 ? PIXMAN_KERNEL_IMPULSE : PIXMAN_KERNEL_LINEAR,
        sx > 1.0 ? PIXMAN_KERNEL_BOX : PIXMAN_KERNEL_IMPULSE, sy > 1.0 ? PIXMAN_KERNEL_BOX : PIXMAN_KERNEL_IMPULSE, 2, 2);
    pixman_image_set_filter(image_, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, count);
    free(params);
  } else {
    pixman_image_set_filter(image_, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  }
}

ScaledSource::~ScaledSource() {
  if (image_) pixman_image_unref(image_);
}

}  // namespace lumira::gdi
