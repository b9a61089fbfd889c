#pragma once
// The spectral-flatness feature ("SFM", kind 2): a float object whose rows
// summarise `sr` frames of 30 ms over the quarter-octave bands from the
// lower to the upper band index. Its settings travel as the integer
// parameters "lf", "uf" and "sr".

#include "libs/lentix/CFeatureObject.h"

class CSignDataSFM : public CFeatureObject<float> {
 public:
  CSignDataSFM() : CFeatureObject<float>("SFM", 2) {}
  CSignDataSFM(const CSignDataSFM& other, unsigned skipMs, unsigned durationMs);

  void storeSettings() override;
  std::unique_ptr<CFeatureObjectBase> createCopy(unsigned skipMs, unsigned durationMs) const override;
  void takeSettings() override;
  bool hasSameSettings(const CFeatureObjectBase& other) const override;
  void setDefaultMsPerRow() override;

  int temporalResolution() const { return m_tempRes; }
  int lowerBand() const { return m_lowBand; }
  int upperBand() const { return m_highBand; }

 private:
  int32_t m_tempRes = 0;
  int32_t m_rowStep = 0;
  int32_t m_lowBand = 0;
  int32_t m_highBand = 0;
};
