/*
 * Builds the classifier settings for a photo descriptor chosen by name. Base fills in what the
 * descriptors share, and PhotoDescriptorParams then overrides fields for the two that need more.
 */
#include "libs/lentix/PhotoDescriptorSet.h"

#include <algorithm>

#include "libs/lentix/LentixException.h"

namespace {

// The edge histogram's normalisation divisors. Only the leading values are
// known; the rest are neutral. The classifier applies none of them while
// the descriptor has an adapter.
std::vector<float> EdgeHistNormVarVec() {
  std::vector<float> v(192, 1.0f);
  // Only the first six of the 192 entries are replaced; the other 186 stay 1, which changes
  // nothing as a divisor.
  const float known[] = {0.078622f, 0.267349f, 0.023420f, 0.024369f, 0.146997f, 0.358020f};
  std::copy(std::begin(known), std::end(known), v.begin());
  return v;
}

SClassifierParams Base(const std::string& name, int32_t featureId, float elementWeight) {
  SClassifierParams p;
  p.m_name = name;
  p.m_featureName = name;
  p.m_featureId = featureId;
  p.m_featureElementWeight = elementWeight;
  // Start, length and function are parallel lists with one entry per distance, so they must keep
  // equal sizes.
  p.m_distStart = {0};
  p.m_distLength = {0};
  p.m_distFunc = {2};
  return p;
}

}  // namespace

SClassifierParams PhotoDescriptorParams(const std::string& name) {
  if (name == "LAYOUT") {
    SClassifierParams p = Base(name, kLayoutFeatureId, 1.0f);
    p.m_adaptType = 2;
    p.m_adaptParam = 193;
    p.m_useNormData = 1;
    p.m_useConfidence = 1;
    return p;
  }
  if (name == "EDGEHIST") {
    SClassifierParams p = Base(name, kEdgeHistFeatureId, 0.2f);
    // Two distances, both from element 0: elements 0 to 95 count in each, 96 to 191 only in the
    // second.
    p.m_distStart = {0, 0};
    p.m_distLength = {96, 192};
    p.m_distFunc = {2, 2};
    p.m_adaptType = 4;
    p.m_adaptParam = 192;
    p.m_weight = 0.5f;
    p.m_statNorm = 1;
    p.m_blocksize = 6;
    p.m_cellsX = 4;
    p.m_cellsY = 4;
    p.m_meanSlots = 16;
    p.m_meanFunc = 2;
    p.m_normVarVec = EdgeHistNormVarVec();
    return p;
  }
  if (name == "SCALCOL") {
    return Base(name, kScalColFeatureId, 1.0f);
  }
  if (name == "COLSTRUCT") {
    return Base(name, kColStructFeatureId, 1.0f);
  }
  // The match is exact, so "layout" in lower case ends here too.
  throw LentixException("no photo descriptor " + name);
}
