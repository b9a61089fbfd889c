#pragma once
// Writing a bottom-up 24-bit frame into surface rows, its top row first:
// 5-5-5 or 5-6-5 (by the green mask), 24-bit rows copied, 32-bit with a
// fourth byte. What does not fit the surface is cut off.

#include <cstddef>

#include "platform/base/WinTypes.h"

struct FrameRows {
  const BYTE* bottomRow = nullptr;  // the first row in memory
  int width = 0;
  int height = 0;
  int stride = 0;  // width x 3 + width mod 4
};

struct SurfaceRows {
  BYTE* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  DWORD greenMask = 0;
};

int FrameStride(int width);
// The rows of a packed frame: a 40-byte header with width and height, then
// the pixels. False when the buffer is shorter than the header says.
bool ReadFrame(const BYTE* frame, size_t size, FrameRows* rows);
// False for a depth the surfaces do not offer (nothing is written).
bool CopyFrameRows(const FrameRows& frame, const SurfaceRows& surface);
