// Block transfers between device contexts and from DIB memory.

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/gdi/DibFormat.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/ScaledSource.h"
#include "platform/gdi/ScopedRegion.h"

using namespace lumira::gdi;

namespace {

bool IsMonochrome(const DeviceContext& dc) {
  if (!dc.memory) return false;
  BitmapObject* b = FindBitmap(dc.state.bitmap);
  return b && b->monochrome;
}

// dx and dy are added to a destination position to get its source position. When both sides are
// monochrome no colour mapping is set, so black stays black and white stays white.
RopSource MakeSource(const DeviceContext& dest, const Surface* surface, bool monoSource, int dx, int dy) {
  RopSource s;
  s.surface = surface;
  s.dx = dx;
  s.dy = dy;
  // A monochrome source takes the destination's text colour for its black
  // pixels and the background colour for its white ones.
  if (monoSource && !IsMonochrome(dest)) {
    s.monochrome = true;
    s.monoZero = PixelFromColor(dest.state.textColor);
    s.monoOne = PixelFromColor(dest.state.bkColor);
  }
  return s;
}

// A colour source going into a monochrome bitmap: pixels of the source's
// background colour become white, all others black.
std::unique_ptr<Surface> ToMonochrome(const Surface* src, const pixman_box32_t& box, int dx, int dy, COLORREF bk) {
  // The output covers just `box`, which is in destination coordinates, so the caller has to
  // replace its source offset afterwards.
  auto out = Surface::Create(box.x2 - box.x1, box.y2 - box.y1, 32);
  if (!out) return nullptr;
  const uint32_t key = PixelFromColor(bk);
  for (int y = 0; y < out->Height(); ++y)
    for (int x = 0; x < out->Width(); ++x)
      out->SetPixel(x, y, (src->Pixel(box.x1 + x + dx, box.y1 + y + dy) & 0xFFFFFF) == key ? 0xFFFFFF : 0);
  return out;
}

// Runs `rop` from `src` (already in surface units, same size as the
// destination) into the DC's clipped destination rectangle.
BOOL RunRop(DeviceContext& dest, int x, int y, int w, int h, const Surface* src, bool monoSource, int sx, int sy,
            DWORD rop, const DeviceContext* srcDc) {
  Surface* target = dest.Target();
  if (!target) return FALSE;
  // Held until return, so clipping, reading and writing form one step for other holders of this
  // mutex. StretchFromSurface locks it in its direct path only and does not hold it while calling
  // RunRop.
  std::lock_guard block(target->BlockMutex());
  ScopedRegion clip;
  pixman_box32_t box;
  // Output that is clipped away entirely counts as success, so TRUE does not mean that a pixel
  // changed.
  if (!ClippedDestination(dest, x, y, w, h, &clip.region, &box)) return TRUE;
  // The operation's index sits in bits 16 to 23: SRCCOPY, 0x00CC0020, gives 0xCC.
  const uint8_t code = (rop >> 16) & 0xFF;
  BrushPaint brush(dest, RopUsesPattern(rop) ? FindBrush(dest.state.brush) : nullptr);
  if (!RopUsesSource(rop)) {
    RopRegion(target, &clip.region, code, nullptr, RopUsesPattern(rop) ? &brush : nullptr);
    return TRUE;
  }
  if (!src) return FALSE;
  // With sx 5 and box.x1 20, dx is -15, so destination column 23 reads source column 8. A source
  // 100 pixels wide then allows destination columns 15 to 114, which is the rectangle intersected
  // below.
  int dx = sx - box.x1, dy = sy - box.y1;
  // Only the part of the destination whose source pixels exist is drawn.
  pixman_region32_intersect_rect(&clip.region, &clip.region, -dx, -dy, src->Width(), src->Height());
  if (!pixman_region32_not_empty(&clip.region)) return TRUE;
  std::unique_ptr<Surface> copy;
  // Taken after the intersection, so the copies below are no larger than the drawn area and every
  // pixel they read exists in the source.
  const pixman_box32_t* ext = pixman_region32_extents(&clip.region);
  if (IsMonochrome(dest) && !monoSource) {
    copy = ToMonochrome(src, *ext, dx, dy, srcDc ? srcDc->state.bkColor : RGB(255, 255, 255));
    if (!copy) return FALSE;
    src = copy.get();
    // Pixel (0, 0) of the copy stands for the corner of the clipped area: with ext->x1 = 30,
    // destination column 30 now reads column 0.
    dx = -ext->x1;
    dy = -ext->y1;
  } else if (src == target) {
    // Overlapping copies within one surface read from a snapshot.
    copy = Surface::Create(ext->x2 - ext->x1, ext->y2 - ext->y1, 32);
    if (!copy) return FALSE;
    for (int r = 0; r < copy->Height(); ++r)
      for (int c = 0; c < copy->Width(); ++c) copy->SetPixel(c, r, src->Pixel(ext->x1 + c + dx, ext->y1 + r + dy));
    src = copy.get();
    dx = -ext->x1;
    dy = -ext->y1;
  }
  RopSource source = MakeSource(dest, src, monoSource, dx, dy);
  RopRegion(target, &clip.region, code, &source, RopUsesPattern(rop) ? &brush : nullptr);
  return TRUE;
}

// Scaled transfer: SRCCOPY goes straight through pixman; other operations
// scale into a temporary surface first.
BOOL StretchFromSurface(DeviceContext& dest, int x, int y, int w, int h, const Surface* src, bool monoSource, int sx,
                        int sy, int sw, int sh, DWORD rop, const DeviceContext* srcDc) {
  if (w == sw && h == sh && w > 0 && h > 0)
    return RunRop(dest, x, y, w, h, src, monoSource, sx, sy, rop, srcDc);
  if (!RopUsesSource(rop)) return RunRop(dest, x, y, w, h, nullptr, false, 0, 0, rop, srcDc);
  if (!src || w == 0 || h == 0 || sw == 0 || sh == 0) return FALSE;
  Surface* target = dest.Target();
  if (!target) return FALSE;
  const int mode = dest.state.stretchMode;
  // Monochrome on either side needs colour mapping or reduction to two colours, which RunRop does,
  // so the direct path is kept for colour copies.
  if (rop == SRCCOPY && !monoSource && !IsMonochrome(dest)) {
    std::lock_guard block(target->BlockMutex());
    ScopedRegion clip;
    pixman_box32_t box;
    if (!ClippedDestination(dest, x, y, w, h, &clip.region, &box)) return TRUE;
    ScaledSource source(src->Image(), sx, sy, sw, sh, w, h, mode);
    if (!source.Image()) return FALSE;
    pixman_image_set_clip_region32(target->Image(), &clip.region);
    // The scaled image begins at the destination corner, so the source offset is that corner
    // negated: with box.x1 = 10, destination column 12 reads scaled column 2. The whole target is
    // given as the area, and the clip region limits what is written.
    pixman_image_composite32(PIXMAN_OP_SRC, source.Image(), nullptr, target->Image(), -box.x1, -box.y1, 0, 0, 0, 0,
                             target->Width(), target->Height());
    // The clip belongs to the surface's image, not to this call; left in place it would cut later
    // drawing on the same surface.
    pixman_image_set_clip_region32(target->Image(), nullptr);
    // pixman treats a 24-bit source as opaque and would leave 0xFF in the fourth byte, so it is
    // set back to 0. Only the clipped rectangles are visited, and pixels around them keep theirs.
    if (src->BitsPerPixel() == 24 && target->BitsPerPixel() == 32) {
      int n = 0;
      const pixman_box32_t* b = pixman_region32_rectangles(&clip.region, &n);
      for (int i = 0; i < n; ++i)
        for (int r = b[i].y1; r < b[i].y2; ++r)
          for (int c = b[i].x1; c < b[i].x2; ++c) target->SetPixel(c, r, target->Pixel(c, r) & 0xFFFFFF);
    }
    return TRUE;
  }
  // A monochrome source is scaled by picking pixels, since averaging would give greys that are
  // neither of its two values and have no text or background colour to map to.
  auto scaled = ScaleCopy(src, sx, sy, sw, sh, w, h, monoSource ? COLORONCOLOR : mode);
  if (!scaled) return FALSE;
  // ScaleCopy receives the signed sizes, while the drawing rectangle is normalised: x = 10 and w =
  // -4 become left 6 and width 4. The scaled surface is read from its own corner.
  return RunRop(dest, std::min(x, x + w), std::min(y, y + h), std::abs(w), std::abs(h), scaled.get(), monoSource, 0,
                0, rop, srcDc);
}

// Makes a surface over DIB memory: 24- and 32-bit rows are wrapped in place,
// other depths converted.
std::unique_ptr<Surface> SurfaceFromDib(const DibFormat& f, const void* bits) {
  // A wrapped surface shares the caller's memory, so it must not outlive `bits`, and because const
  // is cast away it may serve only as a source. Both callers use it that way.
  if (f.BitCount() == 24 || (f.BitCount() == 32 && f.Compression() == BI_RGB)) {
    const auto* top = f.Row(bits, 0);
    auto s = Surface::Wrap(const_cast<uint8_t*>(top), f.Width(), f.Height(), f.BitCount(),
                           f.BottomUp() ? -f.Stride() : f.Stride());
    if (s) return s;
  }
  auto s = Surface::Create(f.Width(), f.Height(), 32);
  if (!s) return nullptr;
  std::vector<uint32_t> row(f.Width());
  for (int y = 0; y < f.Height(); ++y) {
    f.ReadRow(f.Row(bits, y), row.data());
    s->WriteSpan(0, y, f.Width(), row.data());
  }
  return s;
}

}  // namespace

