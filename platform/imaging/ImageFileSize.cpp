#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/base/LittleEndian.h"
#include "platform/imaging/CodecFiles.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/PictureDecoders.h"

namespace lumira::imaging {

namespace {

// Enough for the headers of every supported format: a JPEG's frame header
// follows at most a few application segments of up to 64 KB each.
constexpr size_t kHeaderBytes = 1 << 20;

bool StartsWith(const uint8_t* data, size_t size, const char* magic, size_t length) {
  return size >= length && std::equal(data, data + length, magic,
                                      [](uint8_t byte, char c) { return byte == static_cast<uint8_t>(c); });
}

// Runs a decoder only as far as the size: the allocator notes it and gives
// up before any pixel is decoded.
template <typename Decode>
bool SizeFromDecoder(Decode decode, int& width, int& height) {
  bool seen = false;
  decode([&](int w, int h, int) -> uint8_t* {
    width = w;
    height = h;
    seen = true;
    return nullptr;
  });
  return seen;
}

bool IsTiff(const uint8_t* data, size_t size) {
  return StartsWith(data, size, "II*\0", 4) || StartsWith(data, size, "MM\0*", 4);
}

}  // namespace

bool ReadImageFileSize(const char* path, int& width, int& height) {
  width = height = 0;
  std::vector<uint8_t> data;
  if (!codec::ReadFileStart(path, kHeaderBytes, data)) return false;
  // A TIFF's directory may stand anywhere in the file: the decoder reads it
  // from the file, and no strip.
  if (IsTiff(data.data(), data.size()))
    return SizeFromDecoder([&](const PixelAllocator& a) { return DecodeTiffFile(path, a); }, width, height);
  return ReadImageMemorySize(data.data(), data.size(), width, height);
}

bool ReadImageMemorySize(const uint8_t* data, size_t size, int& width, int& height) {
  width = height = 0;
  if (!data) return false;
  if (StartsWith(data, size, "\xFF\xD8", 2))
    return SizeFromDecoder([&](const PixelAllocator& a) { return DecodeJpegMemory(data, size, a); }, width, height);
  if (StartsWith(data, size, "\x89PNG", 4))
    return SizeFromDecoder([&](const PixelAllocator& a) { return DecodePngMemory(data, size, a); }, width, height);
  if (StartsWith(data, size, "BM", 2)) {
    int32_t w = 0, h = 0;
    if (!le::Get(data, size, 18, w) || !le::Get(data, size, 22, h) || w <= 0 || h == 0 || h == INT32_MIN) return false;
    width = w;
    height = std::abs(h);
    return true;
  }
  if (IsTiff(data, size))
    return SizeFromDecoder([&](const PixelAllocator& a) { return DecodeTiffMemory(data, size, a); }, width, height);
  if (StartsWith(data, size, "RIFF", 4) && StartsWith(data + 8, size >= 8 ? size - 8 : 0, "WEBP", 4))
    return SizeFromDecoder([&](const PixelAllocator& a) { return DecodeWebpMemory(data, size, a); }, width, height);
  if (StartsWith(data, size, "GIF8", 4)) {
    uint16_t w = 0, h = 0;
    if (!le::Get(data, size, 6, w) || !le::Get(data, size, 8, h) || !w || !h) return false;
    width = w;
    height = h;
    return true;
  }
  return false;
}

}  // namespace lumira::imaging
