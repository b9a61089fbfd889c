/*
 * One pair of templates serves mono and stereo: Resample interpolates and writes, while Count
 * works out only where the positions would end. Both take the count in samples and halve it to
 * frames for stereo. Resample loads the state into locals and stores it after the loop, so a run
 * split over several calls continues where the last one stopped. Count leaves the fraction and the
 * previous frame alone, so the real run can still follow from the same point.
 */
#include "audio/buffer/LinearResampler.h"

#include <cstring>

namespace {

// Between previous and current at the fraction, the difference taken at
// full precision (two far-apart samples differ by more than 16 bits).
inline int16_t Interpolate(int previous, int current, int64_t fraction) {
  // Halfway between 30000 and -30000 the difference of -60000 is halved to -30000, and the result
  // is 0.
  return static_cast<int16_t>(previous + ((int64_t{current - previous} * fraction) >> 16));
}

// A position moved by `bytes`. Callers that only count start their
// positions at null, so the arithmetic stays on integers.
template <class T>
T* Advanced(T* position, int64_t bytes) {
  return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(position) + static_cast<uintptr_t>(bytes));
}

template <int Channels>
void Resample(ResamplerState* state, int count, int step) {
  const int outputs = count / (Channels == 2 ? 2 : 1);
  if (outputs <= 0) return;
  int16_t* dst = state->destinationPosition;
  // Silence consumes no input: the source position, fraction and previous frame stay as they are.
  if (step == 0) {
    std::memset(dst, 0, static_cast<size_t>(outputs) * Channels * sizeof(int16_t));
    state->destinationPosition = dst + static_cast<size_t>(outputs) * Channels;
    return;
  }
  const int16_t* src = state->sourcePosition;
  int64_t fraction = state->fraction;
  int previousLeft = state->previous[0];
  int previousRight = state->previous[1];
  for (int i = 0; i < outputs; ++i) {
    fraction += step;
    // A step above 65536 can pass several frames at once. From fraction 0, a step of 163840 passes
    // two and leaves 32768, with the second as the previous frame and the third as the current
    // one.
    while (fraction >= 65536) {
      fraction -= 65536;
      previousLeft = src[0];
      if constexpr (Channels == 2) previousRight = src[1];
      src += Channels;
    }
    dst[0] = Interpolate(previousLeft, src[0], fraction);
    if constexpr (Channels == 2) dst[1] = Interpolate(previousRight, src[1], fraction);
    dst += Channels;
  }
  state->sourcePosition = src;
  state->destinationPosition = dst;
  state->fraction = static_cast<int>(fraction);
  state->previous[0] = static_cast<int16_t>(previousLeft);
  if constexpr (Channels == 2) state->previous[1] = static_cast<int16_t>(previousRight);
}

template <int Channels>
int64_t Count(ResamplerState* state, int count, int step) {
  const int outputs = count / (Channels == 2 ? 2 : 1);
  if (outputs <= 0) return 0;
  state->destinationPosition = Advanced(state->destinationPosition, int64_t{outputs} * Channels * 2);
  // The destination has already moved, as it does when Resample writes silence, but no source is
  // passed.
  if (step == 0) return 0;
  const int64_t passed = ResampleSourceFrames(state->fraction, outputs, step);
  state->sourcePosition = Advanced(state->sourcePosition, passed * Channels * 2);
  return passed;
}

}  // namespace

void ResampleStereo16(ResamplerState* state, int count, int step) { Resample<2>(state, count, step); }
void ResampleMono16(ResamplerState* state, int count, int step) { Resample<1>(state, count, step); }
int64_t CountResampleStereo(ResamplerState* state, int count, int step) { return Count<2>(state, count, step); }
int64_t CountResampleMono(ResamplerState* state, int count, int step) { return Count<1>(state, count, step); }

int64_t ResampleSourceFrames(int fraction, int64_t outputs, int step) {
  // A negative step never reaches a whole frame.
  if (step <= 0) return 0;
  // Resample takes 65536 off for each frame passed, so shifting the total gives the same number:
  // from 32768, three outputs at step 98304 make 327680, which is 5 frames.
  return (int64_t{fraction} + outputs * step) >> 16;
}
