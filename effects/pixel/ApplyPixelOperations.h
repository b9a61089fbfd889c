#pragma once
// The classic effects (symmetries, mirrors, grey, negative, channel swaps,
// posterising, thresholds) as one in-place pass over a 24-bit bottom-up
// frame, selected by a flags word, so that one effect can combine several.
// One portable path serves every processor: the loops run over contiguous
// rows so that the compiler vectorises them.

#include <cstdint>

#include "platform/base/WinTypes.h"

namespace pixelops {

constexpr uint32_t kMirrorUpperHalf = 0x2;
constexpr uint32_t kMirrorLeftHalf = 0x4;
constexpr uint32_t kMirrorQuarter = 0x8;
constexpr uint32_t kFlipVertical = 0x10;
constexpr uint32_t kFlipHorizontal = 0x20;
constexpr uint32_t kGrey = 0x8000;
constexpr uint32_t kNegative = 0x10000;
constexpr uint32_t kOr1F = 0x20000;
constexpr uint32_t kOr3F = 0x40000;
constexpr uint32_t kThreshold = 0x80000;
constexpr uint32_t kRotateChannels = 0x100000;
constexpr uint32_t kRotateChannelsBack = 0x200000;
constexpr uint32_t kPosterise = 0x400000;

// The level the overlay mixer fades the frame with (0-255).
void SetFrameFadeLevel(int level);
int GetFrameFadeLevel();

}  // namespace pixelops

// `byteCount` is the size of the whole frame (rows with their padding);
// rows beyond it are left alone. Sets the frame fade level to 255 first.
void ApplyPixelOperations(uint32_t flags, BYTE* bits, int byteCount, int width, int height);
