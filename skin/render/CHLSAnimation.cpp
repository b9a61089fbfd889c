#include "skin/render/CHLSAnimation.h"

#include <algorithm>
#include <cstring>

#include "skin/render/HoverPixels.h"

void CHLSAnimation::ComputeEffect() {
  if (!live || !effect || !saved || bitCount != 24) return;
  std::memcpy(live->channelSeq, "HLS", 4);
  iplRGB2HLS(saved, live);
  const int hue = hueShift / 2;
  skin_render::ForEachPixel(skin_render::Bytes(live), width, height, [&](unsigned char* p) {
    if (hue != 0) {
      int h = (p[0] + hue) % 180;
      if (h < 0) h += 180;
      p[0] = static_cast<unsigned char>(h);
    }
    if (lightnessShift != 0) p[1] = static_cast<unsigned char>(std::clamp(p[1] + lightnessShift, 0, 255));
    if (saturationShift != 0) p[2] = static_cast<unsigned char>(std::clamp(p[2] + saturationShift, 0, 255));
  });
  iplHLS2RGB(live, effect);
  std::memcpy(live->channelSeq, "RGB", 4);
}
