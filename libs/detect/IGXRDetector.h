#pragma once
// The face detector as the host sees it. Objects start with a count of 0:
// one Release deletes them.

#include "libs/lentix/EGXRReturn.h"
#include "libs/lentix/IGXRBitmap.h"
#include "libs/lentix/IQHIDBase.h"

class IGXRRectArray : public IQHIDBase {
 public:
  virtual int Count() = 0;
  // Fractions of the image width and height; y from the first memory row,
  // the bottom edge of a bottom-up bitmap.
  virtual EGXRReturn GetRect(unsigned index, float* x, float* y, float* width, float* height) = 0;
};

class IGXRDetector : public IQHIDBase {
 public:
  // cascadePath: a feature container ending in "afp" or the text form;
  // null or empty for "haar.txt". mode 0 to 3.
  virtual EGXRReturn Init(const char* cascadePath, int reserved, int mode) = 0;
  // minFaceSize 0 or less: the cascade's window; maxFaceFraction 0: the
  // whole shorter side.
  virtual EGXRReturn Detect(IGXRBitmap* bitmap, IGXRRectArray*& out, int minFaceSize, float maxFaceFraction) = 0;
};
