#pragma once
// Hue, saturation and brightness of every pixel (or of the effect region's
// block): the hue turns by an angle or, with "Color in", is replaced; the
// saturation runs through a table rebuilt only when it changes.

#include <cstdint>

#include "effects/core/CVidEff.h"

class CHSVEffect : public CVidEff {
 public:
  // `hue` in 65536ths of a turn; `saturation` and `brightness` in
  // -32768..32767.
  CHSVEffect(int32_t hue, int32_t saturation, int32_t brightness, int32_t colourise,
             const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;

 private:
  void BuildSaturationTable();

  int32_t m_hue;
  int32_t m_hueDegrees = 0;
  int32_t m_saturation;
  int32_t m_brightness;
  int32_t m_brightnessOffset = 0;
  int32_t m_colourise;
  BYTE m_saturationTable[256] = {};
  int32_t m_tableSaturation = 0;
  bool m_tableBuilt = false;
};
