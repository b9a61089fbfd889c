/*
 * Transforms an 8 x 8 block of bytes, row by row, into 64 coefficients. The work is done in
 * double; the input and the result also pass through two float images allocated once by the
 * constructor.
 */
#include "libs/lentix/util/ipp_process/IppiDCT.h"

#include "platform/signal/BlockDct.h"

IppiTransforms::IppiTransforms() {
  m_input.allocate(8, 8, 1, kDepth32f, false, kFormatGrey, kOrientTopLeft);
  m_result.allocate(8, 8, 1, kDepth32f, false, kFormatGrey, kOrientTopLeft);
}

IppiDCT::IppiDCT() = default;

// Each call overwrites both member images, so threads must not share one object.
void IppiDCT::Forward(const unsigned char block[64], float out[64]) {
  // One exact transform for the program: the face features use it too.
  static const platform::BlockDct dct(8);
  double in[64];
  for (int r = 0; r < 8; ++r) {
    float* row = m_input.rowAs<float>(r);
    for (int c = 0; c < 8; ++c) {
      row[c] = block[r * 8 + c];
      in[r * 8 + c] = row[c];
    }
  }
  double coefficients[64];
  dct.Forward(in, -1, coefficients);
  for (int u = 0; u < 8; ++u) {
    float* result = m_result.rowAs<float>(u);
    for (int v = 0; v < 8; ++v) {
      // Narrowed to float first, so out and m_result hold identical values.
      result[v] = static_cast<float>(coefficients[u * 8 + v]);
      out[u * 8 + v] = result[v];
    }
  }
}
