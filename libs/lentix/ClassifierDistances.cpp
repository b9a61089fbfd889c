/*
 * Measures how far two float sequences, q and s, differ over the index range from start up to but
 * not including end. DistanceOfType maps a type number to one of the functions, which share one
 * signature and keep no state. The range must not be empty where its length is the divisor, and
 * the block-based types need a positive block size.
 */
#include "libs/lentix/ClassifierDistances.h"

#include <cmath>

namespace {

float NaturalLogOrZero(float x) { return x != 0.0f ? std::log(x) : 0.0f; }

float CumulativeBlocks(const SDistanceArgs& a) {
  float sumQ = 0.0f;
  float sumS = 0.0f;
  float d = 0.0f;
  for (int32_t k = a.start; k < a.end; ++k) {
    // The running sums restart at each block, so a value shifted within its block costs less than
    // one shifted across blocks. With block size 2, q = 1 0 0 1 and s = 0 1 0 1 give 1 / 4, where
    // MeanAbsolute gives 2 / 4.
    if ((k - a.start) % a.blocksize == 0) {
      sumQ = a.q[k];
      sumS = a.s[k];
    } else {
      sumQ += a.q[k];
      sumS += a.s[k];
    }
    d += std::fabs(sumQ - sumS);
  }
  return d / static_cast<float>(a.end - a.start);
}

float LogRatio(const SDistanceArgs& a) {
  float d = 0.0f;
  for (int32_t k = a.start; k < a.end; ++k) {
    d += (a.q[k] / NaturalLogOrZero(a.s[k])) * NaturalLogOrZero(a.q[k]);
  }
  return d / static_cast<float>(a.end - a.start);
}

float MeanAbsolute(const SDistanceArgs& a) {
  float d = 0.0f;
  for (int32_t k = a.start; k < a.end; ++k) {
    d += std::fabs(a.s[k] - a.q[k]);
  }
  return d / static_cast<float>(a.end - a.start);
}

// The trailing partial block is a block of its own, still divided by the
// full block size.
float BlockMeanSquare(const SDistanceArgs& a) {
  float d = 0.0f;
  for (int32_t first = a.start; first < a.end; first += a.blocksize) {
    float block = 0.0f;
    for (int32_t k = first; k < a.end && k < first + a.blocksize; ++k) {
      block += std::fabs(a.s[k] - a.q[k]);
    }
    const float m = block / static_cast<float>(a.blocksize);
    d += m * m;
  }
  // The number of blocks may be fractional: 5 values in blocks of 2 divide the sum of three blocks
  // by 2.5.
  return d / (static_cast<float>(a.end - a.start) / static_cast<float>(a.blocksize));
}

float RootMeanSquare(const SDistanceArgs& a) {
  float d = 0.0f;
  for (int32_t k = a.start; k < a.end; ++k) {
    const float e = a.s[k] - a.q[k];
    d += e * e;
  }
  return std::sqrt(d / static_cast<float>(a.end - a.start));
}

float WeightedAbsolute(const SDistanceArgs& a) {
  // Needs weights that reach at least to end; they are indexed like q and s, not from the
  // segment's start.
  const std::vector<float>& w = *a.weights;
  float d = 0.0f;
  float divisor = 0.0f;
  for (int32_t k = a.start; k < a.end; ++k) {
    d += std::fabs((a.s[k] - a.q[k]) * w[k]);
    divisor += w[k];
  }
  return d / divisor;
}

float Placeholder(const SDistanceArgs& a) { return a.sLength == 16 || a.qLength == 16 ? 0.0f : -1.0f; }

}  // namespace

DistanceFunction DistanceOfType(int32_t type) {
  // The position is the type number, so reordering entries changes what a configuration selects.
  static constexpr DistanceFunction kTypes[kDistanceTypes] = {CumulativeBlocks, LogRatio,   MeanAbsolute,
                                                              BlockMeanSquare,  RootMeanSquare, WeightedAbsolute,
                                                              Placeholder};
  return type >= 0 && type < kDistanceTypes ? kTypes[type] : nullptr;
}
