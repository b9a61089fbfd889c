#pragma once
// Sets the picture on fire: cells of a coarse grid ignite where the frame
// has the chosen colour or brightness, their heat rises, follows hot
// neighbours, drifts with the bass, grows with the loudness and burns down;
// hot cells are painted with the fire palette over the frame.

#include <cstdint>
#include <vector>

#include "effects/colour/CVidEffPalette.h"
#include "effects/core/CVidEff.h"

class CFireEffect : public CVidEff {
 public:
  // `blockSize`: pixels per cell side (1 high, 2 low resolution).
  CFireEffect(int blockSize, const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;

  // The intensity from a cell's heat before decay.
  static int IntensityOf(int heat, int hotPoint);
  // The decay per frame at loudness 0..32767.
  int DecayAt(int loudness) const;
  int GetColumns() const { return m_columns; }
  int GetRows() const { return m_rows; }
  const std::vector<BYTE>& GetIntensity() const { return m_intensity; }
  const std::vector<BYTE>& GetHeat() const { return m_heat; }
  int GetIgnitionThreshold() const { return m_threshold; }

 private:
  void Detect(const BYTE* frame, int width, int height);
  void Propagate(CVidParam* analysis);

  std::vector<BYTE> m_intensity, m_spareIntensity, m_heat, m_spareHeat;
  int32_t m_bufferWidth = 0, m_bufferHeight = 0;
  CVidEffPalette m_palette;
  int32_t m_threshold = 128;
  int32_t m_columns = 0, m_rows = 0;
  int32_t m_blockSize;
  int32_t m_heatDetection = 1;
  double m_percent = 10.0;
  int32_t m_adhesion = 0;
  int32_t m_dxOnMusic = 4;
  int32_t m_dyOnMusic = 2;
  float m_ampOnMusic = 1.0f;
  int32_t m_usage = 6;
  int32_t m_usageOnMusic = 4;
  int32_t m_lump = 10;
  int32_t m_hotPoint = 140;
};
