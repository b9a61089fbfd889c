/*
 * Independent sample-block helpers: a Fourier transform that ends in magnitudes, an allpass filter
 * with its mix, and a decibel conversion. Only the allpass keeps state between calls, in the four
 * delay values below, so the order of its calls matters.
 */
#include "effects/core/AudioAnalysis.h"

#include <cmath>
#include <utility>

#include "platform/kernel/Errors.h"

namespace {

constexpr int kDecibelValues = 512;
constexpr double kTinyOutput = 0.001;

// The allpass delay state: last input, input before it, last output, output
// before it.
float g_lastInput = 0;
float g_inputBefore = 0;
float g_lastOutput = 0;
float g_outputBefore = 0;

}  // namespace

int FftMagnitude(float* re, float* im, int m, float x) {
  const int n = static_cast<int>(std::pow(2.0, m));
  double step = 2.0 * x / n;
  // Decimation in frequency: each stage halves the span.
  for (int span = n; span >= 2; span /= 2) {
    const int half = span / 2;
    for (int j = 0; j < half; ++j) {
      const double angle = j * step;
      const double c = std::cos(angle), s = std::sin(angle);
      for (int t = 0; t < n; t += span) {
        const int i1 = t + j, i2 = i1 + half;
        // Both differences are taken before the sums overwrite the upper inputs. The lower half
        // then receives the difference turned by minus the angle.
        const double dr = static_cast<double>(re[i1]) - re[i2];
        const double di = static_cast<double>(im[i1]) - im[i2];
        re[i1] = static_cast<float>(static_cast<double>(re[i1]) + re[i2]);
        im[i1] = static_cast<float>(static_cast<double>(im[i1]) + im[i2]);
        re[i2] = static_cast<float>(dr * c + di * s);
        im[i2] = static_cast<float>(di * c - dr * s);
      }
    }
    // The next stage has half the span, so its angles lie twice as far apart.
    step *= 2;
  }
  // Bit reversal, counted from 1 as the transform is.
  int j = 1;
  for (int i = 1; i < n; ++i) {
    // Swaps each pair once; without the test the later visit would swap it back. For n = 8, i = 2
    // meets j = 5 and exchanges elements 1 and 4.
    if (i < j) {
      std::swap(re[i - 1], re[j - 1]);
      std::swap(im[i - 1], im[j - 1]);
    }
    // Adds 1 to j - 1 from the top bit downwards: set bits are cleared one by one, then the first
    // clear bit is set.
    int k = n / 2;
    while (k >= 1 && k < j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }
  // Dividing by n makes the result independent of the block length: a constant input of 1 gives
  // re[0] = 1.
  for (int i = 0; i < n; ++i)
    re[i] = static_cast<float>(std::sqrt(static_cast<double>(re[i]) * re[i] + static_cast<double>(im[i]) * im[i]) / n);
  return 0;
}

float AllpassSection(int keep, float sample, float gain, float c, float d) {
  // The local copy is what a reset clears; the global itself is overwritten below with the last
  // input, by then also 0.
  float inputBefore = g_inputBefore;
  if (keep == 0) {
    g_lastInput = 0;
    g_lastOutput = 0;
    g_outputBefore = 0;
    inputBefore = 0;
  }
  const double x = static_cast<double>(sample) * gain;
  const double cd = static_cast<double>(c) * (static_cast<double>(d) + 1);
  const double y = inputBefore + cd * g_lastInput + d * x - cd * g_lastOutput - static_cast<double>(d) * g_outputBefore;
  // The older values must be taken over before the newer ones are replaced.
  g_inputBefore = g_lastInput;
  g_lastInput = static_cast<float>(x);
  g_outputBefore = g_lastOutput;
  // Only the fed-back value is cut to 0, so a fading tail dies out; the caller still receives the
  // exact y.
  g_lastOutput = std::fabs(y) < kTinyOutput ? 0.0f : static_cast<float>(y);
  return static_cast<float>(y);
}

float AllpassMix(float a, float b, float c) {
  // c = 0 gives a - b, c = 1 gives a + b, and c = 0.5 gives a alone.
  return static_cast<float>((static_cast<double>(a) - b) * (1.0 - c) + (static_cast<double>(a) + b) * c);
}

void ToDecibels(float* values, float reference, float floor) {
  bool logged = false;
  for (int i = 0; i < kDecibelValues; ++i) {
    const double value = values[i] < floor ? floor : values[i];
    double ratio = value / reference;
    // Written as a negated test so that a NaN, for which each comparison is false, is caught too.
    // The floor must be above 0 for a finite result.
    if (!(ratio > 0) || !std::isfinite(ratio)) {
      // Against a level of 0 or below there are no decibels; show the floor.
      if (!logged) OutputDebugString("Audio analysis: decibels against a reference that is not positive\n");
      logged = true;
      ratio = floor;
    }
    values[i] = static_cast<float>(20.0 * std::log10(ratio));
  }
}
