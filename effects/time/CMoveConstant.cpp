/*
 * Works out a horizontal and a vertical step in whole pixels, moves the frame's contents in place,
 * and blanks the rows the vertical step vacated. Only the horizontal direction and the countdown
 * carry over from frame to frame.
 */
#include "effects/time/CMoveConstant.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "effects/colour/FrameRows.h"
#include "effects/core/CVidParam.h"

namespace {

// Rows with padding: each row's pixels move by `columns` (what leaves a row
// is dropped, what comes in is black), then whole rows by `rows`, so the
// padding bytes are never taken for pixels.
void MoveRowByRow(BYTE* frame, int width, int height, long stride, int columns, int rows) {
  const long pixels = 3L * width;
  // Clamped so that no length below turns negative; a step of a full width or more leaves the row
  // black.
  const long shift = std::clamp<long>(3L * columns, -pixels, pixels);
  for (int y = 0; y < height && shift != 0; ++y) {
    BYTE* row = frame + y * stride;
    if (shift > 0) {
      // Source and target overlap, which memmove allows and memcpy does not.
      std::memmove(row + shift, row, static_cast<size_t>(pixels - shift));
      std::memset(row, 0, static_cast<size_t>(shift));
    } else {
      std::memmove(row, row - shift, static_cast<size_t>(pixels + shift));
      std::memset(row + pixels + shift, 0, static_cast<size_t>(-shift));
    }
  }
  const long rowBytes = std::clamp<long>(rows, -height, height) * stride;
  const long size = stride * height;
  if (rowBytes > 0)
    std::memmove(frame + rowBytes, frame, static_cast<size_t>(size - rowBytes));
  else if (rowBytes < 0)
    std::memmove(frame, frame - rowBytes, static_cast<size_t>(size + rowBytes));
}

}  // namespace

CMoveConstant::CMoveConstant(int32_t dx, int32_t dy, const CVidEffDescriptor& descriptor, int32_t music)
    : CVidEff(descriptor), m_dx(dx), m_dy(dy), m_music(music) {
  m_groupMask = CEffectMask(0);
}

void CMoveConstant::Process(BYTE* frame, int size, int width, int height, int, CVidParam* analysis) {
  const long stride = static_cast<long>(FrameStride(width));
  if (!frame || width <= 0 || height <= 0 || size < stride * height) return;
  int dy = m_dy;
  const bool wrap = true, erase = true;
  if (m_music && analysis) {
    int count = 0;
    const BYTE* spectrum = analysis->GetSpectrum(0, 0, 0, &count);
    const int m = spectrum && count > 0 ? *std::max_element(spectrum, spectrum + count) : 0;
    // Peaks of 0 to 255 map to -8 to 7. With m_dy 2, a peak of 255 gives a step of 7, while a peak
    // of 0 gives -8, which is below 2, so the step is 1.
    const int c = (m - 128) / 16;
    dy = c < dy ? dy - 1 : c;
  }
  // The countdown starts at 100, so beats in the first 100 frames are ignored as well.
  if (m_countdown <= 0 && analysis && analysis->IsBeat()) {
    m_countdown = 250;
    m_dx = -m_dx;
  } else {
    --m_countdown;
  }
  const int n = std::clamp(height * dy / 100, -height, height);
  const int f = std::clamp(width * m_dx / 100, -width, width);
  const long total = stride * height;
  // Both steps as one byte distance: 64 columns and 24 rows at a stride of 1920 give 192 + 46080 =
  // 46272.
  const long h = std::clamp<long>(3L * f + n * stride, -total, total);
  if (n > 0) std::memset(frame, 0, static_cast<size_t>(std::max(0L, h)));
  if (h != 0 && wrap) {
    // Without padding the frame is one run of pixels, so a single move does both steps, and pixels
    // leaving one row enter its neighbour.
    if (stride == 3L * width) {
      if (h > 0)
        std::memmove(frame + h, frame, static_cast<size_t>(total - h));
      else
        std::memmove(frame, frame - h, static_cast<size_t>(total + h));
    } else {
      MoveRowByRow(frame, width, height, stride, f, n);
    }
  }
  if (erase) {
    // The move leaves old pixels in the vacated rows, so they are cleared after it.
    if (n > 0) std::memset(frame, 0, static_cast<size_t>(n * stride));
    if (n < 0) std::memset(frame + total + n * stride, 0, static_cast<size_t>(-n * stride));
  }
}
