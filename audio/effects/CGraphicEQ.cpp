/*
 * Turns eleven parameters, ten band gains and one scale, into ten filters and runs them over each
 * audio block. The constructor adds the parameters and the presets, whose values follow the same
 * order. OnParameterChanged multiplies gain by scale into m_bands and has DesignEqBands work out
 * m_states from them; CalcBlock then filters with both arrays. Since both sides use these arrays,
 * they are touched under m_eqLock once construction is over, and parameter values are fetched
 * before that lock is taken.
 */
#include "audio/effects/CGraphicEQ.h"

#include <cstdio>

namespace {

constexpr float kBandFrequencies[CGraphicEQ::kBandCount] = {60,   170,  310,  600,  800,
                                                           1000, 3000, 6000, 12000, 16000};

struct BuiltInPreset {
  const char* name;
  // Ten band gains in dB, then the scale at index 10, which is also kScaleId.
  float values[CGraphicEQ::kBandCount + 1];
};

constexpr BuiltInPreset kPresets[] = {
    {"None", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f}},
    {"Pop", {0, 2, 1.5f, 1, 0.5f, 0, 1, 2.1f, 2.3f, 3, 1.0f}},
    {"Rock", {0, 2, 2, 1, 1, 1, 0, 2, 3, 3.5f, 1.0f}},
    {"Dance and Electronic", {3, 2, 0, -1, -1, -1, 1, 3, 5, 5, 1.0f}},
    {"Jazz", {0, 2, 2.5f, 2, 2, 1, 1.5f, 2, 4, 5, 1.0f}},
    {"Klassik", {5, 2.5f, 1.5f, 0, 0, 0, 1, 2, 3, 4, 1.0f}},
    {"R and B", {3, 2, 1, 0, -0.5f, -1, 1, 3, 4, 5, 1.0f}},
    {"Hiphop", {3, 2, 1, 0, 2, 2, 0, 3, 4, 5, 1.0f}},
    {"Alternative", {3, 2, 1.5f, 1, 1, 0.5f, 1, 2, 3, 3.5f, 1.0f}},
    {"Metal", {2, 0, 0, 0, 0, 0, 2, 2.5f, 3, 3.5f, 1.0f}},
    {"World Music", {2, 0, 1, 1.8f, 2, 2, 2.2f, 3, 4, 4, 1.0f}},
    {"Comedian", {-8, 1, 2, 2, 2, 1, -2, 0, -8, -10, 1.0f}},
    {"Folk", {3, 1.5f, 0, 0, 0, 0, 0, 1.2f, 2, 3, 1.0f}},
};

}  // namespace

float CGraphicEQ::GetBandFrequency(int band) {
  return band >= 0 && band < kBandCount ? kBandFrequencies[band] : 0.0f;
}

CGraphicEQ::CGraphicEQ() : CAudioEffect(kSwitchedOff, kCanCalc | kHasCalcBlock) {
  SetPresetMatchTolerance(0.1f);
  for (int i = 0; i < kBandCount; ++i) {
    EqBand& band = m_bands[static_cast<size_t>(i)];
    band.frequency = kBandFrequencies[i];
    band.type = i == 0 ? EqBand::kLowShelf : i == kBandCount - 1 ? EqBand::kHighShelf : EqBand::kPeak;
    char name[16];
    std::snprintf(name, sizeof name, "eq band %d", i);
    AddParameter(i, name, -12.5f, 12.5f, 0.0f, 0);
  }
  AddParameter(kScaleId, "dbScale", 0.4f, 1.6f, 1.0f, 0);
  DesignEqBands(m_bands.data(), m_states.data(), kBandCount);
  for (const BuiltInPreset& preset : kPresets) AddPresetValues(preset.name, preset.values, kBandCount + 1);
  ResetParameters();
}

int CGraphicEQ::OnParameterChanged(int identifier) {
  // The values are read before the equaliser lock is taken: the effect lock
  // always comes first, as on the audio thread.
  const float scale = GetParameterValueById(kScaleId);
  float values[kBandCount];
  for (int i = 0; i < kBandCount; ++i) values[i] = GetParameterValueById(i);
  std::lock_guard<std::mutex> lock(m_eqLock);
  if (identifier == -1 || identifier == kScaleId) {
    // The scale acts on all bands, so a change to it redesigns all ten. A gain of 5 dB at scale
    // 1.6 becomes 8 dB.
    for (int i = 0; i < kBandCount; ++i) m_bands[static_cast<size_t>(i)].gainDb = values[i] * scale;
    DesignEqBands(m_bands.data(), m_states.data(), kBandCount);
  } else if (identifier >= 0 && identifier < kBandCount) {
    const auto index = static_cast<size_t>(identifier);
    m_bands[index].gainDb = values[identifier] * scale;
    DesignEqBands(&m_bands[index], &m_states[index], 1);
  }
  return 1;
}

bool CGraphicEQ::IsActive() {
  if (TestModeBit(kBypassed | kSwitchedOff)) return false;
  std::lock_guard<std::mutex> lock(m_eqLock);
  // The exact comparison works because a gain of zero stays zero under any scale in range; a flat
  // equaliser counts as inactive.
  for (const EqBand& band : m_bands)
    if (band.gainDb != 0.0f) return true;
  return false;
}

int CGraphicEQ::OpenLocalResources() {
  std::lock_guard<std::mutex> lock(m_eqLock);
  for (EqFilterState& state : m_states) state.ClearHistory();
  return 0;
}

int CGraphicEQ::CalcBlock(void* data, int bytes, ChannelBufferList* channels) {
  const int checked = ValidateCalcArgs(data, bytes, channels);
  if (checked < 0) return checked;
  // The preset 1 selects the 16-bit path unless the format reports 2. A frame is two samples, so
  // 1024 bytes are 128 frames of floats (8 bytes each) or 256 frames of 16-bit samples (4 bytes
  // each).
  int kind = 1;
  GetFormatValue(3, &kind);
  std::lock_guard<std::mutex> lock(m_eqLock);
  if (kind == 2)
    FilterBankFloat(static_cast<float*>(data), bytes / 8, m_bands.data(), m_states.data(), kBandCount);
  else
    FilterBank16(static_cast<int16_t*>(data), bytes / 4, m_bands.data(), m_states.data(), kBandCount);
  return 0;
}

// The copy is made under the lock, so it never shows a half-finished redesign. GetFilterStates
// locks separately, so a change may fall between the two calls.
std::array<EqBand, CGraphicEQ::kBandCount> CGraphicEQ::GetBands() {
  std::lock_guard<std::mutex> lock(m_eqLock);
  return m_bands;
}

std::array<EqFilterState, CGraphicEQ::kBandCount> CGraphicEQ::GetFilterStates() {
  std::lock_guard<std::mutex> lock(m_eqLock);
  return m_states;
}
