#include "libs/hmm_mirvo/BitmapImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "libs/hmm_mirvo/HmmLog.h"

namespace hmm_mirvo {

namespace {

// [lo, hi) of `size` that a fractional range selects.
bool Span(const FractionRange* range, int32_t size, int32_t& lo, int32_t& hi) {
  lo = 0;
  hi = size;
  if (!range) return true;
  if (!std::isfinite(range->first) || !std::isfinite(range->second)) return false;
  lo = static_cast<int32_t>(std::clamp(std::floor(double(size) * range->first), 0.0, double(size)));
  hi = static_cast<int32_t>(std::clamp(std::floor(double(size) * range->second), 0.0, double(size)));
  return hi > lo;
}

}  // namespace

ImagePtr importBitmap(IGXRBitmap& bitmap, bool reverseRows, const FractionRange* columns, const FractionRange* rows) {
  unsigned char* bits = nullptr;
  int height = 0, width = 0, stride = 0;
  if (bitmap.GetData(bits, height, width, stride) != GXR_Ok) {
    logError("ERROR qlna_imageConvert bitmap empty.");
    return nullptr;
  }
  // The host's numbers are checked before a byte is read through them.
  if (!bits || width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
      stride < width * 3) {
    logError("ERROR qlna_imageConvert bitmap size out of range.");
    return nullptr;
  }
  int32_t x0, x1, y0, y1;
  if (!Span(columns, width, x0, x1) || !Span(rows, height, y0, y1)) {
    logError("ERROR qlna_imageConvert range selects no pixel.");
    return nullptr;
  }
  auto image = createImage(x1 - x0, y1 - y0, kRGB);
  for (int32_t r = 0; r < image->height; ++r) {
    const int32_t memoryRow = reverseRows ? y1 - 1 - r : y0 + r;
    const unsigned char* px = bits + static_cast<std::size_t>(memoryRow) * stride + static_cast<std::size_t>(x0) * 3;
    int32_t* red = image->row(0, r);
    int32_t* green = image->row(1, r);
    int32_t* blue = image->row(2, r);
    for (int32_t x = 0; x < image->width; ++x, px += 3) {
      blue[x] = px[0];
      green[x] = px[1];
      red[x] = px[2];
    }
  }
  return image;
}

CIGXRBitmap* exportBitmap(const Image& image, bool reverseRows) {
  ImagePtr converted;
  const Image* src = &image;
  if (image.channels != 3 && image.channels != 1) {
    converted = convertImage(&image, kRGB);
    if (!converted) return nullptr;
    src = converted.get();
  }
  const int32_t w = src->width, h = src->height;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 3);
  for (int32_t r = 0; r < h; ++r) {
    const int32_t y = reverseRows ? h - 1 - r : r;
    unsigned char* out = pixels.data() + static_cast<std::size_t>(r) * w * 3;
    for (int32_t x = 0; x < w; ++x, out += 3) {
      if (src->channels == 3) {
        out[0] = static_cast<unsigned char>(src->row(2, y)[x] & 0xFF);
        out[1] = static_cast<unsigned char>(src->row(1, y)[x] & 0xFF);
        out[2] = static_cast<unsigned char>(src->row(0, y)[x] & 0xFF);
      } else {
        out[0] = out[1] = out[2] = static_cast<unsigned char>(src->row(0, y)[x] & 0xFF);
      }
    }
  }
  return new CIGXRBitmap(std::move(pixels), h, w);
}

}  // namespace hmm_mirvo
