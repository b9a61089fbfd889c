#pragma once
// Mixes a layer's picture onto the frame composed from the layers below it,
// as the layer's mix mode (word 35 of its block) says: a weighted blend, a
// parametric (possibly additive) blend, a faint additive ghost, a relief,
// a centred stamp, or one of the colour keys that make the layer's blue,
// green, black or white parts transparent. The mode's level words give the
// strengths. A mode that names no mix lets the layer cover the frame.

#include <cstdint>

#include "platform/base/WinTypes.h"

class CEffectBlock;

namespace layermix {

// The mix modes, one bit each, as the mixer dialog offers them.
constexpr uint32_t kGhost = 0x1;
constexpr uint32_t kGreenBox = 0x2;
constexpr uint32_t kRelief = 0x4;
constexpr uint32_t kParametric = 0x8;
constexpr uint32_t kStamp = 0x400;
constexpr uint32_t kBlueBox1 = 0x800;
constexpr uint32_t kBlackBox = 0x2000;
constexpr uint32_t kWhiteBox = 0x4000;
constexpr uint32_t kStandard = 0x4000000;
constexpr uint32_t kBlueBox2 = 0x10000000;

// The mode that mixes when several bits are set: the first in the order of
// the mixer dialog's buttons; 0 when none is.
uint32_t ChosenMode(uint32_t modeWord);

// `layer` and `frame`: 24-bit bottom-up rows of `width` x `height`. The
// layer's rows may be changed (the relief works in them). `fadeLevel` is
// the engine's frame fade level (255: none).
void MixLayer(const CEffectBlock& block, BYTE* layer, BYTE* frame, int width, int height, int fadeLevel);

}  // namespace layermix
