/*
 * Hands out two meters, each a function-local static built on first use and shared by all callers.
 */
#include "video/avi/VideoMeters.h"

#include "thumbs/rvc3/CSharedPerformanceMeter.h"

namespace video_meters {

CSharedPerformanceMeter& Decompress() {
  static CSharedPerformanceMeter meter("Decompress", 25, "VideoEngine");
  return meter;
}

CSharedPerformanceMeter& PaintVideo() {
  static CSharedPerformanceMeter meter("PaintVideo", 25, "UserMode");
  return meter;
}

}  // namespace video_meters
