/*
 * Converts each pixel to hue, saturation and value, changes the three and converts back, in
 * integer arithmetic. Process first turns the parameters into degrees, a brightness offset and a
 * saturation table, then runs PixelHsv over the block that FindEffectRegion returns.
 */
#include "effects/colour/CHSVEffect.h"

#include <algorithm>

#include "effects/colour/EffectRegion.h"
#include "effects/colour/FrameRows.h"

namespace {

BYTE HSVEffectClampByte(double v) { return static_cast<BYTE>(std::clamp(static_cast<int>(v), 0, 255)); }

struct PixelHsv {
  int hueDegrees;
  int brightnessOffset;
  bool colourise;
  const BYTE* saturationTable;

  void operator()(BYTE* p) const {
    const int b = p[0], g = p[1], r = p[2];
    const int max = std::max({r, g, b});
    const int min = std::min({r, g, b});
    const int diff = max - min;
    int h = 0;
    int index = 0;
    if (diff != 0) {
      // Each term is a 60-degree share, rounded by diff / 2; the added 180 * diff cancels in the
      // subtractions below. For red 200, green 100, blue 50, diff is 150, e / diff is 240, f /
      // diff is 220 and the hue is 20.
      const int e = 60 * (max - b) + 180 * diff + diff / 2;
      const int f = 60 * (max - g) + 180 * diff + diff / 2;
      const int gg = 60 * (max - r) + 180 * diff + diff / 2;
      if (r == max)
        h = e / diff - f / diff;
      else if (g == max)
        h = gg / diff - e / diff + 120;
      else
        h = f / diff - gg / diff + 240;
      // Never exceeds 255: with diff equal to max the quotient is just below 256. Here max is at
      // least 1, as diff is not 0.
      index = (256 * diff - 1) / max;
    }
    const int v = std::clamp(max + brightnessOffset, 0, 255);
    const int s = saturationTable[index];
    int hue = colourise ? hueDegrees : (h + hueDegrees) % 360;
    // Brings a negative hue into 0 to 359, as % keeps the sign: -20 becomes 359 - 19 = 340.
    if (hue < 0) hue = 359 - (359 - hue) % 360;
    if (s == 0) {
      p[0] = p[1] = p[2] = static_cast<BYTE>(max);
      return;
    }
    const int k = hue % 60;
    const int pp = ((256 - s) * v + 128) >> 8;
    // 15360 is 60 * 256, so k counts sixtieths of a sector and s 256ths. Hue 20, s 191 and v 200
    // give pp 51 and t 100, so the pixel 200, 100, 50 comes back as 200, 100, 51.
    const int q = (((15360 - k * s) * v + 30) / 60) >> 8;
    const int t = (((15360 - (60 - k) * s) * v + 30) / 60) >> 8;
    int rr = v, gg2 = t, bb = pp;
    switch (hue / 60) {
      case 0: rr = v, gg2 = t, bb = pp; break;
      case 1: rr = q, gg2 = v, bb = pp; break;
      case 2: rr = pp, gg2 = v, bb = t; break;
      case 3: rr = pp, gg2 = q, bb = v; break;
      case 4: rr = t, gg2 = pp, bb = v; break;
      default: rr = v, gg2 = pp, bb = q; break;
    }
    p[0] = static_cast<BYTE>(bb);
    p[1] = static_cast<BYTE>(gg2);
    p[2] = static_cast<BYTE>(rr);
  }
};

}  // namespace

CHSVEffect::CHSVEffect(int32_t hue, int32_t saturation, int32_t brightness, int32_t colourise,
                       const CVidEffDescriptor& descriptor)
    : CVidEff(descriptor), m_hue(hue), m_saturation(saturation), m_brightness(brightness), m_colourise(colourise) {
  AddParam(kParamInt, &m_hue, "Color angle", "Color angle");
  AddParam(kParamInt, &m_saturation, "Saturation", "Saturation");
  AddParam(kParamInt, &m_brightness, "Brightness", "Brightness");
  AddParam(kParamBool, &m_colourise, "Color in", "Color in");
}

void CHSVEffect::BuildSaturationTable() {
  const int s = m_saturation;
  if (s <= 0) {
    // Scales down in proportion: -16384 halves each entry, -32768 makes them all 0, which leaves
    // greys.
    const double k = s / 32768.0 + 1;
    for (int i = 0; i < 256; ++i) m_saturationTable[i] = HSVEffectClampByte(k * i);
  } else {
    // Entries rise linearly to 255 at r and stay there. A saturation of 16384 gives r = 148, so
    // entry 74 becomes 127.
    const double r = 256 - s * 216.0 / 32768.0;
    for (int i = 0; i < 256; ++i) m_saturationTable[i] = i < r ? HSVEffectClampByte(i * 255 / r) : 255;
  }
  m_tableSaturation = s;
  m_tableBuilt = true;
}

void CHSVEffect::Process(BYTE* frame, int size, int width, int height, int, CVidParam* analysis) {
  if (!frame || width <= 0) return;
  const int rows = FrameRowsInside(size, FrameStride(width), height);
  if (rows < height) return;
  // Widened to 64 bits because the product can exceed 32 bits; 16384 gives 90 degrees.
  m_hueDegrees = static_cast<int32_t>((static_cast<int64_t>(m_hue) * 360) >> 16);
  m_brightnessOffset = m_brightness >> 7;
  // The built flag is needed because the remembered saturation starts at 0, itself a valid
  // setting; without it the zeroed table would turn the picture grey.
  if (!m_tableBuilt || m_tableSaturation != m_saturation) BuildSaturationTable();
  const EffectRegion block = FindEffectRegion(frame, width, height, analysis);
  const PixelHsv pixel{m_hueDegrees, m_brightnessOffset, m_colourise != 0, m_saturationTable};
  for (int y = 0; y < block.height; ++y) {
    BYTE* p = block.start + static_cast<size_t>(y) * static_cast<size_t>(block.stride);
    for (int x = 0; x < block.width; ++x, p += 3) pixel(p);
  }
}
