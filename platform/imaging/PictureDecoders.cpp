/*
 * Recognises a picture by its first bytes and hands it to the matching decoder, which writes into
 * memory from the caller's allocator. DecodePictureMemory ties the steps together:
 * DetectPictureFormat chooses, and a switch dispatches. JPEG and PNG go through small adapters
 * that apply the pixel limit before the caller's allocator is asked, and PNG is also narrowed from
 * 32 to 24 bits. The other formats receive the allocator unchanged.
 */
#include "platform/imaging/PictureDecoders.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/NoCase.h"
#include "platform/imaging/CodecFiles.h"

namespace lumira::imaging {

namespace {

// The length is passed separately because some signatures, such as TIFF's, contain zero bytes that
// would end a C string early.
bool Starts(const uint8_t* data, size_t size, const char* magic, size_t length) {
  return size >= length && std::memcmp(data, magic, length) == 0;
}

// A TGA header: no colour map or a colour-mapped picture, one of the
// uncompressed or RLE picture types, a usual depth.
bool PlausibleTga(const uint8_t* data, size_t size) {
  if (size < 18) return false;
  const uint8_t mapType = data[1], type = data[2], depth = data[16];
  // Types 1, 2 and 3 are colour-mapped, true-colour and grey; 9, 10 and 11 are their RLE forms.
  const bool typeOk = type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
  return mapType <= 1 && typeOk && (depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32);
}

}  // namespace

// Tests run from fixed signatures down to header guesses, and the first match wins. TGA stands
// last since it rests on the file name, so a PNG misnamed "x.tga" is still read as PNG.
PictureFormat DetectPictureFormat(const uint8_t* data, size_t size, const char* name) {
  if (!data) return PictureFormat::Unknown;
  if (Starts(data, size, "\xFF\xD8\xFF", 3)) return PictureFormat::Jpeg;
  if (Starts(data, size, "\x89PNG", 4)) return PictureFormat::Png;
  if (Starts(data, size, "BM", 2)) return PictureFormat::Bmp;
  if (Starts(data, size, "GIF87a", 6) || Starts(data, size, "GIF89a", 6)) return PictureFormat::Gif;
  if (Starts(data, size, "II*\0", 4) || Starts(data, size, "MM\0*", 4)) return PictureFormat::Tiff;
  // RIFF also holds sound and video, so the form type at byte 8 decides; bytes 4 to 7 are a size
  // and are skipped.
  if (size >= 12 && Starts(data, size, "RIFF", 4) && std::memcmp(data + 8, "WEBP", 4) == 0)
    return PictureFormat::Webp;
  if (Starts(data, size, "8BPS", 4)) return PictureFormat::Psd;
  if (Starts(data, size, "\x59\xA6\x6A\x95", 4)) return PictureFormat::SunRaster;
  if (size >= 2 && data[0] == 'P' && data[1] >= '1' && data[1] <= '6') return PictureFormat::Pnm;
  // A PCX header: manufacturer 10, version 0-5, RLE 0/1, a usual depth.
  if (size >= 128 && data[0] == 0x0A && data[1] <= 5 && data[2] <= 1 &&
      (data[3] == 1 || data[3] == 2 || data[3] == 4 || data[3] == 8))
    return PictureFormat::Pcx;
  if (name && ascii::EndsWithNoCase(name, ".tga") && PlausibleTga(data, size)) return PictureFormat::Tga;
  return PictureFormat::Unknown;
}

namespace {

// The BMP reader of the picture loaders takes the plain BMPs; what it
// refuses (run-length compression, odd headers) goes to ImageMagick.
bool DecodeBmpMemory(const uint8_t* data, size_t size, const PixelAllocator& allocate) {
  return DecodeMagickMemory(data, size, PictureFormat::Bmp, allocate);
}

// PNG comes as 32-bit B, G, R, A rows with straight colours; the alpha
// byte is dropped.
bool DecodePngAs24(const uint8_t* data, size_t size, const PixelAllocator& allocate) {
  uint8_t* target = nullptr;
  int targetStride = 0, rows = 0, columns = 0;
  std::vector<uint8_t> wide;
  const bool ok = DecodePngMemory(
      data, size,
      [&](int width, int height, int stride) -> uint8_t* {
        if (int64_t{width} * height > kMaxDecodedPixels) return nullptr;
        // The caller gets its 24-bit buffer first, so a null from it, as in a size-only query,
        // stops the decode before the 32-bit copy is allocated. For width 5 the caller's stride is
        // 16, against 20 bytes of pixels in a 32-bit row.
        target = allocate(width, height, codec::DibStride(width, 24));
        if (!target) return nullptr;
        targetStride = codec::DibStride(width, 24), rows = height, columns = width;
        wide.resize(static_cast<size_t>(stride) * height);
        return wide.data();
      },
      PngAlpha::Straight);
  // Without a target the callback did not finish and `rows` may still be 0, which the division
  // below could not take.
  if (!ok || !target) return false;
  // Recovers the stride the decoder asked for: 60 bytes over 3 rows give 20.
  const int wideStride = static_cast<int>(wide.size() / static_cast<size_t>(rows));
  for (int y = 0; y < rows; ++y) {
    const uint8_t* in = wide.data() + static_cast<size_t>(y) * wideStride;
    uint8_t* out = target + static_cast<size_t>(y) * targetStride;
    // Rows keep their order, and each pixel's first three bytes are already B, G, R. Padding at
    // the end of a target row is left as the allocator gave it.
    for (int x = 0; x < columns; ++x) std::memcpy(out + x * 3, in + x * 4, 3);
  }
  return true;
}

}  // namespace

bool DecodePictureMemory(const uint8_t* data, size_t size, const char* name, const PixelAllocator& allocate) {
  const PictureFormat format = DetectPictureFormat(data, size, name);
  switch (format) {
    case PictureFormat::Jpeg:
      return DecodeJpegMemory(data, size, [&](int w, int h, int stride) -> uint8_t* {
        // Widened to 64 bits before multiplying, so large dimensions cannot overflow and slip
        // under the limit.
        return int64_t{w} * h > kMaxDecodedPixels ? nullptr : allocate(w, h, stride);
      });
    case PictureFormat::Png:
      return DecodePngAs24(data, size, allocate);
    case PictureFormat::Bmp:
      return DecodeBmpMemory(data, size, allocate);
    case PictureFormat::Gif:
      return DecodeGifMemory(data, size, allocate);
    case PictureFormat::Tiff:
      return DecodeTiffMemory(data, size, allocate);
    case PictureFormat::Webp:
      return DecodeWebpMemory(data, size, allocate);
    case PictureFormat::Unknown:
      return false;
    default:
      // Takes Pcx, Tga, Psd, SunRaster and Pnm. A new PictureFormat value without its own case
      // lands here too, and DecodeMagickMemory returns false for a format it has no coder for.
      return DecodeMagickMemory(data, size, format, allocate);
  }
}

bool ReadPictureFile(const char* path, std::vector<uint8_t>& data) {
  return codec::ReadWholeFile(path, data, kMaxPictureFileBytes);
}

}  // namespace lumira::imaging