BOOL BitBlt(HDC hdest, int x, int y, int w, int h, HDC hsrc, int xSrc, int ySrc, DWORD rop) {
  DeviceContext* dest = FindDC(hdest);
  if (!dest) return FALSE;
  // The source handle is looked up only when the operation reads it, so PATCOPY works with a null
  // `hsrc`.
  DeviceContext* src = RopUsesSource(rop) ? FindDC(hsrc) : nullptr;
  if (RopUsesSource(rop) && !src) return FALSE;
  const POINT so = src ? src->ToSurface(xSrc, ySrc) : POINT{0, 0};
  // A negative size extends left or up from the given point, and the source start moves by the
  // same amount. With x = 10, w = -4 and so.x = 20, nx is 6 and the source starts at column 16, so
  // nothing is mirrored.
  const int nx = std::min(x, x + w), ny = std::min(y, y + h);
  return RunRop(*dest, nx, ny, std::abs(w), std::abs(h), src ? src->Target() : nullptr, src && IsMonochrome(*src),
                so.x + (nx - x), so.y + (ny - y), rop, src);
}

BOOL StretchBlt(HDC hdest, int x, int y, int w, int h, HDC hsrc, int xSrc, int ySrc, int wSrc, int hSrc, DWORD rop) {
  DeviceContext* dest = FindDC(hdest);
  if (!dest) return FALSE;
  DeviceContext* src = RopUsesSource(rop) ? FindDC(hsrc) : nullptr;
  if (RopUsesSource(rop) && !src) return FALSE;
  const POINT so = src ? src->ToSurface(xSrc, ySrc) : POINT{0, 0};
  return StretchFromSurface(*dest, x, y, w, h, src ? src->Target() : nullptr, src && IsMonochrome(*src), so.x, so.y,
                            wSrc, hSrc, rop, src);
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || RopUsesSource(rop)) return FALSE;
  return RunRop(*dc, std::min(x, x + w), std::min(y, y + h), std::abs(w), std::abs(h), nullptr, false, 0, 0, rop,
                nullptr);
}

