#pragma once
// A signature adapter turns a descriptor's feature object into the float
// matrix the classifier compares. The base holds a matrix for the derived
// adapter's use and the mean and standard deviation the classifier fills.

#include <cstdint>

#include "libs/lentix/CFeatureObject.h"
#include "libs/lentix/zorm/HeapMatrix.h"

// {output length, 0, output length, 1, 0, 0, 0}; nothing reads the rest.
struct SAdaptOutputFormat {
  int32_t values[7] = {};
};

class CAdaptBase {
 public:
  explicit CAdaptBase(int32_t mode) : m_mode(mode) {}
  virtual ~CAdaptBase() = default;
  // Rewritten by every call; one record per adapter, so that adapters on
  // different threads do not share it.
  virtual const SAdaptOutputFormat& GetOutputFormat() = 0;
  virtual HeapMatrix<float>& Adapt(const CFeatureObject<float>* feature, HeapMatrix<float>& out, bool query) = 0;
  // The feature's mean and standard deviation from the system data.
  void setNormData(const HeapMatrix<float>& mean, const HeapMatrix<float>& std) {
    m_mean = mean;
    m_std = std;
  }

 protected:
  const SAdaptOutputFormat& formatOfLength(int32_t length) {
    m_format = SAdaptOutputFormat{{length, 0, length, 1, 0, 0, 0}};
    return m_format;
  }

  HeapMatrix<float> m_work;
  HeapMatrix<float> m_mean;
  HeapMatrix<float> m_std;
  int32_t m_mode;

 private:
  SAdaptOutputFormat m_format;
};
