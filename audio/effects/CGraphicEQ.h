#pragma once
// The ten-band graphic equaliser with a global dB scale and its built-in
// presets. A parameter change on the GUI thread redesigns bands while the
// audio thread may be filtering, so both hold the equaliser's own lock for
// their whole work.

#include <array>
#include <mutex>

#include "audio/effects/CAudioEffect.h"
#include "audio/effects/EqualizerFilterBank.h"

class CGraphicEQ : public CAudioEffect {
 public:
  static constexpr int kEffectId = 101;
  static constexpr int kBandCount = 10;
  static constexpr int kScaleId = 10;

  CGraphicEQ();
  int GetEffectId() override { return kEffectId; }
  int OnParameterChanged(int identifier) override;
  bool IsActive() override;
  int OpenLocalResources() override;
  int CalcBlock(void* data, int bytes, ChannelBufferList* channels) override;

  // The centre of band `band` in Hz; 0 for no such band.
  static float GetBandFrequency(int band);
  // Copies of the designed bands, for callers that inspect the response.
  std::array<EqBand, kBandCount> GetBands();
  std::array<EqFilterState, kBandCount> GetFilterStates();

 private:
  std::mutex m_eqLock;
  std::array<EqBand, kBandCount> m_bands{};
  std::array<EqFilterState, kBandCount> m_states{};
};
