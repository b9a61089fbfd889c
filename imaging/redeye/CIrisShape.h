#pragma once
// An ellipse as a list of pixel offsets from its centre, each weighted so
// that the middle counts most and the border still about three quarters.

#include <vector>

class CIrisShape {
 public:
  struct Offset {
    int dx;
    int dy;
    double weight;
  };

  CIrisShape(double rx, double ry) : m_rx(rx), m_ry(ry) {}

  // The offsets inside the ellipse, column by column.
  void Fill(std::vector<Offset>& out) const;
  // The half height of the ellipse at column `dx`; false outside it.
  bool YRange(int dx, double& y) const;
  // The weight of a normalised squared distance t (0 the centre, 1 the
  // farthest offset).
  static double Weight(double t);

 private:
  double m_rx;
  double m_ry;
};
