#include "platform/imaging/ImageCodecs.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include <png.h>

#include "platform/imaging/CodecFiles.h"

namespace lumira::imaging {
namespace {

// The reader's own blocks are rows, chunk data and zlib's state; the
// pixels come from the caller. A chunk whose length claims gigabytes would
// otherwise have its buffer reserved whole before the file runs out (the
// library's own chunk limit does not stop the text chunks' buffer).
constexpr png_alloc_size_t kMaxReaderBlock = 64u << 20;

png_voidp BoundedMalloc(png_structp, png_alloc_size_t size) {
  return size <= kMaxReaderBlock ? std::malloc(size) : nullptr;
}
void ReaderFree(png_structp, png_voidp block) { std::free(block); }

using codec::DibStride;
using codec::ReadWholeFile;
using codec::WriteWholeFile;

void Premultiply(uint8_t* row, int width) {
  for (int x = 0; x < width; ++x, row += 4) {
    const unsigned a = row[3];
    row[0] = static_cast<uint8_t>(row[0] * a / 255);
    row[1] = static_cast<uint8_t>(row[1] * a / 255);
    row[2] = static_cast<uint8_t>(row[2] * a / 255);
  }
}

// libpng reports errors by jumping back to the caller's setjmp; it prints nothing.
void PngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngQuiet(png_structp, png_const_charp) {}

struct PngInput {
  const uint8_t* data;
  size_t size;
  size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
  if (count > input->size - input->offset) png_error(png, "truncated");
  std::memcpy(out, input->data + input->offset, count);
  input->offset += count;
}

void WriteToVector(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bool grown = true;
  try {
    out->insert(out->end(), data, data + count);
  } catch (const std::bad_alloc&) {
    grown = false;
  }
  if (!grown) png_error(png, "out of memory");
}

// No C++ object with a destructor lives in this frame: a decoding error
// jumps back into it.
bool DecodePngInto(png_structp png, png_infop info, PngInput* input, const PixelAllocator* allocate,
                   PngAlpha alpha) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, input, ReadFromMemory);
  png_read_info(png, info);
  const int width = static_cast<int>(png_get_image_width(png, info));
  const int height = static_cast<int>(png_get_image_height(png, info));
  if (width < 1 || height < 1 || int64_t{width} * height > kMaxDecodedPixels) return false;
  // Every colour type and depth becomes 8-bit B, G, R, A.
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const int stride = DibStride(width, 32);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) return false;
  uint8_t* bits = (*allocate)(width, height, stride);
  if (!bits) return false;
  // Each pass of an interlaced picture fills its own pixels of the rows and
  // leaves the others as earlier passes wrote them.
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < height; ++y) png_read_row(png, bits + static_cast<size_t>(height - 1 - y) * stride, nullptr);
  png_read_end(png, nullptr);
  if (alpha == PngAlpha::Premultiplied)
    for (int y = 0; y < height; ++y) Premultiply(bits + static_cast<size_t>(y) * stride, width);
  return true;
}

// The same rule for the writer: errors jump back here.
bool EncodePngInto(png_structp png, png_infop info, const uint8_t* bits, int width, int height, bool bottomUp,
                   bool withAlpha, std::vector<uint8_t>* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, WriteToVector, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);
  // Without alpha the fourth byte of each pixel is left out of the file.
  if (!withAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
  const int stride = DibStride(width, 32);
  for (int y = 0; y < height; ++y)
    png_write_row(png, bits + static_cast<size_t>(bottomUp ? height - 1 - y : y) * stride);
  png_write_end(png, info);
  return true;
}

}  // namespace

bool DecodePngMemory(const uint8_t* data, size_t size, const PixelAllocator& allocate, PngAlpha alpha) {
  if (!data || size == 0) return false;
  png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngQuiet, nullptr,
                                             BoundedMalloc, ReaderFree);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  PngInput input{data, size, 0};
  const bool ok = DecodePngInto(png, info, &input, &allocate, alpha);
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

bool DecodePngFile(const char* path, const PixelAllocator& allocate, PngAlpha alpha) {
  std::vector<uint8_t> data;
  return ReadWholeFile(path, data) && DecodePngMemory(data.data(), data.size(), allocate, alpha);
}

bool EncodePngFile(const char* path, const uint8_t* bits, int width, int height, bool bottomUp, bool withAlpha) {
  std::vector<uint8_t> out;
  const bool ok = EncodePngMemory(bits, width, height, bottomUp, withAlpha, out);
  return ok && WriteWholeFile(path, out.data(), out.size());
}

bool EncodePngMemory(const uint8_t* bits, int width, int height, bool bottomUp, bool withAlpha,
                     std::vector<uint8_t>& out) {
  out.clear();
  if (!bits || width < 1 || height < 1) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngQuiet);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  const bool ok = EncodePngInto(png, info, bits, width, height, bottomUp, withAlpha, &out);
  png_destroy_write_struct(&png, &info);
  return ok;
}

}  // namespace lumira::imaging
