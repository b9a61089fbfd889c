#pragma once
// The records of the photo classifiers: one classifier's configuration, a
// stored signature, a result entry and a feature's weight.

#include <cstdint>
#include <string>
#include <vector>

#include "libs/lentix/zorm/HeapMatrix.h"

// Reads stored row s and query row q at positions start .. end - 1; the row
// lengths let a distance answer by the rows' shape, the weights serve the
// weighted distance. -1 stands for no distance.
struct SDistanceArgs {
  const float* s = nullptr;
  const float* q = nullptr;
  uint32_t sLength = 0;
  uint32_t qLength = 0;
  int32_t start = 0;
  int32_t end = 0;
  int32_t blocksize = 0;
  const std::vector<float>* weights = nullptr;
};
using DistanceFunction = float (*)(const SDistanceArgs& args);

struct SClassifierParams {
  std::string m_name;
  std::string m_featureName;
  int32_t m_queryAdapt = 0;
  int32_t m_statNorm = 0;
  int32_t m_useNormData = 0;
  int32_t m_adaptParam = 0;
  int32_t m_useConfidence = 0;
  int32_t m_blocksize = 0;
  int32_t m_cellsX = 0;
  int32_t m_cellsY = 0;
  int32_t m_meanSlots = 0;
  int32_t m_meanFunc = 0;
  int32_t m_adaptType = 0;
  int32_t m_featureId = 0;
  float m_featureElementWeight = 0.0f;
  float m_weight = 0.0f;
  std::vector<std::string> m_multiFeatNames;
  std::vector<int32_t> m_distStart;
  std::vector<int32_t> m_distLength;
  std::vector<int32_t> m_distFunc;
  std::vector<DistanceFunction> m_distFuncPtrs;
  std::vector<float> m_normVarVec;
};

struct SClassifierItem {
  int32_t index = 0;
  uint64_t id = 0;
  int32_t tag = 0;
  HeapMatrix<float> signature;
};

struct SClassifierResult {
  int32_t index = 0;
  float distance = 0.0f;
  float confidence = 0.0f;
  uint64_t id = 0;
  int32_t tag = -1;
};

struct SFeatureWeight {
  int32_t featureId = 0;
  float weight = 0.0f;
  std::string name;
};
