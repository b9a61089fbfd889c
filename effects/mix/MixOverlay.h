#pragma once
// Mixes an overlay picture (a video, a camera picture, a rendered visual)
// into a rectangle of the engine's frame, making keyed colours
// transparent. Both pictures are 24-bit bottom-up rows of the frame's size;
// the overlay is read where it covers the frame. With a fade level below
// 255 the frame shows through what is copied.

#include <cstdint>

#include "platform/base/WinTypes.h"

struct COverlayMix {
  static constexpr uint32_t kCentredBox = 0x400;
  static constexpr uint32_t kBlueKey = 0x800;
  static constexpr uint32_t kRangeKey = 0x1000;
  static constexpr uint32_t kGreenKey = 0x2000;
  static constexpr uint32_t kRedKey = 0x4000;
  static constexpr uint32_t kLightKey = 1u << 28;

  uint32_t modeFlags = 0;
  // Counted from the top of the picture; x = -1 is the whole frame.
  int32_t x = -1, y = 0, width = 0, height = 0;
  BYTE blueStrength = 255, greenStrength = 255, redStrength = 255;
  BYTE redLow = 0, redHigh = 0, greenLow = 0, greenHigh = 0, blueLow = 0, blueHigh = 0;
};

// `stride`: bytes per row of both pictures. Several key bits: the first of
// range, blue, green, red, centred box, light key wins. `fadeLevel` 255 is
// no fade.
void MixOverlay(const COverlayMix& mix, int width, int height, int stride, BYTE* frame, const BYTE* overlay,
                int fadeLevel);
