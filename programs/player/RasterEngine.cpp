/*
 * Paints shapes, lines, borders and blends into frame memory of 8, 16, 24 or 32 bits per pixel.
 * Outlines are first turned into cells, one record per pixel and line piece, which FillOutline
 * sorts, sums and paints with soft edges, emptying the list for the next shape. Ellipses,
 * polygons, lines, borders and inversions work in whole pixels without soft edges. A colour is
 * 0xTTRRGGBB, where TT is the transparency: 0 is opaque, 255 paints nothing. A blend table and a
 * palette cache, shared by all surfaces, are built at start-up or by the first drawing that needs
 * them.
 */
#include "programs/player/RasterEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/ElementObject.h"

namespace {

// Weights run from 0 to 256 inclusive. Row 256 returns its byte unchanged, as (256 × b + 255) >> 8
// = b; row 255 does so too for every byte.
constexpr int kBlendRows = 257;
std::unique_ptr<BYTE[]> g_blend;
// Index + 1 of the nearest palette entry per 5-6-5 cell; 0 unknown.
std::unique_ptr<WORD[]> g_paletteCache;

// Rounds towards minus infinity where plain division rounds towards zero: -151 / 100 is -1,
// FloorDiv gives -2. Interpolate and DrawGridDots need this for negative differences.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

BYTE* RowAt(const FrameSurface* surface, LONG y) { return surface->bits + static_cast<size_t>(y) * surface->stride; }

bool InFrame(const FrameSurface* surface, LONG x, LONG y) {
  return surface != nullptr && surface->bits != nullptr && x >= 0 && y >= 0 && x < surface->frameRect.width &&
         y < surface->frameRect.height;
}

// Does no bounds check, so the caller must have clipped x and y to the frame. The top byte of the
// colour is dropped; transparency has to be applied before this point.
void WriteColour(FrameSurface* surface, LONG x, LONG y, DWORD colour) {
  BYTE* row = RowAt(surface, y);
  switch (surface->bitsPerPixel) {
    case 8: row[x] = NearestPaletteIndex(surface, colour); break;
    case 16: {
      // Five bits per channel, red highest: 0xFF8040 gives 31, 16 and 8, stored as 0x7E08. The low
      // three bits of each channel are lost, and ReadPixel returns them as zero.
      const WORD value = static_cast<WORD>(((colour >> 19) & 0x1F) << 10 | ((colour >> 11) & 0x1F) << 5 |
                                           ((colour >> 3) & 0x1F));
      std::memcpy(row + x * 2, &value, 2);
      break;
    }
    case 24:
      // Blue comes first in memory, as in ReadPixel.
      row[x * 3] = static_cast<BYTE>(colour);
      row[x * 3 + 1] = static_cast<BYTE>(colour >> 8);
      row[x * 3 + 2] = static_cast<BYTE>(colour >> 16);
      break;
    case 32: {
      const DWORD value = colour & 0x00FFFFFFu;
      std::memcpy(row + x * 4, &value, 4);
      break;
    }
    default: break;
  }
}

// Per channel T[w][a] + T[255 − w][b]: w weighs the first colour.
DWORD Mix(const BYTE* table, int w, DWORD a, DWORD b) {
  // The two terms of a channel add up to 255 at most, because the rows w and 255 - w give w and
  // 255 - w for the byte 255. No sum can therefore carry into the next channel. The top byte of
  // the result stays 0.
  DWORD out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= static_cast<DWORD>(BlendByte(table, w, ca) + BlendByte(table, 255 - w, cb)) << shift;
  }
  return out;
}

// Pixel p becomes T[255 − w][p] + T[w][colour].
void PaintWeighted(FrameSurface* surface, LONG x, LONG y, DWORD colour, int w) {
  // The two ends skip the read and the mix. In an 8-bit frame a mix has to go from palette entry
  // to colour and back to the nearest entry, so skipping it also saves that lookup.
  if (w <= 0) return;
  if (w >= 255) {
    WriteColour(surface, x, y, colour);
    return;
  }
  WriteColour(surface, x, y, Mix(g_blend.get(), w, colour, ReadPixel(surface, x, y)));
}

// Paints x0 to x1, both included, and trusts them to lie inside the frame. The table must exist
// already, which DrawArea sees to in the callers.
void PaintSpan(FrameSurface* surface, LONG y, LONG x0, LONG x1, DWORD colour) {
  const int t = static_cast<int>(colour >> 24);
  if (t == 255) return;
  // Only opaque 32-bit runs can be filled without reading the frame; the other depths and any
  // transparency go pixel by pixel.
  if (t == 0 && surface->bitsPerPixel == 32) {
    auto* row = reinterpret_cast<DWORD*>(RowAt(surface, y));
    std::fill(row + x0, row + x1 + 1, colour & 0x00FFFFFFu);
    return;
  }
  for (LONG x = x0; x <= x1; ++x) PaintWeighted(surface, x, y, colour, 255 - t);
}

// The clip cut to the frame; false when nothing remains.
bool DrawArea(const FrameSurface* surface, const PixelRect* clip, PixelRect* area) {
  // A drawing before start-up built the tables (an off-screen rendering
  // of a tool) builds them itself.
  if (g_blend == nullptr) InitBlendTables();
  if (surface == nullptr || surface->bits == nullptr) return false;
  *area = surface->frameRect;
  if (clip != nullptr && !IntersectRect(area, *area, *clip)) return false;
  // IntersectRect also reports success for rectangles that merely touch, with a width or height of
  // 0, so emptiness is tested again here.
  return area->width > 0 && area->height > 0;
}

void AddCell(Outline* outline, LONG x, LONG y, LONG area, LONG cover) {
  // A piece without cover and area would change no sum in the fill. Cells past kMaxOutlineCells
  // are dropped, which bounds the memory one outline can take.
  if (cover == 0 && area == 0) return;
  if (outline->cells.size() >= kMaxOutlineCells) return;
  outline->cells.push_back(OutlineCell{x, y, area, cover});
}

