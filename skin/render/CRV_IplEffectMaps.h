#pragma once
// The two coordinate maps that a remap needs to distort a picture of a
// given size: exact on a grid (10 pixels by default), linear in between.
// Rebuilt only when the size or the strength changes.

#include "platform/imaging/Ipl.h"

class CRV_IplEffectMaps {
 public:
  CRV_IplEffectMaps() = default;
  virtual ~CRV_IplEffectMaps();
  CRV_IplEffectMaps(const CRV_IplEffectMaps&) = delete;
  CRV_IplEffectMaps& operator=(const CRV_IplEffectMaps&) = delete;

  virtual bool IsDirty() const { return false; }
  virtual void Prepare() = 0;
  virtual void MapPoint(int x, int y, float* sourceX, float* sourceY) const = 0;

  // False when the maps could not be made; the caller must not remap then.
  bool Update(int width, int height, int strength);
  bool IsReady() const { return mapX && mapY; }

  int parameter = 0;
  int width = 0;
  int height = 0;
  int gridX = 10;
  int gridY = 10;
  int clamp = 1;
  IplImage* mapX = nullptr;
  IplImage* mapY = nullptr;

 private:
  void FreeMaps();
  void ClampedPoint(int x, int y, float& sx, float& sy) const;
  static float& At(IplImage* map, int x, int y);
  void Fill(IplImage* map);
};
