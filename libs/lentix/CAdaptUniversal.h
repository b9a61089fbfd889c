#pragma once
// The two generic adapters: the universal one keeps the first n columns of
// every row (all of them for n = 0), the optical-flow one always the first
// 64. Neither looks at the query flag.

#include "libs/lentix/CAdaptBase.h"

class CAdaptUniversal : public CAdaptBase {
 public:
  explicit CAdaptUniversal(int32_t mode) : CAdaptBase(mode) {}
  const SAdaptOutputFormat& GetOutputFormat() override { return formatOfLength(m_mode); }
  HeapMatrix<float>& Adapt(const CFeatureObject<float>* feature, HeapMatrix<float>& out, bool query) override;
};

// A feature of fewer than 64 columns is refused with StandardException.
class CAdaptOptflow : public CAdaptBase {
 public:
  explicit CAdaptOptflow(int32_t mode) : CAdaptBase(mode) {}
  const SAdaptOutputFormat& GetOutputFormat() override { return formatOfLength(64); }
  HeapMatrix<float>& Adapt(const CFeatureObject<float>* feature, HeapMatrix<float>& out, bool query) override;
};
