#pragma once
// Reading a photo at real-valued positions while it is warped. The
// samplers hold no image: they take rows through a row function, so they
// work on any row store and on a panorama that wraps around. A position
// outside a sampler's domain gives all bits set, an empty pixel.

#include <cstdint>

namespace seamjoin {

class BaseImage;

struct RowAccess {
  const uint8_t* (*row)(const void* context, int y);
  const void* context;
  int width;
  int height;
};

// The rows of an image.
RowAccess RowsOf(const BaseImage& image);

uint32_t SampleBilinear(double x, double y, const RowAccess& rows);
uint64_t SampleBilinear16(double x, double y, const RowAccess& rows);
// Leaves out only empty neighbours (marker 255), not blended ones.
uint32_t SampleBilinearSkippingEmpty(double x, double y, const RowAccess& rows);
uint32_t SampleBilinearWrap(double x, double y, const RowAccess& rows);
uint64_t SampleBilinearWrap16(double x, double y, const RowAccess& rows);
uint32_t SampleBicubic(double x, double y, const RowAccess& rows);
uint64_t SampleBicubic16(double x, double y, const RowAccess& rows);
uint32_t SampleBicubicWrap(double x, double y, const RowAccess& rows);
uint64_t SampleBicubicWrap16(double x, double y, const RowAccess& rows);

}  // namespace seamjoin
