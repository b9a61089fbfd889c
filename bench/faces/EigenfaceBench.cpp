// Eigenface training on 200 faces of 66 x 86 and 100 searches by nearest
// coefficients, beside OpenCV's PCA and an L1 nearest-neighbour search on
// the same matrix.
#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <opencv2/core.hpp>
#include <random>
#include <vector>

#include "bench/support/Comparison.h"
#include "libs/lentix/KltTrainer.h"
#include "libs/lentix/zorm/DenseOperations.h"

namespace {

using lumira::bench::Comparison;

// Trains, projects and searches in one timed pass per side, over two synthetic matrices that are
// generated once and only read afterwards. Both sides take the same path: learn a mean and a basis
// from the training rows, project training and query rows through them, then find the nearest
// stored row for each query. Each returns the sum of the winning indices, which goes to
// DoNotOptimize so that the search is kept. A matrix holds one face per row, and the code that
// works on raw pointers needs those rows packed without gaps.
constexpr int kWidth = 66;
constexpr int kHeight = 86;
constexpr int kFaces = 200;
constexpr int kQueries = 100;
constexpr int kComponents = 50;

// Twenty persons of ten noisy faces, and queries drawn from the same persons.
HeapMatrix<float> Faces(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<float> noise(0.0f, 8.0f);
  HeapMatrix<float> m(static_cast<uint32_t>(count), kWidth * kHeight);
  for (int i = 0; i < count; ++i) {
    const int person = i % 20;
    for (int p = 0; p < kWidth * kHeight; ++p) {
      // Pixels are numbered down the columns, so p = 87 is column 1, row 1. The pattern stays
      // within 68 to 188 before the noise, and the sum is not clamped.
      const int c = p / kHeight;
      const int r = p % kHeight;
      const float base = 128.0f + 60.0f * std::sin(0.05f * (person + 3) * r) * std::cos(0.07f * (person + 1) * c);
      m(static_cast<uint32_t>(i), static_cast<uint32_t>(p)) = base + noise(random);
    }
  }
  return m;
}

const HeapMatrix<float>& Training() {
  static const HeapMatrix<float> m = Faces(kFaces, 1);
  return m;
}
const HeapMatrix<float>& Queries() {
  // The second seed gives the same persons with different noise, so the queries are not simply
  // training rows.
  static const HeapMatrix<float> m = Faces(kQueries, 2);
  return m;
}

int Nearest(const float* q, const float* rows, int count, int k) {
  int best = 0;
  float bestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i < count; ++i) {
    float d = 0;
    for (int j = 0; j < k; ++j) d += std::fabs(rows[i * k + j] - q[j]);
    // The comparison is strict, so the first of several equally near rows wins; with a count of 0
    // the result is 0.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

int Ours() {
  KltTrainer trainer(false);
  trainer.data().appendMatrix(Training());
  trainer.train();
  KltProjection projection;
  trainer.buildProjection(projection, kComponents);
  // A copy, because the mean is subtracted in place. The queries below get the same training mean,
  // without which the two sets of coefficients would not be comparable.
  HeapMatrix<float> stored = Training();
  zorm::subtractFromRows(stored, projection.mean);
  HeapMatrix<float> storedY;
  zorm::multiplyMatrices(stored, projection.mat, storedY);
  HeapMatrix<float> queries = Queries();
  zorm::subtractFromRows(queries, projection.mean);
  HeapMatrix<float> queryY;
  zorm::multiplyMatrices(queries, projection.mat, queryY);
  int sum = 0;
  // Taken from the projected matrix itself, since Nearest steps k floats from one row to the next.
  const int k = static_cast<int>(storedY.cols());
  for (uint32_t q = 0; q < queryY.rows(); ++q) sum += Nearest(&queryY(q, 0), storedY.data(), kFaces, k);
  return sum;
}

int Theirs() {
  const cv::Mat data(kFaces, kWidth * kHeight, CV_32F, const_cast<float*>(Training().data()));
  const cv::Mat queries(kQueries, kWidth * kHeight, CV_32F, const_cast<float*>(Queries().data()));
  cv::PCA pca(data, cv::noArray(), cv::PCA::DATA_AS_ROW, kComponents);
  // project() subtracts the mean itself, so the separate step in Ours() has no counterpart here.
  const cv::Mat storedY = pca.project(data);
  const cv::Mat queryY = pca.project(queries);
  int sum = 0;
  for (int q = 0; q < kQueries; ++q) {
    int best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (int i = 0; i < kFaces; ++i) {
      const double d = cv::norm(queryY.row(q), storedY.row(i), cv::NORM_L1);
      if (d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
    sum += best;
  }
  return sum;
}

const bool kRegistered = [] {
  cv::setNumThreads(1);
  lumira::bench::RegisterComparison([] {
    Comparison c("faces/eigenfaces train 200 faces of 66x86, search 100", "OpenCV cv::PCA + L1 nearest neighbour",
                 "<= 1.5");
    c.ours.prepare = [] { Training(); Queries(); };
    c.ours.run = [] { benchmark::DoNotOptimize(Ours()); };
    c.theirs.run = [] { benchmark::DoNotOptimize(Theirs()); };
    c.note = "one thread each; 50 components";
    return c;
  });
  return true;
}();

void BM_Eigenfaces(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Ours());
}
BENCHMARK(BM_Eigenfaces)->Unit(benchmark::kMillisecond);

}  // namespace
