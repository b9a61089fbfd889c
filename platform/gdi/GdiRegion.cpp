// Regions and the clipping of device contexts. Regions are sets of whole
// pixels kept by pixman as y-x banded rectangles.

#include <algorithm>
#include <cstring>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/RegionShapes.h"
#include "platform/gdi/ScopedRegion.h"

using namespace lumira::gdi;

namespace {

// Coordinates beyond this are refused, so that offsets cannot overflow.
constexpr int kMaxCoord = 1 << 27;

// Both ends are exclusive: 134217727 passes and 134217728 does not. The difference of two accepted
// values is at most 268435454, which fits an int.
bool InRange(int v) { return v > -kMaxCoord && v < kMaxCoord; }

HRGN AddRegion(std::unique_ptr<RegionObject> r) {
  return static_cast<HRGN>(GdiObjectTable::Instance().Add(std::move(r)));
}

// Tells callers the shape by counting pixman's rectangles: none is empty, one is simple, and an L
// shape, which needs two, is complex.
int Complexity(pixman_region32_t* r) {
  const int n = pixman_region32_n_rects(r);
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Builds a region object around a fill function. The function gets an uninitialised region and
// must initialise it, because the object's destructor will finish it. It has no way to report
// failure, so callers check their arguments first.
template <typename Fill>
HRGN MakeRegion(Fill fill) {
  auto r = std::make_unique<RegionObject>();
  // The constructor has already initialised the region; it is finished before fill initialises it
  // again.
  pixman_region32_fini(&r->region);
  fill(&r->region);
  return AddRegion(std::move(r));
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  if (!InRange(left) || !InRange(top) || !InRange(right) || !InRange(bottom)) return nullptr;
  // Corners may come in either order: (10, 10, 2, 4) becomes (2, 4, 10, 10), a region of 8 by 6.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return MakeRegion([&](pixman_region32_t* r) {
    // A rectangle without area still yields a valid handle, to an empty region.
    if (right > left && bottom > top)
      pixman_region32_init_rect(r, left, top, right - left, bottom - top);
    else
      pixman_region32_init(r);
  });
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
  if (!InRange(left) || !InRange(top) || !InRange(right) || !InRange(bottom)) return nullptr;
  return MakeRegion([&](pixman_region32_t* r) { RoundRectRegion(r, left, top, right, bottom, width, height); });
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  if (!InRange(left) || !InRange(top) || !InRange(right) || !InRange(bottom)) return nullptr;
  return MakeRegion([&](pixman_region32_t* r) { EllipseRegion(r, left, top, right, bottom); });
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  // A count of 0 is accepted as long as points is not null.
  if (!points || count < 0 || (fillMode != ALTERNATE && fillMode != WINDING)) return nullptr;
  for (int i = 0; i < count; ++i)
    if (!InRange(points[i].x) || !InRange(points[i].y)) return nullptr;
  return MakeRegion([&](pixman_region32_t* r) { PolygonRegion(r, points, count, fillMode); });
}

HRGN ExtCreateRegion(const void* transform, DWORD size, const RGNDATA* data) {
  // Transforms are not supported, so a non-null one is refused. The size test comes before the
  // header's fields are read, and only rectangle lists are taken.
  if (transform || !data || size < sizeof(RGNDATAHEADER) || data->rdh.dwSize < sizeof(RGNDATAHEADER) ||
      data->rdh.iType != RDH_RECTANGLES)
    return nullptr;
  const DWORD count = data->rdh.nCount;
  if (count > (size - data->rdh.dwSize) / sizeof(RECT)) return nullptr;
  const auto* rects = reinterpret_cast<const RECT*>(reinterpret_cast<const char*>(data) + data->rdh.dwSize);
  std::vector<pixman_box32_t> boxes;
  for (DWORD i = 0; i < count; ++i) {
    RECT r;
    // Copied out because the list starts wherever dwSize puts it, which need not be aligned for a
    // RECT.
    std::memcpy(&r, rects + i, sizeof r);
    if (!InRange(r.left) || !InRange(r.top) || !InRange(r.right) || !InRange(r.bottom)) return nullptr;
    // Empty or inverted rectangles are skipped, whereas one out of range has already refused the
    // whole call.
    if (r.right > r.left && r.bottom > r.top) boxes.push_back({r.left, r.top, r.right, r.bottom});
  }
  return MakeRegion([&](pixman_region32_t* r) {
    pixman_region32_init(r);
    // The union merges overlaps, so the region may hold fewer rectangles than were passed: (0, 0,
    // 10, 10) and (5, 0, 15, 10) become the single (0, 0, 15, 10).
    for (const pixman_box32_t& b : boxes) pixman_region32_union_rect(r, r, b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1);
  });
}