BOOL AlphaBlend(HDC hdest, int x, int y, int w, int h, HDC hsrc, int xSrc, int ySrc, int wSrc, int hSrc,
                BLENDFUNCTION blend) {
  DeviceContext* dest = FindDC(hdest);
  DeviceContext* src = FindDC(hsrc);
  if (!dest || !src || blend.BlendOp != AC_SRC_OVER) return FALSE;
  if (w < 0 || h < 0 || wSrc < 0 || hSrc < 0) return FALSE;
  Surface* target = dest->Target();
  Surface* from = src->Target();
  if (!target || !from) return FALSE;
  const POINT so = src->ToSurface(xSrc, ySrc);
  // The source rectangle must lie inside the source surface.
  if (so.x < 0 || so.y < 0 || so.x + wSrc > from->Width() || so.y + hSrc > from->Height()) return FALSE;
  if (w == 0 || h == 0 || wSrc == 0 || hSrc == 0) return TRUE;
  ScopedRegion clip;
  pixman_box32_t box;
  if (!ClippedDestination(*dest, x, y, w, h, &clip.region, &box)) return TRUE;
  // With AC_SRC_ALPHA the source is premultiplied and blended with OVER;
  // without it every byte is mixed by the constant alpha alone, which is
  // OVER of an opaque view of the same pixels.
  const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) && from->BitsPerPixel() == 32;
  // Either way the function owns one reference, so the same unref at the end serves both. The
  // created view shares the surface's pixels under a format without alpha, which makes pixman read
  // them as opaque.
  pixman_image_t* view = perPixel ? pixman_image_ref(from->Image())
                                  : pixman_image_create_bits(from->BitsPerPixel() == 32 ? PIXMAN_x8r8g8b8 : PIXMAN_r8g8b8,
                                                             from->Width(), from->Height(),
                                                             reinterpret_cast<uint32_t*>(from->Row(0)), from->Stride());
  if (!view) return FALSE;
  // The same surface as source and destination is blended from a snapshot.
  std::unique_ptr<Surface> snapshot;
  if (from == target) {
    snapshot = Surface::Create(from->Width(), from->Height(), 32);
    if (!snapshot) {
      pixman_image_unref(view);
      return FALSE;
    }
    pixman_image_composite32(PIXMAN_OP_SRC, view, nullptr, snapshot->Image(), 0, 0, 0, 0, 0, 0, from->Width(),
                             from->Height());
    pixman_image_unref(view);
    view = pixman_image_ref(snapshot->Image());
  }
  pixman_image_t* mask = nullptr;
  if (blend.SourceConstantAlpha != 255) {
    // Multiplying by 257 spreads 0..255 over pixman's 16-bit range: 255 would give 65535, and 128
    // gives 32896.
    pixman_color_t c{0, 0, 0, static_cast<uint16_t>(blend.SourceConstantAlpha * 257)};
    mask = pixman_image_create_solid_fill(&c);
  }
  bool drawn = true;
  if (w == wSrc && h == hSrc) {
    pixman_image_set_clip_region32(target->Image(), &clip.region);
    pixman_image_composite32(PIXMAN_OP_OVER, view, mask, target->Image(), so.x, so.y, 0, 0, box.x1, box.y1, w, h);
  } else {
    ScaledSource source(view, so.x, so.y, wSrc, hSrc, w, h, HALFTONE);
    // A failure is remembered instead of returned at once, so the clip, mask and view are still
    // released below.
    drawn = source.Image() != nullptr;
    pixman_image_set_clip_region32(target->Image(), &clip.region);
    if (drawn)
      pixman_image_composite32(PIXMAN_OP_OVER, source.Image(), mask, target->Image(), 0, 0, 0, 0, box.x1, box.y1, w, h);
  }
  pixman_image_set_clip_region32(target->Image(), nullptr);
  if (mask) pixman_image_unref(mask);
  pixman_image_unref(view);
  return drawn ? TRUE : FALSE;
}

