#pragma once
// The audio-visualisation half of the effect catalogue: the visualiser
// host (published as the current one), the visual group,
// the automatic visual with its fixed presets and the two switches that
// step it. Built last by the catalogue, on the engine thread.

#include <memory>
#include <vector>

#include "effects/visualiser/CVisualHost.h"

class CVidEff;
class CVidEffGroup;

struct VisualPresetObjects {
  std::unique_ptr<CVisualHost> host;
  std::vector<std::unique_ptr<CVidEff>> effects;
  std::unique_ptr<CVidEffGroup> group;
};

// Creates and publishes the objects into `objects`; what cannot be
// allocated is left out. Returns 1.
int BuildVisualPresets(VisualPresetObjects& objects);
// Unpublishes and deletes them.
void DestroyVisualPresets(VisualPresetObjects& objects);
