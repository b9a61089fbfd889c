#pragma once
// How many whole rows of a 24-bit frame lie inside its buffer: effects
// never step past the bytes they were given.

#include <cstddef>

inline int FrameRowsInside(int size, size_t stride, int height) {
  if (size <= 0 || height <= 0 || stride == 0) return 0;
  const size_t rows = static_cast<size_t>(size) / stride;
  return rows < static_cast<size_t>(height) ? static_cast<int>(rows) : height;
}

inline size_t FrameStride(int width) { return (static_cast<size_t>(width) * 24 + 31) / 32 * 4; }
