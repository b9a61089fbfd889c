#pragma once
// Finds round red spots in the upper part of a face: each pixel's redness
// against the mean redness of a disc around it, summed over an iris-sized
// ellipse; in each half of the face the strongest spot that stands out
// from its surroundings becomes an eye rectangle.

#include <vector>

#include "imaging/redeye/CImageFilter.h"
#include "imaging/redeye/CIrisShape.h"

class CShapeFilter : public CImageFilter {
 public:
  using CImageFilter::CImageFilter;

  bool Prepare() override;
  void Run() override;
  double PixelResponse(const BYTE* pixel, int row, int column) override;
  Region SearchRegion() const override;
  void FindResults() override;
  // The eye in columns [left, right) and rows [low, high) of the search
  // region, with an iris box of the given size; false when none stands out.
  bool SearchOneEye(int left, int low, int right, int high, int shapeWidth, int shapeHeight, RECT& eye);

 private:
  // Whether the pupil at the spot is red, and far redder than the skin
  // around the eye.
  bool RedAgainstSkin(int row, int column) const;
  double Contrast(int row, int column) const { return m_contrast[size_t(row) * m_width + column]; }

  double m_step = 0;
  std::vector<CIrisShape::Offset> m_iris;
  std::vector<CIrisShape::Offset> m_disc;
  std::vector<double> m_redness;
  std::vector<double> m_contrast;
};
