/*
 * Builds each meter on the first call of its accessor and hands out that same object for the rest
 * of the run.
 */
#include "engine/core/EngineMeters.h"

#include "app/perf/CAsynchPerformanceMeter.h"

namespace engine_meters {

CAsynchPerformanceMeter& StretchCopy() {
  static CAsynchPerformanceMeter meter("StretchCopy", 25, "VideoEngine", nullptr, 0);
  return meter;
}

CAsynchPerformanceMeter& MixFX() {
  static CAsynchPerformanceMeter meter("MixFX", 25, "VideoEngine", nullptr, 0);
  return meter;
}

}  // namespace engine_meters
