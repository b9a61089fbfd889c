/*
 * Turns floats into one-byte levels and back, with one pair of quantise and dequantise loops per
 * curve. The base constructor checks the range and derives the cell width; the linear and
 * logarithmic curves share linearLevel and linearValue, while the sine, cubic and table variants
 * do their own mapping. Inputs at or below the minimum give level 0, and dequantising returns a
 * representative value of the cell, not the original input. Both directions must use the same
 * settings for the levels to keep their meaning.
 */
#include "libs/lentix/CQuant.h"

#include <cmath>
#include <string>

#include "libs/lentix/zorm/StandardException.h"

namespace {

constexpr float kLog10Of2 = 0.30102999566398119523f;
constexpr double kOneOverPi = 0.3183098861837907;
constexpr double kPi = 3.14159265358979323846;

unsigned char Level(double level) { return static_cast<unsigned char>(static_cast<int>(level)); }

}  // namespace

CQuant::CQuant(float min, float max, int steps, bool inclusive)
    : m_min(min), m_max(max), m_steps(steps), m_inclusive(inclusive) {
  // Negated so that a NaN bound is refused along with equal or reversed ones.
  if (!(min < max)) {
    throw StandardException("Quant: max<minval");
  }
  if (steps < 1) {
    throw StandardException("Quant: steps<1");
  }
  // An inclusive quantiser keeps its top level for the maximum itself, leaving one cell fewer to
  // divide the range.
  const int cells = inclusive ? steps - 1 : steps;
  // One inclusive level covers the whole range in one cell.
  m_step = (max - min) / static_cast<float>(cells > 0 ? cells : 1);
}

int CQuant::linearLevel(float u) const {
  // The negated test also sends NaN to level 0, so it never reaches the cast to int.
  if (!(u > m_min)) {
    return 0;
  }
  if (u >= m_max) {
    return m_steps - 1;
  }
  const int level = static_cast<int>(std::floor((u - m_min) * (1.0f / m_step)));
  // Just below the maximum, rounding in the product can reach m_steps, hence the clamp.
  return level < m_steps ? level : m_steps - 1;
}

float CQuant::linearValue(unsigned q) const {
  if (q >= static_cast<unsigned>(m_steps)) {
    throw -3;
  }
  if (m_inclusive && q == 0) {
    return m_min;
  }
  // Gives the middle of the cell. With range 0 to 10 and 5 exclusive steps the cell width is 2, so
  // 7 becomes level 3 and comes back as 3.5 * 2 = 7, as would 6.5.
  return (static_cast<float>(q) + 0.5f) * m_step + m_min;
}

unsigned char* CQuant::quantise(unsigned char* out, const float* in, unsigned count) const {
  for (unsigned i = 0; i < count; ++i) {
    out[i] = Level(linearLevel(in[i]));
  }
  return out;
}

float* CQuant::dequantise(float* out, const unsigned char* in, unsigned count) const {
  for (unsigned i = 0; i < count; ++i) {
    out[i] = linearValue(in[i]);
  }
  return out;
}

// Here min and max are base-10 exponents, while inputs are plain values; the threshold is the
// minimum raised back to that scale. With -2 to 2 in 4 exclusive steps, input 1 has logarithm 0
// and gets level 2, which dequantises to 10 to the power 0.5, about 3.16.
CQuant_log::CQuant_log(float min, float max, int steps, bool inclusive)
    : CQuant(min, max, steps, inclusive), m_threshold(std::pow(10.0f, min)) {}

unsigned char* CQuant_log::quantise(unsigned char* out, const float* in, unsigned count) const {
  for (unsigned i = 0; i < count; ++i) {
    // Also catches NaN, whose logarithm no level stands for.
    out[i] = !(in[i] > m_threshold) ? 0 : Level(linearLevel(std::log2(in[i]) * kLog10Of2));
  }
  return out;
}

