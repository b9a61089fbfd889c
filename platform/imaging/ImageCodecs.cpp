/*
 * Converts between JPEG or PNG data and rows of pixels, with the encoded form held whole in
 * memory. The public functions create the library's state, hand it to a matching Into function and
 * destroy it afterwards, whether or not that succeeded. The Into functions set the jump target for
 * library errors, so a failure deep in libjpeg or libpng comes back as a plain false. Decoders
 * write into memory from the caller's allocator, which may be partly filled when they fail; the
 * file encoders finish in a vector before the target file is touched.
 */
#include "platform/imaging/ImageCodecs.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplaceFile.h"
#include "platform/kernel/Synch.h"

namespace lumira::imaging {
namespace {

// Rounds a row up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 gives 4
// units, so 16 bytes.
int DibStride(int width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }

bool ReadWholeFile(const char* path, std::vector<uint8_t>& data) {
  if (!path || !*path) return false;
  HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD high = 0;
  const DWORD low = GetFileSize(file, &high);
  // A nonzero high half means 4 GB or more. An empty file succeeds with empty data, which the
  // memory decoders then turn down.
  bool ok = high == 0 && low != INVALID_FILE_SIZE && low < 0x7FFFFFFF;
  if (ok) {
    data.resize(low);
    DWORD read = 0;
    ok = low == 0 || (ReadFile(file, data.data(), low, &read, nullptr) && read == low);
  }
  CloseHandle(file);
  return ok;
}

bool WriteWholeFile(const char* path, const uint8_t* data, size_t size) {
  if (!path || !*path || size > 0x7FFFFFFF) return false;
  std::string linuxPath;
  if (!platform::ResolveLinuxPath(path, linuxPath)) return false;
  return platform::ReplaceFileContents(linuxPath, std::string_view(reinterpret_cast<const char*>(data), size));
}

// ---- JPEG -------------------------------------------------------------------
struct JpegError {
  // Must stay the first member: libjpeg hands back a pointer to the manager, and the code casts it
  // to the whole JpegError.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg requires error_exit not to return; the jump lands in the setjmp of the Into function
// that is running.
void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void JpegQuiet(j_common_ptr, int) {}
void JpegQuietOutput(j_common_ptr) {}

// jpeg_std_error fills in every handler, so the replacements must follow it. Warnings about
// damaged but readable data go through emit_message and are dropped, so such a picture still
// counts as decoded.
void InstallErrors(JpegError& error) {
  jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegFail;
  error.manager.emit_message = JpegQuiet;
  error.manager.output_message = JpegQuietOutput;
}

// No C++ object with a destructor lives in this frame: a decoding error
// jumps back into it.
bool DecodeJpegInto(jpeg_decompress_struct* info, const uint8_t* data, size_t size, const PixelAllocator* allocate) {
  JpegError* error = reinterpret_cast<JpegError*>(info->err);
  if (setjmp(error->jump)) return false;
  jpeg_mem_src(info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
  // Reading the header sets a default output colour space, so this has to come after it and before
  // the decoder starts.
  info->out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(info);
  const int width = static_cast<int>(info->output_width), height = static_cast<int>(info->output_height);
  if (width < 1 || height < 1 || int64_t{width} * height > kMaxDecodedPixels || info->output_components != 3)
    return false;
  const int stride = DibStride(width, 24);
  // A null here ends the decode before any row is read; ReadImageMemorySize uses that to learn the
  // size alone.
  uint8_t* bits = (*allocate)(width, height, stride);
  if (!bits) return false;
  // Rows go straight into the picture, bottom-up, as many per call as the
  // decoder produces at once.
  constexpr int kRowsPerCall = 16;
  JSAMPROW rows[kRowsPerCall];
  while (info->output_scanline < info->output_height) {
    const int first = static_cast<int>(info->output_scanline);
    const int count = std::min(kRowsPerCall, height - first);
    // For a height of 20 the second group starts at row 16 with 4 rows left, and they go to memory
    // rows 3, 2, 1 and 0.
    for (int i = 0; i < count; ++i) rows[i] = bits + static_cast<size_t>(height - 1 - first - i) * stride;
    // The decoder may return fewer rows than asked for, and the loop goes on from output_scanline;
    // without this check a call that returns none would repeat forever.
    if (jpeg_read_scanlines(info, rows, static_cast<JDIMENSION>(count)) == 0) return false;
  }
  jpeg_finish_decompress(info);
  return true;
}

bool EncodeJpegInto(jpeg_compress_struct* info, const uint8_t* bits, int width, int height, bool bottomUp,
                    int quality, unsigned char** out, unsigned long* outSize) {
  JpegError* error = reinterpret_cast<JpegError*>(info->err);
  if (setjmp(error->jump)) return false;
  jpeg_mem_dest(info, out, outSize);
  info->image_width = static_cast<JDIMENSION>(width);
  info->image_height = static_cast<JDIMENSION>(height);
  info->input_components = 3;
  info->in_color_space = JCS_EXT_BGR;
  // The defaults depend on the input colour space, so it is set first; the sampling factors come
  // after jpeg_set_colorspace, which overwrites them.
  jpeg_set_defaults(info);
  jpeg_set_colorspace(info, JCS_YCbCr);
  info->comp_info[0].h_samp_factor = 2;
  info->comp_info[0].v_samp_factor = 2;
  jpeg_set_quality(info, quality, TRUE);
  jpeg_start_compress(info, TRUE);
  const int stride = DibStride(width, 24);
  while (info->next_scanline < info->image_height) {
    const int y = static_cast<int>(info->next_scanline);
    JSAMPROW row = const_cast<uint8_t*>(bits) + static_cast<size_t>(bottomUp ? height - 1 - y : y) * stride;
    jpeg_write_scanlines(info, &row, 1);
  }
  jpeg_finish_compress(info);
  return true;
}

// ---- PNG --------------------------------------------------------------------
void Premultiply(uint8_t* row, int width) {
  // Division truncates: a colour of 200 at alpha 128 becomes 25600 / 255 = 100. Alpha 255 leaves
  // the colour as it is and 0 makes it black.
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
  // offset never exceeds size, so the subtraction cannot wrap. png_error does not return, so a
  // short read never reaches the copy.
  if (count > input->size - input->offset) png_error(png, "truncated");
  std::memcpy(out, input->data + input->offset, count);
  input->offset += count;
}

void WriteToVector(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  // The flag carries the failure out of the catch block, because png_error jumps and would
  // otherwise leave the handler without ending the exception. The exception itself must not pass
  // through libpng's C frames either.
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
  // Gives 7 passes for an interlaced file and 1 otherwise. It must come before
  // png_read_update_info, which fixes the row layout checked below.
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
  // Reads on to the end chunk, so data cut off after the last row still fails the decode.
  png_read_end(png, nullptr);
  // Waits for the last pass: libpng goes on filling the same rows, and multiplying between passes
  // would darken earlier pixels again.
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
  // The row transforms follow png_write_info, because png_set_filler goes by the colour type that
  // call has put in place.
  png_set_bgr(png);
  // Without alpha the fourth byte of each pixel is left out of the file.
  if (!withAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
  // Source rows take 32 bits per pixel whether or not alpha is written.
  const int stride = DibStride(width, 32);
  for (int y = 0; y < height; ++y)
    png_write_row(png, bits + static_cast<size_t>(bottomUp ? height - 1 - y : y) * stride);
  png_write_end(png, info);
  return true;
}

}  // namespace

bool DecodeJpegMemory(const uint8_t* data, size_t size, const PixelAllocator& allocate) {
  if (!data || size == 0) return false;
  jpeg_decompress_struct info{};
  JpegError error{};
  InstallErrors(error);
  // jpeg_create_decompress clears the struct but keeps this pointer, so it is set first.
  info.err = &error.manager;
  jpeg_create_decompress(&info);
  const bool ok = DecodeJpegInto(&info, data, size, &allocate);
  jpeg_destroy_decompress(&info);
  return ok;
}

bool DecodeJpegFile(const char* path, const PixelAllocator& allocate) {
  std::vector<uint8_t> data;
  return ReadWholeFile(path, data) && DecodeJpegMemory(data.data(), data.size(), allocate);
}

bool EncodeJpegMemory(const uint8_t* bits, int width, int height, bool bottomUp, int quality,
                      std::vector<uint8_t>& out) {
  if (!bits || width < 1 || height < 1 || width > 65500 || height > 65500) return false;
  jpeg_compress_struct info{};
  JpegError error{};
  InstallErrors(error);
  info.err = &error.manager;
  jpeg_create_compress(&info);
  unsigned char* encoded = nullptr;
  unsigned long encodedSize = 0;
  // Quality is clamped: -5 becomes 0 and 150 becomes 100.
  const bool ok = EncodeJpegInto(&info, bits, width, height, bottomUp,
                                 quality < 0 ? 0 : quality > 100 ? 100 : quality, &encoded, &encodedSize);
  jpeg_destroy_compress(&info);
  if (ok) out.assign(encoded, encoded + encodedSize);
  std::free(encoded);
  return ok;
}

bool EncodeJpegFile(const char* path, const uint8_t* bits, int width, int height, bool bottomUp, int quality) {
  std::vector<uint8_t> out;
  return EncodeJpegMemory(bits, width, height, bottomUp, quality, out) && WriteWholeFile(path, out.data(), out.size());
}

bool DecodePngMemory(const uint8_t* data, size_t size, const PixelAllocator& allocate, PngAlpha alpha) {
  if (!data || size == 0) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngQuiet);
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
  if (!bits || width < 1 || height < 1) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngQuiet);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<uint8_t> out;
  const bool ok = EncodePngInto(png, info, bits, width, height, bottomUp, withAlpha, &out);
  png_destroy_write_struct(&png, &info);
  // Nothing is written unless png_write_end has succeeded, so a failed encode leaves an existing
  // file as it was.
  return ok && WriteWholeFile(path, out.data(), out.size());
}

}  // namespace lumira::imaging
