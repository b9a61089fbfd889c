#pragma once
// One combined signature from several descriptors of a container: each is
// adapted, normalised by its mean and deviation, projected by the last
// columns of its discriminant transform, and the projections are placed
// side by side; a global transform, when the system data has one, projects
// the combination once more.

#include <map>
#include <memory>
#include <string>

#include "libs/lentix/CAdaptBase.h"
#include "libs/lentix/SClassifierParams.h"
#include "libs/lentix/zorm/HeapMatrix.h"
#include "libs/lentix/zorm/HeapVector.h"

class CAudioSignMulti;

class CMultiFeatAdapt {
 public:
  struct SFeatureData {
    std::unique_ptr<CAdaptBase> adapter;
    HeapVector<float> mean;
    HeapVector<float> std;
    HeapMatrix<float> transform;
  };
  struct SGlobalData {
    HeapVector<float> mean;
    HeapVector<float> std;
    HeapMatrix<float> transform;
  };

  // Needs name + "_MEAN", "_STD" and "_TRANSFORMATION" of every configured
  // name in the system container (StandardException otherwise); keeps
  // m_normVarVec[k] rounded dimensions of feature k.
  void init(const SClassifierParams& params, const CAudioSignMulti& system);
  HeapMatrix<float>& process(const CAudioSignMulti& container, HeapMatrix<float>& out);

  bool hasFeatureData() const { return !m_features.empty(); }
  int32_t totalWidth() const { return m_totalWidth; }
  const SGlobalData& global() const { return m_global; }

 private:
  SClassifierParams m_params;
  std::map<std::string, SFeatureData> m_features;
  int32_t m_totalWidth = 0;
  SGlobalData m_global;
};
