#include "gfx/dib/CGuiFunction.h"

#include <algorithm>
#include <cmath>

CGuiFunction::CGuiFunction() {
  SetParams(nullptr);
  m_params.count = 8;
}

bool CGuiFunction::SetParams(const Params* params) {
  if (params) {
    m_params = *params;
    return true;
  }
  m_params = Params{3, 6, {1.0f, 0.2f, 1.0f, 0.8f, 0.0f, 0.0f}, {0, 0}};
  return false;
}

float CGuiFunction::EvaluateBezierThroughPoints(float x) const {
  const float* p = m_params.p;
  auto X = [&](float t) { return 3 * t * (1 - t) * (1 - t) * p[1] + 3 * t * t * (1 - t) * p[3] + t * t * t; };
  auto Y = [&](float t) {
    return (1 - t) * (1 - t) * (1 - t) * p[0] + 3 * t * (1 - t) * (1 - t) * p[2] + 3 * t * t * (1 - t) * p[4] +
           t * t * t * p[5];
  };
  float t = x, step = 0.1f;
  bool up = true;
  // The search converges for monotone X; the bound keeps a curve whose X
  // folds back from searching forever.
  for (int i = 0; i < 10000; ++i) {
    const float xt = X(t);
    if (std::fabs(xt - x) <= 0.001f) break;
    if ((up && xt > x) || (!up && xt < x)) {
      up = !up;
      step *= -0.2f;
    }
    t = std::clamp(t + step, 0.0f, 1.0f);
  }
  return Y(t);
}

float CGuiFunction::Evaluate(float x) const {
  const float* p = m_params.p;
  switch (m_params.type) {
    case 1:
      if (x < 0 || std::isnan(x)) return 1.0f;
      if (x > 1) return 0.0f;
      return (1 - x) * (1 - x) * (1 - x) + 3 * x * (1 - x) * (1 - x) * p[0] + 3 * x * x * (1 - x) * p[1];
    case 2:
      if (x <= 0) return 1.0f;
      if (x > 1) return 0.0f;
      if (x < p[0]) return 1 - x * (1 - p[1]) / p[0];
      return (x - p[0]) / (1 - p[0]) * p[1];
    case 3:
      if (x > 1) return 0.0f;
      if (x < 0) return 1.0f;
      return EvaluateBezierThroughPoints(x);
    case 4: {
      if (x < 0) return p[0];
      if (x >= 1) return p[5];
      const float xs[4] = {0.0f, p[1], p[3], 1.0f};
      const float ys[4] = {p[0], p[2], p[4], p[5]};
      for (int i = 0; i < 3; ++i) {
        if (x <= xs[i + 1]) {
          const float span = xs[i + 1] - xs[i];
          return span > 0 ? ys[i] + (ys[i + 1] - ys[i]) * (x - xs[i]) / span : ys[i + 1];
        }
      }
      return p[5];
    }
    case 5: return p[0];
    default: return 0.0f;
  }
}
