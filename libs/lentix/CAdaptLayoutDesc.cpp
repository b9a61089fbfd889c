/*
 * Turns each 8 x 8 block of a feature row, one block per channel, into 64 ordered coefficients.
 * The constructor checks the flags and derives the weights once; Adapt validates the matrix, forms
 * temporal or absolute values and hands each block to TransformBlock, which stretches, transforms,
 * reorders and weights it. Division by m_std comes last, after the extra query row has been
 * written from the still undivided block.
 */
#include "libs/lentix/CAdaptLayoutDesc.h"

#include <algorithm>
#include <cmath>

#include "libs/lentix/zorm/StandardException.h"
#include "libs/lentix/zorm/ZORMException.h"
#include "platform/kernel/DebugStream.h"

namespace {

constexpr float kInverse255 = 0.003921569f;

// Indexed by output position, not by place in the block. With a weightFactor of 1 the weights run
// from 15 down to 1; with 0 they are all 1.
constexpr int kBaseWeights[64] = {14, 13, 13, 12, 12, 12, 11, 11, 11, 11, 10, 10, 10, 10, 10, 9,
                                  9,  9,  9,  9,  9,  8,  8,  8,  8,  8,  8,  8,  7,  7,  7,  7,
                                  7,  7,  7,  7,  6,  6,  6,  6,  6,  6,  6,  5,  5,  5,  5,  5,
                                  5,  4,  4,  4,  4,  4,  3,  3,  3,  3,  2,  2,  2,  1,  1,  0};
// Rows and columns count from 1 here and ZigzagOrder subtracts 1, so position 1 is (1, 0) and
// position 2 is (0, 1).
constexpr int16_t kZigzagRows[64] = {1, 2, 1, 1, 2, 3, 4, 3, 2, 1, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 1,
                                     2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1, 2, 3, 4, 5, 6, 7, 8, 8,
                                     7, 6, 5, 4, 3, 4, 5, 6, 7, 8, 8, 7, 6, 5, 6, 7, 8, 8, 7, 8};
constexpr int16_t kZigzagCols[64] = {1, 1, 2, 3, 2, 1, 1, 2, 3, 4, 5, 4, 3, 2, 1, 1, 2, 3, 4, 5, 6, 7,
                                     6, 5, 4, 3, 2, 1, 1, 2, 3, 4, 5, 6, 7, 8, 8, 7, 6, 5, 4, 3, 2, 3,
                                     4, 5, 6, 7, 8, 8, 7, 6, 5, 4, 5, 6, 7, 8, 8, 7, 6, 7, 8, 8};

// Stored values are outside input: one that is not a number, or too large
// to truncate, is refused rather than turned into an undefined byte.
unsigned char LowByte(float v) {
  if (!std::isfinite(v) || std::fabs(v) > 2.0e9f) {
    throw StandardException("Error: feature object is not valid !");
  }
  // Truncates towards zero and keeps the low eight bits, so -3 becomes 253 and 256 becomes 0. The
  // step through int64_t is needed because converting a negative float straight to an unsigned
  // byte is undefined.
  return static_cast<unsigned char>(static_cast<int64_t>(v) & 0xFF);
}

}  // namespace

const std::array<std::pair<int, int>, 64>& CAdaptLayoutDesc::ZigzagOrder() {
  static const auto order = [] {
    std::array<std::pair<int, int>, 64> o{};
    for (int k = 0; k < 64; ++k) {
      o[k] = {kZigzagRows[k] - 1, kZigzagCols[k] - 1};
    }
    return o;
  }();
  return order;
}

// The 8 diagonal places come first, then 28 mirrored pairs side by side, such as (1, 0) at 8 and
// (0, 1) at 9. Transposing a block therefore only swaps neighbours, which Adapt relies on for
// queries.
const std::array<std::pair<int, int>, 64>& CAdaptLayoutDesc::EasysortOrder() {
  static const auto order = [] {
    std::array<std::pair<int, int>, 64> o{};
    int k = 0;
    for (int j = 0; j < 8; ++j) {
      o[k++] = {j, j};
    }
    for (int j = 0; j < 8; ++j) {
      for (int l = j + 1; l < 8; ++l) {
        o[k++] = {l, j};
        o[k++] = {j, l};
      }
    }
    return o;
  }();
  return order;
}

CAdaptLayoutDesc::CAdaptLayoutDesc(int32_t channels, uint8_t flags, float weightFactor)
    : CAdaptBase(3), m_channels(channels), m_flags(flags) {
  if ((flags & kWeight) && (flags & kEasysort)) {
    throw StandardException("CAdaptLayoutDesc: weighting of zigzag and easysort is allowed together");
  }
  if (channels < 1 || channels > 4) {
    throw StandardException("Error: feature object is not valid !");
  }
  for (int k = 0; k < 64; ++k) {
    m_weights[k] = static_cast<float>(kBaseWeights[k]) * weightFactor + 1.0f;
  }
  // Cut to a whole number: a factor of 0.05 gives a first weight of 1.7 but a divisor of 1. A
  // result of 0 is refused later, in TransformBlock.
  m_largestWeight = static_cast<int32_t>(m_weights[0]);
}