float* CQuant_log::dequantise(float* out, const unsigned char* in, unsigned count) const {
  for (unsigned i = 0; i < count; ++i) {
    out[i] = std::pow(10.0f, linearValue(in[i]));
  }
  return out;
}

// The level is N times the squared sine of a quarter turn scaled over the range, so cells are
// narrow in the middle and wide at both ends. For 0 to 1 in 4 steps, 0.6 gives 4 * 0.65 = 2.6,
// level 2. The inclusive flag plays no part in this direction.
unsigned char* CQuant_sin::quantise(unsigned char* out, const float* in, unsigned count) const {
  const double range = std::fabs(m_max - m_min);
  for (unsigned i = 0; i < count; ++i) {
    const float v = in[i];
    if (!(v > m_min)) {
      out[i] = 0;
    } else if (v >= m_max) {
      out[i] = Level(m_steps - 1);
    } else {
      const double s = std::sin(kPi / (2 * range) * (v - m_min));
      const int level = static_cast<int>(std::floor(m_steps * s * s));
      out[i] = Level(level < m_steps ? level : m_steps - 1);
    }
  }
  return out;
}

float* CQuant_sin::dequantise(float* out, const unsigned char* in, unsigned count) const {
  const double range = std::fabs(m_max - m_min);
  for (unsigned i = 0; i < count; ++i) {
    const unsigned q = in[i];
    if (q >= static_cast<unsigned>(m_steps)) {
      throw -3;
    }
    if (m_inclusive && q == 0) {
      out[i] = m_min;
    } else {
      // Inverts the squared sine at the middle of the level: level 2 of 4 gives asin(sqrt(0.625)),
      // which scales to about 0.58 on a 0 to 1 range.
      out[i] = static_cast<float>(m_min + (2 * range * kOneOverPi) * std::asin(std::sqrt((q + 0.5) / m_steps)));
    }
  }
  return out;
}

CQuant_polynomial::CQuant_polynomial(float min, float max, int steps, bool inclusive, float r0, float r1)
    : CQuant(min, max, steps, inclusive), m_r0(r0), m_r1(r1) {
  if (r0 < 0 || r1 < 0) {
    throw std::string("rising must be greater or equal zero");
  }
  // These coefficients make the cubic run from 0 at x = 0 to 1 at x = 1, with slope r0 at the
  // start and r1 at the end. With both slopes 1 it is the straight line.
  m_a = r0 + r1 - 2;
  m_b = 1 - m_a - r0;
  m_c = r0;
  // Without a cubic term the slope runs linearly from r0 to r1, both non-negative, so it needs no
  // check.
  if (m_a != 0) {
    // Discriminant of the slope 3ax² + 2bx + c. A root strictly inside 0 to 1 means the curve
    // turns back: slopes 4 and 4 give roots at 1/3 and 2/3 and are refused, while 0 and 0 give
    // roots at the ends and pass.
    const float d = (2 * m_b) * (2 * m_b) - 12 * m_a * m_c;
    if (d >= 0) {
      const float root = std::sqrt(d);
      float x1 = (root - 2 * m_b) / (6 * m_a);
      float x2 = (-2 * m_b - root) / (6 * m_a);
      // A double root touches zero slope without falling.
      if (2 * m_b + 6 * m_a * x1 == 0) {
        x1 = 2;
      }
      if (2 * m_b + 6 * m_a * x2 == 0) {
        x2 = 2;
      }
      if ((x1 > 0 && x1 < 1) || (x2 > 0 && x2 < 1)) {
        throw std::string("polynomial doesn't rise in all points between 0 and 1");
      }
    }
  }
  // Tabulates the inverse curve for dequantise: entry k is the first x on a 0.001 grid where the
  // cubic reaches k / (entries - 1), and the last entry is fixed at 1. Exclusive mode needs an
  // edge on both sides of each of its N levels, so N + 1 entries.
  const std::size_t entries = inclusive ? static_cast<std::size_t>(steps) : static_cast<std::size_t>(steps) + 1;
  m_edges.assign(entries, 0.0f);
  m_edges.back() = 1.0f;
  const float spacing = 1.0f / static_cast<float>(entries - 1 > 0 ? entries - 1 : 1);
  std::size_t next = 0;
  float x = 0;
  for (int k = 0; k < 1000 && next < entries - 1; ++k) {
    if (cubic(x) >= spacing * static_cast<float>(next)) {
      m_edges[next++] = x;
    }
    x += 0.001f;
  }
}

