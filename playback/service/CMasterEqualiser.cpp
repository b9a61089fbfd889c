/*
 * Translates fader positions and preset list entries into calls on the master sound, and back.
 * Positions are clamped to 0-126 before they are used. Without a sound object the band and preset
 * changes are dropped, while the volume is still remembered in a process-wide atomic that every
 * instance reads.
 */
#include "playback/service/CMasterEqualiser.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "foundation/text/ProgramText.h"
#include "playback/service/IMasterSound.h"

namespace {
// The monitor volume as the dialogs last set it.
std::atomic<float> g_volume{0.0f};
}  // namespace

// Divided rather than multiplied by the rounded reciprocal, so that the
// fader's end gives the full volume exactly.
float CMasterEqualiser::VolumeOfFader(long position) {
  // 63 gives 0.5 and 126 gives 1.0; a position of 200 is clamped to 1.0 as well.
  return static_cast<float>(std::clamp(position, 0L, kFaderEnd)) / static_cast<float>(kFaderEnd);
}

long CMasterEqualiser::FaderOfVolume(float volume) {
  // Clamping does not remove a NaN, and rounding one gives no usable number, so it is caught
  // first. Infinities also land on 0.
  if (!std::isfinite(volume)) return 0;
  // Rounded rather than truncated, so that a volume made from a position returns to that position.
  return std::lround(std::clamp(volume, 0.0f, 1.0f) * static_cast<float>(kFaderEnd));
}

float CMasterEqualiser::GetVolume() { return g_volume.load(); }

CMasterEqualiser::TBands CMasterEqualiser::GetBands() const {
  TBands bands{};
  for (int band = 0; band < static_cast<int>(bands.size()); ++band)
    bands[static_cast<size_t>(band)] = m_sound ? m_sound->GetBand(band) : static_cast<int>(kFaderCentre);
  return bands;
}

float CMasterEqualiser::GetBandFrequency(int band) const { return m_sound ? m_sound->GetBandFrequency(band) : 0.0f; }

std::string CMasterEqualiser::GetPresetName(int index) const {
  // If no preset matches, the index stays negative and the name falls through to the "User" text.
  if (m_sound && index < 0) index = m_sound->GetMatchingPreset();
  std::string name = m_sound && index >= 0 ? m_sound->GetPresetName(index) : std::string();
  return name.empty() ? std::string(ProgramText(kUserText, "User").GetString()) : name;
}

std::vector<std::pair<std::string, DWORD>> CMasterEqualiser::ListPresets() const {
  std::vector<std::pair<std::string, DWORD>> presets;
  // The count comes from the equaliser, so it is bounded before it drives the loop.
  const int count = m_sound ? std::clamp(m_sound->GetPresetCount(), 0, 256) : 0;
  for (int k = 0; k < count; ++k) presets.emplace_back(m_sound->GetPresetName(k), kFirstPreset + static_cast<DWORD>(k));
  return presets;
}

CMasterEqualiser::TBands CMasterEqualiser::ApplyPreset(DWORD itemData) {
  // Item data 33862 is preset 2. Smaller values would give a negative index and are ignored; the
  // current bands are returned either way.
  if (m_sound && itemData >= kFirstPreset) m_sound->ApplyPreset(static_cast<int>(itemData - kFirstPreset));
  return GetBands();
}

void CMasterEqualiser::MoveBand(int band, long position) {
  if (m_sound && band >= 0 && band < IMasterSound::kBands)
    m_sound->SetBand(band, static_cast<int>(std::clamp(position, 0L, kFaderEnd)));
}

void CMasterEqualiser::MoveVolume(long position) {
  const float volume = VolumeOfFader(position);
  // Stored even without a sound object, so that GetVolume still reports the fader's last position.
  g_volume = volume;
  if (m_sound) m_sound->SetMonitorVolume(volume);
}