BOOL TransparentBlt(HDC hdest, int x, int y, int w, int h, HDC hsrc, int xSrc, int ySrc, int wSrc, int hSrc,
                    UINT transparent) {
  DeviceContext* dest = FindDC(hdest);
  DeviceContext* src = FindDC(hsrc);
  if (!dest || !src || w <= 0 || h <= 0 || wSrc <= 0 || hSrc <= 0) return FALSE;
  Surface* target = dest->Target();
  Surface* from = src->Target();
  if (!target || !from) return FALSE;
  const POINT so = src->ToSurface(xSrc, ySrc);
  if (so.x < 0 || so.y < 0 || so.x + wSrc > from->Width() || so.y + hSrc > from->Height()) return FALSE;
  // Pixels are picked, not averaged, so key-coloured ones keep their exact colour. A mix of key
  // and neighbour would fail the comparison and appear as a fringe.
  auto scaled = ScaleCopy(from, so.x, so.y, wSrc, hSrc, w, h, COLORONCOLOR);
  if (!scaled) return FALSE;
  ScopedRegion clip;
  pixman_box32_t box;
  if (!ClippedDestination(*dest, x, y, w, h, &clip.region, &box)) return TRUE;
  const uint32_t key = PixelFromColor(transparent);
  int n = 0;
  const pixman_box32_t* b = pixman_region32_rectangles(&clip.region, &n);
  for (int i = 0; i < n; ++i)
    for (int r = b[i].y1; r < b[i].y2; ++r)
      for (int c = b[i].x1; c < b[i].x2; ++c) {
        const uint32_t p = scaled->Pixel(c - box.x1, r - box.y1);
        // The fourth byte is ignored in the comparison but copied along with the colour.
        if ((p & 0xFFFFFF) != key) target->SetPixel(c, r, p);
      }
  return TRUE;
}

