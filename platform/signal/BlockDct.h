#pragma once
// The two-dimensional discrete cosine transform of a square block, as the
// signal-processing library computes it: the orthonormal DCT-II, in double
// precision, with its basis table made once per block size. Face features
// need only the low-frequency corner of each block, so a transform may be
// limited to the coefficients whose row and column frequencies add up to at
// most a given sum.
//
// The sign basis replaces every cosine by its sign (+1 for a zero cosine)
// and every scale factor by sqrt(1/n): a cheap approximation that some
// feature settings ask for; it is not orthonormal.

#include <vector>

namespace platform {

class BlockDct {
 public:
  enum class Basis { Cosine, Sign };

  // size >= 1; larger sizes than 1024 are refused with std::invalid_argument.
  explicit BlockDct(int size, Basis basis = Basis::Cosine);

  int size() const { return m_size; }
  Basis basis() const { return m_basis; }

  // alpha(f) * cos((2x + 1) f pi / (2 n)), or its sign approximation.
  double BasisValue(int frequency, int x) const { return m_table[frequency * m_size + x]; }

  // block and coefficients are size x size, row-major (row = y, the vertical
  // frequency). Coefficients with row + col > maxFrequencySum are set to 0;
  // a negative sum computes every coefficient.
  void Forward(const double* block, int maxFrequencySum, double* coefficients) const;

 private:
  int m_size;
  Basis m_basis;
  std::vector<double> m_table;
};

}  // namespace platform
