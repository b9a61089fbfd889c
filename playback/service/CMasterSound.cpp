#include "playback/service/CMasterSound.h"

#include <cmath>
#include <cstring>
#include <mutex>

#include "audio/effects/MasterAudioFX.h"
#include "playback/engine/CPlayEngine.h"

namespace {
// The equaliser's code in the master chain's commands.
constexpr int kEqualiserCode = 4;
}  // namespace

int CMasterSound::GetBand(int band) { return m_engine.GetMasterEffectParam(band); }

void CMasterSound::SetBand(int band, int value) { m_engine.SetMasterEffectParam(band, value); }

int CMasterSound::GetPresetCount() {
  std::lock_guard lock(m_engine.GetPlayerLock());
  MasterFXCommandRecord record;
  record.chain = m_engine.GetMasterChain();
  record.command = MasterFXCommandRecord::kGetPresetCount;
  record.code = kEqualiserCode;
  if (!record.chain || MasterFXCommand(&record) != 0 || !std::isfinite(record.answer)) return 0;
  return static_cast<int>(record.answer);
}

std::string CMasterSound::GetPresetName(int index) {
  if (index < 0) return {};
  std::lock_guard lock(m_engine.GetPlayerLock());
  MasterFXCommandRecord record;
  record.chain = m_engine.GetMasterChain();
  record.command = MasterFXCommandRecord::kGetPresetDisplayName;
  record.code = kEqualiserCode;
  record.value = static_cast<float>(index);
  if (!record.chain || MasterFXCommand(&record) != 0) return {};
  return std::string(record.text, strnlen(record.text, sizeof record.text));
}

int CMasterSound::GetMatchingPreset() {
  std::lock_guard lock(m_engine.GetPlayerLock());
  MasterFXCommandRecord record;
  record.chain = m_engine.GetMasterChain();
  record.command = MasterFXCommandRecord::kGetMatchingPreset;
  record.code = kEqualiserCode;
  if (!record.chain || MasterFXCommand(&record) != 0 || !std::isfinite(record.answer)) return -1;
  return static_cast<int>(record.answer);
}

bool CMasterSound::ApplyPreset(int index) { return index >= 0 && m_engine.SetMasterEffectOption(kEqualiserCode, index); }

void CMasterSound::SetMonitorVolume(float volume) { m_engine.SetUnitVolume(0, volume); }