int StretchDIBits(HDC hdc, int x, int y, int w, int h, int xSrc, int ySrc, int wSrc, int hSrc, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop) {
  DeviceContext* dc = FindDC(hdc);
  DibFormat f;
  if (!dc || !bits || !f.Parse(info, usage)) return 0;
  if (dc->printer) {
    const POINT at = dc->ToDevice(x, y);
    const RECT target{at.x, at.y, at.x + w, at.y + h};
    // The printer gets its source rectangle in top-down rows: in a bottom-up image of 100 rows,
    // ySrc 10 and hSrc 20 give top = 100 - 30 = 70.
    const int top = f.BottomUp() ? f.Height() - (ySrc + hSrc) : ySrc;
    const RECT source{xSrc, top, xSrc + wSrc, top + hSrc};
    return dc->printer->StretchDib(target, info, bits, source) ? std::abs(hSrc) : 0;
  }
  auto src = SurfaceFromDib(f, bits);
  if (!src) return 0;
  // DIB source coordinates count rows from the bottom for bottom-up images.
  const int sy = f.BottomUp() ? f.Height() - (ySrc + hSrc) : ySrc;
  if (!StretchFromSurface(*dc, x, y, w, h, src.get(), false, xSrc, sy, wSrc, hSrc, rop, nullptr)) return 0;
  return std::abs(hSrc);
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD w, DWORD h, int xSrc, int ySrc, UINT startScan, UINT lines,
                      const void* bits, const BITMAPINFO* info, UINT usage) {
  DeviceContext* dc = FindDC(hdc);
  DibFormat f;
  if (!dc || !bits || !f.Parse(info, usage)) return 0;
  if (startScan != 0 || lines < static_cast<UINT>(f.Height())) {
    // Banded transfers: only whole-image bands starting at scan 0 are used.
    if (startScan != 0) return 0;
  }
  auto src = SurfaceFromDib(f, bits);
  // The sizes are checked before the casts to int below, which could otherwise turn them negative.
  if (!src || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return 0;
  const int sy = f.BottomUp() ? f.Height() - (ySrc + static_cast<int>(h)) : ySrc;
  if (!RunRop(*dc, x, y, static_cast<int>(w), static_cast<int>(h), src.get(), false, xSrc, sy, SRCCOPY, nullptr))
    return 0;
  // Counts the scan lines taken from the caller, not the rows drawn, so clipping does not lower
  // it.
  return static_cast<int>(std::min<UINT>(lines, f.Height()));
}
