#pragma once
// A response map over a bottom-up 24-bit picture region: one value per
// pixel of the filter's search region, and the rectangles it finds there.
// A region larger than 76,800 pixels is reduced first, so that a large face
// costs no more than a small one.

#include <vector>

#include "platform/base/WinTypes.h"

class CImageFilter {
 public:
  // Columns [left, right) and memory rows [low, high) (counted from the
  // bottom row of the picture).
  struct Region {
    int left, right, low, high;
  };
  static constexpr int kReductionLimit = 76800;

  // `bits` holds `height` rows `stride` bytes apart; it must outlive the
  // filter unless Prepare reduced it.
  CImageFilter(const BYTE* bits, int width, int height, int stride);
  virtual ~CImageFilter() = default;
  CImageFilter(const CImageFilter&) = delete;
  CImageFilter& operator=(const CImageFilter&) = delete;

  // False when there is nothing to work on.
  virtual bool Prepare();
  virtual void Run();
  virtual double PixelResponse(const BYTE* pixel, int row, int column) = 0;
  // The values a diagnostic picture of the response spreads over black to white.
  virtual void ResponseRange(double& low, double& high) const;
  virtual Region SearchRegion() const { return {0, m_width, 0, m_height}; }
  virtual void FindResults() {}
  static double Square(double x) { return x * x; }

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  bool Reduced() const { return !m_reduced.empty(); }
  double Response(int row, int column) const { return m_response[size_t(row) * m_width + column]; }
  // In the filter's pixels (possibly reduced), memory rows: top < bottom
  // counted from the bottom row.
  const std::vector<RECT>& Results() const { return m_results; }

  // Diagnostic pictures of the filter's pixels and of its response.
  void WritePicture(const char* fileName) const;
  void WriteResponse(const char* fileName) const;

 protected:
  const BYTE* Pixel(int row, int column) const { return m_bits + size_t(row) * m_stride + 3 * size_t(column); }

  const BYTE* m_bits;
  int m_width;
  int m_height;
  int m_stride;
  std::vector<double> m_response;
  std::vector<RECT> m_results;

 private:
  std::vector<BYTE> m_reduced;
};
