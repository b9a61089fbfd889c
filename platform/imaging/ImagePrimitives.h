#pragma once
// The pixel operations of the face detector and the identification code:
// colour conversions, resampling, integral images, window contrast and a
// 3 x 3 maximum, on rows that lie `step` bytes apart. The arithmetic
// follows the imaging library the callers were written against (grey and
// YUV weights, the resampling grid of pixel centres, borders that repeat
// the edge pixel); results agree with OpenCV's within one grey level.
//
// Every function checks its sizes and answers false for a geometry it
// cannot handle instead of touching memory outside the rows given.

#include <cstddef>
#include <cstdint>

namespace imgprim {

enum class ChannelOrder { Rgb, Bgr };

// Grey = 0.299 R + 0.587 G + 0.114 B, rounded.
bool RgbToGrey(const uint8_t* src, std::size_t srcStep, ChannelOrder order, uint8_t* dst, std::size_t dstStep,
               int width, int height);

// Y = 0.299 R + 0.587 G + 0.114 B, U = 0.492 (B - Y) + 128, V = 0.877 (R - Y)
// + 128, each rounded and saturated; three interleaved bytes Y, U, V.
bool RgbToYuv(const uint8_t* src, std::size_t srcStep, ChannelOrder order, uint8_t* dst, std::size_t dstStep,
              int width, int height);

// One-channel resampling. Destination pixel (x, y) takes its value from the
// source point ((x + 0.5) / xFactor - 0.5, (y + 0.5) / yFactor - 0.5); a
// factor below 1 shrinks. Lanczos uses eight taps a direction.
bool ResizeLanczos(const uint8_t* src, std::size_t srcStep, int srcWidth, int srcHeight, uint8_t* dst,
                   std::size_t dstStep, int dstWidth, int dstHeight, double xFactor, double yFactor);
bool ResizeLinear(const uint8_t* src, std::size_t srcStep, int srcWidth, int srcHeight, uint8_t* dst,
                  std::size_t dstStep, int dstWidth, int dstHeight, double xFactor, double yFactor);

// Integral images of (width + 1) x (height + 1) entries: entry (x, y) is
// start plus the sum of the pixels above and left of it; the first row and
// column hold start. The sums are exact before they are stored.
bool IntegralFloat(const uint8_t* src, std::size_t srcStep, float* dst, std::size_t dstStep, int width, int height,
                   float start);
bool IntegralSquares(const uint8_t* src, std::size_t srcStep, double* dst, std::size_t dstStep, int width,
                     int height);

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// For every position (x, y) of a cols x rows grid, the standard deviation
// of the pixels in `window` moved to (x, y), from the two integral images
// (which must reach x + window.x + window.width and the same in y).
bool WindowStdDev(const float* sum, std::size_t sumStep, const double* squares, std::size_t squaresStep,
                  float* dst, std::size_t dstStep, int cols, int rows, Rect window);

// In place: every pixel but the outermost rows and columns becomes the
// largest of its 3 x 3 neighbourhood (taken before any was changed).
bool Max3x3Interior(uint8_t* data, std::size_t step, int width, int height);

}  // namespace imgprim
