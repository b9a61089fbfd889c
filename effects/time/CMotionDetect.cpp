/*
 * Compares each pixel with the same pixel of the context's last frame and paints the palette entry
 * for the difference, or for a running sum of it. The last frame and the sums are two buffers in
 * the inherited history, under separate keys. A new context starts with a copy of its own frame,
 * so its first difference is 0.
 */
#include "effects/time/CMotionDetect.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "effects/colour/FrameRows.h"
CMotionDetect::CMotionDetect(const CMotionDetectRecord& record, const CVidEffDescriptor& descriptor)
    : CVidEffEcho(descriptor),
      m_maximum(record.maximum),
      m_offset(record.offset),
      m_shift(record.shift),
      m_clamp(record.clamp) {
  if (record.palette) m_palette.Load(record.palette);
}

void CMotionDetect::Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam*) {
  const long stride = static_cast<long>(FrameStride(width));
  if (!frame || width <= 0 || height <= 0 || size < stride * height) return;
  const bool accumulate = m_shift != 5;
  const int32_t accumulatorKey = contextId + kAccumulatorKey;
  BYTE* accumulator = nullptr;
  if (accumulate) accumulator = m_history.GetBuffer(accumulatorKey, width, height, nullptr);
  BYTE* previous = m_history.GetBuffer(contextId, width, height, frame);
  // Creating the second buffer may have dropped the first (a seventh key):
  // ask again rather than write into freed memory.
  if (accumulate) accumulator = m_history.GetBuffer(accumulatorKey, width, height, nullptr);
  if (!previous || (accumulate && !accumulator)) return;
  const CVidEffPalette::Colour* palette = m_palette.Entries();
  const auto paint = [&](BYTE* p, int index) {
    const CVidEffPalette::Colour& c = palette[std::clamp(index, 0, CVidEffPalette::kEntries - 1)];
    p[0] = c.blue, p[1] = c.green, p[2] = c.red;
  };
  for (int y = 0; y < height; ++y) {
    BYTE* row = frame + y * stride;
    BYTE* before = previous + y * stride;
    BYTE* sums = accumulate ? accumulator + y * stride : nullptr;
    for (int x = 0; x < width; ++x) {
      BYTE* p = row + 3 * x;
      BYTE* q = before + 3 * x;
      const int d = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
      // Saved before painting, so the next frame is compared with the picture and not with palette
      // colours.
      std::memcpy(q, p, 3);
      if (!accumulate) {
        paint(p, d);
        continue;
      }
      int16_t stored;
      std::memcpy(&stored, sums + 3 * x, sizeof stored);
      // With shift 2, offset 3, a stored 10 and a difference of 40, this gives (40 + 40) / 4 - 3 =
      // 17. A still pixel then loses 3 a frame until it reaches 0.
      int g = ((d + (static_cast<int>(stored) << m_shift)) >> m_shift) - m_offset;
      if (g < 0) {
        stored = 0;
        paint(p, 0);
      } else if (g < 768) {
        stored = static_cast<int16_t>(g);
        paint(p, g);
      } else {
        g = std::min(g, static_cast<int>(m_maximum));
        stored = static_cast<int16_t>(g);
        // With the clamp flag set, or a maximum below 767, the pixel keeps its picture colour.
        if (!m_clamp && g >= 767) paint(p, 767);
      }
      std::memcpy(sums + 3 * x, &stored, sizeof stored);
    }
  }
}
