/*
 * Plain loops over raw float arrays, on which the matrix functions build. Most work in place on
 * the first array; the caller guarantees n elements behind each pointer, and n = 0 does nothing
 * except in max, which throws, and divideByScalar, which still refuses a zero divisor.
 */
#include "libs/lentix/zorm/Operations.h"

#include "libs/lentix/zorm/ZORMException.h"

namespace zorm {

void subtract(float* a, const float* b, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    a[i] -= b[i];
  }
}

void multiplyElements(float* a, const float* b, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    a[i] *= b[i];
  }
}

void divideNonZero(float* a, const float* b, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    // A zero divisor leaves the element as it was, where divideElements throws.
    if (b[i] != 0) {
      a[i] /= b[i];
    }
  }
}

void divideElements(float* a, const float* b, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    if (b[i] == 0) {
      // Earlier elements are already divided: {4, 6, 8} by {2, 0, 4} throws with a[0] = 2 and the
      // rest unchanged.
      throw ZORMException("attempt to divide by zero", "zorm/operations", 447);
    }
    a[i] /= b[i];
  }
}

void addScalar(float* a, float s, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    a[i] += s;
  }
}

float sum(const float* a, uint32_t n) {
  float total = 0;
  for (uint32_t i = 0; i < n; ++i) {
    total += a[i];
  }
  return total;
}

float max(const float* a, uint32_t n, uint32_t start) {
  if (n == 0) {
    throw ZORMException("Max empty vector given error", "zorm/operations", 718);
  }
  if (start >= n) {
    throw ZORMException("Max: Start-index too large", "zorm/operations", 719);
  }
  float best = a[start];
  for (uint32_t i = start + 1; i < n; ++i) {
    // A NaN never compares greater, so it is passed over unless it is the starting element.
    if (a[i] > best) {
      best = a[i];
    }
  }
  return best;
}

void multiplyByScalar(float* a, float k, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    a[i] *= k;
  }
}

void scaledCopy(float* destination, const float* source, float k, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    destination[i] = source[i] * k;
  }
}

void divideByScalar(float* destination, const float* source, float x, uint32_t n) {
  if (x == 0) {
    throw ZORMException("attempt to divide by zero", "zorm/operations", 426);
  }
  // One division and n multiplications; the result can differ from a true division in the last
  // bit.
  scaledCopy(destination, source, 1.0f / x, n);
}

}  // namespace zorm
