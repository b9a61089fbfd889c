#pragma once
// Structural operations on matrices: blocks, normalisation, the plain
// product, transposing, and the column-based face images.

#include "libs/lentix/zorm/HeapMatrix.h"
#include "libs/lentix/zorm/HeapVector.h"

namespace zorm {

template <typename T>
void copyBlock(const BaseMatrix<T>& source, HeapMatrix<T>& destination, uint32_t firstRow, uint32_t rowCount,
               uint32_t firstCol, uint32_t colCount);
template <typename T>
void pasteBlock(BaseMatrix<T>& destination, const BaseMatrix<T>& source, uint32_t firstCol, uint32_t firstRow);
// Each row reduced by mean and divided by std, from the last row up.
void normaliseRows(BaseMatrix<float>& matrix, const BaseVector<float>& mean, const BaseVector<float>& std);
HeapMatrix<float> multiply(const BaseMatrix<float>& a, const BaseMatrix<float>& b);
HeapMatrix<float> transposeCopy(const BaseMatrix<float>& m);
// Element (r, c) is vector element c * height + r.
template <typename T>
int matrixFromColumnVector(HeapMatrix<T>& matrix, const BaseVector<T>& vector, uint32_t width, uint32_t height);
// Each source row (a column-based image) appended mirrored left to right.
bool appendMirroredRows(HeapMatrix<float>& destination, const BaseMatrix<unsigned char>& source, uint32_t width,
                        uint32_t height, int enabled);
bool appendConverted(HeapMatrix<float>& destination, const BaseMatrix<unsigned char>& source);

}  // namespace zorm
