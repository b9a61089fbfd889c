#include "mediadb/catalogue/DecodeJpegFrame.h"

#include <algorithm>
#include <vector>

#include "mediadb/catalogue/CJpegFrameHolder.h"
#include "platform/imaging/ImageCodecs.h"

namespace mediadb {

namespace {

// The shared decoder writes rows bottom-up; frames are shown top row first.
void FlipRows(uint8_t* pixels, int stride, int height) {
  std::vector<uint8_t> row(static_cast<size_t>(stride));
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    uint8_t* a = pixels + static_cast<size_t>(top) * stride;
    uint8_t* b = pixels + static_cast<size_t>(bottom) * stride;
    std::copy(a, a + stride, row.data());
    std::copy(b, b + stride, a);
    std::copy(row.begin(), row.end(), b);
  }
}

}  // namespace

BOOL DecodeJpegFrame(CJpegFrameHolder& holder, const uint8_t* jpegBytes, size_t jpegSize, uint8_t** out) {
  if (!out || !jpegBytes || jpegSize == 0) return FALSE;
  int height = 0, stride = 0;
  const bool decoded = lumira::imaging::DecodeJpegMemory(jpegBytes, jpegSize, [&](int w, int h, int s) -> uint8_t* {
    if (!holder.BitmapFor(w, h)) return nullptr;
    height = h;
    stride = s;
    return holder.Pixels();
  });
  if (!decoded || stride != holder.Stride()) return FALSE;
  FlipRows(holder.Pixels(), stride, height);
  *out = holder.Bitmap();
  return TRUE;
}

}  // namespace mediadb
