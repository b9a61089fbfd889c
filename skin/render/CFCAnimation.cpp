/*
 * Rotates the bytes in a copy of the saved pixels, reading all three before writing: (10, 20, 30)
 * becomes (30, 10, 20).
 */
#include "skin/render/CFCAnimation.h"

#include "skin/render/HoverPixels.h"

void CFCAnimation::ComputeEffect() {
  if (!effect || !saved || bitCount != 24) return;
  CopyImage(saved, effect);
  skin_render::ForEachPixel(skin_render::Bytes(effect), width, height, [](unsigned char* p) {
    const unsigned char b0 = p[0], b1 = p[1], b2 = p[2];
    p[0] = b2;
    p[1] = b0;
    p[2] = b1;
  });
}
