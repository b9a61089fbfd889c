#pragma once
// The layer renderer of visualiser layers: the visualiser the layer names
// draws the frame's audio analysis through the visual host the effect
// catalogue publishes. Without a host (no catalogue yet) the layer draws
// nothing.

#include "engine/core/EngineServices.h"

struct CVisualSetup;

class CVisualiserLayer : public ILayerSourceRenderer {
 public:
  void Render(CEffectSetupRecord& layer, BYTE* frame, int width, int height, CVidParam* analysis) override;

  // The visualisation part of a layer's block.
  static CVisualSetup ReadSetup(const CEffectSetupRecord& layer);
};
