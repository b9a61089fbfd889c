#include "platform/imaging/ImageCodecs.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

// After <cstdio>: the decoder's header needs size_t and FILE.
#include <jpeglib.h>

#include "platform/imaging/CodecFiles.h"

namespace lumira::imaging {
namespace {

using codec::DibStride;
using codec::ReadWholeFile;
using codec::WriteWholeFile;

// The decoder's own working memory; beyond it the file is refused (there
// is no backing store).
constexpr long kMaxDecoderMemory = 1L << 30;

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void JpegQuiet(j_common_ptr, int) {}
void JpegQuietOutput(j_common_ptr) {}

void InstallErrors(JpegError& error) {
  jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegFail;
  error.manager.emit_message = JpegQuiet;
  error.manager.output_message = JpegQuietOutput;
}

// The header read, with the decoder's memory bound. Called only from a
// frame that set the error jump (nothing here has a destructor).
bool ReadBoundedHeader(jpeg_decompress_struct* info, const uint8_t* data, size_t size) {
  jpeg_mem_src(info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
  // Refused before the decoder sizes its buffers from the header: a
  // progressive file makes it hold every coefficient of the whole picture.
  if (int64_t{info->image_width} * info->image_height > kMaxDecodedPixels) return false;
  info->mem->max_memory_to_use = kMaxDecoderMemory;
  return true;
}

// No C++ object with a destructor lives in this frame: a decoding error
// jumps back into it.
bool DecodeJpegInto(jpeg_decompress_struct* info, const uint8_t* data, size_t size, int scale,
                    const PixelAllocator* allocate, bool replicateChroma = false) {
  JpegError* error = reinterpret_cast<JpegError*>(info->err);
  if (setjmp(error->jump)) return false;
  if (!ReadBoundedHeader(info, data, size)) return false;
  info->out_color_space = JCS_EXT_BGR;
  info->scale_num = 1;
  info->scale_denom = static_cast<unsigned>(scale);
  if (replicateChroma) info->do_fancy_upsampling = FALSE;
  jpeg_start_decompress(info);
  const int width = static_cast<int>(info->output_width), height = static_cast<int>(info->output_height);
  if (width < 1 || height < 1 || int64_t{width} * height > kMaxDecodedPixels || info->output_components != 3)
    return false;
  const int stride = DibStride(width, 24);
  uint8_t* bits = (*allocate)(width, height, stride);
  if (!bits) return false;
  // Rows go straight into the picture, bottom-up, as many per call as the
  // decoder produces at once.
  constexpr int kRowsPerCall = 16;
  JSAMPROW rows[kRowsPerCall];
  while (info->output_scanline < info->output_height) {
    const int first = static_cast<int>(info->output_scanline);
    const int count = std::min(kRowsPerCall, height - first);
    for (int i = 0; i < count; ++i) rows[i] = bits + static_cast<size_t>(height - 1 - first - i) * stride;
    if (jpeg_read_scanlines(info, rows, static_cast<JDIMENSION>(count)) == 0) return false;
  }
  jpeg_finish_decompress(info);
  return true;
}

// The frame as the markers before the first scan describe it; `components`
// receives the frame header's component count.
JpegRefusal CheckFrame(const uint8_t* data, size_t size, int* components) {
  if (data == nullptr || size < 4 || data[0] != 0xFF || data[1] != 0xD8) return JpegRefusal::Structure;
  size_t at = 2;
  bool frame = false;
  while (at + 4 <= size) {
    if (data[at] != 0xFF) return JpegRefusal::Structure;
    const uint8_t marker = data[at + 1];
    if (marker == 0xFF) {
      ++at;  // fill byte
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += 2;
      continue;
    }
    const size_t length = static_cast<size_t>(data[at + 2]) << 8 | data[at + 3];
    if (length < 2 || at + 2 + length > size) return JpegRefusal::Structure;
    const uint8_t* segment = data + at + 4;
    switch (marker) {
      case 0xC3: case 0xCB: return JpegRefusal::Lossless;
      case 0xC5: case 0xC6: case 0xC7: case 0xCD: case 0xCE: case 0xCF: return JpegRefusal::Differential;
      case 0xC9: case 0xCA: return JpegRefusal::Arithmetic;
      case 0xC0: case 0xC1: case 0xC2: {
        if (length < 8) return JpegRefusal::Structure;
        if (segment[0] != 8) return JpegRefusal::Precision;
        const int count = segment[5];
        if (count != 1 && count != 3 && count != 4) return JpegRefusal::Components;
        if (length < 8 + 3 * static_cast<size_t>(count)) return JpegRefusal::Structure;
        int maxH = 0, maxV = 0;
        for (int i = 0; i < count; ++i) {
          const uint8_t sampling = segment[6 + 3 * i + 1];
          maxH = std::max(maxH, sampling >> 4);
          maxV = std::max(maxV, sampling & 0x0F);
        }
        if (maxH < 1 || maxH > 2 || maxV < 1 || maxV > 2) return JpegRefusal::Sampling;
        *components = count;
        frame = true;
        break;
      }
      case 0xDA: return frame ? JpegRefusal::None : JpegRefusal::Structure;
      default: break;
    }
    at += 2 + length;
  }
  return JpegRefusal::Structure;
}

// No C++ object with a destructor lives in this frame: a decoding error
// jumps back into it.
bool DecodeFourComponents(jpeg_decompress_struct* info, const uint8_t* data, size_t size, const PixelAllocator* allocate,
                          uint8_t* row) {
  JpegError* error = reinterpret_cast<JpegError*>(info->err);
  if (setjmp(error->jump)) return false;
  if (!ReadBoundedHeader(info, data, size)) return false;
  info->out_color_space = JCS_CMYK;
  info->do_fancy_upsampling = FALSE;
  jpeg_start_decompress(info);
  const int width = static_cast<int>(info->output_width), height = static_cast<int>(info->output_height);
  if (width < 1 || height < 1 || info->output_components != 4 || width > (1 << 16)) return false;
  const int stride = DibStride(width, 24);
  uint8_t* bits = (*allocate)(width, height, stride);
  if (!bits) return false;
  while (info->output_scanline < info->output_height) {
    const int y = static_cast<int>(info->output_scanline);
    JSAMPROW rows[1] = {row};
    if (jpeg_read_scanlines(info, rows, 1) == 0) return false;
    uint8_t* out = bits + static_cast<size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      const int k = row[x * 4 + 3];
      out[x * 3] = static_cast<uint8_t>((k * row[x * 4 + 2]) >> 8);
      out[x * 3 + 1] = static_cast<uint8_t>((k * row[x * 4 + 1]) >> 8);
      out[x * 3 + 2] = static_cast<uint8_t>((k * row[x * 4]) >> 8);
    }
  }
  jpeg_finish_decompress(info);
  return true;
}

bool EncodeJpegInto(jpeg_compress_struct* info, const uint8_t* bits, int width, int height, bool bottomUp, int quality,
                    unsigned char** out, unsigned long* outSize) {
  JpegError* error = reinterpret_cast<JpegError*>(info->err);
  if (setjmp(error->jump)) return false;
  jpeg_mem_dest(info, out, outSize);
  info->image_width = static_cast<JDIMENSION>(width);
  info->image_height = static_cast<JDIMENSION>(height);
  info->input_components = 3;
  info->in_color_space = JCS_EXT_BGR;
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

bool HeaderOf(jpeg_decompress_struct* info, const uint8_t* data, size_t size) {
  JpegError* error = reinterpret_cast<JpegError*>(info->err);
  if (setjmp(error->jump)) return false;
  jpeg_mem_src(info, data, static_cast<unsigned long>(size));
  return jpeg_read_header(info, TRUE) == JPEG_HEADER_OK;
}

bool DecodeScaled(const uint8_t* data, size_t size, int scale, const PixelAllocator& allocate) {
  if (!data || size == 0 || (scale != 1 && scale != 2 && scale != 4 && scale != 8)) return false;
  jpeg_decompress_struct info{};
  JpegError error{};
  InstallErrors(error);
  info.err = &error.manager;
  jpeg_create_decompress(&info);
  const bool ok = DecodeJpegInto(&info, data, size, scale, &allocate);
  jpeg_destroy_decompress(&info);
  return ok;
}

}  // namespace

bool DecodeJpegMemory(const uint8_t* data, size_t size, const PixelAllocator& allocate) {
  return DecodeScaled(data, size, 1, allocate);
}

JpegRefusal DecodeJpegMemoryChecked(const uint8_t* data, size_t size, const PixelAllocator& allocate) {
  int components = 0;
  const JpegRefusal refusal = CheckFrame(data, size, &components);
  if (refusal != JpegRefusal::None) return refusal;
  // The frame header's component count decides the path.
  jpeg_decompress_struct info{};
  JpegError error{};
  InstallErrors(error);
  info.err = &error.manager;
  jpeg_create_decompress(&info);
  bool ok = false;
  if (components == 4) {
    // Only a row of the widest accepted picture: 4 bytes × 65535.
    std::vector<uint8_t> row(size_t{4} << 16);
    ok = DecodeFourComponents(&info, data, size, &allocate, row.data());
  } else {
    ok = DecodeJpegInto(&info, data, size, 1, &allocate, true);
  }
  jpeg_destroy_decompress(&info);
  return ok ? JpegRefusal::None : JpegRefusal::Structure;
}

bool DecodeJpegFile(const char* path, const PixelAllocator& allocate) {
  std::vector<uint8_t> data;
  return ReadWholeFile(path, data) && DecodeJpegMemory(data.data(), data.size(), allocate);
}

bool DecodeJpegMemoryScaled(const uint8_t* data, size_t size, int scale, const PixelAllocator& allocate) {
  return DecodeScaled(data, size, scale, allocate);
}

int CoveringJpegScale(int width, int height, int minWidth, int minHeight) {
  for (int scale : {8, 4, 2})
    if ((width + scale - 1) / scale >= minWidth && (height + scale - 1) / scale >= minHeight) return scale;
  return 1;
}

bool DecodeJpegFileScaled(const char* path, int scale, const PixelAllocator& allocate) {
  // Thumbnail workers decode one photo after another: each keeps its file
  // buffer instead of faulting in fresh pages of a few megabytes per photo,
  // but never holds on to an unusually large one.
  constexpr size_t kKeptBuffer = size_t{64} << 20;
  thread_local std::vector<uint8_t> data;
  const bool ok = ReadWholeFile(path, data) && DecodeScaled(data.data(), data.size(), scale, allocate);
  if (data.capacity() > kKeptBuffer) {
    std::vector<uint8_t>().swap(data);
  } else {
    data.clear();
  }
  return ok;
}

bool ReadJpegFileSize(const char* path, int& width, int& height) {
  width = height = 0;
  // The frame header follows at most a few application segments of up to
  // 64 KB each. Most files have it within their first kilobytes: the short
  // read comes first (a thumbnail asks for the size of every photo, often
  // twice), the megabyte only for a header that lies beyond it.
  std::vector<uint8_t> data;
  for (const size_t reach : {size_t{1} << 16, size_t{1} << 20}) {
    if (!codec::ReadFileStart(path, reach, data) || data.size() < 3 || data[0] != 0xFF || data[1] != 0xD8 ||
        data[2] != 0xFF)
      return false;
    jpeg_decompress_struct info{};
    JpegError error{};
    InstallErrors(error);
    info.err = &error.manager;
    jpeg_create_decompress(&info);
    const bool ok = HeaderOf(&info, data.data(), data.size()) && info.image_width > 0 && info.image_height > 0 &&
                    int64_t{info.image_width} * info.image_height <= kMaxDecodedPixels;
    if (ok) width = static_cast<int>(info.image_width), height = static_cast<int>(info.image_height);
    jpeg_destroy_decompress(&info);
    // A file shorter than the reach was read whole: a longer read finds no more.
    if (ok || data.size() < reach) return ok;
  }
  return false;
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
  const bool ok = EncodeJpegInto(&info, bits, width, height, bottomUp,
                                 quality < 0     ? 0
                                 : quality > 100 ? 100
                                                 : quality,
                                 &encoded, &encodedSize);
  jpeg_destroy_compress(&info);
  if (ok) out.assign(encoded, encoded + encodedSize);
  std::free(encoded);
  return ok;
}

bool EncodeJpegFile(const char* path, const uint8_t* bits, int width, int height, bool bottomUp, int quality) {
  std::vector<uint8_t> out;
  return EncodeJpegMemory(bits, width, height, bottomUp, quality, out) && WriteWholeFile(path, out.data(), out.size());
}

}  // namespace lumira::imaging
