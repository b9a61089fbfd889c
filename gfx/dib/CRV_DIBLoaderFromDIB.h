#pragma once
// The "from picture" loader: cut-outs, scaled and tiled copies and nine-slice
// resizing, picture to picture. The source is never changed.

#include "gfx/dib/IRV_DIBLoader.h"
#include "platform/gdi/GdiTypes.h"

class CRV_DIBBase;

namespace rvlibs::graphics {

class CRV_DIBLoaderFromDIB : public IRV_DIBLoader {
 public:
  // Mode flags: 1 stretch, 2 tile across, 4 tile down, 0 plain copy.
  // Interpolation: 0 nearest, 1 linear, 2 cubic, 3 supersampling.
  CRV_DIBLoaderFromDIB(const CRV_DIBBase& source, const RECT* sourceRect, int width, int height, DWORD modeFlags,
                       const RECT* edgeModes, const RECT* borders, int interpolation);
  bool Load(DIBData& data) override;

 private:
  bool CutOut(const RECT* rect, DIBData& data) const;
  bool Scaled(const RECT& rect, int width, int height, DWORD flags, DIBData& data) const;
  bool NineSlice(DIBData& data) const;

  const CRV_DIBBase& m_source;
  const RECT* m_sourceRect;
  int m_width;
  int m_height;
  DWORD m_modeFlags;
  const RECT* m_edgeModes;
  const RECT* m_borders;
  int m_interpolation;
};

}  // namespace rvlibs::graphics
