#pragma once
// The spectrum-envelope feature ("ASE", kind 3): a float object whose
// edges and resolution travel as the integer parameters "lf", "uf", "re".

#include "libs/lentix/CFeatureObject.h"

class CSignDataASE : public CFeatureObject<float> {
 public:
  CSignDataASE() : CFeatureObject<float>("ASE", 3) {}
  CSignDataASE(const CSignDataASE& other, unsigned skipMs, unsigned durationMs);

  void storeSettings() override;
  std::unique_ptr<CFeatureObjectBase> createCopy(unsigned skipMs, unsigned durationMs) const override;
  void takeSettings() override;
  bool hasSameSettings(const CFeatureObjectBase& other) const override;

 private:
  int32_t m_lf = 0;
  int32_t m_uf = 0;
  int32_t m_re = 0;
};
