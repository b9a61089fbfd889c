#include "platform/matrix/DenseMatrix.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>

#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"

namespace {

// A symmetric matrix built as Q diag(4, 3, 2, 1) Q^T from the reflection
// Q = I - 2uu^T/|u|^2, u = (1, 2, 3, 4): its eigenpairs are known exactly,
// and every column of Q has one component of clearly largest magnitude, so
// the sign rule has one answer.
struct KnownSpectrum {
  std::array<float, 16> matrix{};
  std::array<double, 16> q{};
  std::array<double, 4> values{4, 3, 2, 1};

  KnownSpectrum() {
    const double u[4] = {1, 2, 3, 4};
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) {
        q[r * 4 + c] = (r == c ? 1.0 : 0.0) - 2.0 * u[r] * u[c] / 30.0;
      }
    }
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) {
        double sum = 0;
        for (int k = 0; k < 4; ++k) {
          sum += q[r * 4 + k] * values[k] * q[c * 4 + k];
        }
        matrix[r * 4 + c] = static_cast<float>(sum);
      }
    }
  }
};

TEST(DenseMatrix, EigenPairsComeDescendingAsRowsWithTheLargestComponentPositive) {
  KnownSpectrum known;
  std::array<float, 16> vectors{};
  std::array<float, 4> values{};
  ASSERT_TRUE(platform::SymmetricEigen(known.matrix.data(), 4, vectors.data(), values.data()));
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(values[i], known.values[i], 1e-5) << "value " << i;
    // Column i of Q, signed so that its largest component is positive.
    int largest = 0;
    for (int k = 1; k < 4; ++k) {
      if (std::abs(known.q[k * 4 + i]) > std::abs(known.q[largest * 4 + i])) {
        largest = k;
      }
    }
    const double sign = known.q[largest * 4 + i] < 0 ? -1.0 : 1.0;
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(vectors[i * 4 + k], sign * known.q[k * 4 + i], 1e-5) << "vector " << i << " component " << k;
    }
  }
}

TEST(DenseMatrix, ProductsAndColumnStatistics) {
  const float a[6] = {1, 2, 3, 4, 5, 6};     // 2 x 3
  const float b[6] = {7, 8, 9, 10, 11, 12};  // 3 x 2
  float c[4] = {};
  platform::MultiplyMatrices(a, 2, 3, b, 2, c);
  EXPECT_EQ(c[0], 58);
  EXPECT_EQ(c[1], 64);
  EXPECT_EQ(c[2], 139);
  EXPECT_EQ(c[3], 154);

  float t[4] = {};
  platform::MultiplyTransposed(a, 2, a, 2, 3, t);  // a * a^T
  EXPECT_EQ(t[0], 14);
  EXPECT_EQ(t[1], 32);
  EXPECT_EQ(t[2], 32);
  EXPECT_EQ(t[3], 77);

  float mean[3] = {};
  float deviation[3] = {};
  ASSERT_TRUE(platform::ColumnMeanStd(a, 2, 3, mean, deviation));
  EXPECT_FLOAT_EQ(mean[0], 2.5f);
  EXPECT_FLOAT_EQ(mean[2], 4.5f);
  EXPECT_FLOAT_EQ(deviation[1], std::sqrt(4.5f));  // sample deviation of 2 and 5
  EXPECT_FALSE(platform::ColumnMeanStd(a, 1, 3, mean, deviation));
  EXPECT_TRUE(platform::ColumnMeanStd(a, 1, 3, mean, nullptr));
}


// The same decomposition as NumPy's eigh on a symmetric matrix with no
// structure of its own: eigh's ascending pairs reversed, each vector signed
// by the rule above.
TEST(DenseMatrix, EigenPairsEqualNumpyEigh) {
  const std::string python = lumira::test::PythonWithModule("numpy");
  LUMIRA_REQUIRE_TOOL(!python.empty(), "NumPy for Python");
  const std::array<float, 16> matrix = {4.0f, 1.0f,  2.0f, 0.5f, 1.0f, 3.0f, -0.7f, 1.0f,
                                        2.0f, -0.7f, 5.0f, 1.5f, 0.5f, 1.0f, 1.5f,  2.0f};
  std::ostringstream list;
  list.precision(9);
  for (float v : matrix) {
    list << v << ",";
  }
  const std::string out = lumira::test::RunProgram(
      {python, "-c",
       "import numpy\n"
       "m=numpy.array([" + list.str() + "],dtype=numpy.float32).astype(numpy.float64).reshape(4,4)\n"
       "w,v=numpy.linalg.eigh(m)\n"
       "for i in reversed(range(4)):\n"
       "  x=v[:,i]\n"
       "  x=x if x[numpy.argmax(numpy.abs(x))]>0 else -x\n"
       "  print(repr(float(w[i])),' '.join(repr(float(c)) for c in x))\n"});
  std::array<float, 16> vectors{};
  std::array<float, 4> values{};
  ASSERT_TRUE(platform::SymmetricEigen(matrix.data(), 4, vectors.data(), values.data()));
  std::istringstream lines(out);
  for (int i = 0; i < 4; ++i) {
    double expected = 0;
    ASSERT_TRUE(lines >> expected) << out;
    EXPECT_NEAR(values[i], expected, 1e-5) << "value " << i;
    for (int k = 0; k < 4; ++k) {
      ASSERT_TRUE(lines >> expected) << out;
      EXPECT_NEAR(vectors[i * 4 + k], expected, 1e-5) << "vector " << i << " component " << k;
    }
  }
}

}  // namespace
