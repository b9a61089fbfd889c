#pragma once
// The equaliser's filter bank: each band is a recursive filter (a peak made
// from a second-order allpass, or a first-order shelf), run as a cascade
// over stereo blocks in place. Design works only on the records it is
// given, so any number of equalisers may design at the same time.

#include <array>
#include <cstddef>
#include <cstdint>

struct EqBand {
  enum : int { kPeak = 0, kLowShelf = 1, kHighShelf = 2 };
  float gainDb = 0.0f;
  float frequency = 1000.0f;
  float width = 1.0f;
  int type = kPeak;
};

// Coefficients (words 0 … 5) and the history of both channels (6 … 13).
struct EqFilterState {
  enum : int {
    kInputScale = 0,
    kCoeff1 = 1,
    kCoeff2 = 2,
    kMiddle = 3,
    kDirect = 4,
    kInverse = 5,
    kLeftX1 = 6,
    kLeftX2 = 7,
    kRightX1 = 8,
    kRightX2 = 9,
    kLeftY1 = 10,
    kLeftY2 = 11,
    kRightY1 = 12,
    kRightY2 = 13,
  };
  std::array<float, 14> w{};
  void ClearHistory() {
    for (int i = kLeftX1; i <= kRightY2; ++i) w[static_cast<std::size_t>(i)] = 0.0f;
  }
};

// The design sample rate of every band.
constexpr double kEqDesignRate = 44100.0;

// Designs bands[0 … count − 1] into states; the history words stay.
void DesignEqBands(const EqBand* bands, EqFilterState* states, int count);
// The measured magnitude of a band's 256-sample impulse response (first
// sample 10000) at bin `bin` of a 256-point transform, divided by 256.
double EqImpulseMagnitude(const EqBand& band, const EqFilterState& state, int bin);

// Stereo frames in place; bands with gain 0 are not run.
void FilterBank16(int16_t* frames, int count, const EqBand* bands, EqFilterState* states, int bandCount);
void FilterBankFloat(float* frames, int count, const EqBand* bands, EqFilterState* states, int bandCount);
