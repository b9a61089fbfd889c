#pragma once
// The adapters of block histograms: the edge histogram gets its grid
// means appended; block colour histograms get their means, are made
// cumulative and weighted per channel (or reduced, per adapt type).

#include <vector>

#include "libs/lentix/CAdaptBase.h"

class CAdaptEdgeHist : public CAdaptBase {
 public:
  CAdaptEdgeHist(int32_t mode, int32_t adaptType) : CAdaptBase(mode), m_adaptType(adaptType) {}
  const SAdaptOutputFormat& GetOutputFormat() override { return formatOfLength(64); }
  HeapMatrix<float>& Adapt(const CFeatureObject<float>* feature, HeapMatrix<float>& out, bool query) override;

 private:
  int32_t m_adaptType;
};

class CAdaptColHistBlocks : public CAdaptBase {
 public:
  CAdaptColHistBlocks(int32_t mode, int32_t adaptType, int32_t fixedBins, int32_t channels,
                      const std::vector<float>& weights);
  const SAdaptOutputFormat& GetOutputFormat() override;
  HeapMatrix<float>& Adapt(const CFeatureObject<float>* feature, HeapMatrix<float>& out, bool query) override;

 private:
  int32_t m_adaptType;
  int32_t m_fixedBins;
  int32_t m_channels;
  std::vector<float> m_weights;
  bool m_weighting;
};

// Row 0 all 0, row e = row e - row e - 1 (absolute when asked).
void TemporalDifference(const HeapMatrix<float>& in, HeapMatrix<float>& out, bool absolute);
