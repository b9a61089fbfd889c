/*
 * Lists the pixel offsets inside an ellipse with their weights. Fill needs two passes: `weight`
 * first holds the squared distance, and is converted once the largest one is known.
 */
#include "imaging/redeye/CIrisShape.h"

#include <cmath>

bool CIrisShape::YRange(int dx, double& y) const {
  if (m_rx <= 0 || m_ry <= 0) return false;
  const double root = m_ry * m_ry - double(dx) * dx * m_ry * m_ry / (m_rx * m_rx);
  if (root < 0) return false;
  y = std::sqrt(root);
  return true;
}

// Falls from 1 at t = 0 to (cos 1 + 1) / 2, about 0.77, at t = 1.
double CIrisShape::Weight(double t) { return (std::cos(std::pow(t, 0.35)) + 1) / 2; }

void CIrisShape::Fill(std::vector<Offset>& out) const {
  out.clear();
  double largest = 0;
  for (int dx = static_cast<int>(-m_rx); dx < m_rx; ++dx) {
    double y = 0;
    if (!YRange(dx, y)) continue;
    for (int dy = static_cast<int>(-y); dy < y; ++dy) {
      const double d = double(dx) * dx + double(dy) * dy;
      out.push_back({dx, dy, d});
      if (d > largest) largest = d;
    }
  }
  if (largest > 0.01)
    for (Offset& o : out) o.weight = Weight(o.weight / largest);
}
