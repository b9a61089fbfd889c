#include "effects/core/CFadeMix.h"

#include "gfx/dib/DibPixelFunctions.h"

void CFadeMix::Mix(uint8_t* target, const uint8_t* source, int width, int height) const {
  if (!target || !source || width <= 0 || height <= 0) return;
  const size_t bytes = static_cast<size_t>(DibStride(width, 24)) * static_cast<size_t>(height);
  const unsigned level = static_cast<unsigned>(m_level);
  const unsigned rest = 255u - level;
  for (size_t i = 0; i < bytes; ++i)
    target[i] = static_cast<uint8_t>((target[i] * level >> 8) + (source[i] * rest >> 8));
}