// The part of a line inside one pixel row, cut at every column.
void RowSegment(Outline* outline, LONG row, LONG width, int64_t xa, int64_t ya, int64_t xb, int64_t yb) {
  // Coordinates are in 1/256 pixel; ya and yb count from the top of this row, 0 to 256. The sign
  // of yb - ya carries the direction of the line, which the fill needs to tell entering from
  // leaving a shape.
  const int64_t right = int64_t{width} * 256;
  // Left of the frame only the cover counts; right of it nothing does.
  auto splitAt = [&](int64_t boundary, int64_t* xm, int64_t* ym) {
    *xm = boundary;
    *ym = ya + (yb - ya) * (boundary - xa) / (xb - xa);
  };
  // Column -1 gathers everything left of the frame. It has no area, as it is never painted itself,
  // but its cover must be kept or the row would start as if outside the shape.
  if (std::max(xa, xb) <= 0) {
    AddCell(outline, -1, row, 0, static_cast<LONG>(yb - ya));
    return;
  }
  if (std::min(xa, xb) < 0) {
    int64_t xm = 0, ym = 0;
    splitAt(0, &xm, &ym);
    if (xa < 0) {
      AddCell(outline, -1, row, 0, static_cast<LONG>(ym - ya));
      xa = xm, ya = ym;
    } else {
      // The part inside the frame goes through a second call, which ends at x = 0 and so cannot
      // split at the left edge again. The order in which the parts add their cells does not
      // matter, since they are sorted later.
      RowSegment(outline, row, width, xa, ya, xm, ym);
      AddCell(outline, -1, row, 0, static_cast<LONG>(yb - ym));
      return;
    }
  }
  // Cover beyond the right edge may be dropped because the fill extends the last sum of a row to
  // the edge by itself.
  if (std::min(xa, xb) >= right) return;
  if (std::max(xa, xb) > right) {
    int64_t xm = 0, ym = 0;
    splitAt(right, &xm, &ym);
    if (xa > right) xa = xm, ya = ym;
    else xb = xm, yb = ym;
  }
  const int dir = xb > xa ? 1 : -1;
  int64_t xs = xa, ys = ya;
  for (;;) {
    // A point on a column boundary belongs to the column the line is about to enter. Going left
    // from xs = 512 this is (512 - 1) >> 8 = 1, going right it is 2.
    const int64_t col = dir > 0 ? (xs >> 8) : ((xs - 1) >> 8);
    if (xa == xb) {
      const int64_t c = xs >> 8;
      const int64_t f = xs - c * 256;
      // A vertical piece has the same offset f at both ends, hence 2 × f. It is handled apart
      // because the interpolation below would divide by zero.
      AddCell(outline, static_cast<LONG>(c), row, static_cast<LONG>((yb - ys) * 2 * f), static_cast<LONG>(yb - ys));
      return;
    }
    const int64_t boundary = dir > 0 ? (col + 1) * 256 : col * 256;
    const bool last = dir > 0 ? xb <= boundary : xb >= boundary;
    const int64_t xe = last ? xb : boundary;
    // Each cut is computed from the start of the segment, not from the cut before, so rounding
    // does not build up. The last piece takes yb itself, which makes the covers add up to exactly
    // yb - ya.
    const int64_t ye = last ? yb : ya + (yb - ya) * (boundary - xa) / (xb - xa);
    const int64_t cover = ye - ys;
    const int64_t fa = xs - col * 256, fb = xe - col * 256;
    // Area is twice the surface between the line and the left side of the pixel, in 1/256 units
    // both ways. A line down the middle of a pixel over the full row has cover 256 and area 256 ×
    // (128 + 128) = 65536.
    AddCell(outline, static_cast<LONG>(col), row, static_cast<LONG>(cover * (fa + fb)), static_cast<LONG>(cover));
    if (last) return;
    xs = xe, ys = ye;
  }
}

void AddLine(FrameSurface* surface, Outline* outline, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  // A horizontal line has no cover, and xAt would divide by zero for it.
  if (y0 == y1 || surface == nullptr) return;
  const int64_t bottom = int64_t{surface->frameRect.height} * 256;
  // Above and below the frame a line paints nothing.
  const int64_t top = std::max<int64_t>(0, std::min(y0, y1));
  const int64_t end = std::min(bottom, std::max(y0, y1));
  if (top >= end) return;
  // Every row boundary is put through the same formula from the original ends, so the piece of one
  // row starts exactly where that of its neighbour stops.
  auto xAt = [&](int64_t y) { return x0 + (x1 - x0) * (y - y0) / (y1 - y0); };
  const int dir = y1 > y0 ? 1 : -1;
  int64_t ya = dir > 0 ? top : end;
  const int64_t yEnd = dir > 0 ? end : top;
  while (ya != yEnd) {
    // As with columns, a boundary belongs to the row being entered: going up from ya = 512 the row
    // is 1, not 2.
    const int64_t row = dir > 0 ? (ya >> 8) : ((ya - 1) >> 8);
    const int64_t yb = dir > 0 ? std::min(yEnd, (row + 1) * 256) : std::max(yEnd, row * 256);
    RowSegment(outline, static_cast<LONG>(row), surface->frameRect.width, xAt(ya), ya - row * 256, xAt(yb),
             yb - row * 256);
    ya = yb;
  }
}

void AddCurve(FrameSurface* surface, Outline* outline, int64_t x0, int64_t y0, int64_t cx, int64_t cy, int64_t x1,
              int64_t y1, int depth) {
  const int64_t spanX = std::max({x0, cx, x1}) - std::min({x0, cx, x1});
  const int64_t spanY = std::max({y0, cy, y1}) - std::min({y0, cy, y1});
  // Once the start, control and end points fit in a box of two by two pixels, the curve is
  // replaced by the two lines through the control point. The depth limit ends the recursion for
  // very large curves.
  if ((spanX <= 512 && spanY <= 512) || depth >= 16) {
    AddLine(surface, outline, x0, y0, cx, cy);
    AddLine(surface, outline, cx, cy, x1, y1);
    return;
  }
  // The curve is halved at its middle: the midpoints of the two legs become the new control
  // points, and the midpoint between those lies on the curve and is shared by both halves.
  const int64_t ax = (x0 + cx) / 2, ay = (y0 + cy) / 2, bx = (cx + x1) / 2, by = (cy + y1) / 2;
  const int64_t mx = (ax + bx) / 2, my = (ay + by) / 2;
  AddCurve(surface, outline, x0, y0, ax, ay, mx, my, depth + 1);
  AddCurve(surface, outline, mx, my, bx, by, x1, y1, depth + 1);
}