// Meant to be called twice: with null data it returns the bytes needed, then it fills a buffer of
// that size. With the usual 32-byte header and 16-byte RECT, two rectangles need 64 bytes. An
// empty region still needs the header, so 0 means failure.
DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* data) {
  RegionObject* r = FindRegion(region);
  if (!r) return 0;
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(&r->region, &n);
  const DWORD needed = sizeof(RGNDATAHEADER) + n * sizeof(RECT);
  if (!data) return needed;
  if (size < needed) return 0;
  // ExtCreateRegion finds the rectangles by this size, so the data written here can be passed back
  // to it.
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = n;
  data->rdh.nRgnSize = n * sizeof(RECT);
  const pixman_box32_t* e = pixman_region32_extents(&r->region);
  data->rdh.rcBound = n ? RECT{e->x1, e->y1, e->x2, e->y2} : RECT{0, 0, 0, 0};
  auto* out = reinterpret_cast<char*>(data) + sizeof(RGNDATAHEADER);
  for (int i = 0; i < n; ++i) {
    const RECT rc{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2};
    std::memcpy(out + i * sizeof(RECT), &rc, sizeof rc);
  }
  return needed;
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  RegionObject* d = FindRegion(dest);
  RegionObject* a = FindRegion(src1);
  // RGN_COPY ignores src2; using the first source in its place lets the null check below pass.
  RegionObject* b = mode == RGN_COPY ? a : FindRegion(src2);
  if (!d || !a || !b) return ERROR;
  // The result is built apart from dest, so dest may also be one of the sources, and an unknown
  // mode leaves it unchanged.
  ScopedRegion result;
  switch (mode) {
    case RGN_AND: pixman_region32_intersect(&result.region, &a->region, &b->region); break;
    case RGN_OR: pixman_region32_union(&result.region, &a->region, &b->region); break;
    case RGN_DIFF: pixman_region32_subtract(&result.region, &a->region, &b->region); break;
    case RGN_COPY: pixman_region32_copy(&result.region, &a->region); break;
    // XOR is the union minus the intersection. For equally tall spans 0 to 10 and 5 to 15, the
    // union is 0 to 15 and the intersection 5 to 10, leaving 0 to 5 and 10 to 15, a complex
    // region.
    case RGN_XOR: {
      ScopedRegion both, either;
      pixman_region32_intersect(&both.region, &a->region, &b->region);
      pixman_region32_union(&either.region, &a->region, &b->region);
      pixman_region32_subtract(&result.region, &either.region, &both.region);
      break;
    }
    default: return ERROR;
  }
  pixman_region32_copy(&d->region, &result.region);
  return Complexity(&d->region);
}

int OffsetRgn(HRGN region, int dx, int dy) {
  RegionObject* r = FindRegion(region);
  if (!r || !InRange(dx) || !InRange(dy)) return ERROR;
  pixman_region32_translate(&r->region, dx, dy);
  return Complexity(&r->region);
}

BOOL PtInRegion(HRGN region, int x, int y) {
  RegionObject* r = FindRegion(region);
  // Right and bottom edges are outside: a region of (0, 0, 10, 10) contains 9,9 but not 10,10.
  return r && pixman_region32_contains_point(&r->region, x, y, nullptr) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
  RegionObject* r = FindRegion(region);
  if (!r || !rect) return FALSE;
  pixman_box32_t box{rect->left, rect->top, rect->right, rect->bottom};
  // Partial overlap counts as inside; only a rectangle wholly outside gives FALSE.
  return pixman_region32_contains_rectangle(&r->region, &box) != PIXMAN_REGION_OUT ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN a, HRGN b) {
  RegionObject* ra = FindRegion(a);
  RegionObject* rb = FindRegion(b);
  // ERROR is 0 in GDI, so a bad handle reads the same as unequal regions.
  if (!ra || !rb) return ERROR;
  return pixman_region32_equal(&ra->region, &rb->region) ? TRUE : FALSE;
}

int GetRgnBox(HRGN region, LPRECT box) {
  RegionObject* r = FindRegion(region);
  if (!r || !box) return ERROR;
  if (!pixman_region32_not_empty(&r->region)) {
    *box = {0, 0, 0, 0};
    return NULLREGION;
  }
  const pixman_box32_t* e = pixman_region32_extents(&r->region);
  *box = {e->x1, e->y1, e->x2, e->y2};
  return Complexity(&r->region);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  RegionObject* r = FindRegion(region);
  if (!r) return FALSE;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // The handle stays the same and only its contents are replaced, so the old rectangles are
  // released before the region is initialised again.
  pixman_region32_fini(&r->region);
  if (right > left && bottom > top)
    pixman_region32_init_rect(&r->region, left, top, right - left, bottom - top);
  else
    pixman_region32_init(&r->region);
  return TRUE;
}

