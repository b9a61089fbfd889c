/*
 * Scans shapes row by row and collects one-pixel-high boxes, from which pixman builds the region.
 * Rows are sampled at y + 0.5 and span ends are rounded with ceil(x - 0.5), so spans are half-open
 * and polygons sharing an edge neither overlap nor leave a gap. Each public function initialises
 * `out` itself on every path, so the caller passes an uninitialised region and frees it
 * afterwards.
 */
#include "platform/gdi/RegionShapes.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace lumira::gdi {

namespace {

// Scan conversion visits every row, so rows are limited to a span far beyond
// any surface; the parts of a figure outside it are never drawn anyway.
constexpr int kRowLimit = 1 << 16;
// A figure from -2000000 to 100 is scanned from row -65536 on, which bounds the loops whatever
// coordinates come in.
int FirstRow(int top) { return std::max(top, -kRowLimit); }
int EndRow(int bottom) { return std::min(bottom, kRowLimit); }

void FromBoxes(pixman_region32_t* out, std::vector<pixman_box32_t>& boxes) {
  pixman_region32_init_rects(out, boxes.data(), static_cast<int>(boxes.size()));
}

// Horizontal span [x1, x2) of an ellipse inscribed in (l, t, r, b) on the
// pixel row whose centre is at y + 0.5.
bool EllipseSpan(double l, double t, double r, double b, int y, int* x1, int* x2) {
  const double cx = (l + r) / 2, cy = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
  // An empty box has no pixels, and a zero ry would divide by zero below.
  if (rx <= 0 || ry <= 0) return false;
  const double dy = (y + 0.5 - cy) / ry;
  if (dy * dy >= 1) return false;
  // Half the ellipse's width at this height. For the box (0, 0, 4, 4) and row 0, dy is -0.75 and
  // half about 1.32, so the span runs from 0.68 to 3.32 and covers columns 1 and 2.
  const double half = rx * std::sqrt(1 - dy * dy);
  *x1 = static_cast<int>(std::ceil(cx - half - 0.5));
  *x2 = static_cast<int>(std::ceil(cx + half - 0.5));
  return *x2 > *x1;
}

}  // namespace

void PolygonRegion(pixman_region32_t* out, const POINT* points, int count, int fillMode) {
  std::vector<pixman_box32_t> boxes;
  if (!points || count < 3) {
    pixman_region32_init(out);
    return;
  }
  int top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    top = std::min<int>(top, points[i].y);
    bottom = std::max<int>(bottom, points[i].y);
  }
  std::vector<std::pair<double, int>> crossings;  // x, winding direction
  for (int y = FirstRow(top); y < EndRow(bottom); ++y) {
    const double sy = y + 0.5;
    crossings.clear();
    for (int i = 0; i < count; ++i) {
      const POINT& a = points[i];
      const POINT& b = points[(i + 1) % count];
      // A horizontal edge never crosses a row's centre line, and its zero height would be the
      // divisor below.
      if (a.y == b.y) continue;
      const bool down = b.y > a.y;
      const double y0 = down ? a.y : b.y, y1 = down ? b.y : a.y;
      // Vertices have whole coordinates and sy ends in .5, so a scan line never passes through a
      // vertex and no crossing is counted twice.
      if (sy < y0 || sy >= y1) continue;
      // The differences are taken in double, as distant 32-bit points could overflow an int.
      const double x = a.x + (sy - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
      crossings.emplace_back(x, down ? 1 : -1);
    }
    std::sort(crossings.begin(), crossings.end());
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].second;
      // With crossings of direction +1, +1, -1, -1, winding fills all three gaps, while alternate
      // fills the first and third and leaves the middle one open.
      const bool inside = fillMode == WINDING ? winding != 0 : (i % 2) == 0;
      if (!inside) continue;
      const int x1 = static_cast<int>(std::ceil(crossings[i].first - 0.5));
      const int x2 = static_cast<int>(std::ceil(crossings[i + 1].first - 0.5));
      if (x2 > x1) boxes.push_back({x1, y, x2, y + 1});
    }
  }
  FromBoxes(out, boxes);
}

void EllipseRegion(pixman_region32_t* out, int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  std::vector<pixman_box32_t> boxes;
  for (int y = FirstRow(top); y < EndRow(bottom); ++y) {
    int x1, x2;
    if (EllipseSpan(left, top, right, bottom, y, &x1, &x2)) boxes.push_back({x1, y, x2, y + 1});
  }
  FromBoxes(out, boxes);
}

void RoundRectRegion(pixman_region32_t* out, int left, int top, int right, int bottom, int width, int height) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // Corners larger than the rectangle shrink to it, so a large enough size gives an ellipse
  // filling the whole box.
  width = std::min(std::abs(width), right - left);
  height = std::min(std::abs(height), bottom - top);
  std::vector<pixman_box32_t> boxes;
  for (int y = FirstRow(top); y < EndRow(bottom); ++y) {
    int x1 = left, x2 = right;
    // Halving rounds down: a corner height of 5 curves two rows at the top and two at the bottom,
    // and a row between them keeps its full width.
    const bool upper = y < top + height / 2;
    const bool lower = y >= bottom - height / 2;
    if ((upper || lower) && width > 0 && height > 0) {
      // The corner rows follow an ellipse of the corner size, placed in
      // the corner it rounds.
      const int et = upper ? top : bottom - height;
      int l1, l2, r1, r2;
      // A corner row so narrow that it covers no pixel centre is left out entirely.
      if (!EllipseSpan(left, et, left + width, et + height, y, &l1, &l2)) continue;
      // The right corner has the left one's size and rows, so only its far end is used.
      EllipseSpan(right - width, et, right, et + height, y, &r1, &r2);
      x1 = l1;
      x2 = r2;
    }
    if (x2 > x1) boxes.push_back({x1, y, x2, y + 1});
  }
  FromBoxes(out, boxes);
}

}  // namespace lumira::gdi
