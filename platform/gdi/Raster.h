#pragma once
// The pixel engine under the blit, fill and shape functions: ternary raster
// operations over clipped regions, brush patterns, and scaled copies through
// pixman. All coordinates here are surface units.

#include <pixman.h>

#include <memory>

#include "platform/gdi/DeviceContext.h"

namespace lumira::gdi {

// Applies the ternary raster operation `code` (the ROP's third byte) bitwise.
uint32_t ApplyRop3(uint8_t code, uint32_t pattern, uint32_t source, uint32_t dest);
bool RopUsesSource(DWORD rop);
bool RopUsesPattern(DWORD rop);

// The brush's colour at a surface position, honouring hatch, pattern and the brush origin.
class BrushPaint {
 public:
  BrushPaint(const DeviceContext& dc, const BrushObject* brush);
  bool Empty() const { return !brush_ || brush_->style == BS_NULL; }
  uint32_t At(int x, int y) const;
  // Whether At gives one colour everywhere (a solid brush, or none).
  bool Uniform() const;

 private:
  const BrushObject* brush_;
  uint32_t color_ = 0;
  uint32_t back_ = 0;
  bool opaqueHatch_ = true;
  POINT origin_{0, 0};
};

struct RopSource {
  const Surface* surface = nullptr;
  int dx = 0;  // source position = destination position + (dx, dy)
  int dy = 0;
  bool monochrome = false;
  uint32_t monoZero = 0;  // colours a monochrome source's black and white pixels become
  uint32_t monoOne = 0xFFFFFF;
};

// Runs the raster operation over `region` of `target`.
void RopRegion(Surface* target, pixman_region32_t* region, uint8_t code, const RopSource* source,
               const BrushPaint* brush);
void FillRegionSolid(Surface* target, pixman_region32_t* region, uint32_t pixel);

// A 32-bit copy of `src` (x, y, w, h: signed sizes mirror) scaled to
// |dw| × |dh| (signed: mirror), with the stretch mode's filter. Null on failure.
std::unique_ptr<Surface> ScaleCopy(const Surface* src, int x, int y, int w, int h, int dw, int dh, int mode);

// The destination rectangle in surface units (normalised) intersected with
// the DC's clip, written into the initialised region `out`, and its box in
// `rect`; false when nothing is left or the DC draws nowhere.
bool ClippedDestination(const DeviceContext& dc, int x, int y, int w, int h, pixman_region32_t* out,
                        pixman_box32_t* rect);

}  // namespace lumira::gdi