// Ends of a horizontal span of the ellipse at row y: false when none.
bool EllipseSpan(const PixelRect& rect, LONG y, LONG* x0, LONG* x1) {
  const LONG a = rect.width / 2, b = rect.height / 2;
  // Flat rectangles are refused before the divisions by b below.
  if (a < 1 || b < 1 || y < rect.y || y >= rect.y + rect.height) return false;
  const double dy = y - (rect.y + b);
  const double inside = 1.0 - dy * dy / (static_cast<double>(b) * b);
  if (inside < 0) return false;
  // Both ends belong to the span. For a 10 by 10 rectangle at 0, 0 and y = 2, dy is -3, inside is
  // 1 - 9/25 = 0.64 and half is 4, so the span runs from 1 to 9.
  const LONG half = static_cast<LONG>(std::lround(std::sqrt(inside * a * a)));
  *x0 = rect.x + a - half;
  *x1 = rect.x + a + half;
  return true;
}

// The crossings of the polygon's edges with row y, sorted, clamped to
// [left, right], in `out` (whose storage a caller reuses row after row).
void PolygonCrossings(const std::vector<POINT>& pixels, LONG y, LONG left, LONG right, std::vector<LONG>* out) {
  std::vector<LONG>& xs = *out;
  xs.clear();
  const size_t n = pixels.size();
  for (size_t i = 0; i < n; ++i) {
    const POINT& a = pixels[i];
    const POINT& b = pixels[(i + 1) % n];
    if (a.y == b.y) continue;
    const LONG low = std::min(a.y, b.y), high = std::max(a.y, b.y);
    // The lower end counts and the upper does not, so a corner where two edges pass on through the
    // row gives one crossing, not two. This keeps the number of crossings even, as the pairing by
    // the callers requires.
    if (y < low || y >= high) continue;
    const int64_t x = a.x + int64_t{b.x - a.x} * (y - a.y) / (b.y - a.y);
    // A crossing outside the range is clamped, not dropped: leaving it out would shift the pairing
    // of those after it.
    xs.push_back(static_cast<LONG>(std::clamp<int64_t>(x, left, right)));
  }
  std::sort(xs.begin(), xs.end());
}

std::vector<POINT> ScaledPoints(const std::vector<POINT>& points, LONG W, LONG H) {
  std::vector<POINT> pixels;
  pixels.reserve(points.size());
  for (const POINT& p : points) {
    // Points are 16.16 fractions of the frame size, rounded to the nearest pixel: 0x8000 in a
    // frame 800 wide gives 400.
    pixels.push_back(POINT{static_cast<LONG>((int64_t{p.x} * W + 0x8000) >> 16),
                           static_cast<LONG>((int64_t{p.y} * H + 0x8000) >> 16)});
  }
  return pixels;
}

DWORD Interpolate(DWORD start, DWORD end, int i, int n) {
  // A single step has no distance to share out, and n - 1 below would be zero.
  if (n <= 1) return start;
  // The fraction runs from 0 to exactly 65536, so the last step i = n - 1 gives the end colour
  // itself. From 200 to 100 in five steps, i = 1 gives 200 - 25 = 175. The transparency byte is
  // interpolated like the channels.
  const int64_t fraction = (int64_t{i} << 16) / (n - 1);
  DWORD out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int64_t s = (start >> shift) & 0xFF, e = (end >> shift) & 0xFF;
    const int64_t value = s + FloorDiv((e - s) * fraction, 65536);
    out |= static_cast<DWORD>(value & 0xFF) << shift;
  }
  return out;
}

DWORD Average(DWORD a, DWORD b) {
  DWORD out = 0;
  for (int shift = 0; shift < 32; shift += 8) out |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift;
  return out;
}

}  // namespace

void InitBlendTables() {
  // The blend table stands for both: the two are made and released together, so a repeated call
  // costs nothing and keeps the palette cache.
  if (g_blend != nullptr) return;
  g_blend = std::make_unique<BYTE[]>(kBlendRows * 256);
  for (int a = 0; a < kBlendRows; ++a) {
    // Products are rounded up so that a mix of equal whites stays white: weights 100 and 155 on
    // 255 give 100 + 155 = 255, where rounding down would give 99 + 154 = 253.
    for (int b = 0; b < 256; ++b) g_blend[a * 256 + b] = static_cast<BYTE>((a * b + 255) >> 8);
  }
  // make_unique clears the array, so every cell starts as unknown.
  g_paletteCache = std::make_unique<WORD[]>(65536);
}

// Drawing after this is still possible, as the entry points build the tables again. A pointer got
// from BlendTable before the call is dangling afterwards.
void DoneBlendTables() {
  g_blend.reset();
  g_paletteCache.reset();
}

const BYTE* BlendTable() { return g_blend.get(); }

// Cells are keyed by colour alone, not by surface or palette. Whenever another palette comes into
// use the cache has to be emptied, or colours keep mapping to entries of the old one.
void ClearPaletteCache() {
  if (g_paletteCache != nullptr) std::fill(g_paletteCache.get(), g_paletteCache.get() + 65536, WORD{0});
}

