/*
 * Computes the orthonormal 8x8 forward DCT of a block of bytes as two passes of one-dimensional
 * transforms. Forward needs the basis table the constructor fills, and writes through the object's
 * own input and result images, so two calls on one object must not overlap.
 */
#include "lentix/util/ipp_process/IppiDCT.h"

#include <cmath>
#include <numbers>

IppiTransforms::IppiTransforms() {
  m_input.allocate(8, 8, 1, kDepth32f, false, kFormatGrey, kOrientTopLeft);
  m_result.allocate(8, 8, 1, kDepth32f, false, kFormatGrey, kOrientTopLeft);
}

IppiDCT::IppiDCT() {
  for (int k = 0; k < 8; ++k) {
    // Gives each basis row unit length: a block filled with 8 yields out[0] = 64, the rest about
    // 0.
    const double c = k == 0 ? std::sqrt(1.0 / 8.0) : std::sqrt(2.0 / 8.0);
    for (int n = 0; n < 8; ++n) {
      m_basis[k][n] = c * std::cos((2 * n + 1) * k * std::numbers::pi / 16.0);
    }
  }
}

void IppiDCT::Forward(const unsigned char block[64], float out[64]) {
  for (int r = 0; r < 8; ++r) {
    float* row = m_input.rowAs<float>(r);
    for (int c = 0; c < 8; ++c) {
      row[c] = block[r * 8 + c];
    }
  }
  // Row pass first, kept in double so that narrowing to float waits until the column pass is done.
  double rows[8][8];
  for (int r = 0; r < 8; ++r) {
    const float* in = m_input.rowAs<float>(r);
    for (int v = 0; v < 8; ++v) {
      double s = 0;
      for (int c = 0; c < 8; ++c) {
        s += m_basis[v][c] * in[c];
      }
      rows[r][v] = s;
    }
  }
  for (int u = 0; u < 8; ++u) {
    float* result = m_result.rowAs<float>(u);
    for (int v = 0; v < 8; ++v) {
      double s = 0;
      for (int r = 0; r < 8; ++r) {
        s += m_basis[u][r] * rows[r][v];
      }
      result[v] = static_cast<float>(s);
      out[u * 8 + v] = result[v];
    }
  }
}
