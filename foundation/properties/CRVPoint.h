#pragma once
// A point of the toolkit's properties.

template <typename T = int>
struct CRVPoint {
  T x{};
  T y{};
  friend bool operator==(const CRVPoint&, const CRVPoint&) = default;
};