// The DC's clip is kept in device units; a DC without one draws everywhere.
int ExtSelectClipRgn(HDC hdc, HRGN region, int mode) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return ERROR;
  if (!region) {
    // A null region means "no clip", which makes sense only when replacing; the combining modes
    // need a real one.
    if (mode != RGN_COPY) return ERROR;
    dc->SetClipRegion(nullptr);
    ScopedRegion all;
    // Read back after the clip is removed, so the return value describes the area now in force.
    dc->ClipRegion(&all.region);
    return Complexity(&all.region);
  }
  RegionObject* r = FindRegion(region);
  if (!r) return ERROR;
  // The modes work on a copy of the current clip, and the DC is changed only after the switch, so
  // an unknown mode leaves its clip as it was.
  ScopedRegion current, result;
  dc->ClipRegion(&current.region);
  switch (mode) {
    case RGN_COPY: pixman_region32_copy(&result.region, &r->region); break;
    case RGN_AND: pixman_region32_intersect(&result.region, &current.region, &r->region); break;
    case RGN_OR: pixman_region32_union(&result.region, &current.region, &r->region); break;
    case RGN_DIFF: pixman_region32_subtract(&result.region, &current.region, &r->region); break;
    case RGN_XOR: {
      ScopedRegion both;
      pixman_region32_intersect(&both.region, &current.region, &r->region);
      pixman_region32_union(&result.region, &current.region, &r->region);
      pixman_region32_subtract(&result.region, &result.region, &both.region);
      break;
    }
    default: return ERROR;
  }
  dc->SetClipRegion(&result.region);
  return Complexity(&result.region);
}

// Replaces the clip, or removes it when region is null.
int SelectClipRgn(HDC hdc, HRGN region) { return ExtSelectClipRgn(hdc, region, RGN_COPY); }

int GetClipRgn(HDC hdc, HRGN region) {
  DeviceContext* dc = FindDC(hdc);
  RegionObject* r = FindRegion(region);
  if (!dc || !r) return -1;
  // Here 0 means the DC has no clip, and region is left untouched; 1 means the clip was written to
  // it, and -1 a bad handle.
  if (!dc->state.hasClip) return 0;
  dc->ClipRegion(&r->region);
  return 1;
}

namespace {
// Shared by IntersectClipRect and ExcludeClipRect. The corners are logical and are mapped to
// device units, the units of the clip. Either way the DC ends up with an explicit clip, even if it
// had none before.
int ClipWithRect(HDC hdc, int left, int top, int right, int bottom, bool intersect) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return ERROR;
  const POINT a = dc->ToDevice(left, top), b = dc->ToDevice(right, bottom);
  ScopedRegion current;
  dc->ClipRegion(&current.region);
  // Taking minimum and absolute difference accepts corners in either order: device points 10,10
  // and 2,4 give origin 2,4 and size 8 by 6.
  const int x1 = std::min(a.x, b.x), y1 = std::min(a.y, b.y);
  const int w = std::abs(b.x - a.x), h = std::abs(b.y - a.y);
  if (intersect) {
    pixman_region32_intersect_rect(&current.region, &current.region, x1, y1, w, h);
  } else if (w > 0 && h > 0) {
    ScopedRegion hole;
    pixman_region32_fini(&hole.region);
    pixman_region32_init_rect(&hole.region, x1, y1, w, h);
    pixman_region32_subtract(&current.region, &current.region, &hole.region);
  }
  dc->SetClipRegion(&current.region);
  return Complexity(&current.region);
}
}  // namespace

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return ClipWithRect(hdc, left, top, right, bottom, true);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return ClipWithRect(hdc, left, top, right, bottom, false);
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return ERROR;
  ScopedRegion current;
  dc->ClipRegion(&current.region);
  // Without a clip there is nothing to move, and setting one here would start limiting a DC that
  // was unrestricted.
  if (dc->state.hasClip) {
    pixman_region32_translate(&current.region, dx, dy);
    dc->SetClipRegion(&current.region);
  }
  return Complexity(&current.region);
}

// The box is in logical units: the visible part of the DC's drawing area.
int GetClipBox(HDC hdc, LPRECT box) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !box) return ERROR;
  ScopedRegion visible;
  dc->EffectiveClip(&visible.region);
  if (!pixman_region32_not_empty(&visible.region)) {
    *box = {0, 0, 0, 0};
    return NULLREGION;
  }
  const pixman_box32_t* e = pixman_region32_extents(&visible.region);
  // EffectiveClip works in surface units, so the position of the logical origin is subtracted.
  // With the origin at 100,50 on the surface, a left edge at 120 is reported as 20.
  const POINT o = dc->ToSurface(0, 0);
  *box = {e->x1 - o.x, e->y1 - o.y, e->x2 - o.x, e->y2 - o.y};
  return Complexity(&visible.region);
}

BOOL PtVisible(HDC hdc, int x, int y) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  ScopedRegion visible;
  dc->EffectiveClip(&visible.region);
  // The point is mapped with ToSurface, not ToDevice, to match the units of the effective clip.
  const POINT p = dc->ToSurface(x, y);
  return pixman_region32_contains_point(&visible.region, p.x, p.y, nullptr) ? TRUE : FALSE;
}
