#pragma once
// A pair of float maps (source column and row for every destination pixel)
// for the image library's remap, built from one per-pixel formula. The
// formula is evaluated on a grid and the rest filled in linearly; the maps
// are kept until the frame size or the strength changes, or the builder
// asks for a rebuild.

#include <cstdint>
#include <vector>

#include "effects/core/CEffectParamValue.h"
#include "platform/base/CString.h"

struct IplImage;

class CIplEffectMaps {
 public:
  CIplEffectMaps(int gridX, int gridY, int clamp);
  virtual ~CIplEffectMaps();
  CIplEffectMaps(const CIplEffectMaps&) = delete;
  CIplEffectMaps& operator=(const CIplEffectMaps&) = delete;

  virtual bool NeedsRebuild() const { return false; }
  // Once per build, before the grid is sampled.
  virtual void Prepare() {}
  // x, y: the destination pixel's column and memory row.
  virtual void Compute(int x, int y, float* srcx, float* srcy) = 0;
  virtual void SetParam(const CEffectParamValue*) {}
  virtual void ResetParams() {}
  virtual int GetParamCount() const { return 0; }
  virtual int GetParamInfo(int index, CEffectParamValue* out, CString* name, CString* description) const;

  // Builds when needed; afterwards the maps fit width x height. Returns
  // whether this call built them.
  bool Update(int width, int height, int strength);
  IplImage* GetXMap() const { return m_xMap; }
  IplImage* GetYMap() const { return m_yMap; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int GetStrength() const { return m_strength; }

 protected:
  int32_t m_strength = 0;
  int32_t m_width = 0;
  int32_t m_height = 0;
  int32_t m_gridX;
  int32_t m_gridY;
  int32_t m_clamp;

 private:
  void Build(int width, int height, int strength);
  void Sample(int x, int y, float* srcx, float* srcy);
  void Interpolate(const std::vector<int>& columns, const std::vector<int>& rows, const std::vector<float>& sx,
                   const std::vector<float>& sy);

  IplImage* m_xMap = nullptr;
  IplImage* m_yMap = nullptr;
};
