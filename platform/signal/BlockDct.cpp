#include "platform/signal/BlockDct.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace platform {

BlockDct::BlockDct(int size, Basis basis) : m_size(size), m_basis(basis) {
  if (size < 1 || size > 1024) throw std::invalid_argument("BlockDct: block size out of range");
  m_table.resize(static_cast<std::size_t>(size) * size);
  const double n = size;
  for (int f = 0; f < size; ++f) {
    const double alpha = (f == 0 || basis == Basis::Sign) ? std::sqrt(1.0 / n) : std::sqrt(2.0 / n);
    for (int x = 0; x < size; ++x) {
      double c = std::cos((2.0 * x + 1.0) * f * std::numbers::pi / (2.0 * n));
      if (basis == Basis::Sign) {
        // cos of an odd multiple of pi/2 comes out as a tiny residue, not 0.
        c = (std::fabs(c) < 1e-12 || c > 0) ? 1.0 : -1.0;
      }
      m_table[static_cast<std::size_t>(f) * size + x] = alpha * c;
    }
  }
}

void BlockDct::Forward(const double* block, int maxFrequencySum, double* coefficients) const {
  const int n = m_size;
  const int limit = maxFrequencySum < 0 ? 2 * (n - 1) : maxFrequencySum;
  // Rows first: rows[y][col] = sum over x of block[y][x] * basis[col][x],
  // only for the columns some kept coefficient needs.
  const int columns = limit < n - 1 ? limit + 1 : n;
  std::vector<double> rows(static_cast<std::size_t>(n) * n, 0.0);
  for (int y = 0; y < n; ++y) {
    const double* in = block + static_cast<std::size_t>(y) * n;
    for (int col = 0; col < columns; ++col) {
      const double* b = &m_table[static_cast<std::size_t>(col) * n];
      double sum = 0.0;
      for (int x = 0; x < n; ++x) sum += in[x] * b[x];
      rows[static_cast<std::size_t>(y) * n + col] = sum;
    }
  }
  for (int row = 0; row < n; ++row) {
    const double* b = &m_table[static_cast<std::size_t>(row) * n];
    for (int col = 0; col < n; ++col) {
      double sum = 0.0;
      if (row + col <= limit) {
        for (int y = 0; y < n; ++y) sum += b[y] * rows[static_cast<std::size_t>(y) * n + col];
      }
      coefficients[static_cast<std::size_t>(row) * n + col] = sum;
    }
  }
}

}  // namespace platform
