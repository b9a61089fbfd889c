#pragma once
// A rectangle of the toolkit's properties; all zero when empty.

#include "foundation/properties/CRVPoint.h"
#include "foundation/properties/CRVSize.h"

template <typename T = int, typename P = CRVPoint<T>, typename S = CRVSize<T>>
struct CRVRect {
  using Point = P;
  using Size = S;

  T left{};
  T top{};
  T right{};
  T bottom{};

  Size GetSize() const { return Size{right - left, bottom - top}; }
  bool IsEmpty() const { return left == T{} && top == T{} && right == T{} && bottom == T{}; }
  friend bool operator==(const CRVRect&, const CRVRect&) = default;
};
