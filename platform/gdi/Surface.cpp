/*
 * Holds a picture's pixels, owned or borrowed, together with a pixman image over the same bytes.
 * Create and Wrap check the size and layout, then both go through Init; if it fails the half-built
 * surface is destroyed and null returned. The pixel and span functions translate between
 * 0xAARRGGBB and the stored format without checking coordinates, so callers must clip first.
 */
#include "platform/gdi/Surface.h"

#include <pixman.h>

#include <cstring>
#include <new>

namespace lumira::gdi {

namespace {
// Beyond this a surface is refused rather than risking overflow of 32-bit
// strides or exhausting memory on a hostile header.
constexpr int64_t kMaxSide = 32768;
// The side limit alone would admit 4 GiB at 32 bits; 16384 × 16384 × 4 bytes is exactly the most
// allowed.
constexpr int64_t kMaxBytes = int64_t{1} << 30;

// Rounds a row up to whole 32-bit words: 5 pixels of 24 bits are 15 bytes and take 16. Sides must
// be checked first, so that the product fits an int.
int StrideFor(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

uint32_t Unpack24(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16); }

void Pack24(uint8_t* p, uint32_t argb) {
  p[0] = argb & 0xFF;
  p[1] = (argb >> 8) & 0xFF;
  p[2] = (argb >> 16) & 0xFF;
}
}  // namespace

std::unique_ptr<Surface> Surface::Create(int width, int height, int bitsPerPixel) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  if (bitsPerPixel != 32 && bitsPerPixel != 24) return nullptr;
  const int stride = StrideFor(width, bitsPerPixel);
  if (static_cast<int64_t>(stride) * height > kMaxBytes) return nullptr;
  std::unique_ptr<Surface> s(new Surface);
  // The nothrow form turns lack of memory into a null result instead of an exception.
  s->owned_.reset(new (std::nothrow) uint8_t[static_cast<size_t>(stride) * height]);
  if (!s->owned_) return nullptr;
  std::memset(s->owned_.get(), 0, static_cast<size_t>(stride) * height);
  if (!s->Init(s->owned_.get(), width, height, bitsPerPixel, stride)) return nullptr;
  return s;
}

std::unique_ptr<Surface> Surface::Wrap(void* firstRow, int width, int height, int bitsPerPixel, int stride) {
  if (!firstRow || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  if (bitsPerPixel != 32 && bitsPerPixel != 24) return nullptr;
  // pixman counts strides in 32-bit words, hence the multiple of 4. Ten 24-bit pixels need 30
  // bytes, so 32 and -32 pass. The size of the memory behind `firstRow` is not known here; the
  // caller answers for it and keeps it alive.
  if (stride % 4 != 0 || (stride < 0 ? -stride : stride) < width * (bitsPerPixel / 8)) return nullptr;
  std::unique_ptr<Surface> s(new Surface);
  if (!s->Init(firstRow, width, height, bitsPerPixel, stride)) return nullptr;
  return s;
}

bool Surface::Init(void* firstRow, int width, int height, int bitsPerPixel, int stride) {
  firstRow_ = static_cast<uint8_t*>(firstRow);
  width_ = width;
  height_ = height;
  bitsPerPixel_ = bitsPerPixel;
  stride_ = stride;
  // pixman names channels from the highest bit down, so on a little-endian machine these formats
  // are B, G, R(, A) in memory. The image borrows the pixels.
  image_ = pixman_image_create_bits(bitsPerPixel == 32 ? PIXMAN_a8r8g8b8 : PIXMAN_r8g8b8, width, height,
                                    reinterpret_cast<uint32_t*>(firstRow_), stride);
  return image_ != nullptr;
}

Surface::~Surface() {
  // Members are destroyed after this body, so the view is released before the owned pixels it
  // points to.
  if (image_) pixman_image_unref(image_);
}

uint32_t Surface::Pixel(int x, int y) const {
  const uint8_t* p = Row(y);
  if (bitsPerPixel_ == 32) {
    uint32_t v;
    // memcpy reads the bytes without aliasing or alignment trouble.
    std::memcpy(&v, p + x * 4, 4);
    return v;
  }
  return Unpack24(p + x * 3);
}

void Surface::SetPixel(int x, int y, uint32_t argb) {
  uint8_t* p = Row(y);
  if (bitsPerPixel_ == 32) {
    std::memcpy(p + x * 4, &argb, 4);
    return;
  }
  Pack24(p + x * 3, argb);
}

void Surface::ReadSpan(int x, int y, int count, uint32_t* out) const {
  if (bitsPerPixel_ == 32) {
    std::memcpy(out, Row(y) + x * 4, static_cast<size_t>(count) * 4);
    return;
  }
  // The row is looked up once a span: a film's 24-bit frames are copied
  // this way at every frame.
  const uint8_t* p = Row(y) + x * 3;
  for (int i = 0; i < count; ++i, p += 3) out[i] = Unpack24(p);
}

void Surface::WriteSpan(int x, int y, int count, const uint32_t* in) {
  if (bitsPerPixel_ == 32) {
    std::memcpy(Row(y) + x * 4, in, static_cast<size_t>(count) * 4);
    return;
  }
  uint8_t* p = Row(y) + x * 3;
  // Exactly three bytes are written per pixel, so the pixel after the span and the row padding
  // stay untouched.
  for (int i = 0; i < count; ++i, p += 3) Pack24(p, in[i]);
}

}  // namespace lumira::gdi
