#pragma once
// A sine ease-in-out: slow start, fastest at half the duration, slow end.

#include <cmath>
#include <cstdint>

#include "skin/render/IInterpolation.h"

namespace rvlibs::animation {

template <typename T>
class SmoothInterpolation : public IInterpolation<T> {
 public:
  T Step(unsigned int, unsigned int elapsed) override {
    m_total += elapsed;
    const T range = static_cast<T>(m_to - m_from);
    // Extended precision with the single-precision pi, so that the steps
    // come out as the stored animations of older skins expect.
    constexpr long double kPi = static_cast<long double>(3.1415927f);
    long double curve = 1.0L;
    const int32_t duration = static_cast<int32_t>(m_duration);
    if (duration != 0)
      curve = (std::sin(static_cast<long double>(m_total) / duration * kPi - kPi / 2) + 1) * 0.5L;
    const T value = static_cast<T>(static_cast<long long>(curve * static_cast<long double>(range)));
    const T change = static_cast<T>(value - m_last);
    m_last = value;
    return change;
  }

  void Init(T from, T to, unsigned int duration) override {
    m_from = from;
    m_to = to;
    m_duration = duration;
    m_last = T{};
    m_total = 0;
  }

 private:
  T m_from{};
  T m_to{};
  T m_last{};  // the curve value handed out so far, relative to m_from
  unsigned int m_duration = 0;
  unsigned int m_total = 0;  // ms since Init
};

}  // namespace rvlibs::animation
