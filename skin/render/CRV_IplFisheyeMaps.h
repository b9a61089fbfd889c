#pragma once
// Maps that bulge the middle of a picture like a lens; the left edge still
// maps onto the left edge. Strength 0 maps every pixel onto itself.

#include "skin/render/CRV_IplEffectMaps.h"

class CRV_IplFisheyeMaps : public CRV_IplEffectMaps {
 public:
  void Prepare() override;
  void MapPoint(int x, int y, float* sourceX, float* sourceY) const override;

  float k = 0;
  float centerX = 0;
  float centerY = 0;
  float scale = 1;
};
