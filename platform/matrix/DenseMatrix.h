#pragma once
// Dense single-precision matrix operations that the identification library
// hands to a numeric library: products, column statistics and the
// eigen decomposition of a symmetric matrix. Matrices are row-major blocks
// of rows x cols floats; the caller owns and sizes every block.
//
// The decomposition gives what the eigenspace trainer relies on, whatever
// the library underneath returns: eigenvalues in descending order, one unit
// eigenvector per row in the same order, and each vector's sign chosen so
// that its component of largest magnitude is positive (the first such
// component when two are equal), so results are repeatable.

#include <cstddef>

namespace platform {

// c (aRows x bCols) = a (aRows x aCols) * b (aCols x bCols).
void MultiplyMatrices(const float* a, std::size_t aRows, std::size_t aCols, const float* b, std::size_t bCols,
                      float* c);
// c (aRows x bRows) = a (aRows x cols) * transpose(b (bRows x cols)).
void MultiplyTransposed(const float* a, std::size_t aRows, const float* b, std::size_t bRows, std::size_t cols,
                        float* c);
// mean[j] of each column; std[j] the sample deviation (divided by rows - 1)
// when std is not null. False when std is asked for and rows < 2, or when
// rows is 0.
bool ColumnMeanStd(const float* m, std::size_t rows, std::size_t cols, float* mean, float* std);
// m is n x n and symmetric (only its lower triangle is read); vectors
// receives n x n, values n. False when the decomposition does not converge.
bool SymmetricEigen(const float* m, std::size_t n, float* vectors, float* values);

}  // namespace platform
