#pragma once
// Quantisers: a float range [min, max] mapped onto N one-byte levels and
// back, along a linear, logarithmic, squared-sine or rising-cubic curve or
// through an explicit threshold table. The four curves share the base's
// fields; they stay beside it because a quantiser table names them by type.
//
// A level at or above N on dequantising raises the integer -3, as stored
// data and its readers expect.

#include <vector>

class CQuant {
 public:
  // Throws StandardException "Quant: max<minval" (min >= max) or
  // "Quant: steps<1".
  CQuant(float min, float max, int steps, bool inclusive);
  virtual ~CQuant() = default;

  virtual float risingAt0() const { return 1.0f; }
  virtual float risingAt1() const { return 1.0f; }
  virtual unsigned char* quantise(unsigned char* out, const float* in, unsigned count) const;
  virtual float* dequantise(float* out, const unsigned char* in, unsigned count) const;

  float minimum() const { return m_min; }
  float maximum() const { return m_max; }
  int steps() const { return m_steps; }
  bool inclusive() const { return m_inclusive; }

 protected:
  int linearLevel(float u) const;
  float linearValue(unsigned q) const;

  float m_min;
  float m_max;
  int m_steps;
  bool m_inclusive;
  float m_step;
  std::vector<float> m_table;
};

class CQuant_log : public CQuant {
 public:
  CQuant_log(float min, float max, int steps, bool inclusive);
  unsigned char* quantise(unsigned char* out, const float* in, unsigned count) const override;
  float* dequantise(float* out, const unsigned char* in, unsigned count) const override;

 private:
  float m_threshold;
};

class CQuant_sin : public CQuant {
 public:
  using CQuant::CQuant;
  unsigned char* quantise(unsigned char* out, const float* in, unsigned count) const override;
  float* dequantise(float* out, const unsigned char* in, unsigned count) const override;
};

class CQuant_polynomial : public CQuant {
 public:
  // Throws the text "rising must be greater or equal zero" or "polynomial
  // doesn't rise in all points between 0 and 1" as a string exception.
  CQuant_polynomial(float min, float max, int steps, bool inclusive, float r0, float r1);
  float risingAt0() const override { return m_r0; }
  float risingAt1() const override { return m_r1; }
  unsigned char* quantise(unsigned char* out, const float* in, unsigned count) const override;
  float* dequantise(float* out, const unsigned char* in, unsigned count) const override;

 private:
  float cubic(float x) const { return ((m_a * x + m_b) * x + m_c) * x; }

  float m_r0;
  float m_r1;
  float m_a;
  float m_b;
  float m_c;
  std::vector<float> m_edges;
};

class CQuant_Individual : public CQuant {
 public:
  // Raises the integer -3 for an empty table.
  CQuant_Individual(const float* thresholds, int count, float min, float max);
  unsigned char* quantise(unsigned char* out, const float* in, unsigned count) const override;
  float* dequantise(float* out, const unsigned char* in, unsigned count) const override;
  const std::vector<float>& thresholds() const { return m_table; }
};
