// WebP through libwebp: the still picture, or an animation's first frame
// as libwebp's simple decoder gives it.
#include <webp/decode.h>

#include <algorithm>
#include <vector>

#include "platform/imaging/CodecFiles.h"
#include "platform/imaging/PictureDecoders.h"

namespace lumira::imaging {

bool DecodeWebpMemory(const uint8_t* data, size_t size, const PixelAllocator& allocate) {
  int width = 0, height = 0;
  if (!data || !WebPGetInfo(data, size, &width, &height)) return false;
  if (width <= 0 || height <= 0 || int64_t{width} * height > kMaxDecodedPixels) return false;
  const int stride = codec::DibStride(width, 24);
  uint8_t* bits = allocate(width, height, stride);
  if (!bits) return false;
  const size_t bytes = static_cast<size_t>(stride) * height;
  if (!WebPDecodeBGRInto(data, size, bits, bytes, stride)) return false;
  // libwebp writes rows top-down; DIB rows run bottom-up.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    uint8_t* a = bits + static_cast<size_t>(top) * stride;
    uint8_t* b = bits + static_cast<size_t>(bottom) * stride;
    std::swap_ranges(a, a + stride, b);
  }
  return true;
}

}  // namespace lumira::imaging
