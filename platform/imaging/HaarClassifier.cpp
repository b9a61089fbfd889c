/*
 * Evaluates one set of threshold tests over a grid of window positions, reading rectangle sums
 * from an integral image. Create checks the flat tables and copies them into features that each
 * point at a run of rectangles; Apply turns those rectangles into offsets for the caller's row
 * step and then visits the mask. Apply changes nothing but the mask, so several stages can run in
 * turn over the same mask, each skipping what an earlier one cleared.
 */
#include "platform/imaging/HaarClassifier.h"

#include <algorithm>

namespace imgprim {

std::unique_ptr<HaarClassifier> HaarClassifier::Create(const std::vector<Rect>& rects,
                                                       const std::vector<float>& weights,
                                                       const std::vector<float>& thresholds,
                                                       const std::vector<float>& leftValues,
                                                       const std::vector<float>& rightValues,
                                                       const std::vector<int>& rectCounts, int classifierCount) {
  const auto n = static_cast<std::size_t>(classifierCount);
  if (classifierCount < 1 || thresholds.size() < n || leftValues.size() < n || rightValues.size() < n ||
      rectCounts.size() < n || weights.size() < rects.size()) {
    return nullptr;
  }
  auto stage = std::unique_ptr<HaarClassifier>(new HaarClassifier());
  std::size_t next = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const int count = rectCounts[k];
    // next never passes rects.size(), so the subtraction cannot wrap. Rectangles left over after
    // the last count are ignored.
    if (count < 1 || rects.size() - next < static_cast<std::size_t>(count)) {
      return nullptr;
    }
    // Stored before the inner loop moves next: counts of 2 and 3 give first rectangles 0 and 2.
    stage->m_features.push_back({thresholds[k], leftValues[k], rightValues[k], static_cast<int>(next), count});
    for (int i = 0; i < count; ++i, ++next) {
      const Rect& r = rects[next];
      // Subtracting the side from 0xFFFF keeps the test itself from overflowing; x + width and y +
      // height end up at 65535 or less.
      if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x > 0xFFFF - r.width ||
          r.y > 0xFFFF - r.height) {
        return nullptr;
      }
      stage->m_rects.push_back(r);
      stage->m_weights.push_back(weights[next]);
      stage->m_width = std::max(stage->m_width, r.x + r.width);
      stage->m_height = std::max(stage->m_height, r.y + r.height);
    }
  }
  return stage;
}

int HaarClassifier::Apply(const float* sum, std::size_t sumStep, const float* norm, std::size_t normStep,
                          uint8_t* mask, std::size_t maskStep, int cols, int rows, float stageThreshold) const {
  if (sumStep % sizeof(float) != 0) {
    return 0;
  }
  // Each rectangle as its four corner offsets from the window's corner, in
  // floats of the integral image.
  const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(sumStep / sizeof(float));
  struct Corners {
    std::ptrdiff_t tl, tr, bl, br;
  };
  std::vector<Corners> corners;
  corners.reserve(m_rects.size());
  for (const Rect& r : m_rects) {
    // With a stride of 100, a rectangle 4 wide and 5 high at (2, 3) gives tl 302, tr 306, bl 802
    // and br 806.
    const std::ptrdiff_t top = r.y * stride + r.x;
    const std::ptrdiff_t bottom = (r.y + r.height) * stride + r.x;
    corners.push_back({top, top + r.width, bottom, bottom + r.width});
  }
  int positives = 0;
  for (int y = 0; y < rows; ++y) {
    uint8_t* m = mask + static_cast<std::size_t>(y) * maskStep;
    const float* contrast =
        reinterpret_cast<const float*>(reinterpret_cast<const uint8_t*>(norm) + static_cast<std::size_t>(y) * normStep);
    const float* base = sum + y * stride;
    for (int x = 0; x < cols; ++x) {
      if (m[x] == 0) {
        continue;
      }
      const float* p = base + x;
      const float c = contrast[x];
      float total = 0;
      for (const Feature& f : m_features) {
        float value = 0;
        for (int i = 0; i < f.rectCount; ++i) {
          const Corners& k = corners[static_cast<std::size_t>(f.firstRect + i)];
          value += m_weights[static_cast<std::size_t>(f.firstRect + i)] * (p[k.br] - p[k.bl] - p[k.tr] + p[k.tl]);
        }
        // A value equal to the scaled threshold takes the right side: with threshold 0.5 and
        // contrast 4, 1.9 picks left and 2.0 picks right.
        total += value < f.threshold * c ? f.left : f.right;
      }
      if (total < stageThreshold) {
        m[x] = 0;
      } else {
        ++positives;
      }
    }
  }
  return positives;
}

}  // namespace imgprim
