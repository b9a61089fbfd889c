/*
 * Turns a layer's block into one mixing step written into the frame. ChosenMode reduces the mode
 * word to a single bit; MixLayer then hands both pictures to CFadeMix or CReliefEff, copies the
 * layer outright, or fills a COverlayMix key for MixOverlay. Only the MixOverlay path uses the
 * fade level. Nothing is kept between calls.
 */
#include "effects/mix/LayerMix.h"

#include <algorithm>
#include <cstring>

#include "effects/core/CEffectBlock.h"
#include "effects/core/CFadeMix.h"
#include "effects/mix/CReliefEff.h"
#include "effects/mix/MixOverlay.h"
#include "gfx/dib/DibPixelFunctions.h"

namespace {

using namespace effectblock;

// The clamp has to come before the narrowing cast: a word of 300 gives 255, where the cast alone
// would give 44.
BYTE Level(const CEffectBlock& block, int word) { return static_cast<BYTE>(std::clamp(block[word], 0, 255)); }

// The relief lights the frame by the layer's edges and adds half the
// layer, as the relief effects that mix do.
constexpr int kReliefLightShift = 2;
constexpr int kReliefShadeShift = 2;
constexpr int kReliefMixShift = 1;

}  // namespace

namespace layermix {

uint32_t ChosenMode(uint32_t modeWord) {
  // The order of this list decides, not the bit values: 0x5 (kGhost and kRelief) returns kGhost,
  // but 0x9 (kGhost and kParametric) returns kParametric.
  for (uint32_t mode : {kStandard, kParametric, kStamp, kBlueBox1, kBlueBox2, kBlackBox, kWhiteBox, kGreenBox, kGhost,
                        kRelief})
    if (modeWord & mode) return mode;
  return 0;
}

void MixLayer(const CEffectBlock& block, BYTE* layer, BYTE* frame, int width, int height, int fadeLevel) {
  if (!layer || !frame || width <= 0 || height <= 0) return;
  const int stride = DibStride(width, 24);
  const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  COverlayMix key;
  const uint32_t mode = ChosenMode(static_cast<uint32_t>(block[kMixMode]));
  switch (mode) {
    case kStandard:
      // The level is inverted on the way in: a word of 200 reaches CFadeMix as 55.
      CFadeMix(255 - Level(block, kLevel)).Mix(frame, static_cast<const uint8_t*>(layer), width, height);
      return;
    case kParametric:
      CFadeMix(Level(block, kLevel), Level(block, kLevel2)).Mix(frame, static_cast<const uint8_t*>(layer), width, height);
      return;
    case kGhost:
      CFadeMix(255, Level(block, kGhostLevel)).Mix(frame, static_cast<const uint8_t*>(layer), width, height);
      return;
    case kRelief:
      CReliefEff(block[kGhostLevel], kReliefLightShift, kReliefShadeShift, kReliefMixShift)
          .Apply(frame, layer, width, height);
      return;
    case kStamp:
      key.modeFlags = COverlayMix::kCentredBox;
      break;
    case kBlueBox1:
      key.modeFlags = COverlayMix::kBlueKey;
      key.blueStrength = Level(block, kBlueBoxLevel);
      break;
    case kBlueBox2:
      key.modeFlags = COverlayMix::kLightKey;
      key.blueStrength = Level(block, kBlueBoxLevel);
      break;
    case kGreenBox:
      key.modeFlags = COverlayMix::kGreenKey;
      key.greenStrength = Level(block, kColourBoxLevel);
      break;
    case kBlackBox:
    case kWhiteBox: {
      // The dark (or light) pixels of all three channels are keyed out.
      const bool black = mode == kBlackBox;
      // A level of 40 keys 0 to 40 for the black box and 40 to 255 for the white box. A pixel is
      // left out only when all three channels lie in the range.
      const BYTE low = black ? 0 : Level(block, kColourBoxLevel);
      const BYTE high = black ? Level(block, kBlackBoxLevel) : 255;
      key.modeFlags = COverlayMix::kRangeKey;
      key.redLow = key.greenLow = key.blueLow = low;
      key.redHigh = key.greenHigh = key.blueHigh = high;
      break;
    }
    default:
      std::memcpy(frame, layer, bytes);
      return;
  }
  // The key's x is still -1 here, so the placement is the whole frame.
  MixOverlay(key, width, height, stride, frame, layer, fadeLevel);
}

}  // namespace layermix
