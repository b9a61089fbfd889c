/*
 * Builds window regions by scanning pixels for runs that differ from a key colour and joining one
 * thin rectangle per run. Both AddOpaqueRunsToRegion overloads feed the same scan through a
 * pixel-reading callback, one from a DIB and one from a DC. CreateRegionFromDib first draws the
 * picture over a key-coloured layer, copies that layer into a DIB and then scans the copy, either
 * whole or just along the borders.
 */
#include "skin/controls/windowhelpers/WindowRegions.h"

#include <cstdlib>
#include <functional>

#include "gfx/dib/CRV_DIB.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/base/DibTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CRgn.h"

namespace {

// A pixel counts as key only if all three channels are within their tolerance, limits included;
// one channel beyond it makes the pixel opaque.
bool IsKey(COLORREF pixel, COLORREF key, const RVKeyTolerance& t) {
  return std::abs(static_cast<int>(GetRValue(pixel)) - GetRValue(key)) <= t.red &&
         std::abs(static_cast<int>(GetGValue(pixel)) - GetGValue(key)) <= t.green &&
         std::abs(static_cast<int>(GetBValue(pixel)) - GetBValue(key)) <= t.blue;
}

// CombineRgn needs an existing destination region, so a CRgn without a handle gets an empty one
// first.
void EnsureRegion(CRgn& region) {
  if (!region.GetSafeHandle()) region.CreateRectRgn(0, 0, 0, 0);
}

void AddRect(CRgn& region, int left, int top, int right, int bottom) {
  // CombineRgn copies the shape into the destination, so the temporary piece remains owned here
  // and must be deleted.
  HRGN piece = ::CreateRectRgn(left, top, right, bottom);
  ::CombineRgn(static_cast<HRGN>(region.GetSafeHandle()), static_cast<HRGN>(region.GetSafeHandle()), piece, RGN_OR);
  ::DeleteObject(piece);
}

// Scans the area with `pixel` (x, y) → colour; one rectangle per opaque run.
void Scan(CRgn& region, const RECT& area, COLORREF key, const RVKeyTolerance& tolerance, bool rowWise,
          const std::function<COLORREF(int, int)>& pixel) {
  EnsureRegion(region);
  const int outerFirst = rowWise ? area.top : area.left;
  const int outerEnd = rowWise ? area.bottom : area.right;
  const int innerFirst = rowWise ? area.left : area.top;
  const int innerEnd = rowWise ? area.right : area.bottom;
  for (int o = outerFirst; o < outerEnd; ++o) {
    int start = -1;
    // The loop runs one step past the end so that a run touching the border is closed too. That
    // step counts as not opaque without reading a pixel. In a row key, opaque, opaque, the run
    // starts at 1 and is added at i = 3 as 1..3.
    for (int i = innerFirst; i <= innerEnd; ++i) {
      const bool opaque = i < innerEnd && !IsKey(rowWise ? pixel(i, o) : pixel(o, i), key, tolerance);
      if (opaque && start < 0) start = i;
      if (!opaque && start >= 0) {
        if (rowWise) AddRect(region, start, o, i, o + 1);
        else AddRect(region, o, start, o + 1, i);
        start = -1;
      }
    }
  }
}

}  // namespace

bool AddOpaqueRunsToRegion(CRgn* region, const CRV_DIB* dib, const RECT& area, COLORREF key,
                           const RVKeyTolerance& tolerance, bool rowWise) {
  if (!region || !dib || dib->IsEmpty()) return false;
  // The height may be negative for a top-down bitmap, so its absolute value is the limit.
  if (area.left < 0 || area.top < 0 || area.right > dib->GetWidth() || area.bottom > std::abs(dib->GetHeight()))
    return false;
  Scan(*region, area, key, tolerance, rowWise, [dib](int x, int y) { return dib->GetPixelColor(POINT{x, y}); });
  return true;
}

bool AddOpaqueRunsToRegion(CRgn* region, CDC* dc, const RECT& area, COLORREF key, const RVKeyTolerance& tolerance,
                           bool rowWise) {
  if (!region || !dc || !dc->GetSafeHdc()) return false;
  const HDC hdc = dc->GetSafeHdc();
  // This overload does not compare the area with a bitmap size; keeping it within the DC is up to
  // the caller.
  Scan(*region, area, key, tolerance, rowWise, [hdc](int x, int y) { return ::GetPixel(hdc, x, y); });
  return true;
}

bool CreateRegionFromDib(CRgn* region, const RECT& area, const RECT* borders, const CRV_DIB* dib,
                         const tagsRVGUIGenericOptions& options, COLORREF key, const RVKeyTolerance& tolerance) {
  if (!region || !dib || dib->IsEmpty()) return false;
  // The old region goes before the size check and the drawing, so a later failure leaves the
  // object without its former region. It also frees the object for the CreateRectRgn below.
  region->DeleteObject();
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return false;

  // The negative height makes the layer top-down, with row 0 at the top as in region coordinates.
  BITMAPINFO info = Dib32Info(width, -height);
  void* bits = nullptr;
  HDC layer = ::CreateCompatibleDC(nullptr);
  HBITMAP bitmap = ::CreateDIBSection(layer, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!layer || !bitmap || !bits) {
    if (bitmap) ::DeleteObject(bitmap);
    if (layer) ::DeleteDC(layer);
    return false;
  }
  // The previous bitmap is kept to be selected back, because a bitmap must not be deleted while it
  // is selected into a DC.
  HGDIOBJ previous = ::SelectObject(layer, bitmap);
  const RECT whole{0, 0, width, height};
  // Pixels the drawing leaves alone count as key colour.
  HBRUSH keyBrush = ::CreateSolidBrush(key);
  ::FillRect(layer, &whole, keyBrush);
  ::DeleteObject(keyBrush);
  dib->DrawGeneric(layer, whole, options);
  CRV_DIB picture;
  // `bits` belongs to the DIB section, so the copy must be taken before the bitmap is deleted.
  const bool copied = picture.CopyFromBits(&info, static_cast<const BYTE*>(bits));
  ::SelectObject(layer, previous);
  ::DeleteObject(bitmap);
  ::DeleteDC(layer);
  if (!copied) return false;

  region->CreateRectRgn(0, 0, 0, 0);
  if (!borders) return AddOpaqueRunsToRegion(region, &picture, whole, key, tolerance, true);
  // `borders` holds four thicknesses, not a rectangle. In a 100 x 60 area, borders 10, 5, 10, 5
  // give the inner rectangle 10, 5, 90, 55, which is added without looking at its pixels.
  const RECT inner{borders->left, borders->top, width - borders->right, height - borders->bottom};
  if (inner.right > inner.left && inner.bottom > inner.top)
    AddRect(*region, inner.left, inner.top, inner.right, inner.bottom);
  const RECT strips[] = {
      {0, 0, inner.left, height},              // left, column-wise
      {inner.left, 0, inner.right, inner.top},  // top, row-wise
      {inner.right, 0, width, height},          // right, column-wise
      {inner.left, inner.bottom, inner.right, height},  // bottom, row-wise
  };
  // The strips' order sets the direction: odd indices, top and bottom, go row by row, the sides
  // column by column. Runs thus follow a strip's long direction, which keeps the number of
  // rectangles low.
  for (int i = 0; i < 4; ++i) {
    const RECT& s = strips[i];
    // A border of zero thickness yields an empty strip, with nothing to scan.
    if (s.right <= s.left || s.bottom <= s.top) continue;
    AddOpaqueRunsToRegion(region, &picture, s, key, tolerance, i % 2 == 1);
  }
  return true;
}
