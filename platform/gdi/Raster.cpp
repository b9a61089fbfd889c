/*
 * Computes raster operations, brush colours, solid fills and scaled copies on surfaces.
 * ClippedDestination turns a DC rectangle into a region in surface units; RopRegion walks such a
 * region box by box and row by row, reading spans, combining them with ApplyRop3 and writing them
 * back. Spans are not range-checked, so a region must lie inside the target and, shifted by the
 * source offset, inside the source.
 */
#include "platform/gdi/Raster.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/ScaledSource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace lumira::gdi {

uint32_t ApplyRop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  // These cases are shortcuts for what the loop below would also compute. All 32 bits take part,
  // so the alpha byte is combined like the colours.
  switch (code) {
    case 0xCC: return s;
    case 0x88: return s & d;
    case 0x66: return s ^ d;
    case 0xEE: return s | d;
    case 0x33: return ~s;
    case 0xF0: return p;
    case 0x55: return ~d;
    case 0x5A: return p ^ d;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFFFF;
    case 0xAA: return d;
    default: break;
  }
  // Bit i of the code is the result for pattern, source, destination bits (i>>2, i>>1, i) & 1.
  uint32_t r = 0;
  // Each set bit adds one minterm. Code 0xC0 has bits 6 and 7 set: (p & s & ~d) | (p & s & d),
  // which is p & s.
  for (int i = 0; i < 8; ++i) {
    if (!((code >> i) & 1)) continue;
    r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r;
}

bool RopUsesSource(DWORD rop) {
  const uint8_t c = (rop >> 16) & 0xFF;
  // Bits of the code that differ only in the source lie two apart, so the source matters when any
  // such pair differs. 0xCC compares 0x33 with 0x00 and uses it; 0xF0 compares 0x30 with 0x30 and
  // does not.
  return ((c >> 2) & 0x33) != (c & 0x33);
}

bool RopUsesPattern(DWORD rop) {
  const uint8_t c = (rop >> 16) & 0xFF;
  // The pattern selects the upper or lower four bits, so equal halves mean it has no effect: 0xF0
  // uses it, 0xCC does not.
  return ((c >> 4) & 0x0F) != (c & 0x0F);
}

// Colours and origin are taken from the DC here, so later changes to the DC do not show. The brush
// itself is only pointed to and must outlive this object.
BrushPaint::BrushPaint(const DeviceContext& dc, const BrushObject* brush) : brush_(brush) {
  if (!brush) return;
  COLORREF c = brush->color;
  // The stock DC brush has no fixed colour of its own; the DC's current brush colour replaces it.
  if (brush->stock && brush == FindBrush(::GetStockObject(DC_BRUSH))) c = dc.state.dcBrushColor;
  color_ = PixelFromColor(c);
  back_ = PixelFromColor(dc.state.bkColor);
  opaqueHatch_ = dc.state.bkMode == OPAQUE;
  const POINT o = dc.state.brushOrg;
  // At works in surface units, so for an external DC the brush origin is moved by the device
  // origin too.
  origin_ = {o.x + (dc.external ? dc.deviceOrigin.x : 0), o.y + (dc.external ? dc.deviceOrigin.y : 0)};
}

uint32_t BrushPaint::At(int x, int y) const {
  if (!brush_) return 0;
  if (brush_->style == BS_SOLID) return color_;
  // The remainder of a negative number is negative in C++, hence the second step: 3 pixels left of
  // the origin gives -3, then 5, so the tile continues evenly across the origin.
  const int px = ((x - origin_.x) % 8 + 8) % 8;
  const int py = ((y - origin_.y) % 8 + 8) % 8;
  if (brush_->style == BS_PATTERN && brush_->pattern) {
    const Surface* s = brush_->pattern.get();
    // Pattern tiles repeat at their own size, not at 8 pixels, and their alpha byte is cleared.
    return s->Pixel(((x - origin_.x) % s->Width() + s->Width()) % s->Width(),
                    ((y - origin_.y) % s->Height() + s->Height()) % s->Height()) & 0xFFFFFF;
  }
  if (brush_->style == BS_HATCHED) {
    bool on = false;
    switch (brush_->hatch) {
      case HS_HORIZONTAL: on = py == 4; break;
      case HS_VERTICAL: on = px == 4; break;
      case HS_FDIAGONAL: on = px == py; break;
      case HS_BDIAGONAL: on = px == 7 - py; break;
      case HS_CROSS: on = px == 4 || py == 4; break;
      case HS_DIAGCROSS: on = px == py || px == 7 - py; break;
    }
    // A transparent background keeps the destination: callers treat the
    // background as the background colour only in opaque mode.
    return on ? color_ : back_;
  }
  // Also reached by a pattern brush without a bitmap, which is why Uniform counts that one as
  // uniform.
  return color_;
}

bool BrushPaint::Uniform() const {
  if (!brush_) return true;
  if (brush_->style == BS_HATCHED) return false;
  return brush_->style != BS_PATTERN || !brush_->pattern;
}

