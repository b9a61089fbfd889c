/*
 * Blends each byte with the context's history and writes the result to both, so every frame builds
 * on the blended one before. A new history is a copy of the frame, which leaves the first frame
 * unchanged.
 */
#include "effects/time/CVidEffEcho.h"

#include <cstdint>

#include "effects/colour/FrameRows.h"
CVidEffEcho::CVidEffEcho(const CVidEffDescriptor& entry) {
  AdoptEntry(entry);
  m_groupMask = CEffectMask(0x4);
}

void CVidEffEcho::Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam*) {
  const long stride = static_cast<long>(FrameStride(width));
  if (!frame || width <= 0 || height <= 0 || size < stride * height) return;
  BYTE* history = m_history.GetBuffer(contextId, width, height, frame);
  if (!history) return;
  for (int y = 0; y < height; ++y) {
    BYTE* f = frame + y * stride;
    BYTE* h = history + y * stride;
    for (int i = 0; i < 3 * width; ++i) {
      // (f + 10 h) / 11 as a multiply and shift, exact for all byte pairs;
      // the loop then vectorises.
      const auto sum = static_cast<uint16_t>(f[i] + 10 * h[i]);
      const BYTE e = static_cast<BYTE>((static_cast<uint32_t>(sum) * 5958u) >> 16);
      h[i] = e;
      f[i] = e;
    }
  }
}
