#pragma once
// The colour and geometry operations of the photo descriptors: HSV and
// L*u*v* conversions, multi-channel resampling and an affine warp, with the
// imaging library's 8-bit conventions (hue over 0..255, the resampling grid
// of pixel centres). Like ImagePrimitives, every function checks its sizes
// and answers false for a geometry it cannot handle.

#include <cstddef>
#include <cstdint>

#include "platform/imaging/ImagePrimitives.h"

namespace imgprim {

// V = max, S = 255 (max - min) / max, H = hue in degrees × 255 / 360; each
// rounded. A grey pixel has hue and saturation 0.
bool RgbToHsv(const uint8_t* src, std::size_t srcStep, ChannelOrder order, uint8_t* dst, std::size_t dstStep,
              int width, int height);

// CIE L*u*v* from linear XYZ with the D65 white: L × 255 / 100,
// (u + 134) × 255 / 354, (v + 140) × 255 / 256, rounded and saturated.
bool RgbToLuv(const uint8_t* src, std::size_t srcStep, ChannelOrder order, uint8_t* dst, std::size_t dstStep,
              int width, int height);

enum class Interpolation { Nearest, Linear, Cubic };

// Interleaved 8-bit resampling of 1 to 4 channels; destination pixel (x, y)
// samples the source at ((x + 0.5) / xFactor - 0.5, (y + 0.5) / yFactor -
// 0.5), borders repeating the edge pixel. Cubic is the Catmull-Rom kernel.
bool Resize(const uint8_t* src, std::size_t srcStep, int srcWidth, int srcHeight, int channels, uint8_t* dst,
            std::size_t dstStep, int dstWidth, int dstHeight, double xFactor, double yFactor,
            Interpolation interpolation);

// The forward matrix maps source (x, y) to destination (m[0] x + m[1] y +
// m[2], m[3] x + m[4] y + m[5]). Destination pixels whose source point
// lies outside the source keep their value. False for a singular matrix.
bool WarpAffine(const uint8_t* src, std::size_t srcStep, int srcWidth, int srcHeight, int channels, uint8_t* dst,
                std::size_t dstStep, int dstWidth, int dstHeight, const double matrix[6],
                Interpolation interpolation);

}  // namespace imgprim
