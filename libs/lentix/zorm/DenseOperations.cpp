/*
 * Checks that the operand shapes agree, sizes the output and then hands the arithmetic to the
 * platform's matrix routines or to the element loops of Operations. Shape errors are raised before
 * any operand or output is touched. Outputs are resized before the inputs are read, so an output
 * must not be the same object as an input.
 */
#include "libs/lentix/zorm/DenseOperations.h"

#include "libs/lentix/zorm/Operations.h"
#include "libs/lentix/zorm/StandardException.h"
#include "platform/matrix/DenseMatrix.h"

namespace zorm {

// The count fits 32 bits because a HeapMatrix refuses to allocate more than UINT32_MAX elements.
void scale(HeapMatrix<float>& m, float s) { multiplyByScalar(m.data(), s, static_cast<uint32_t>(m.count())); }

void subtractFromRows(HeapMatrix<float>& m, const BaseVector<float>& v) {
  if (v.size() != m.cols()) {
    throw StandardException("size of vector and matrix columns differ");
  }
  for (uint32_t r = 0; r < m.rows(); ++r) {
    subtract(&m(r, 0), v.data(), m.cols());
  }
}

void subtractAndDivideRows(HeapMatrix<float>& m, const BaseVector<float>& mean, const BaseVector<float>& std) {
  if (mean.size() != m.cols() || std.size() != m.cols()) {
    throw StandardException("size of vector and matrix columns differ");
  }
  for (uint32_t r = 0; r < m.rows(); ++r) {
    float* row = &m(r, 0);
    subtract(row, mean.data(), m.cols());
    // Row {5, 8} with mean {3, 2} and std {2, 3} becomes {1, 2}. Unlike normaliseRows, a zero
    // deviation does not throw here; the floating-point division yields an infinity or NaN.
    for (uint32_t c = 0; c < m.cols(); ++c) {
      row[c] /= std[c];
    }
  }
}

void columnMeans(const BaseMatrix<float>& m, HeapVector<float>& mean) {
  // Sized first, because the platform routine writes through the raw pointer.
  mean.resize(m.cols());
  if (!platform::ColumnMeanStd(m.data(), m.rows(), m.cols(), mean.data(), nullptr)) {
    throw StandardException("matrix has no rows");
  }
}

void columnMeanStd(const BaseMatrix<float>& m, HeapVector<float>& mean, HeapVector<float>& std) {
  mean.resize(m.cols());
  std.resize(m.cols());
  if (!platform::ColumnMeanStd(m.data(), m.rows(), m.cols(), mean.data(), std.data())) {
    throw StandardException("matrix has fewer than 2 rows");
  }
}

void multiplyMatrices(const BaseMatrix<float>& a, const BaseMatrix<float>& b, HeapMatrix<float>& c) {
  if (a.cols() != b.rows()) {
    throw StandardException("unequal size of matrix1 cols and matrix2 rows");
  }
  c.setSize(a.rows(), b.cols());
  platform::MultiplyMatrices(a.data(), a.rows(), a.cols(), b.data(), b.cols(), c.data());
}

void multiplyTransposed(const BaseMatrix<float>& a, const BaseMatrix<float>& b, HeapMatrix<float>& c) {
  if (a.cols() != b.cols()) {
    throw StandardException("unequal size of matrix1 cols and matrix2 cols -> transpose");
  }
  // The shared column count drops out: a 2 x 3 matrix times the transpose of a 4 x 3 matrix gives
  // 2 x 4.
  c.setSize(a.rows(), b.rows());
  platform::MultiplyTransposed(a.data(), a.rows(), b.data(), b.rows(), a.cols(), c.data());
}

void eigenSymmetric(const BaseMatrix<float>& m, HeapMatrix<float>& vectors, HeapVector<float>& values) {
  if (m.rows() != m.cols()) {
    throw StandardException("matrix is not square");
  }
  vectors.setSize(m.rows(), m.rows());
  values.resize(m.rows());
  // When this fails, vectors and values have already been resized, so their former contents must
  // not be relied on.
  if (!platform::SymmetricEigen(m.data(), m.rows(), vectors.data(), values.data())) {
    throw StandardException("eigen decomposition did not converge");
  }
}

}  // namespace zorm
