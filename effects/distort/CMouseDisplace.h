#pragma once
// An interactive swirl through a float map. A right click restarts it (the
// map is rebuilt at the next frame); a pointer position, when one is
// given, pulls the pixels within the radius towards it until the next
// restart.

#include <atomic>
#include <cstdint>

#include "effects/core/CVidEff.h"
#include "effects/distort/CIplFloatMap.h"

class CMouseDisplace : public CVidEff {
 public:
  CMouseDisplace(float scale, float angle, int32_t radius, float strength, const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;
  // Any thread: the next frame rebuilds the map.
  void Restart() { ++m_generation; }
  int32_t GetGeneration() const { return m_generation.load(); }
  // Column and row counted from the top of the picture.
  void SetPointer(int x, int y);

  const CIplFloatMap& GetMaps() const { return m_maps; }

 private:
  void PullTowardsPointer(int height);

  CIplFloatMap m_maps;
  std::atomic<int32_t> m_generation{0};
  int32_t m_mouseX = 0;
  int32_t m_mouseY = 0;
  int32_t m_pending = 0;
  int32_t m_radius;
  float m_strength;
};
