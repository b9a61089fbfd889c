#pragma once
// The play engine's refill tick, called by the audio pump about every 25 ms
// with the milliseconds since the previous tick. The play engine registers
// it at start; without one the pump is not started.

class IAudioPumpTick {
 public:
  virtual ~IAudioPumpTick() = default;
  // Takes the player lock itself.
  virtual void AudioPumpTick(double elapsedMilliseconds) = 0;
};

// Null until the play engine registers its tick.
IAudioPumpTick* GetAudioPumpTick();
// Registers (or, with null, withdraws) the tick; it is not owned.
void SetAudioPumpTick(IAudioPumpTick* tick);
