#pragma once
// The picture bulged through lens maps; held at full once faded in.

#include "skin/render/CGUIAnimation.h"
#include "skin/render/CRV_IplFisheyeMaps.h"

class CFisheyeAnimation : public CGUIAnimation {
 public:
  void ComputeEffect() override;
  bool RenderFrame(int level, unsigned int elapsed) override;

 private:
  CRV_IplFisheyeMaps m_maps;
};
