#pragma once
// What audio input and recording need of the play engine, which lives above
// this folder and registers itself at start: its output buffer, the mixing
// of its audio-input channel, the silence of an output unit, its output
// peak level, and the recorder and capture engine it feeds and reads on
// the audio pump thread. While nothing is registered every call does
// nothing and answers 0 or FALSE.

#include "platform/base/WinTypes.h"

class CAudioRecorder;
class CDSCaptureEngine;

class IRecordingPlayEngine {
 public:
  virtual ~IRecordingPlayEngine();
  // The output's buffer size in bytes ("DSBufferSize" of the engine).
  virtual int GetDeviceBufferSize() = 0;
  virtual void StopOutput() = 0;
  // Re-opens the output with a buffer of `bytes`; FALSE when it failed.
  virtual BOOL ChangeBufferSize(int bytes) = 0;
  // Whether the audio-input channel is mixed into the output.
  virtual void SetInputActive(BOOL on) = 0;
  // A silent unit writes silence to its device; the recorder still gets
  // every block.
  virtual void SetUnitSilent(int unit, BOOL silent) = 0;
  // The output's peak (0 … 32767) of the block the card plays now.
  virtual int GetPeakLevel() = 0;
  // Not owned; null detaches. Taken under the player lock.
  virtual void SetRecorder(CAudioRecorder* recorder) = 0;
  virtual void SetCaptureEngine(CDSCaptureEngine* engine) = 0;
};

IRecordingPlayEngine* GetRecordingPlayEngine();
void SetRecordingPlayEngine(IRecordingPlayEngine* engine);
