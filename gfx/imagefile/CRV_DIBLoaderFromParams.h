#pragma once
// A new, zero-filled picture of a given size and depth with a grey-ramp
// colour table.

#include "gfx/dib/IRV_DIBLoader.h"

namespace rvlibs::graphics {

class CRV_DIBLoaderFromParams : public IRV_DIBLoader {
 public:
  CRV_DIBLoaderFromParams(int width, int height, int bitCount, int coloursUsed)
      : m_width(width), m_height(height), m_bitCount(bitCount), m_coloursUsed(coloursUsed) {}
  bool Load(DIBData& data) override;

 private:
  int m_width;
  int m_height;
  int m_bitCount;
  int m_coloursUsed;
};

}  // namespace rvlibs::graphics
