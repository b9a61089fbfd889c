#pragma once
// Decoded pictures scaled and converted into the rows of a caller's buffer
// (a DIB's pixels, bottom-up, or any rows top-down). The library's vector
// code writes whole blocks of pixels: into rows laid out bottom-up it runs
// past the end of the last row by up to 16 bytes when the width is not a
// multiple of 8 (854 pixels say), which corrupted the heap of the film
// player. It therefore only ever writes into a padded buffer of its own,
// whose rows are then copied into the caller's.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
}

struct AVFrame;
struct SwsContext;

namespace platform::ffmpeg {

class FrameScaler {
 public:
  FrameScaler();
  ~FrameScaler();
  FrameScaler(const FrameScaler&) = delete;
  FrameScaler& operator=(const FrameScaler&) = delete;

  // Scales `frame` to `width` x `height` in `format` into `target`, which
  // holds `height` rows of `stride` bytes; the picture's top row lands in
  // the last of them when `bottomUp`. Bytes beyond the rows are never
  // touched. False when the sizes are not positive or the library refuses.
  bool Scale(const AVFrame& frame, int width, int height, AVPixelFormat format, uint8_t* target, size_t stride,
             bool bottomUp);

 private:
  struct ContextDeleter {
    void operator()(SwsContext* context) const;
  };
  std::unique_ptr<SwsContext, ContextDeleter> m_context;
  std::vector<uint8_t> m_scratch;
};

}  // namespace platform::ffmpeg
