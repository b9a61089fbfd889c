/*
 * Checks the block transform against a slow, separate evaluation of the same double sum, so that
 * the expected values share no code with the class under test. Seeded random pixels go through
 * Forward, and its output is compared coefficient by coefficient in row-major order. Further tests
 * pin a flat block, the sign-only basis and two sizes the constructor refuses.
 */
#include "platform/signal/BlockDct.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// The orthonormal DCT-II written out as its defining double sum, in long
// double, one coefficient at a time.
long double ReferenceCoefficient(const std::vector<double>& block, int n, int row, int col) {
  const long double pi = std::numbers::pi_v<long double>;
  const auto alpha = [n](int f) { return f == 0 ? std::sqrt(1.0L / n) : std::sqrt(2.0L / n); };
  long double sum = 0;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      sum += block[y * n + x] * std::cos((2.0L * x + 1) * col * pi / (2.0L * n)) *
             std::cos((2.0L * y + 1) * row * pi / (2.0L * n));
    }
  }
  return alpha(row) * alpha(col) * sum;
}

// The same n and seed give the same pixels on each run, so a failing coefficient can be
// reproduced.
std::vector<double> PixelBlock(int n, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> pixel(0, 255);
  std::vector<double> block(n * n);
  for (double& v : block) v = pixel(random);
  return block;
}

TEST(BlockDctTest, AgreesWithTheDefiningSum) {
  struct Case {
    const char* what;
    int size;
    int maxSum;
  };
  const Case cases[] = {
      {"8 x 8, every coefficient", 8, -1},
      {"16 x 16, every coefficient", 16, -1},
      {"16 x 16, the low-frequency corner of face features", 16, 5},
      {"4 x 4, a corner wider than the block", 4, 6},
      {"1 x 1", 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const platform::BlockDct dct(c.size);
    const auto block = PixelBlock(c.size, 7u + c.size);
    // The fill of -1 exposes a coefficient that Forward leaves unwritten: those beyond maxSum have
    // to come back as 0, not untouched.
    std::vector<double> out(c.size * c.size, -1);
    dct.Forward(block.data(), c.maxSum, out.data());
    for (int row = 0; row < c.size; ++row) {
      for (int col = 0; col < c.size; ++col) {
        // A negative maxSum keeps everything. With 5 on a 16 x 16 block the kept corner has 6 + 5
        // + 4 + 3 + 2 + 1 = 21 coefficients; with 6 on a 4 x 4 block even the farthest one, 3 + 3,
        // is kept.
        const bool kept = c.maxSum < 0 || row + col <= c.maxSum;
        const double expected = kept ? static_cast<double>(ReferenceCoefficient(block, c.size, row, col)) : 0.0;
        EXPECT_NEAR(out[row * c.size + col], expected, 1e-4) << "row " << row << " col " << col;
      }
    }
  }
}

TEST(BlockDctTest, UniformBlockHasOnlyItsMean) {
  const platform::BlockDct dct(16);
  const std::vector<double> block(256, 77.0);
  std::vector<double> out(256);
  dct.Forward(block.data(), -1, out.data());
  // At frequency 0 both scale factors are sqrt(1/16), so the pixel sum 256 * 77 is divided by 16
  // and leaves 1232.
  EXPECT_NEAR(out[0], 16 * 77.0, 1e-9);
  for (int i = 1; i < 256; ++i) EXPECT_NEAR(out[i], 0.0, 1e-9) << i;
}

TEST(BlockDctTest, SignBasisUsesSignsAndOneScale) {
  const platform::BlockDct dct(4, platform::BlockDct::Basis::Sign);
  const double a = 0.5;  // sqrt(1/4)
  // cos((2x+1) f pi / 8): f = 1 gives + + - -, f = 2 gives + - - +, and
  // f = 0 all +.
  const double expected[3][4] = {{a, a, a, a}, {a, a, -a, -a}, {a, -a, -a, a}};
  // The cosine basis would scale the rows with f > 0 by sqrt(2/4); here they share the 0.5 of row
  // 0.
  for (int f = 0; f < 3; ++f) {
    for (int x = 0; x < 4; ++x) EXPECT_DOUBLE_EQ(dct.BasisValue(f, x), expected[f][x]) << f << "," << x;
  }
}

TEST(BlockDctTest, RefusesSizesOutOfRange) {
  EXPECT_THROW(platform::BlockDct(0), std::invalid_argument);
  EXPECT_THROW(platform::BlockDct(4096), std::invalid_argument);
}

}  // namespace
