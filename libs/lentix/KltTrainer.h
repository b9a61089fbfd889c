#pragma once
// The eigenspace that the eigenface database learns from its stored faces,
// and the projection of a container's face into it.

#include <cstdint>
#include <string>

#include "libs/lentix/zorm/HeapMatrix.h"
#include "libs/lentix/zorm/HeapVector.h"

class CAudioSignMulti;

// d rows (pixels) by k columns (eigenfaces), the mean face, and the
// per-pixel deviation when the data were normalised (else empty).
struct KltProjection {
  HeapMatrix<float> mat;
  HeapVector<float> mean;
  HeapVector<float> std;

  bool isTrained() const { return !mat.isEmpty(); }
  void clear();
};

class KltTrainer {
 public:
  explicit KltTrainer(bool normalise) : m_normalise(normalise) {}

  HeapMatrix<float>& data() { return m_x; }
  // Refuses fewer than two face rows: the Gram matrix is scaled by
  // 1 / (N - 1), and one row would fill the eigenspace with NaN.
  void train();
  // The k leading eigenfaces as columns, with the mean and deviation.
  void buildProjection(KltProjection& projection, uint32_t components) const;
  const HeapMatrix<float>& eigenfaces() const { return m_u; }
  const HeapVector<float>& eigenvalues() const { return m_values; }
  void clear();

 private:
  HeapMatrix<float> m_gram;
  bool m_normalise;
  HeapMatrix<float> m_x;
  HeapVector<float> m_mean;
  HeapVector<float> m_std;
  HeapMatrix<float> m_u;
  HeapMatrix<float> m_v;
  HeapVector<float> m_values;
};

// Projects the container's face (source "RAWIMG": its "FIN_IMG" frame,
// with the mirrored face as a second row when `mirrored` is set) or the
// named float feature into the eigenspace and stores the coefficients in
// the target float feature, which is emptied first in every case.
bool toKltSpace(CAudioSignMulti& container, const std::string& source, const std::string& target,
                const KltProjection& projection, bool mirrored);
