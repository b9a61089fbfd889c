// Spectrum magnitudes equal a direct Fourier transform (and numpy's where
// it is installed), the allpass keeps its one shared state as documented,
// and decibels never come from the logarithm of a non-positive ratio.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <vector>

#include "effects/core/AudioAnalysis.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"

namespace {

constexpr float kPi = 3.1415927f;

// |X[k]| / N of a direct transform, in double precision.
std::vector<double> DirectMagnitudes(const std::vector<float>& re, const std::vector<float>& im) {
  const size_t n = re.size();
  std::vector<double> out(n);
  for (size_t k = 0; k < n; ++k) {
    double sr = 0, si = 0;
    for (size_t t = 0; t < n; ++t) {
      const double a = -2.0 * M_PI * static_cast<double>(k * t % n) / n;
      sr += re[t] * std::cos(a) - im[t] * std::sin(a);
      si += re[t] * std::sin(a) + im[t] * std::cos(a);
    }
    out[k] = std::hypot(sr, si) / n;
  }
  return out;
}

TEST(AudioAnalysisTest, FftMagnitudesEqualADirectTransform) {
  struct Case {
    const char* what;
    int m;
    bool imaginary;
  };
  const Case cases[] = {{"1,024 real points", 10, false}, {"64 complex points", 6, true}, {"one point", 0, true}};
  std::mt19937 random(7);
  std::uniform_real_distribution<float> sample(-1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t n = size_t{1} << c.m;
    std::vector<float> re(n), im(n, 0.0f);
    for (auto& v : re) v = sample(random);
    if (c.imaginary)
      for (auto& v : im) v = sample(random);
    const std::vector<double> expected = DirectMagnitudes(re, im);
    EXPECT_EQ(FftMagnitude(re.data(), im.data(), c.m, kPi), 0);
    for (size_t k = 0; k < n; ++k) EXPECT_NEAR(re[k], expected[k], 1e-5 * std::max(1e-2, expected[k])) << k;
  }
}

TEST(AudioAnalysisTest, FftMagnitudesEqualNumpy) {
  const std::string python = lumira::test::PythonWithModule("numpy");
  LUMIRA_REQUIRE_TOOL(!python.empty(), "NumPy for Python");
  std::mt19937 random(11);
  std::uniform_real_distribution<float> sample(-1, 1);
  std::vector<float> re(1024), im(1024, 0.0f);
  std::ostringstream list;
  list.precision(9);
  for (auto& v : re) {
    v = sample(random);
    list << v << ",";
  }
  const std::string out = lumira::test::RunProgram(
      {python, "-c",
       "import numpy,sys\nx=numpy.array([" + list.str() + "],dtype=numpy.float32)\n"
       "print('\\n'.join(repr(float(v)) for v in numpy.abs(numpy.fft.fft(x.astype(numpy.float64)))/len(x)))"});
  FftMagnitude(re.data(), im.data(), 10, kPi);
  std::istringstream lines(out);
  for (size_t k = 0; k < re.size(); ++k) {
    double expected = 0;
    ASSERT_TRUE(lines >> expected) << k;
    EXPECT_NEAR(re[k], expected, 1e-5 * std::max(1e-2, expected)) << k;
  }
}

TEST(AudioAnalysisTest, FftOfAConstantIsAllInTheFirstBin) {
  std::vector<float> re(8, 1.0f), im(8, 0.0f);
  FftMagnitude(re.data(), im.data(), 3, kPi);
  EXPECT_FLOAT_EQ(re[0], 1.0f);
  for (int k = 1; k < 8; ++k) EXPECT_NEAR(re[k], 0.0f, 1e-7) << k;
}

TEST(AudioAnalysisTest, TheAllpassKeepsOneSharedState) {
  // Reset on every sample: a filter starting from silence, y = d·x.
  for (float x : {1.0f, -0.5f, 0.25f}) EXPECT_FLOAT_EQ(AllpassSection(0, x, 1.0f, 0.3f, 0.6f), 0.6f * x);
  // An impulse through the recursion, against the difference equation.
  const float c = 0.3f, d = 0.6f;
  const double cd = c * (d + 1.0);
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (int i = 0; i < 6; ++i) {
    const double x = i == 0 ? 1.0 : 0.0;
    const double y = x2 + cd * x1 + d * x - cd * y1 - d * y2;
    EXPECT_NEAR(AllpassSection(i, static_cast<float>(x), 1.0f, c, d), y, 1e-6) << i;
    x2 = x1, x1 = x, y2 = y1, y1 = std::fabs(y) < 0.001 ? 0 : y;
  }
  // A tiny output is returned but stored as 0: the next sample does not see it.
  const float tiny = AllpassSection(0, 0.001f, 1.0f, 0.0f, 0.5f);
  EXPECT_FLOAT_EQ(tiny, 0.0005f);
  EXPECT_FLOAT_EQ(AllpassSection(1, 0.0f, 1.0f, 0.5f, 0.5f), 0.5f * 1.5f * 0.001f);
  EXPECT_FLOAT_EQ(AllpassMix(1.0f, 0.5f, 0.25f), 0.5f * 0.75f + 1.5f * 0.25f);
}

TEST(AudioAnalysisTest, DecibelsAgainstAReferenceAndFloor) {
  struct Case {
    float value, reference, floor, decibels;
  };
  const Case cases[] = {
      {0.0f, 1.0f, 0.01f, -40.0f},  // below the floor
      {1.0f, 1.0f, 0.01f, 0.0f},
      {10.0f, 1.0f, 0.01f, 20.0f},
      {1.0f, 0.0f, 0.01f, -40.0f},   // no level: shown at the floor, not infinite
      {1.0f, -2.0f, 0.01f, -40.0f},  // a negative level likewise
  };
  for (const Case& c : cases) {
    std::vector<float> values(512, c.value);
    ToDecibels(values.data(), c.reference, c.floor);
    for (float v : values) ASSERT_NEAR(v, c.decibels, 1e-4) << c.value << " " << c.reference;
  }
}

}  // namespace
