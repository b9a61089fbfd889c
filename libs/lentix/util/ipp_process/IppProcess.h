#pragma once
// The image steps shared by the preprocessing modules and the descriptor
// extractors, on IppImage. Rows are addressed as the picture shows them
// (PictureRow), whatever the image's orientation code, so that a bottom-up
// host bitmap and a top-down image give the same results.

#include <cstdint>

#include "libs/lentix/IppImage.h"

enum : int32_t {
  kFormatHsv = 4,
  kFormatYuv = 5,
  kFormatLuv = 6,
};

// Picture row y counted from the top.
const unsigned char* PictureRow(const IppImage& image, int y);
unsigned char* PictureRow(IppImage& image, int y);

// The source's region of interest resized into a new image of
// trunc(width × fx + 0.5) × trunc(height × fy + 0.5); interpolation 0..4
// (1 nearest, 2 linear, 3 and 4 cubic; 0 and above 4 as the nearest end).
// False for a source that is not 8-bit with 1 or 3 channels, or an empty
// result.
bool ResizeImage(IppImage& dst, const IppImage& src, double fx, double fy, int interpolation);

// Counts, per grey value, the pixels whose mask value is not 0 (the mask
// resized to the image first when its size differs); returns the count, 0
// for a failure. hist has 257 entries.
int MaskHistogram(const IppImage& image, const IppImage& mask, int32_t* hist);

bool ConvertRGBToGray(const IppImage& src, IppImage& dst);
bool SwapRedBlue(const IppImage& src, IppImage& dst);
bool ConvertRGBToHSV(const IppImage& src, IppImage& dst);
bool ConvertRGBToYUV(const IppImage& src, IppImage& dst);
bool ConvertRGBToLUV(const IppImage& src, IppImage& dst);

// levels + 1 bounds from lower to upper, bins of (upper - lower) / levels
// values; hist has `levels` entries. False for an image that is not one
// 8-bit channel or a bin width below 1.
bool EvenHistogram(const IppImage& image, int32_t* hist, int levels, int lower, int upper);

// dst made like src; a pixel v with levels[k] <= v < levels[k + 1] becomes
// values[k]; a pixel at or above levels[count - 1] keeps its value.
bool MapThroughLookup(const IppImage& src, IppImage& dst, const int32_t* values, const int32_t* levels, int count);

// The lookup of a histogram equalisation over `levels` bins from the
// histogram of n pixels (values and lookup levels, `levels` entries each).
void EqualisationLookup(const int32_t* hist, int levels, int n, int32_t* values, int32_t* lookupLevels);

// Histogram equalisation of one 8-bit channel.
bool EqualizeHistogram(const IppImage& src, IppImage& dst, int levels, int lower, int upper);

// One 8-bit channel of bins q0 | (q1 × 16 & 0x3F) | (q2 << 6), qk =
// trunc(ck × levelsk / 256); 0, or -1 for a source that is not 3 8-bit
// channels or more than 256 colours.
int QuantizeColors(const IppImage& src, IppImage& dst, int levels0, int levels1, int levels2);

// Resizes so that the shorter side becomes `side`; 0, or -1 on failure.
int IppiUtils_ResizeToFixedShorterSide(const IppImage& src, IppImage& dst, int side, int interpolation);
