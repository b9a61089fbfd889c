#pragma once
// Linear-interpolation resampling of 16-bit audio in 16.16 fixed point. The
// step is the number of source frames per output frame (65536 = the same
// rate). For each output frame the fraction grows by the step; each whole
// frame it passes moves the source on, the frame left behind becoming the
// previous one; the output lies between the previous and the current frame
// at the fraction. The current frame is read, so a run reads one source
// frame beyond the frames it consumes.

#include <cstdint>

struct ResamplerState {
  const int16_t* sourcePosition;  // the current frame of the interpolation
  int16_t* destinationPosition;   // the next output sample
  int fraction;                   // 0 … 65535 between previous and current
  int16_t previous[2];            // left, right; mono uses the first
};

// Both write count / 2 stereo frames or count mono samples and store the
// positions, the fraction and the previous frame back. A step of 0 writes
// silence.
void ResampleStereo16(ResamplerState* state, int count, int step);
void ResampleMono16(ResamplerState* state, int count, int step);
// Move the positions as the resamplers would, without reading or writing
// samples and without storing the fraction; they answer the source frames
// passed.
int64_t CountResampleStereo(ResamplerState* state, int count, int step);
int64_t CountResampleMono(ResamplerState* state, int count, int step);

// The source frames that `outputs` output frames pass from `fraction` on.
int64_t ResampleSourceFrames(int fraction, int64_t outputs, int step);
