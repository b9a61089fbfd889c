#pragma once
// One stage of a Haar cascade, applied over a grid of window positions: a
// set of weak classifiers, each a weighted sum of rectangle sums compared
// with its threshold times the window's contrast, choosing its left value
// (below) or right value; a position whose values add up to less than the
// stage threshold is cleared in the mask.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/imaging/ImagePrimitives.h"

namespace imgprim {

class HaarClassifier {
 public:
  // rects and weights: every classifier's rectangles, one after another;
  // rectCounts: rectangles per classifier. Null when the tables disagree
  // (a count below 1, fewer rectangles than the counts add up to, a
  // rectangle with a negative corner or an empty side).
  static std::unique_ptr<HaarClassifier> Create(const std::vector<Rect>& rects, const std::vector<float>& weights,
                                                const std::vector<float>& thresholds,
                                                const std::vector<float>& leftValues,
                                                const std::vector<float>& rightValues,
                                                const std::vector<int>& rectCounts, int classifierCount);

  // The smallest window that holds every rectangle.
  int width() const { return m_width; }
  int height() const { return m_height; }

  // sum: float integral image; norm: contrast per position; mask: one byte
  // per position, 0 skips it. Positions run over cols x rows; the integral
  // must reach cols - 1 + width() and rows - 1 + height(). Returns the
  // positions still set.
  int Apply(const float* sum, std::size_t sumStep, const float* norm, std::size_t normStep, uint8_t* mask,
            std::size_t maskStep, int cols, int rows, float stageThreshold) const;

 private:
  struct Feature {
    float threshold;
    float left;
    float right;
    int firstRect;
    int rectCount;
  };

  std::vector<Rect> m_rects;
  std::vector<float> m_weights;
  std::vector<Feature> m_features;
  int m_width = 0;
  int m_height = 0;
};

}  // namespace imgprim
