#pragma once
// Element-wise arithmetic on float arrays of length n, in place on the first
// operand.

#include <cstdint>

namespace zorm {

void subtract(float* a, const float* b, uint32_t n);
void multiplyElements(float* a, const float* b, uint32_t n);
// Elements with a zero divisor stay as they are.
void divideNonZero(float* a, const float* b, uint32_t n);
// Throws at the first zero divisor; the elements before it are divided.
void divideElements(float* a, const float* b, uint32_t n);
void addScalar(float* a, float s, uint32_t n);
float sum(const float* a, uint32_t n);
float max(const float* a, uint32_t n, uint32_t start = 0);
void multiplyByScalar(float* a, float k, uint32_t n);
void scaledCopy(float* destination, const float* source, float k, uint32_t n);
void divideByScalar(float* destination, const float* source, float x, uint32_t n);

}  // namespace zorm
