#pragma once
// The pictures' JPEG decoder: the program's JPEG library behind the
// player's result codes, so that a refused or damaged file names its
// reason in the player's own words.

#include <vector>

#include "platform/base/WinTypes.h"

constexpr DWORD kJpegPrecision = 20201;
constexpr DWORD kJpegComponents = 20202;
constexpr DWORD kJpegSampling = 20203;
constexpr DWORD kJpegLossless = 20206;
constexpr DWORD kJpegDifferential = 20207;
constexpr DWORD kJpegArithmetic = 20208;
constexpr DWORD kJpegStructure = 20209;

// Pictures of a presentation are refused beyond this many pixels.
constexpr long long kMaxPicturePixels = 64ll << 20;

struct DecodedJpeg {
  LONG width = 0;
  LONG height = 0;
  LONG stride = 0;          // bytes per row, padded to 4
  std::vector<BYTE> pixels;  // blue, green, red rows, bottom row first
};

// 0 or one of the codes above.
DWORD DecodeJpeg(const BYTE* data, DWORD size, DecodedJpeg* picture);
