#pragma once
// A face rectangle as the detector found it: fractions of the searched
// bitmap's width and height, y counted from the first stored row (the
// bottom row of a bottom-up bitmap).

struct TMirvoRect {
  float x0 = 0;  // left
  float x1 = 0;  // right
  float y0 = 0;  // lower edge
  float y1 = 0;  // upper edge

  float Area() const { return (x1 - x0) * (y1 - y0); }
  // The centre of each lies inside the other, edges included.
  bool CentresInside(const TMirvoRect& other) const {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float ox = (other.x0 + other.x1) / 2, oy = (other.y0 + other.y1) / 2;
    return cx >= other.x0 && cx <= other.x1 && cy >= other.y0 && cy <= other.y1 && ox >= x0 && ox <= x1 &&
           oy >= y0 && oy <= y1;
  }
};
