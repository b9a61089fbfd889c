/*
 * Copies the leading columns of each feature row into out; the two adapters differ in the width
 * they ask for and in their checks, and share one helper for the copying.
 */
#include "libs/lentix/CAdaptUniversal.h"

#include <algorithm>

#include "libs/lentix/zorm/StandardException.h"

namespace {

// A mode wider than the feature keeps what the feature has, so no row is
// read past its end.
HeapMatrix<float>& FirstColumns(const CFeatureObject<float>* feature, HeapMatrix<float>& out, uint32_t wanted) {
  if (feature == nullptr) {
    throw StandardException("Error: feature object is not valid !");
  }
  const HeapMatrix<float>& in = feature->matrix();
  const uint32_t cols = wanted == 0 ? in.cols() : std::min(wanted, in.cols());
  out.setSize(in.rows(), cols);
  for (uint32_t r = 0; r < in.rows(); ++r) {
    std::copy_n(&in(r, 0), cols, out.data() + std::size_t{r} * cols);
  }
  return out;
}

}  // namespace

HeapMatrix<float>& CAdaptUniversal::Adapt(const CFeatureObject<float>* feature, HeapMatrix<float>& out, bool) {
  // A negative mode counts as 0, which FirstColumns takes as the full width.
  return FirstColumns(feature, out, m_mode > 0 ? static_cast<uint32_t>(m_mode) : 0);
}

HeapMatrix<float>& CAdaptOptflow::Adapt(const CFeatureObject<float>* feature, HeapMatrix<float>& out, bool) {
  // A null feature is left for FirstColumns to refuse, and one without rows passes whatever its
  // width.
  if (feature != nullptr && feature->matrix().rows() > 0 && feature->matrix().cols() < 64) {
    throw StandardException("Error: OPTFLOW feature has fewer than 64 values");
  }
  return FirstColumns(feature, out, 64);
}
