#pragma once
// The play engine's refill tick, called by the audio pump about every 25 ms
// with the milliseconds since the previous tick. The play engine registers
// it at start; without one the pump is not started.

#include "platform/base/WinTypes.h"

class IAudioPumpTick {
 public:
  virtual ~IAudioPumpTick() = default;
  // Takes the player lock itself.
  virtual void AudioPumpTick(double elapsedMilliseconds) = 0;
  // True while nothing plays and the output holds only silence: the pump
  // then rests until WakeAudioPump (looking again every few seconds), so that an idle
  // program does not wake forty times a second.
  virtual bool IsQuiet() { return false; }
};

// Ends a rest of the pump: something is about to play.
void WakeAudioPump();
// The event a resting pump waits on (auto-reset).
HANDLE AudioPumpWakeEvent();

// Null until the play engine registers its tick.
IAudioPumpTick* GetAudioPumpTick();
// Registers (or, with null, withdraws) the tick; it is not owned.
void SetAudioPumpTick(IAudioPumpTick* tick);