void CAdaptLayoutDesc::TransformBlock(const float* values, float* out) {
  unsigned char block[64];
  for (int i = 0; i < 64; ++i) {
    block[i] = LowByte(values[i]);
  }
  if (m_flags & kStretch) {
    double sum = 0;
    for (unsigned char p : block) {
      sum += p;
    }
    const double mu = sum / 64;
    double squares = 0;
    for (unsigned char p : block) {
      squares += (p - mu) * (p - mu);
    }
    const double sigma = std::sqrt(squares / 64);
    // A flat block has nothing to stretch (and 6 sigma would be 0).
    if (sigma > 0) {
      // Maps mean - 3 sigma to 0 and mean + 3 sigma to 255. With mean 100 and sigma 20, lo is 40
      // and hi is 160, so 39 becomes 0, 70 becomes 64 and 161 becomes 255.
      const int lo = std::max(0, static_cast<int>(mu - 3 * sigma + 0.5));
      const int hi = std::min(255, static_cast<int>(mu + 3 * sigma + 0.5));
      for (unsigned char& p : block) {
        if (p < lo) {
          p = 0;
        } else if (p > hi) {
          p = 255;
        } else {
          // lo and hi are rounded, so a pixel equal to one of them can lie slightly outside the
          // exact range; the clamp keeps it from wrapping round in the byte.
          p = static_cast<unsigned char>(
              std::clamp(static_cast<int>((p - (mu - 3 * sigma)) * 255 / (6 * sigma) + 0.5), 0, 255));
        }
      }
    }
  }
  float coefficients[64];
  m_dct.Forward(block, coefficients);
  const auto& order = (m_flags & kEasysort) ? EasysortOrder() : ZigzagOrder();
  for (int k = 0; k < 64; ++k) {
    float v = coefficients[order[k].first * 8 + order[k].second];
    if (m_flags & kScale) {
      v *= kInverse255;
    }
    if (!(m_flags & kEasysort) && (m_flags & kWeight)) {
      v *= m_weights[k];
    }
    out[k] = v;
  }
  // Both orders start at (0, 0), so position 0 is the DC term whichever is in use.
  if (m_flags & kNoDc) {
    out[0] = 0;
  }
  if (m_flags & kWeight) {
    if (m_largestWeight == 0) {
      throw ZORMException("attempt to divide by zero", "zorm/operations", 408);
    }
    for (int k = 0; k < 64; ++k) {
      out[k] /= static_cast<float>(m_largestWeight);
    }
  }
}

HeapMatrix<float>& CAdaptLayoutDesc::Adapt(const CFeatureObject<float>* feature, HeapMatrix<float>& out,
                                           bool query) {
  if (feature == nullptr) {
    throw StandardException("Error: feature object is not valid !");
  }
  const HeapMatrix<float>& in = feature->matrix();
  // Without kOn the matrix is passed on as it is, before the size and m_std checks, and a query
  // gets no extra rows.
  if (!(m_flags & kOn)) {
    out = in;
    return out;
  }
  const uint32_t rows = in.rows();
  const uint32_t cols = in.cols();
  if (rows > 0 && cols < 64u * m_channels) {
    throw StandardException("Error: feature object is not valid !");
  }
  // An empty m_std switches the division off. Otherwise its first row serves all channels alike,
  // and a zero in it is refused before out is touched.
  const bool divide = m_std.rows() > 0 && m_std.cols() > 0;
  if (divide && m_std.cols() < 64) {
    throw ZORMException("unequal matrix and vector dimension", "zorm/operations", 300);
  }
  if (divide) {
    for (uint32_t i = 0; i < 64; ++i) {
      if (m_std(0, i) == 0.0f) {
        throw ZORMException("attempt to divide by zero", "zorm/operations", 408);
      }
    }
  }
  if (query) {
    CDebugStream() << "query" << std::endl;
  }
  // The transposed form of row e goes to row rows + e, not next to it. Columns beyond 64 *
  // m_channels stay 0.
  out.setSize(query ? 2 * rows : rows, cols);
  std::fill_n(out.data(), out.count(), 0.0f);
  std::vector<float> source(cols);
  for (uint32_t e = 0; e < rows; ++e) {
    for (uint32_t i = 0; i < cols; ++i) {
      float v = in(e, i);
      if (m_flags & kTemporal) {
        // The first row has no predecessor and becomes 0. Differences are taken from the unchanged
        // input, so they do not build on one another.
        v = e == 0 ? 0.0f : v - in(e - 1, i);
      }
      if (m_flags & kAbsolute) {
        v = std::fabs(v);
      }
      source[i] = v;
    }
    for (int32_t c = 0; c < m_channels; ++c) {
      float* block = &out(e, 64 * c);
      TransformBlock(source.data() + 64 * c, block);
      if (query) {
        CDebugStream() << "query" << std::endl;
        float* transposed = &out(rows + e, 64 * c);
        for (int i = 0; i < 8; ++i) {
          transposed[i] = divide ? block[i] / m_std(0, i) : block[i];
        }
        // The first eight values stay in place and the rest swap in pairs. Each is divided by the
        // deviation of the position it came from, not of the one it lands in.
        for (int i = 8; i < 64; i += 2) {
          transposed[i] = divide ? block[i + 1] / m_std(0, i + 1) : block[i + 1];
          transposed[i + 1] = divide ? block[i] / m_std(0, i) : block[i];
        }
      }
      if (divide) {
        for (uint32_t i = 0; i < 64; ++i) {
          block[i] /= m_std(0, i);
        }
      }
    }
  }
  return out;
}
