/*
 * Uses the live image as scratch space: the saved pixels are converted into it, shifted there and
 * converted back into the effect image. Its old content may be lost, because Start has already
 * saved it and RenderFrame rewrites it.
 */
#include "skin/render/CHLSAnimation.h"

#include <algorithm>
#include <cstring>

#include "skin/render/HoverPixels.h"

void CHLSAnimation::ComputeEffect() {
  if (!live || !effect || !saved || bitCount != 24) return;
  std::memcpy(live->channelSeq, "HLS", 4);
  iplRGB2HLS(saved, live);
  // One table per channel: the shifts are the same for every pixel.
  const int hue = hueShift / 2;
  unsigned char hueTable[256], lightTable[256], satTable[256];
  for (int v = 0; v < 256; ++v) {
    int h = v;
    if (hue != 0) {
      // Hue wraps within 0 to 179: a shift of -30 is halved to -15, so hue 5 becomes -10 and then
      // 170.
      h = (v + hue) % 180;
      if (h < 0) h += 180;
    }
    hueTable[v] = static_cast<unsigned char>(h);
    lightTable[v] = static_cast<unsigned char>(std::clamp(v + lightnessShift, 0, 255));
    satTable[v] = static_cast<unsigned char>(std::clamp(v + saturationShift, 0, 255));
  }
  skin_render::ForEachPixel(skin_render::Bytes(live), width, height, [&](unsigned char* p) {
    p[0] = hueTable[p[0]];
    p[1] = lightTable[p[1]];
    p[2] = satTable[p[2]];
  });
  iplHLS2RGB(live, effect);
  std::memcpy(live->channelSeq, "RGB", 4);
}