unsigned char* CQuant_polynomial::quantise(unsigned char* out, const float* in, unsigned count) const {
  const float range = std::fabs(m_max - m_min);
  const int levels = m_inclusive ? m_steps - 1 : m_steps;
  for (unsigned i = 0; i < count; ++i) {
    const float v = in[i];
    if (!(v > m_min)) {
      out[i] = 0;
    } else if (v >= m_max) {
      out[i] = Level(m_steps - 1);
    } else {
      // Evaluates the cubic directly; the edge table serves the other direction.
      const int level = static_cast<int>(std::floor(levels * cubic((v - m_min) / range)));
      out[i] = Level(level < 0 ? 0 : (level < m_steps ? level : m_steps - 1));
    }
  }
  return out;
}

float* CQuant_polynomial::dequantise(float* out, const unsigned char* in, unsigned count) const {
  const float range = std::fabs(m_max - m_min);
  for (unsigned i = 0; i < count; ++i) {
    const unsigned q = in[i];
    if (q >= static_cast<unsigned>(m_steps)) {
      throw -3;
    }
    if (m_inclusive && q == 0) {
      out[i] = m_min;
    } else if (q + 1 >= m_edges.size()) {
      // The top inclusive level has no upper edge: it stands for max.
      out[i] = m_max;
    } else {
      // Middle of the cell along the input axis. For the straight line over 0 to 8 in 4 exclusive
      // steps, level 1 lies between edges near 0.25 and 0.5 and gives about 3.
      out[i] = m_min + range * (m_edges[q] + (m_edges[q + 1] - m_edges[q]) * 0.5f);
    }
  }
  return out;
}

// Passes at least 1 to the base so that an empty table raises -3 here and not the base's steps
// error; a bad range still fails in the base first.
CQuant_Individual::CQuant_Individual(const float* thresholds, int count, float min, float max)
    : CQuant(min, max, count < 1 ? 1 : count, false) {
  if (count < 1) {
    throw -3;
  }
  m_table.assign(thresholds, thresholds + count);
  m_steps = count;
}

unsigned char* CQuant_Individual::quantise(unsigned char* out, const float* in, unsigned count) const {
  const int n = static_cast<int>(m_table.size());
  for (unsigned i = 0; i < count; ++i) {
    const float v = in[i];
    // N thresholds separate N + 1 levels. Values from the last threshold up, values above m_max
    // and NaN match no cell and keep level N.
    int level = n;
    if (v < m_min || v < m_table[0]) {
      level = 0;
    } else if (!(v > m_max)) {
      for (int k = 1; k < n; ++k) {
        // Cells include their lower threshold and exclude the upper, which presumes ascending
        // thresholds. With 1, 2, 5 and a range of 0 to 10, 3 gets level 2 and 7 gets level 3.
        if (m_table[k - 1] <= v && v < m_table[k]) {
          level = k;
          break;
        }
      }
    }
    out[i] = Level(level);
  }
  return out;
}

float* CQuant_Individual::dequantise(float* out, const unsigned char* in, unsigned count) const {
  for (unsigned i = 0; i < count; ++i) {
    const unsigned q = in[i];
    // Returns the lower threshold of the cell, not its middle: level 2 of 1, 2, 5 gives 2. A byte
    // past the table gives m_max and raises nothing.
    out[i] = q == 0 ? m_min : (q < m_table.size() ? m_table[q - 1] : m_max);
  }
  return out;
}