BYTE NearestPaletteIndex(FrameSurface* surface, DWORD colour) {
  if (g_paletteCache == nullptr) InitBlendTables();
  const int r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
  // All colours of a 5-6-5 cell share one answer, the entry nearest to the centre of the cell,
  // whichever of them was asked for first.
  const size_t cell = static_cast<size_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
  if (g_paletteCache[cell] != 0) return static_cast<BYTE>(g_paletteCache[cell] - 1);
  // Fill the whole 32-level box around the colour at once: only entries
  // that can be nearest to some point of it are tried for its cells.
  const int corner[3] = {r & ~31, g & ~31, b & ~31};
  const RGBQUAD* palette = surface->bitmapInfo.colors;
  LONG nearDistance[256];
  LONG smallestFar = 0x7FFFFFFF;
  for (int i = 0; i < 256; ++i) {
    const int value[3] = {palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue};
    LONG nearest = 0, farthest = 0;
    for (int c = 0; c < 3; ++c) {
      const int low = corner[c], high = corner[c] + 31;
      // Per channel, the least and the greatest distance from the entry to the box. For a box from
      // 96 to 127 and a value of 140 these are 13 and 44.
      const int inside = value[c] < low ? low - value[c] : (value[c] > high ? value[c] - high : 0);
      const int outside = std::max(std::abs(value[c] - low), std::abs(value[c] - high));
      nearest += inside * inside;
      farthest += outside * outside;
    }
    nearDistance[i] = nearest;
    smallestFar = std::min(smallestFar, farthest);
  }
  std::vector<int> candidates;
  for (int i = 0; i < 256; ++i) {
    // An entry whose least distance exceeds the smallest greatest distance is beaten everywhere in
    // the box by that other entry. The list is never empty, since the entry that set smallestFar
    // passes its own test.
    if (nearDistance[i] <= smallestFar) candidates.push_back(i);
  }
  for (int ri = 0; ri < 4; ++ri) {
    for (int gi = 0; gi < 8; ++gi) {
      for (int bi = 0; bi < 4; ++bi) {
        // The centres of the cells: 4 × 8 × 4 = 128 of them fill the box, as green cells are 4
        // levels wide and the others 8.
        const int cr = corner[0] + ri * 8 + 4, cg = corner[1] + gi * 4 + 2, cb = corner[2] + bi * 8 + 4;
        int best = candidates.front();
        LONG bestDistance = 0x7FFFFFFF;
        for (int i : candidates) {
          const LONG dr = palette[i].rgbRed - cr, dg = palette[i].rgbGreen - cg, db = palette[i].rgbBlue - cb;
          const LONG distance = dr * dr + dg * dg + db * db;
          // On equal distance the lower index stays.
          if (distance < bestDistance) bestDistance = distance, best = i;
        }
        const size_t index = static_cast<size_t>(((cr >> 3) << 11) | ((cg >> 2) << 5) | (cb >> 3));
        // One is added so that entry 0 differs from unknown; entry 255 becomes 256, which is why
        // the cells are WORDs.
        g_paletteCache[index] = static_cast<WORD>(best + 1);
      }
    }
  }
  return static_cast<BYTE>(g_paletteCache[cell] - 1);
}

DWORD ReadPixel(const FrameSurface* surface, LONG x, LONG y) {
  // Outside the frame, or without one, the result is 0, which cannot be told from black.
  if (!InFrame(surface, x, y)) return 0;
  const BYTE* row = RowAt(surface, y);
  switch (surface->bitsPerPixel) {
    case 8: {
      const RGBQUAD& entry = surface->bitmapInfo.colors[row[x]];
      return static_cast<DWORD>(entry.rgbRed) << 16 | static_cast<DWORD>(entry.rgbGreen) << 8 | entry.rgbBlue;
    }
    case 16: {
      WORD value = 0;
      std::memcpy(&value, row + x * 2, 2);
      return static_cast<DWORD>((value >> 10) & 0x1F) << 19 | static_cast<DWORD>((value >> 5) & 0x1F) << 11 |
             static_cast<DWORD>(value & 0x1F) << 3;
    }
    case 24:
      return static_cast<DWORD>(row[x * 3 + 2]) << 16 | static_cast<DWORD>(row[x * 3 + 1]) << 8 | row[x * 3];
    case 32: {
      DWORD value = 0;
      std::memcpy(&value, row + x * 4, 4);
      // The fourth byte comes back as it stands in the frame, so a caller that passes the result
      // on as a colour must mask it first.
      return value;
    }
    default: return 0;
  }
}

void PaintPixel(FrameSurface* surface, LONG x, LONG y, DWORD colour) {
  if (g_blend == nullptr) InitBlendTables();
  if (!InFrame(surface, x, y)) return;
  PaintWeighted(surface, x, y, colour, 255 - static_cast<int>(colour >> 24));
}

void StorePixel(FrameSurface* surface, LONG x, LONG y, DWORD colour) {
  // Unlike PaintPixel this ignores the transparency byte and overwrites the pixel.
  if (InFrame(surface, x, y)) WriteColour(surface, x, y, colour);
}

DWORD MixColours(int weight, DWORD a, DWORD b) {
  if (g_blend == nullptr) InitBlendTables();
  return Mix(g_blend.get(), std::clamp(weight, 0, 255), a, b);
}

// The output may be the same object as an input, as in DrawArea and InvertRectangle: all edges are
// read before it is written. Keep that order.
bool IntersectRect(PixelRect* out, const PixelRect& a, const PixelRect& b) {
  const LONG x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const LONG x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 < x0 || y1 < y0) {
    *out = PixelRect{};
    return false;
  }
  *out = PixelRect{x0, y0, x1 - x0, y1 - y0};
  return true;
}

// An empty rectangle is not skipped: its position still widens the result.
void UnionRect(PixelRect* out, const PixelRect& a, const PixelRect& b) {
  const LONG x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const LONG x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  *out = PixelRect{x0, y0, x1 - x0, y1 - y0};
}

