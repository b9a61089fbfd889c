/*
 * Copies, rearranges and normalises matrices row by row on top of the row-major layout. Size
 * conflicts throw before any element is written, except in the append functions, where the
 * destination's own appendRow or appendMatrix makes the check. Image rows hold an image column
 * after column, height bytes each, which is why mirroring moves whole runs of bytes and unpacking
 * has to transpose.
 */
#include "libs/lentix/zorm/MatrixFunctions.h"

#include <algorithm>

#include "libs/lentix/zorm/Operations.h"

namespace zorm {

template <typename T>
void copyBlock(const BaseMatrix<T>& source, HeapMatrix<T>& destination, uint32_t firstRow, uint32_t rowCount,
               uint32_t firstCol, uint32_t colCount) {
  // The sums are 64-bit so that a large start plus a count cannot wrap past the test.
  if (uint64_t{source.rows()} < uint64_t{firstRow} + rowCount ||
      uint64_t{source.cols()} < uint64_t{firstCol} + colCount) {
    throw ZORMException("wrongs values", "zorm/matrix_func", 517);
  }
  // destination must not be source: it is reshaped before the copy, whereas
  // HeapMatrix::assignBlock works from a private copy.
  destination.setSize(rowCount, colCount);
  for (uint32_t r = 0; r < rowCount; ++r) {
    std::copy_n(&source(firstRow + r, firstCol), colCount, &destination(r, 0));
  }
}

// The column offset comes before the row offset here, the reverse of copyBlock. The destination
// keeps its shape, and elements outside the block are untouched.
template <typename T>
void pasteBlock(BaseMatrix<T>& destination, const BaseMatrix<T>& source, uint32_t firstCol, uint32_t firstRow) {
  if (uint64_t{destination.rows()} < uint64_t{firstRow} + source.rows() ||
      uint64_t{destination.cols()} < uint64_t{firstCol} + source.cols()) {
    throw ZORMException("wrongs values", "zorm/matrix_func", 530);
  }
  for (uint32_t r = 0; r < source.rows(); ++r) {
    std::copy_n(&source(r, 0), source.cols(), &destination(firstRow + r, firstCol));
  }
}

void normaliseRows(BaseMatrix<float>& matrix, const BaseVector<float>& mean, const BaseVector<float>& std) {
  if (matrix.cols() != mean.size() || matrix.cols() != std.size()) {
    throw ZORMException("unequal matrix and vector dimension", "zorm/matrix_func", 543);
  }
  // Testing before the decrement lets an unsigned counter reach row 0 and stop, and handles a
  // matrix without rows.
  for (uint32_t r = matrix.rows(); r-- > 0;) {
    float* row = &matrix(r, 0);
    subtract(row, mean.data(), matrix.cols());
    // Throws on a zero deviation. That happens in the last row, the first one handled, which by
    // then is reduced by mean and perhaps partly divided; the other rows are unchanged.
    divideElements(row, std.data(), matrix.cols());
  }
}

HeapMatrix<float> multiply(const BaseMatrix<float>& a, const BaseMatrix<float>& b) {
  if (a.cols() != b.rows()) {
    throw ZORMException("Unequal matrix dimension", "zorm/matrix_ops", 79);
  }
  HeapMatrix<float> c(a.rows(), b.cols());
  for (uint32_t i = 0; i < a.rows(); ++i) {
    for (uint32_t j = 0; j < b.cols(); ++j) {
      float total = 0;
      for (uint32_t k = 0; k < a.cols(); ++k) {
        total += a(i, k) * b(k, j);
      }
      c(i, j) = total;
    }
  }
  return c;
}

HeapMatrix<float> transposeCopy(const BaseMatrix<float>& m) {
  HeapMatrix<float> t(m.cols(), m.rows());
  // A single row and a single column have the same element order, so only the shape changes.
  if (m.rows() == 1 || m.cols() == 1) {
    std::copy_n(m.data(), m.count(), t.data());
    return t;
  }
  for (uint32_t r = 0; r < m.rows(); ++r) {
    for (uint32_t c = 0; c < m.cols(); ++c) {
      t(c, r) = m(r, c);
    }
  }
  return t;
}

template <typename T>
int matrixFromColumnVector(HeapMatrix<T>& matrix, const BaseVector<T>& vector, uint32_t width, uint32_t height) {
  matrix.setSize(height, width);
  for (uint32_t c = 0; c < width; ++c) {
    for (uint32_t r = 0; r < height; ++r) {
      // The vector must hold width * height elements; its size is not checked. With width 2 and
      // height 3, elements 0 to 5 become the rows {0, 3}, {1, 4}, {2, 5}.
      matrix(r, c) = vector[c * height + r];
    }
  }
  return 0;
}

bool appendMirroredRows(HeapMatrix<float>& destination, const BaseMatrix<unsigned char>& source, uint32_t width,
                        uint32_t height, int enabled) {
  if (enabled == 0 || uint64_t{source.cols()} != uint64_t{width} * height) {
    return false;
  }
  HeapVector<float> mirrored(source.cols());
  for (uint32_t r = 0; r < source.rows(); ++r) {
    for (uint32_t k = 0; k < width; ++k) {
      // The offset fits 32 bits because width * height equals the column count. With width 3 and
      // height 2, bytes 0 1 2 3 4 5 come out as 4 5 2 3 0 1: columns swap places but keep their
      // inner order.
      const unsigned char* column = &source(r, (width - 1 - k) * height);
      std::copy_n(column, height, mirrored.data() + std::size_t{k} * height);
    }
    destination.appendRow(mirrored);
  }
  return true;
}

bool appendConverted(HeapMatrix<float>& destination, const BaseMatrix<unsigned char>& source) {
  // Converting everything first lets the destination grow once, rather than once per row as in
  // appendMirroredRows.
  HeapMatrix<float> converted(source.rows(), source.cols());
  std::copy_n(source.data(), source.count(), converted.data());
  destination.appendMatrix(converted);
  return true;
}

// The templates are defined in this source file, so other element types need an instantiation here
// to link.
template void copyBlock(const BaseMatrix<float>&, HeapMatrix<float>&, uint32_t, uint32_t, uint32_t, uint32_t);
template void copyBlock(const BaseMatrix<unsigned char>&, HeapMatrix<unsigned char>&, uint32_t, uint32_t, uint32_t,
                        uint32_t);
template void pasteBlock(BaseMatrix<float>&, const BaseMatrix<float>&, uint32_t, uint32_t);
template void pasteBlock(BaseMatrix<unsigned char>&, const BaseMatrix<unsigned char>&, uint32_t, uint32_t);
template int matrixFromColumnVector(HeapMatrix<unsigned char>&, const BaseVector<unsigned char>&, uint32_t, uint32_t);
template int matrixFromColumnVector(HeapMatrix<char>&, const BaseVector<char>&, uint32_t, uint32_t);

}  // namespace zorm
