/*
 * Wraps the caller's raw float blocks as Eigen matrices without copying them and runs products,
 * column statistics and a symmetric eigen decomposition on them. The products write straight into
 * the output block. Statistics and the decomposition compute in double and narrow to float only
 * when storing results.
 */
#include "platform/matrix/DenseMatrix.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace platform {

namespace {

using RowMajor = Eigen::Matrix<float, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
using ConstView = Eigen::Map<const RowMajor>;
using View = Eigen::Map<RowMajor>;

}  // namespace

void MultiplyMatrices(const float* a, std::size_t aRows, std::size_t aCols, const float* b, std::size_t bCols,
                      float* c) {
  const auto ar = static_cast<Eigen::Index>(aRows);
  const auto ac = static_cast<Eigen::Index>(aCols);
  const auto bc = static_cast<Eigen::Index>(bCols);
  // noalias writes the product into c without a temporary, so c must not overlap a or b.
  View(c, ar, bc).noalias() = ConstView(a, ar, ac) * ConstView(b, ac, bc);
}

void MultiplyTransposed(const float* a, std::size_t aRows, const float* b, std::size_t bRows, std::size_t cols,
                        float* c) {
  const auto ar = static_cast<Eigen::Index>(aRows);
  const auto br = static_cast<Eigen::Index>(bRows);
  const auto n = static_cast<Eigen::Index>(cols);
  // Entry (i, j) is the dot product of row i of a and row j of b; c must not overlap either input.
  View(c, ar, br).noalias() = ConstView(a, ar, n) * ConstView(b, br, n).transpose();
}

bool ColumnMeanStd(const float* m, std::size_t rows, std::size_t cols, float* mean, float* std) {
  if (rows == 0 || (std != nullptr && rows < 2)) {
    return false;
  }
  ConstView data(m, static_cast<Eigen::Index>(rows), static_cast<Eigen::Index>(cols));
  for (Eigen::Index j = 0; j < data.cols(); ++j) {
    const double average = data.col(j).cast<double>().mean();
    mean[j] = static_cast<float>(average);
    if (std != nullptr) {
      // For the column 1, 2, 3, 4 the mean is 2.5 and the squares sum to 5, so the deviation is
      // sqrt(5 / 3), about 1.29.
      const double squares = (data.col(j).cast<double>().array() - average).square().sum();
      std[j] = static_cast<float>(std::sqrt(squares / static_cast<double>(rows - 1)));
    }
  }
  return true;
}

bool SymmetricEigen(const float* m, std::size_t n, float* vectors, float* values) {
  const auto size = static_cast<Eigen::Index>(n);
  Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver(ConstView(m, size, size).cast<double>());
  if (solver.info() != Eigen::Success) {
    return false;
  }
  // The solver orders ascending, vectors as columns.
  std::vector<Eigen::Index> order(n);
  // Indices are sorted instead of the values, so each value stays paired with its vector:
  // ascending values 1, 3, 5 give the order 2, 1, 0.
  std::iota(order.begin(), order.end(), Eigen::Index{0});
  std::stable_sort(order.begin(), order.end(), [&](Eigen::Index x, Eigen::Index y) {
    return solver.eigenvalues()(x) > solver.eigenvalues()(y);
  });
  View out(vectors, size, size);
  for (Eigen::Index row = 0; row < size; ++row) {
    Eigen::VectorXd v = solver.eigenvectors().col(order[static_cast<std::size_t>(row)]);
    Eigen::Index largest = 0;
    for (Eigen::Index k = 1; k < size; ++k) {
      // The margin keeps rounding noise from deciding between equal magnitudes: for (-0.7071,
      // 0.7071) the first component stays chosen, and the vector is flipped to (0.7071, -0.7071).
      if (std::abs(v(k)) > std::abs(v(largest)) + 1e-12) {
        largest = k;
      }
    }
    if (v(largest) < 0) {
      v = -v;
    }
    out.row(row) = v.cast<float>().transpose();
    values[row] = static_cast<float>(solver.eigenvalues()(order[static_cast<std::size_t>(row)]));
  }
  return true;
}

}  // namespace platform