void RopRegion(Surface* target, pixman_region32_t* region, uint8_t code, const RopSource* source,
               const BrushPaint* brush) {
  // Fills and copies of a picture that another thread reads or draws too
  // (a film's window) are whole when seen.
  std::lock_guard block(target->BlockMutex());
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(region, &n);
  // A plain copy needs neither the old destination nor a per-pixel operation. Monochrome sources
  // are left out because their pixels must first be mapped to two colours.
  const bool plainCopy = code == 0xCC && source && source->surface && !source->monochrome;
  // A fill with the brush alone (a window's or a list's background) writes
  // the brush's rows as they are: pixel by pixel it cost a busy list's
  // thread more than its rows' pictures.
  const bool brushCopy = code == 0xF0 && !source;
  // True only with a brush present, so the At call below never goes through a null pointer.
  const bool uniform = brush && brush->Uniform();
  std::vector<uint32_t> d, s, p;
  for (int b = 0; b < n; ++b) {
    const int w = boxes[b].x2 - boxes[b].x1;
    // Must come before the buffers are sized: a negative width would become a huge size_t.
    if (w <= 0) continue;
    d.resize(w);
    s.assign(w, 0);
    // A uniform brush fills the pattern row once per box; other brushes refill it for every row
    // below. Without a brush the pattern is 0, as is the source without a surface.
    p.assign(w, uniform ? brush->At(boxes[b].x1, boxes[b].y1) : 0);
    for (int y = boxes[b].y1; y < boxes[b].y2; ++y) {
      if (plainCopy) {
        source->surface->ReadSpan(boxes[b].x1 + source->dx, y + source->dy, w, d.data());
        target->WriteSpan(boxes[b].x1, y, w, d.data());
        continue;
      }
      if (brush && !uniform)
        for (int i = 0; i < w; ++i) p[i] = brush->At(boxes[b].x1 + i, y);
      if (brushCopy) {
        target->WriteSpan(boxes[b].x1, y, w, p.data());
        continue;
      }
      target->ReadSpan(boxes[b].x1, y, w, d.data());
      if (source && source->surface) {
        source->surface->ReadSpan(boxes[b].x1 + source->dx, y + source->dy, w, s.data());
        if (source->monochrome)
          for (uint32_t& v : s) v = (v & 0xFFFFFF) ? source->monoOne : source->monoZero;
      }
      for (int i = 0; i < w; ++i) d[i] = ApplyRop3(code, p[i], s[i], d[i]);
      target->WriteSpan(boxes[b].x1, y, w, d.data());
    }
  }
}

void FillRegionSolid(Surface* target, pixman_region32_t* region, uint32_t pixel) {
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(region, &n);
  std::vector<uint32_t> row;
  for (int b = 0; b < n; ++b) {
    const int w = boxes[b].x2 - boxes[b].x1;
    if (w <= 0) continue;
    row.assign(w, pixel);
    for (int y = boxes[b].y1; y < boxes[b].y2; ++y) target->WriteSpan(boxes[b].x1, y, w, row.data());
  }
}

std::unique_ptr<Surface> ScaleCopy(const Surface* src, int x, int y, int w, int h, int dw, int dh, int mode) {
  // Create refuses a zero size, so returning here also keeps ScaledSource from dividing by a zero
  // dw or dh.
  auto out = Surface::Create(std::abs(dw), std::abs(dh), 32);
  if (!out || w == 0 || h == 0) return nullptr;
  ScaledSource source(src->Image(), x, y, w, h, dw, dh, mode);
  if (!source.Image()) return nullptr;
  pixman_image_composite32(PIXMAN_OP_SRC, source.Image(), nullptr, out->Image(), 0, 0, 0, 0, 0, 0, out->Width(),
                           out->Height());
  // pixman reads 24-bit pixels as opaque, while Surface reads them with alpha 0; clearing the byte
  // keeps the copy in line with ReadSpan.
  if (src->BitsPerPixel() == 24) {
    for (int r = 0; r < out->Height(); ++r) {
      auto* row = reinterpret_cast<uint32_t*>(out->Row(r));
      for (int c = 0; c < out->Width(); ++c) row[c] &= 0xFFFFFF;
    }
  }
  return out;
}

bool ClippedDestination(const DeviceContext& dc, int x, int y, int w, int h, pixman_region32_t* out,
                        pixman_box32_t* rect) {
  dc.EffectiveClip(out);
  const POINT p = dc.ToSurface(x, y);
  // Negative sizes extend to the left or upwards: p.x = 50 with w = -20 covers columns 30 to 49.
  const int x1 = std::min(p.x, p.x + w), x2 = std::max(p.x, p.x + w);
  const int y1 = std::min(p.y, p.y + h), y2 = std::max(p.y, p.y + h);
  *rect = {x1, y1, x2, y2};
  pixman_region32_intersect_rect(out, out, x1, y1, x2 - x1, y2 - y1);
  return pixman_region32_not_empty(out);
}

}  // namespace lumira::gdi