bool ClipLine(LONG out[4], LONG x0, LONG y0, LONG x1, LONG y1, const PixelRect& rect) {
  // The right and bottom edges are the last pixels inside, because line ends are pixels and not
  // boundaries.
  const LONG left = rect.x, top = rect.y, right = rect.x + rect.width - 1, bottom = rect.y + rect.height - 1;
  if (right < left || bottom < top) return false;
  auto code = [&](int64_t x, int64_t y) {
    return (x < left ? 1 : 0) | (x > right ? 2 : 0) | (y < top ? 4 : 0) | (y > bottom ? 8 : 0);
  };
  int64_t ax = x0, ay = y0, bx = x1, by = y1;
  for (int round = 0; round < 8; ++round) {
    const int ca = code(ax, ay), cb = code(bx, by);
    if ((ca | cb) == 0) {
      out[0] = static_cast<LONG>(ax), out[1] = static_cast<LONG>(ay);
      out[2] = static_cast<LONG>(bx), out[3] = static_cast<LONG>(by);
      return true;
    }
    // Both ends lie beyond the same edge, so no part can be visible.
    if (ca & cb) return false;
    const int outside = ca != 0 ? ca : cb;
    int64_t x = 0, y = 0;
    // The divisor cannot be zero: one end is beyond this edge and the other is not, so they differ
    // along that axis. From (-10, 0) to (10, 20) with left = 0, y becomes 0 + 20 × 10 / 20 = 10.
    if (outside & 1) x = left, y = ay + (by - ay) * (left - ax) / (bx - ax);
    else if (outside & 2) x = right, y = ay + (by - ay) * (right - ax) / (bx - ax);
    else if (outside & 4) y = top, x = ax + (bx - ax) * (top - ay) / (by - ay);
    else y = bottom, x = ax + (bx - ax) * (bottom - ay) / (by - ay);
    if (outside == ca) ax = x, ay = y;
    else bx = x, by = y;
  }
  return false;
}

// Points are in 1/256 pixel, here and in the two calls below. FillOutline closes only the contour
// started last; with several contours, each earlier one needs its own line back to its start.
void OutlineStart(FrameSurface*, const LONG point[2], Outline* outline) {
  outline->startX = outline->lastX = point[0];
  outline->startY = outline->lastY = point[1];
  outline->open = true;
}

void OutlineAddLine(FrameSurface* surface, const LONG point[2], Outline* outline) {
  // The line is cut to the size of this surface when added, so the outline must be filled on a
  // surface of the same size.
  AddLine(surface, outline, outline->lastX, outline->lastY, point[0], point[1]);
  outline->lastX = point[0];
  outline->lastY = point[1];
}

void OutlineAddCurve(FrameSurface* surface, const LONG points[4], Outline* outline) {
  AddCurve(surface, outline, outline->lastX, outline->lastY, points[0], points[1], points[2], points[3], 0);
  outline->lastX = points[2];
  outline->lastY = points[3];
}

