#pragma once
// A rectangle relative to a picture's size (0..1); all four 0 means none.
// Its text form, "left-top-right-bottom" with six decimals, is what edit
// side files and settings store.

#include <string>

#include "platform/base/WinTypes.h"

class CRelativeRect {
 public:
  CRelativeRect() = default;
  CRelativeRect(double leftEdge, double topEdge, double rightEdge, double bottomEdge)
      : left(leftEdge), top(topEdge), right(rightEdge), bottom(bottomEdge) {}

  bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // Not all zero, every edge in 0..1, left < right and top < bottom.
  bool IsValid() const;
  // The edges and 1 when valid; else all outputs 0 and 0.
  int Get(double& outLeft, double& outTop, double& outRight, double& outBottom) const;
  // Edges times the size, rounded; an empty RECT and 0 when not valid.
  int ToPixels(int width, int height, RECT& rect) const;
  // 0 and all edges 0 unless the size is positive and the RECT not empty.
  int FromPixels(int width, int height, const RECT& rect);
  std::string ToText() const;
  // 1 when four numbers joined by "-" were read; else all zero and 0.
  int FromText(const char* text);

  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};
