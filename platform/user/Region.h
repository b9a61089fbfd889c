#pragma once
// A region of whole pixels for the window system's own bookkeeping (update
// regions, visible parts of windows); converts to and from the drawing
// layer's region handles at the API border.

#include <pixman.h>

#include <algorithm>

#include "platform/base/WinTypes.h"

namespace lumira::user {

class Region {
 public:
  Region();
  explicit Region(const RECT& rect);
  ~Region();
  Region(const Region& other);
  Region& operator=(const Region& other);

  // The content of a region handle; empty for a null or bad handle.
  static Region FromHrgn(HRGN region);
  // A new region handle that the caller deletes.
  HRGN ToHrgn() const;
  // Replaces the content of an existing region handle.
  void CopyTo(HRGN region) const;

  bool Empty() const;
  RECT Bounds() const;
  bool Contains(int x, int y) const;
  // Calls inside(begin, end) for each run of row y between x and x + count
  // that lies in the region, left to right, ends exclusive: a whole row
  // costs one look-up instead of one per pixel.
  template <typename Inside>
  void ForEachRunInRow(int y, int x, int count, Inside inside) const;
  void Clear();
  void Offset(int dx, int dy);
  void Unite(const Region& other);
  void Unite(const RECT& rect);
  void Intersect(const Region& other);
  void Intersect(const RECT& rect);
  void Subtract(const Region& other);
  void Subtract(const RECT& rect);
  bool operator==(const Region& other) const;

  pixman_region32_t* Raw() { return &region_; }
  const pixman_region32_t* Raw() const { return &region_; }

 private:
  pixman_region32_t region_;
};

template <typename Inside>
void Region::ForEachRunInRow(int y, int x, int count, Inside inside) const {
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&region_), &n);
  // The boxes lie in bands from top to bottom, each band's boxes from left
  // to right and all of one height, so the bands' bottoms never decrease.
  const pixman_box32_t* end = boxes + n;
  const pixman_box32_t* box = std::partition_point(boxes, end, [y](const pixman_box32_t& b) { return b.y2 <= y; });
  const int right = x + count;
  for (; box != end && box->y1 <= y; ++box) {
    const int begin = std::max<int>(box->x1, x), stop = std::min<int>(box->x2, right);
    if (begin < stop) inside(begin, stop);
  }
}

}  // namespace lumira::user
