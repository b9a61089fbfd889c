/*
 * Hands out two function-local static meters, built on the first call and returned by reference
 * from then on.
 */
#include "imaging/bitmap/WorkingImageMeters.h"

#include "thumbs/rvc3/CSharedPerformanceMeter.h"

CSharedPerformanceMeter& GetLoadBitmapMeter() {
  static CSharedPerformanceMeter meter("LoadBitmap", 10, "Video");
  return meter;
}

CSharedPerformanceMeter& GetBitmapRotationMeter() {
  static CSharedPerformanceMeter meter("BitmapRotation", 10, "Video");
  return meter;
}
