#pragma once
// The master output of a play engine for the equaliser and volume dialogs:
// the bands and presets of the equaliser in its master chain, and the
// volume of its first unit.

#include "playback/service/IMasterSound.h"

class CPlayEngine;
struct MasterFXCommandRecord;

class CMasterSound : public IMasterSound {
 public:
  // `engine` outlives this object.
  explicit CMasterSound(CPlayEngine& engine) : m_engine(engine) {}

  int GetBand(int band) override;
  float GetBandFrequency(int band) override;
  void SetBand(int band, int value) override;
  int GetPresetCount() override;
  std::string GetPresetName(int index) override;
  int GetMatchingPreset() override;
  bool ApplyPreset(int index) override;
  void SetMonitorVolume(float volume) override;
  float GetMonitorVolume() override;

 private:
  bool Query(int command, float value, MasterFXCommandRecord& record);

  CPlayEngine& m_engine;
};
