#pragma once
// The play engine's master output as the equaliser and volume dialogs
// change it: the ten bands of the master chain's equaliser (0 … 126, 63
// flat), its presets and the monitor volume. The playback subsystem
// provides it through IPlaybackServices.

#include <string>

class IMasterSound {
 public:
  static constexpr int kBands = 10;

  virtual ~IMasterSound() = default;
  virtual int GetBand(int band) = 0;
  // The centre of a band in Hz, as the equaliser's filter bank has it.
  virtual float GetBandFrequency(int band) = 0;
  virtual void SetBand(int band, int value) = 0;
  virtual int GetPresetCount() = 0;
  // Empty when the preset has no name or does not exist.
  virtual std::string GetPresetName(int index) = 0;
  // The preset the bands match now; -1 for none.
  virtual int GetMatchingPreset() = 0;
  virtual bool ApplyPreset(int index) = 0;
  // 0.0 … 1.0 on the monitor output (the engine's first unit).
  virtual void SetMonitorVolume(float volume) = 0;
  virtual float GetMonitorVolume() = 0;
};
