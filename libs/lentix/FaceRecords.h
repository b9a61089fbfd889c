#pragma once
// The records that cross the face libraries' interfaces. Coordinates are
// fractions of the bitmap's width and height, y counted in memory row order
// from the first row the bitmap hands out.

#include <cstdint>

struct S_Position {
  float x0, y0, x1, y1;
};

struct S_FacePoints {
  float eye1X, eye1Y, eye2X, eye2Y, mouthX, mouthY;
};

// One search result; which number sits in which field depends on the
// database type.
struct S_FacePerson {
  int32_t id;
  int32_t personId;
  float value;
  float value2;
};

// The configuration of the HMM database and of the face analyzer.
enum EHmmConfig : int32_t {
  EHC_SLOW_ACCURATE = 0,
  EHC_FAST = 1,
};
