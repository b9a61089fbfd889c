#pragma once
// A one-variable shaping curve on [0, 1]: cubic Bézier with fixed ends, two
// ramps, a Bézier through four points, a polyline or a constant.

#include <cstdint>

class CGuiFunction {
 public:
  // The 40-byte parameter block: type, count, p0 … p5, two reserved words.
  struct Params {
    uint32_t type;
    int32_t count;
    float p[6];
    uint32_t reserved[2];
  };
  static_assert(sizeof(Params) == 40);

  CGuiFunction();
  virtual ~CGuiFunction() = default;

  // Copies the block and answers true; null sets the default curve (a smooth
  // fall from 1 to 0) and answers false.
  bool SetParams(const Params* params);
  float Evaluate(float x) const;
  const Params& GetParams() const { return m_params; }

 private:
  float EvaluateBezierThroughPoints(float x) const;

  Params m_params;
};
