#pragma once
// The dense single-precision operations: scaling and row arithmetic,
// column statistics, products and the symmetric eigen decomposition.
// Failures of the numeric library raise StandardException.

#include "libs/lentix/zorm/HeapMatrix.h"
#include "libs/lentix/zorm/HeapVector.h"

namespace zorm {

void scale(HeapMatrix<float>& m, float s);
void subtractFromRows(HeapMatrix<float>& m, const BaseVector<float>& v);
void subtractAndDivideRows(HeapMatrix<float>& m, const BaseVector<float>& mean, const BaseVector<float>& std);
void columnMeans(const BaseMatrix<float>& m, HeapVector<float>& mean);
// Sample deviation (rows - 1); fewer than 2 rows fail.
void columnMeanStd(const BaseMatrix<float>& m, HeapVector<float>& mean, HeapVector<float>& std);
void multiplyMatrices(const BaseMatrix<float>& a, const BaseMatrix<float>& b, HeapMatrix<float>& c);
// c = a * transpose(b).
void multiplyTransposed(const BaseMatrix<float>& a, const BaseMatrix<float>& b, HeapMatrix<float>& c);
// One unit eigenvector per row, by descending eigenvalue.
void eigenSymmetric(const BaseMatrix<float>& m, HeapMatrix<float>& vectors, HeapVector<float>& values);

}  // namespace zorm