namespace {

// Row by row (a count per row), then by column within the row: the order
// the fill walks. Cells of one place may stand in any order among
// themselves, as the fill adds them up.
void SortCells(std::vector<OutlineCell>& cells) {
  if (cells.size() < 2) return;
  const auto [low, high] = std::minmax_element(cells.begin(), cells.end(),
                                               [](const OutlineCell& a, const OutlineCell& b) { return a.y < b.y; });
  const int64_t rows = int64_t{high->y} - low->y + 1;
  const LONG top = low->y;
  // Counters per row pay only when rows are well filled. Ten cells spread over 1000 rows exceed
  // the limit of 40 and take the general sort, which needs no array of rows.
  if (rows > static_cast<int64_t>(cells.size()) * 4) {
    std::sort(cells.begin(), cells.end(),
              [](const OutlineCell& a, const OutlineCell& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return;
  }
  std::vector<size_t> starts(static_cast<size_t>(rows) + 1, 0);
  // Each count goes one place further on, so that the running sum leaves the start of row r in
  // starts[r]. Rows with 3, 0 and 2 cells give 0, 3, 3, 5.
  for (const OutlineCell& cell : cells) ++starts[static_cast<size_t>(cell.y - top) + 1];
  for (size_t r = 1; r < starts.size(); ++r) starts[r] += starts[r - 1];
  std::vector<OutlineCell> sorted(cells.size());
  std::vector<size_t> next(starts.begin(), starts.end() - 1);
  for (const OutlineCell& cell : cells) sorted[next[static_cast<size_t>(cell.y - top)]++] = cell;
  for (size_t r = 0; r + 1 < starts.size(); ++r) {
    auto first = sorted.begin() + static_cast<std::ptrdiff_t>(starts[r]);
    auto last = sorted.begin() + static_cast<std::ptrdiff_t>(starts[r + 1]);
    // Rows hold few cells: inserting beats a general sort.
    for (auto it = first + (first != last ? 1 : 0); it < last; ++it) {
      const OutlineCell cell = *it;
      auto hole = it;
      for (; hole > first && (hole - 1)->x > cell.x; --hole) *hole = *(hole - 1);
      *hole = cell;
    }
  }
  cells.swap(sorted);
}

}  // namespace

void FillOutline(FrameSurface* surface, Outline* outline, const PixelRect* clip, DWORD colour) {
  if (outline == nullptr) return;
  // An open contour would leave cover without its counterpart, and the colour would run on to the
  // right edge of the frame.
  if (outline->open) {
    const LONG start[2] = {outline->startX, outline->startY};
    OutlineAddLine(surface, start, outline);
    outline->open = false;
  }
  PixelRect area;
  const int transparency = static_cast<int>(colour >> 24);
  if (!DrawArea(surface, clip, &area) || transparency == 255) {
    // The cells go even when nothing is painted, so that they cannot turn up in the next shape.
    outline->cells.clear();
    return;
  }
  std::vector<OutlineCell>& cells = outline->cells;
  SortCells(cells);
  const LONG clipRight = area.x + area.width - 1;
  auto paint = [&](LONG x0, LONG x1, LONG y, int64_t coverage) {
    // The sign only tells the direction of the contour. Parts that overlap in the same direction
    // exceed 256 and are cut to full cover; parts in opposite directions cancel, which is how
    // holes arise.
    coverage = std::min<int64_t>(std::abs(coverage), 256);
    if (coverage == 0) return;
    x0 = std::max(x0, area.x);
    x1 = std::min(x1, clipRight);
    if (x0 > x1) return;
    // Full cover weighs T[255][255 − t] = 255 − t: the plain span, which
    // fills an opaque run of a 32-bit frame at once.
    if (coverage == 256) {
      PaintSpan(surface, y, x0, x1, colour);
      return;
    }
    // Coverage is scaled to 0 to 255, then weakened by the transparency. An opaque colour over
    // half a pixel, 128, gives 127 and then T[127][255] = 127.
    const int w = BlendByte(g_blend.get(), static_cast<int>(coverage * 255 / 256), 255 - transparency);
    // Weights 0 and 255 are left to PaintWeighted, which skips or overwrites.
    if (surface->bitsPerPixel == 32 && w > 0 && w < 255) {
      // The colour's share is the same for the whole run; only the frame's
      // share is looked up per pixel.
      const BYTE* table = g_blend.get();
      const DWORD blue = BlendByte(table, w, colour & 0xFF), green = BlendByte(table, w, (colour >> 8) & 0xFF),
                  red = BlendByte(table, w, (colour >> 16) & 0xFF);
      const BYTE* frame = table + (255 - w) * 256;
      auto* row = reinterpret_cast<DWORD*>(RowAt(surface, y));
      for (LONG x = x0; x <= x1; ++x) {
        const DWORD p = row[x];
        row[x] = ((blue + frame[p & 0xFF]) | (green + frame[(p >> 8) & 0xFF]) << 8 |
                  (red + frame[(p >> 16) & 0xFF]) << 16) &
                 0x00FFFFFFu;
      }
      return;
    }
    for (LONG x = x0; x <= x1; ++x) PaintWeighted(surface, x, y, colour, w);
  };
  size_t i = 0;
  while (i < cells.size()) {
    const LONG y = cells[i].y;
    const bool rowVisible = y >= area.y && y < area.y + area.height;
    int64_t sum = 0;
    while (i < cells.size() && cells[i].y == y) {
      const LONG x = cells[i].x;
      int64_t cellArea = 0, cellCover = 0;
      // All cells of one pixel must be added before painting. Painting them singly would blend the
      // same pixel several times.
      for (; i < cells.size() && cells[i].y == y && cells[i].x == x; ++i) {
        cellArea += cells[i].area;
        cellCover += cells[i].cover;
      }
      // The cover counts in full for the pixel, less the part left of the line. For the vertical
      // line through the middle of a pixel, (512 × 256 - 65536) / 512 = 128, half of it. Column -1
      // takes part in the sum only.
      if (rowVisible && x >= 0) paint(x, x, y, (512 * (sum + cellCover) - cellArea) / 512);
      sum += cellCover;
      const LONG next = i < cells.size() && cells[i].y == y ? cells[i].x : surface->frameRect.width;
      // Up to the next cell no line passes, so the sum alone is the coverage of the whole run.
      // After the last cell the run reaches to the right edge.
      if (rowVisible && next > x + 1) paint(std::max<LONG>(x + 1, 0), next - 1, y, sum);
    }
  }
  cells.clear();
}

// The rectangle is in 1/256 pixel but the clip in whole pixels. An x of 128 with width 256 covers
// half of pixel 0 and half of pixel 1.
void FillRectangle(FrameSurface* surface, DWORD colour, const PixelRect& rect, const PixelRect* clip) {
  if (rect.width <= 0 || rect.height <= 0) return;
  Outline outline;
  const LONG corners[4][2] = {{rect.x, rect.y},
                              {rect.x + rect.width, rect.y},
                              {rect.x + rect.width, rect.y + rect.height},
                              {rect.x, rect.y + rect.height}};
  OutlineStart(surface, corners[0], &outline);
  for (int i = 1; i < 4; ++i) OutlineAddLine(surface, corners[i], &outline);
  FillOutline(surface, &outline, clip, colour);
}

namespace {

// Calls span(y, x0, x1) for each row of the ellipse inside the clip.
template <typename Span>
void EllipseSpans(FrameSurface* surface, const PixelRect& rect, const PixelRect* clip, Span span) {
  PixelRect area;
  if (!DrawArea(surface, clip, &area)) return;
  for (LONG y = std::max(rect.y, area.y); y < std::min(rect.y + rect.height, area.y + area.height); ++y) {
    LONG x0 = 0, x1 = 0;
    if (!EllipseSpan(rect, y, &x0, &x1)) continue;
    x0 = std::max(x0, area.x);
    x1 = std::min(x1, area.x + area.width - 1);
    if (x0 <= x1) span(y, x0, x1);
  }
}

template <typename Span>
void PolygonSpans(FrameSurface* surface, const std::vector<POINT>& points, const PixelRect* clip, Span span) {
  PixelRect area;
  if (points.size() < 3 || !DrawArea(surface, clip, &area)) return;
  // The points are scaled by the whole frame and not by the clip, so a smaller clip shows a part
  // of the same shape.
  const std::vector<POINT> pixels = ScaledPoints(points, surface->frameRect.width, surface->frameRect.height);
  std::vector<LONG> xs;
  for (LONG y = area.y; y < area.y + area.height; ++y) {
    PolygonCrossings(pixels, y, area.x, area.x + area.width - 1, &xs);
    // Inside lies between the first and second crossing, the third and fourth, and so on:
    // overlapping parts of a polygon become holes, unlike in FillOutline.
    for (size_t i = 0; i + 1 < xs.size(); i += 2) span(y, xs[i], xs[i + 1]);
  }
}

// The complement of every pixel in [x0, x1] of row y (8-bit frames: of its
// palette colour, mapped back to the nearest entry).
void InvertSpan(FrameSurface* surface, LONG y, LONG x0, LONG x1) {
  // At 16, 24 and 32 bits a second inversion brings the colour back. At 8 bits the complement is
  // replaced by the nearest entry, so it need not.
  for (LONG x = x0; x <= x1; ++x) WriteColour(surface, x, y, ~ReadPixel(surface, x, y) & 0x00FFFFFFu);
}

}  // namespace

void FillEllipse(FrameSurface* surface, DWORD colour, const PixelRect& rect, const PixelRect* clip) {
  EllipseSpans(surface, rect, clip, [&](LONG y, LONG x0, LONG x1) { PaintSpan(surface, y, x0, x1, colour); });
}

void FillPolygonSpans(FrameSurface* surface, DWORD colour, const std::vector<POINT>& points, const PixelRect* clip) {
  PolygonSpans(surface, points, clip, [&](LONG y, LONG x0, LONG x1) { PaintSpan(surface, y, x0, x1, colour); });
}

void InvertRectangle(FrameSurface* surface, const PixelRect& rect, const PixelRect* clip) {
  PixelRect area;
  if (!DrawArea(surface, clip, &area) || !IntersectRect(&area, area, rect)) return;
  for (LONG y = area.y; y < area.y + area.height; ++y) InvertSpan(surface, y, area.x, area.x + area.width - 1);
}

void InvertEllipse(FrameSurface* surface, const PixelRect& rect, const PixelRect* clip) {
  EllipseSpans(surface, rect, clip, [&](LONG y, LONG x0, LONG x1) { InvertSpan(surface, y, x0, x1); });
}

void InvertPolygon(FrameSurface* surface, const std::vector<POINT>& points, const PixelRect* clip) {
  PolygonSpans(surface, points, clip, [&](LONG y, LONG x0, LONG x1) { InvertSpan(surface, y, x0, x1); });
}

void DrawGridDots(FrameSurface* surface, const GridDots& grid, const PixelRect& rect) {
  PixelRect area;
  if (!DrawArea(surface, &rect, &area)) return;
  const int64_t W = surface->frameRect.width, H = surface->frameRect.height;
  // Grid positions in 16.16 frame pixels, so that a fractional spacing
  // does not drift.
  const int64_t sx = grid.xSpacing * W, sy = grid.ySpacing * H;
  // A spacing of zero or less would keep the loops below from ever ending.
  if (sx <= 0 || sy <= 0) return;
  const int64_t ox = grid.xOrigin * W, oy = grid.yOrigin * H;
  auto first = [](int64_t edge, int64_t origin, int64_t spacing) {
    // Gives the first grid position at or after the edge, also when the origin lies beyond it.
    // With edge 0, origin 250 and spacing 100, k is -2 and the position 50; division towards zero
    // would start at 150 and miss a dot.
    const int64_t k = FloorDiv(edge - origin + spacing - 1, spacing);
    return origin + k * spacing;
  };
  for (int64_t y = first(int64_t{area.y} << 16, oy, sy); (y >> 16) < area.y + area.height; y += sy) {
    for (int64_t x = first(int64_t{area.x} << 16, ox, sx); (x >> 16) < area.x + area.width; x += sx) {
      PaintPixel(surface, static_cast<LONG>(x >> 16), static_cast<LONG>(y >> 16), grid.colour);
    }
  }
}

void DrawLine(FrameSurface* surface, DWORD colour, LONG x0, LONG y0, LONG x1, LONG y1) {
  if (surface == nullptr) return;
  const LONG dx = x1 - x0, dy = y1 - y0;
  const LONG steps = std::max(std::abs(dx), std::abs(dy));
  if (steps == 0) {
    PaintPixel(surface, x0, y0, colour);
    return;
  }
  const bool alongX = std::abs(dx) >= std::abs(dy);
  // One step per pixel along the longer axis, with the other axis in 16.16, so the line has no
  // gaps. From (0, 0) to (4, 2) the slope is 0.5 and y runs 0, 1, 1, 2, 2. Both ends are painted.
  const int64_t slope = (int64_t{alongX ? dy : dx} << 16) / steps;
  const int stepMain = (alongX ? dx : dy) > 0 ? 1 : -1;
  int64_t minor = int64_t{alongX ? y0 : x0} << 16;
  LONG major = alongX ? x0 : y0;
  for (LONG i = 0; i <= steps; ++i) {
    const LONG other = static_cast<LONG>((minor + 0x8000) >> 16);
    if (alongX) PaintPixel(surface, major, other, colour);
    else PaintPixel(surface, other, major, colour);
    major += stepMain;
    minor += slope;
  }
}

void DrawBorder(const PixelRect& rect, FrameSurface* surface, int side, int width, DWORD type, DWORD colour1,
                DWORD colour2, const PixelRect* clip) {
  PixelRect area;
  if (width <= 0 || !DrawArea(surface, clip, &area)) return;
  // The kind sits above the low byte of the type. Kinds from 10 on swap nothing, and the test
  // below keeps them from reading past the table.
  const DWORD kind = type >> 8;
  // Sides whose colours swap, per type: bit 0 top, 1 right, 2 bottom, 3 left.
  constexpr BYTE kSwaps[10] = {0, 0, 0xC, 0x9, 0x3, 0x6, 0xC, 0x9, 0x3, 0x6};
  DWORD start = colour1, end = colour2;
  if (kind < 10 && (kSwaps[kind] >> side) & 1) std::swap(start, end);
  // These kinds shade only halfway to the other colour. The average is symmetric, so it does not
  // matter that a swap may come first.
  if (kind >= 6 && kind <= 9) end = Average(colour1, colour2);
  for (int i = 0; i < width; ++i) {
    const LONG left = rect.x + i, top = rect.y + i;
    const LONG right = rect.x + rect.width - 1 - i, bottom = rect.y + rect.height - 1 - i;
    // Each ring lies one pixel further in, until the rectangle is used up: one 10 pixels wide has
    // room for five rings, however large the width asked for.
    if (right < left || bottom < top) break;
    LONG line[4] = {};
    bool visible = false;
    switch (side) {
      case kBorderTop: visible = ClipLine(line, left, top, right, top, area); break;
      case kBorderRight: visible = ClipLine(line, right, top, right, bottom, area); break;
      case kBorderBottom: visible = ClipLine(line, left, bottom, right, bottom, area); break;
      case kBorderLeft: visible = ClipLine(line, left, top, left, bottom, area); break;
      default: return;
    }
    // The colour depends on the ring alone, from start outside to end inside, so clipping does not
    // shift the shades. A border one pixel wide shows only start.
    if (visible) DrawLine(surface, Interpolate(start, end, i, width), line[0], line[1], line[2], line[3]);
  }
}

bool InnerRect(const ElementObject* object, const BYTE* record, LONG frameWidth, RECT* out) {
  if (object == nullptr || out == nullptr) return false;
  LONG border = 0;
  if (const BYTE* value = GetAttr(record, 4)) {
    // The border is a 16.16 fraction of the frame width, used for all four sides so that it is
    // equally thick: 656 in a frame 800 wide gives 8 pixels.
    border = static_cast<LONG>((int64_t{GetRecordAttrInt(value, 3, kKindBorder, 0)} * frameWidth + 0x8000) >> 16);
  }
  const PixelRect& b = object->bounds;
  *out = RECT{b.x + border, b.y + border, b.x + b.width - border, b.y + b.height - border};
  // The rectangle is written even when the border leaves nothing inside, so callers must go by the
  // result.
  return out->left < out->right && out->top < out->bottom;
}

std::vector<POINT> ShapePoints(const ElementObject* object) {
  std::vector<POINT> points;
  if (object == nullptr) return points;
  DWORD count = 0;
  const BYTE* bytes = CountedBytes(GetRecordAttr(GetAttr(object->record, 2), 4, kKindShape), &count);
  if (bytes == nullptr) return points;
  // Each point takes eight bytes, x then y, and an incomplete one at the end is ignored. They are
  // copied out because the bytes need not be aligned.
  for (DWORD i = 0; i + 8 <= count; i += 8) {
    DWORD px = 0, py = 0;
    std::memcpy(&px, bytes + i, 4);
    std::memcpy(&py, bytes + i + 4, 4);
    points.push_back(POINT{static_cast<LONG>(px), static_cast<LONG>(py)});
  }
  return points;
}

bool HitTestShape(const ElementObject* object, const FrameSurface* surface, LONG x, LONG y) {
  if (object == nullptr) return false;
  const PixelRect& b = object->bounds;
  switch (object->boundsKind) {
    case kBoundsRectangle: return x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height;
    case kBoundsEllipse: {
      LONG x0 = 0, x1 = 0;
      // The same span function as in FillEllipse, so that hits agree with the painted shape.
      return EllipseSpan(b, y, &x0, &x1) && x >= x0 && x <= x1;
    }
    case kBoundsPolygon: {
      // Only polygons need the surface, for the frame size that turns their fractions into pixels.
      if (surface == nullptr) return false;
      const std::vector<POINT> pixels =
          ScaledPoints(ShapePoints(object), surface->frameRect.width, surface->frameRect.height);
      std::vector<LONG> xs;
      PolygonCrossings(pixels, y, b.x, b.x + b.width, &xs);
      for (size_t i = 0; i + 1 < xs.size(); i += 2) {
        if (x >= xs[i] && x <= xs[i + 1]) return true;
      }
      return false;
    }
    default: return false;
  }
}

std::vector<BYTE> CopyRectOut(const FrameSurface* surface, const PixelRect& rect) {
  std::vector<BYTE> rows;
  // All or nothing: a rectangle that is empty or reaches outside the frame gives an empty vector,
  // not a partial copy.
  if (surface == nullptr || surface->bits == nullptr || rect.x < 0 || rect.y < 0 || rect.width <= 0 ||
      rect.height <= 0 || rect.x + rect.width > surface->frameRect.width ||
      rect.y + rect.height > surface->frameRect.height) {
    return rows;
  }
  // Rows are packed without the padding of the stride. BlendRows expects exactly this layout.
  const size_t rowBytes = static_cast<size_t>(rect.width) * surface->bytesPerPixel;
  rows.resize(rowBytes * rect.height);
  for (LONG y = 0; y < rect.height; ++y) {
    std::memcpy(rows.data() + y * rowBytes, RowAt(surface, rect.y + y) + rect.x * surface->bytesPerPixel, rowBytes);
  }
  return rows;
}

// The weight alpha belongs to the old rows: 255 shows only them, 0 only the new ones. The
// rectangle is not clipped here, so it must lie inside the frame, and both buffers must hold its
// full size. 8-bit frames are left unchanged.
void BlendRows(FrameSurface* surface, const BYTE* oldRows, const BYTE* newRows, const PixelRect& rect, int alpha) {
  if (g_blend == nullptr) InitBlendTables();
  if (surface == nullptr || surface->bits == nullptr || oldRows == nullptr || newRows == nullptr) return;
  alpha = std::clamp(alpha, 0, 255);
  const BYTE* oldWeight = g_blend.get() + alpha * 256;
  const BYTE* newWeight = g_blend.get() + (255 - alpha) * 256;
  const size_t bytes = static_cast<size_t>(rect.width) * surface->bytesPerPixel;
  for (LONG y = 0; y < rect.height; ++y) {
    const BYTE* o = oldRows + y * bytes;
    const BYTE* n = newRows + y * bytes;
    BYTE* out = RowAt(surface, rect.y + y) + rect.x * surface->bytesPerPixel;
    if (surface->bitsPerPixel == 16) {
      for (LONG x = 0; x < rect.width; ++x) {
        WORD a = 0, b = 0;
        std::memcpy(&a, o + x * 2, 2);
        std::memcpy(&b, n + x * 2, 2);
        WORD v = 0;
        for (int shift = 0; shift < 15; shift += 5) {
          // Channels are widened to the table's range and narrowed after the sum. Two full
          // channels of 31 with alpha 128 give 124 + 124 = 248, and 248 >> 3 is 31 again, so none
          // spills into its neighbour.
          const int ca = ((a >> shift) & 0x1F) << 3, cb = ((b >> shift) & 0x1F) << 3;
          v |= static_cast<WORD>(((oldWeight[ca] + newWeight[cb]) >> 3) << shift);
        }
        std::memcpy(out + x * 2, &v, 2);
      }
    } else if (surface->bitsPerPixel == 24 || surface->bitsPerPixel == 32) {
      // The table's values computed in place, (a × b + 255) >> 8, so that
      // the loop runs in vector lanes; every result equals the table's.
      const unsigned a = static_cast<unsigned>(alpha), b = 255u - a;
      // Every byte is treated alike, so the channel order plays no part; at 32 bits the fourth
      // byte is blended too.
      for (size_t i = 0; i < bytes; ++i) {
        out[i] = static_cast<BYTE>(((a * o[i] + 255u) >> 8) + ((b * n[i] + 255u) >> 8));
      }
    }
  }
}
