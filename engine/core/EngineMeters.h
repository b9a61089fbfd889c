#pragma once
// The performance meters of the engine's frame: copying or stretching a
// decoded frame into the engine's picture, and mixing the effect layers.
// Both run on the rendering thread only.

class CAsynchPerformanceMeter;

namespace engine_meters {

CAsynchPerformanceMeter& StretchCopy();
CAsynchPerformanceMeter& MixFX();

}  // namespace engine_meters
