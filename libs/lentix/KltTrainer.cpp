/*
 * Learns an eigenspace from a matrix with one face per row and projects faces into it. A caller
 * fills data(), runs train and then takes the result with buildProjection; toKltSpace later
 * applies that projection to a container. An empty deviation vector carries the choice made at
 * training through to the projection, where only the mean is then subtracted.
 */
#include "libs/lentix/KltTrainer.h"

#include <memory>

#include "libs/lentix/CAudioSignMulti.h"
#include "libs/lentix/LentixException.h"
#include "libs/lentix/zorm/DenseOperations.h"
#include "libs/lentix/zorm/MatrixFunctions.h"
#include "libs/lentix/zorm/WrapMatrix.h"
#include "platform/kernel/DebugStream.h"

namespace {

constexpr int16_t kProjectedKind = 1001;

void emptyMatrix(HeapMatrix<float>& m) {
  m.release();
}

}  // namespace

void KltProjection::clear() {
  emptyMatrix(mat);
  mean.clear();
  std.clear();
}

// The data matrix is centred in place, so it must be refilled before another run; otherwise the
// mean learnt would be about zero.
void KltTrainer::train() {
  CDebugStream() << "USE IPP train" << std::endl;
  if (m_x.rows() < 2) {
    throw LentixException("not enough faces to train");
  }
  if (m_normalise) {
    zorm::columnMeanStd(m_x, m_mean, m_std);
    for (uint32_t i = 0; i < m_std.size(); ++i) {
      // A pixel that is equal in all faces is 0 after centring; dividing by 1 keeps it 0, where 0
      // / 0 would give NaN.
      if (m_std[i] == 0.0f) {
        m_std[i] = 1.0f;
      }
    }
    zorm::subtractAndDivideRows(m_x, m_mean, m_std);
  } else {
    zorm::columnMeans(m_x, m_mean);
    zorm::subtractFromRows(m_x, m_mean);
    m_std.clear();
  }
  // For N faces of d pixels this solves an N by N problem instead of d by d. Multiplying the
  // eigenvectors by the centred faces afterwards turns them into eigenfaces, one per row of m_u.
  zorm::multiplyTransposed(m_x, m_x, m_gram);
  zorm::scale(m_gram, 1.0f / static_cast<float>(m_x.rows() - 1));
  zorm::eigenSymmetric(m_gram, m_v, m_values);
  zorm::multiplyMatrices(m_v, m_x, m_u);
}

void KltTrainer::buildProjection(KltProjection& projection, uint32_t components) const {
  // Asking for 60 components when m_u has 40 rows yields 40. Taking the first rows relies on the
  // eigenvectors being ordered with the largest eigenvalue first.
  const uint32_t k = std::min(m_u.rows(), components);
  HeapMatrix<float> leading;
  leading.assignBlock(m_u, 0, k, 0, m_u.cols());
  projection.mat = zorm::transposeCopy(leading);
  projection.mean.assign(m_mean);
  if (m_std.size() == 0) {
    projection.std.clear();
  } else {
    projection.std.assign(m_std);
  }
}

void KltTrainer::clear() {
  emptyMatrix(m_gram);
  emptyMatrix(m_x);
  m_mean.clear();
  m_std.clear();
  emptyMatrix(m_u);
  emptyMatrix(m_v);
  m_values.clear();
}

bool toKltSpace(CAudioSignMulti& container, const std::string& source, const std::string& target,
                const KltProjection& projection, bool mirrored) {
  CSignDataMulti* signature = container.signature();
  if (signature == nullptr) {
    return false;
  }
  CFeatureObject<float>* out = signature->getFloatFeature(&target);
  if (out == nullptr) {
    signature->add(CreateFloatFeatureObject(target.c_str(), kProjectedKind));
    out = signature->getFloatFeature(&target);
  }
  // Results are appended below, so old rows must go first. Source and target need different names,
  // or the source feature would be emptied before it is read.
  emptyMatrix(out->matrix());
  if (projection.mean.size() == 0) {
    return false;
  }
  HeapMatrix<float> x;
  if (source == "RAWIMG") {
    const SMetaFrame* face = signature->findMetaFrame("FIN_IMG");
    if (face == nullptr) {
      return false;
    }
    auto* bytes = const_cast<unsigned char*>(face->data());
    const WrapMatrix<unsigned char> row(bytes, 1, face->dataLength());
    zorm::appendConverted(x, row);
    if (mirrored) {
      static const std::string kMetadata = "METADATA";
      CFeatureObject<float>* meta = signature->getFloatFeature(&kMetadata);
      if (meta == nullptr) {
        return false;
      }
      int32_t width = 0;
      int32_t height = 0;
      // Without usable dimensions the mirrored row is left out and the plain face is still
      // projected, whereas a missing METADATA feature fails the call.
      if (meta->getIntParam(width, "WIDTH_FIN", false) && meta->getIntParam(height, "HEIGHT_FIN", false) &&
          width > 0 && height > 0) {
        zorm::appendMirroredRows(x, row, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1);
      }
    }
  } else {
    const CFeatureObject<float>* feature = signature->getFloatFeature(&source);
    if (feature == nullptr) {
      return false;
    }
    x = feature->matrix();
  }
  CDebugStream() << "USE IPP tokltspace" << std::endl;
  if (projection.std.size() != 0) {
    zorm::subtractAndDivideRows(x, projection.mean, projection.std);
  } else {
    zorm::subtractFromRows(x, projection.mean);
  }
  HeapMatrix<float> y;
  // One face row of d pixels times the d by k matrix gives k coefficients; a mirrored face adds a
  // second row.
  zorm::multiplyMatrices(x, projection.mat, y);
  out->matrix().appendMatrix(y);
  return true;
}
