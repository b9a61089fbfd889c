/*
 * Wraps a pixman region as a value type and turns it into and out of GDI region handles. The
 * pixman structure is initialised by each constructor and released by the destructor, so the other
 * methods can rely on it being valid. The rectangle forms of union, intersection and subtraction
 * build a temporary region and go through the region forms, so a rectangle without area behaves as
 * an empty region.
 */
#include "platform/user/Region.h"

#include <cstring>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace lumira::user {

namespace {

pixman_box32_t RegionBox(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

Region::Region() { pixman_region32_init(&region_); }

Region::Region(const RECT& rect) {
  // A rectangle with no area gives an empty region. The test also guards the casts: left 10 and
  // right 4 would become a width of 4294967290.
  if (rect.right > rect.left && rect.bottom > rect.top)
    pixman_region32_init_rect(&region_, rect.left, rect.top, static_cast<unsigned>(rect.right - rect.left),
                              static_cast<unsigned>(rect.bottom - rect.top));
  else
    pixman_region32_init(&region_);
}

Region::~Region() { pixman_region32_fini(&region_); }

Region::Region(const Region& other) {
  // pixman copies into a region that is already valid, so an empty one is set up first.
  pixman_region32_init(&region_);
  pixman_region32_copy(&region_, &other.region_);
}

Region& Region::operator=(const Region& other) {
  if (this != &other) pixman_region32_copy(&region_, &other.region_);
  return *this;
}

Region Region::FromHrgn(HRGN handle) {
  Region result;
  if (!handle) return result;
  // The first call asks for the size, the second fills the buffer; a failure at either leaves the
  // result empty.
  const DWORD size = GetRegionData(handle, 0, nullptr);
  if (size < sizeof(RGNDATAHEADER)) return result;
  std::vector<char> buffer(size);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  if (GetRegionData(handle, size, data) == 0) return result;
  const DWORD count = data->rdh.nCount;
  if (sizeof(RGNDATAHEADER) + count * sizeof(RECT) > size) return result;
  std::vector<pixman_box32_t> boxes;
  for (DWORD i = 0; i < count; ++i) {
    RECT r;
    std::memcpy(&r, data->Buffer + i * sizeof(RECT), sizeof(RECT));
    if (r.right > r.left && r.bottom > r.top) boxes.push_back(RegionBox(r));
  }
  // The default constructor already set this region up, so it is released before being initialised
  // a second time.
  pixman_region32_fini(&result.region_);
  pixman_region32_init_rects(&result.region_, boxes.data(), static_cast<int>(boxes.size()));
  return result;
}

HRGN Region::ToHrgn() const {
  HRGN handle = CreateRectRgn(0, 0, 0, 0);
  CopyTo(handle);
  return handle;
}

void Region::CopyTo(HRGN handle) const {
  if (!handle) return;
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&region_), &count);
  // Emptied first, since the loop adds to what the handle holds; an empty region leaves it empty.
  SetRectRgn(handle, 0, 0, 0, 0);
  for (int i = 0; i < count; ++i) {
    HRGN part = CreateRectRgn(boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2);
    CombineRgn(handle, handle, part, RGN_OR);
    DeleteObject(part);
  }
}

bool Region::Empty() const { return !pixman_region32_not_empty(const_cast<pixman_region32_t*>(&region_)); }

RECT Region::Bounds() const {
  if (Empty()) return {0, 0, 0, 0};
  const pixman_box32_t* box = pixman_region32_extents(const_cast<pixman_region32_t*>(&region_));
  return {box->x1, box->y1, box->x2, box->y2};
}

bool Region::Contains(int x, int y) const {
  return pixman_region32_contains_point(const_cast<pixman_region32_t*>(&region_), x, y, nullptr);
}

void Region::Clear() { pixman_region32_clear(&region_); }

void Region::Offset(int dx, int dy) { pixman_region32_translate(&region_, dx, dy); }

void Region::Unite(const Region& other) {
  pixman_region32_union(&region_, &region_, const_cast<pixman_region32_t*>(&other.region_));
}

void Region::Unite(const RECT& rect) { Unite(Region(rect)); }

void Region::Intersect(const Region& other) {
  pixman_region32_intersect(&region_, &region_, const_cast<pixman_region32_t*>(&other.region_));
}

// A rectangle without area leaves nothing here, whereas in Unite and Subtract it changes nothing.
void Region::Intersect(const RECT& rect) { Intersect(Region(rect)); }

void Region::Subtract(const Region& other) {
  pixman_region32_subtract(&region_, &region_, const_cast<pixman_region32_t*>(&other.region_));
}

void Region::Subtract(const RECT& rect) { Subtract(Region(rect)); }

bool Region::operator==(const Region& other) const {
  return pixman_region32_equal(const_cast<pixman_region32_t*>(&region_),
                               const_cast<pixman_region32_t*>(&other.region_));
}

}  // namespace lumira::user
