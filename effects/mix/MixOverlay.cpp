/*
 * Writes the overlay into the frame in place, pixel by pixel, after reducing the mode flags to one
 * mode. The light key takes its own path over the whole frame and weights each pixel. The other
 * modes work inside the rectangle from Placement: the centred box blends there, while the rest ask
 * Copies whether a pixel is taken and let Copied write it. With no mode bit set, Copies takes
 * every pixel.
 */
#include "effects/mix/MixOverlay.h"

#include <algorithm>

#include "app/perf/CAsynchPerformanceMeter.h"

namespace {

struct Area {
  int left, top, width, height;  // top counted from the top of the picture
};

// Clips the rectangle to the frame so that the loops stay inside both buffers. In a frame 320
// wide, x = 300 with width 100 leaves a width of 20. An x outside the frame becomes 0 and the
// width is clamped from there.
Area Placement(const COverlayMix& mix, int width, int height) {
  if (mix.x == -1) return {0, 0, width, height};
  Area a{mix.x, mix.y, mix.width, mix.height};
  if (a.left > width || a.left < 0) a.left = 0;
  if (a.top > height || a.top < 0) a.top = 0;
  a.width = std::clamp(a.width, 0, width - a.left);
  a.height = std::clamp(a.height, 0, height - a.top);
  return a;
}

BYTE Copied(BYTE over, BYTE under, int level) {
  if (level >= 255) return over;
  // The overlay is added at full strength and only the frame is dimmed, hence the cap at 255. At
  // level 128, 100 over 200 gives 100 + 99 = 199.
  return static_cast<BYTE>(std::min(255, over + ((under * (255 - level)) >> 8)));
}

bool Outside(int v, int low, int high, int widen) { return v < low - widen || v > high + widen; }

// Whether a dominance key lets the pixel through: the keyed channel, scaled
// by its strength, is dim or does not dominate the two others.
bool NotDominant(int keyed, BYTE strength, int first, int second) {
  // At strength 255, blue 200 scales to 199 and is keyed out over green 100 and red 50. At
  // strength 80 it scales to 62, below 70, so the pixel is copied.
  const int c = (keyed * strength) >> 8;
  return c < 70 || c < first || second >= c;
}

bool Copies(const COverlayMix& mix, uint32_t mode, const BYTE* o, int level) {
  const int b = o[0], g = o[1], r = o[2];
  switch (mode) {
    case COverlayMix::kRangeKey: {
      // Without a fade the range grows by 5 at both ends: 0 to 40 then also keys out 45.
      const int widen = level >= 255 ? 5 : 0;
      return Outside(r, mix.redLow, mix.redHigh, widen) || Outside(g, mix.greenLow, mix.greenHigh, widen) ||
             Outside(b, mix.blueLow, mix.blueHigh, widen);
    }
    case COverlayMix::kBlueKey: return NotDominant(b, mix.blueStrength, g, r);
    case COverlayMix::kGreenKey: return NotDominant(g, mix.greenStrength, b, r);
    case COverlayMix::kRedKey: return NotDominant(r, mix.redStrength, g, b);
    default: return true;
  }
}

void LightKey(const COverlayMix& mix, int width, int height, int stride, BYTE* frame, const BYTE* overlay, int level) {
  for (int y = 0; y < height; ++y) {
    BYTE* f = frame + static_cast<long>(y) * stride;
    const BYTE* o = overlay + static_cast<long>(y) * stride;
    for (int x = 0; x < width; ++x, f += 3, o += 3) {
      if (o[0] == 0 && o[1] == 0 && o[2] == 0) continue;
      const int scaled = o[0] * mix.blueStrength;
      const int a = scaled <= 255 ? 1 : scaled >> 8;
      // The more blue outweighs green and red, the more the frame shows. Blue 100 at strength 255
      // gives a = 99; with green 100 and red 99, w is 143. The + 1 prevents a division by zero
      // when green and red are both 0.
      const int w = std::min(255, (a * a * 750) / ((o[1] + o[2] + 1) << 8));
      // A fade moves the weight towards the frame: w = 143 at level 128 gives 71 - 128 + 255 =
      // 198, and level 0 gives 255.
      const int frameWeight = level >= 255 ? w : ((w * level) >> 8) - level + 255;
      for (int k = 0; k < 3; ++k) f[k] = static_cast<BYTE>(((255 - frameWeight) * o[k] + frameWeight * f[k]) >> 8);
    }
  }
}

}  // namespace

void MixOverlay(const COverlayMix& mix, int width, int height, int stride, BYTE* frame, const BYTE* overlay,
                int fadeLevel) {
  static CAsynchPerformanceMeter meter("MixOverlay", 25, "VideoEngine", nullptr, 0);
  CPerformanceMeterScope timing(&meter);
  if (!frame || !overlay || width <= 0 || height <= 0 || stride < 3 * width) return;
  const int level = std::clamp(fadeLevel, 0, 255);
  const uint32_t f = mix.modeFlags;
  uint32_t mode = 0;
  for (uint32_t bit : {COverlayMix::kRangeKey, COverlayMix::kBlueKey, COverlayMix::kGreenKey, COverlayMix::kRedKey,
                       COverlayMix::kCentredBox, COverlayMix::kLightKey})
    if (f & bit) {
      mode = bit;
      break;
    }
  if (mode == COverlayMix::kLightKey) {
    LightKey(mix, width, height, stride, frame, overlay, level);
    return;
  }
  Area area = Placement(mix, width, height);
  if (mode == COverlayMix::kCentredBox) {
    // Half the width and half the height: a quarter of the placement.
    area = {area.left + area.width / 4, area.top + area.height / 4, area.width / 2, area.height / 2};
  }
  for (int row = area.top; row < area.top + area.height; ++row) {
    // Rows are counted from the top but stored bottom-up, so row 0 of a 240-row picture is memory
    // row 239.
    const long offset = static_cast<long>(height - 1 - row) * stride + 3L * area.left;
    BYTE* fp = frame + offset;
    const BYTE* op = overlay + offset;
    for (int x = 0; x < area.width; ++x, fp += 3, op += 3) {
      if (mode == COverlayMix::kCentredBox) {
        for (int k = 0; k < 3; ++k) fp[k] = static_cast<BYTE>((op[k] * level + fp[k] * (255 - level)) >> 8);
        continue;
      }
      if (!Copies(mix, mode, op, level)) continue;
      for (int k = 0; k < 3; ++k) fp[k] = Copied(op[k], fp[k], level);
    }
  }
}
