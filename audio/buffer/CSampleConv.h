#pragma once
// Brings 16-bit PCM of any sample rate, mono or stereo, to the 44100 Hz
// stereo that everything plays, mixes and encodes: linear resampling, then
// each mono sample written to both channels. The normalising reader owns one
// per stream whose format differs and asks it how many input bytes the next
// conversion needs. 44100 Hz stereo input passes through untouched.

#include "audio/buffer/LinearResampler.h"
#include "platform/base/WinTypes.h"

class CSampleConv {
 public:
  CSampleConv();
  virtual ~CSampleConv();
  CSampleConv(const CSampleConv&) = delete;
  CSampleConv& operator=(const CSampleConv&) = delete;

  // The highest rate a stream may have: above it a header is damaged, and
  // each output frame would walk thousands of input frames.
  static constexpr int kHighestRate = 768000;

  // A rate other than 44100 starts resampling from silence; channel counts
  // other than 2 are read as mono. FALSE, and nothing changed, for a rate of
  // 0 or less, which no stream can have, or above kHighestRate.
  BOOL Init(int sampleRate, int channels);
  void Free();
  // Back to the start of a stream: fraction and previous frame zero.
  BOOL Reset();
  // The state a run from the start reaches after `frames` output frames:
  // answers the source frames it has passed; the frame before those (the
  // previous one of the interpolation) is set with SetPreviousFrame. With
  // both, converting on gives exactly what a run from the start gives.
  int64_t MoveToOutputFrame(int64_t frames);
  // `frame` holds one source frame (one sample for mono).
  void SetPreviousFrame(const int16_t* frame);

  // Input bytes that converting `frames` output frames will consume from
  // the present fraction (the one frame read ahead not counted).
  int GetInputBytesNeeded(void* output, int frames);
  // Writes stereo frames to `output` and answers their number: `frames`
  // frames when resampling (inputBytes only says whether there is input),
  // otherwise inputBytes / 4 frames of stereo input (left where it is) or
  // inputBytes / 2 frames of mono input.
  int Convert(const void* input, int inputBytes, void* output, int frames);
  int GetOutputBytes(int inputBytes) const;
  int GetInputBytesFor(int frames) const;

  double GetRatio() const { return m_ratio; }
  double GetChannelFactor() const { return m_channelFactor; }

 private:
  bool Resampling() const { return m_ratio != 1.0; }
  bool Mono() const { return m_channelFactor != 1.0; }
  int Step() const;
  // The work buffer with room for `bytes`; false when it cannot grow.
  bool ReserveWork(int bytes);

  ResamplerState m_state{};
  double m_ratio = 1.0;
  BYTE* m_work = nullptr;
  int m_workSize = 0;
  double m_channelFactor = 1.0;
};
