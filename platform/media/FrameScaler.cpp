/*
 * Scales a picture through a cached swscale context into an aligned buffer of its own, then copies
 * exactly `stride` bytes of each row to the caller, in either row order.
 */
#include "platform/media/FrameScaler.h"

#include <cstring>

#include "platform/media/FfmpegLibrary.h"

namespace platform::ffmpeg {

namespace {

// Rows of the scratch buffer start on the vector code's widest alignment,
// and its end is followed by room for a block that runs over.
constexpr size_t kRowAlignment = 64;
constexpr size_t kTailRoom = 256;

}  // namespace

void FrameScaler::ContextDeleter::operator()(SwsContext* context) const { Api().sws_freeContext(context); }

FrameScaler::FrameScaler() = default;

FrameScaler::~FrameScaler() = default;

bool FrameScaler::Scale(const AVFrame& frame, int width, int height, AVPixelFormat format, uint8_t* target,
                        size_t stride, bool bottomUp) {
  if (!target || width <= 0 || height <= 0 || stride == 0 || frame.width <= 0 || frame.height <= 0 ||
      frame.format < 0)
    return false;
  // The call takes over the old context and returns it when the parameters are unchanged, or frees
  // it and makes another; hence the release, without which it would be freed twice.
  m_context.reset(Api().sws_getCachedContext(m_context.release(), frame.width, frame.height,
                                             static_cast<AVPixelFormat>(frame.format), width, height, format,
                                             SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!m_context) return false;
  // Rounded up to whole blocks of 64: a stride of 2564 becomes 2624.
  const size_t scratchStride = (stride + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
  if (scratchStride > static_cast<size_t>(INT32_MAX) / 2) return false;
  const size_t rows = static_cast<size_t>(height);
  if (m_scratch.size() < scratchStride * rows + kRowAlignment + kTailRoom)
    m_scratch.assign(scratchStride * rows + kRowAlignment + kTailRoom, 0);
  uint8_t* scratch = m_scratch.data();
  // Moves up by 0 to 63 bytes, paid for by the extra kRowAlignment above; the outer remainder
  // keeps an aligned start in place.
  scratch += (kRowAlignment - reinterpret_cast<uintptr_t>(scratch) % kRowAlignment) % kRowAlignment;
  uint8_t* planes[4] = {scratch, nullptr, nullptr, nullptr};
  const int strides[4] = {static_cast<int>(scratchStride), 0, 0, 0};
  if (Api().sws_scale(m_context.get(), frame.data, frame.linesize, 0, frame.height, planes, strides) <= 0)
    return false;
  // Bottom-up, row 0 of 480 lands in target row 479.
  for (size_t row = 0; row < rows; ++row)
    std::memcpy(target + (bottomUp ? rows - 1 - row : row) * stride, scratch + row * scratchStride, stride);
  return true;
}

}  // namespace platform::ffmpeg
