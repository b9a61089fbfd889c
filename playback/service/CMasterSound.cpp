/*
 * Gives the equaliser and volume dialogs access to a running play engine. Band values and the
 * choice of a preset go through the engine's own effect calls, while questions about presets are
 * sent as command records straight to the master chain. The volume is that of unit 0.
 */
#include "playback/service/CMasterSound.h"

#include <cmath>
#include <cstring>
#include <mutex>

#include "audio/effects/CGraphicEQ.h"
#include "audio/effects/MasterAudioFX.h"
#include "playback/engine/CPlayEngine.h"

namespace {
// The equaliser's code in the master chain's commands.
constexpr int kEqualiserCode = 4;
}  // namespace

int CMasterSound::GetBand(int band) { return m_engine.GetMasterEffectParam(band); }

float CMasterSound::GetBandFrequency(int band) { return CGraphicEQ::GetBandFrequency(band); }

void CMasterSound::SetBand(int band, int value) { m_engine.SetMasterEffectParam(band, value); }

// One command to the equaliser of the master chain; false when the chain
// or the equaliser refuses it.
bool CMasterSound::Query(int command, float value, MasterFXCommandRecord& record) {
  // Held from fetching the chain until the command has returned, so the pointer is used only under
  // the lock.
  std::lock_guard lock(m_engine.GetPlayerLock());
  record.chain = m_engine.GetMasterChain();
  record.command = command;
  record.code = kEqualiserCode;
  record.value = value;
  // A missing chain is tested first, so no command is sent with a null one.
  return record.chain && MasterFXCommand(&record) == 0;
}

int CMasterSound::GetPresetCount() {
  MasterFXCommandRecord record;
  // The answer is a floating-point number; converting a NaN or an infinity to int is undefined,
  // hence the test before the cast.
  if (!Query(MasterFXCommandRecord::kGetPresetCount, 0, record) || !std::isfinite(record.answer)) return 0;
  return static_cast<int>(record.answer);
}

std::string CMasterSound::GetPresetName(int index) {
  MasterFXCommandRecord record;
  if (index < 0 || !Query(MasterFXCommandRecord::kGetPresetDisplayName, static_cast<float>(index), record)) return {};
  // A text that fills the whole buffer may have no terminator, so the length is bounded by the
  // buffer's size.
  return std::string(record.text, strnlen(record.text, sizeof record.text));
}

int CMasterSound::GetMatchingPreset() {
  MasterFXCommandRecord record;
  // -1 stands for no match, which CMasterEqualiser shows as "User".
  if (!Query(MasterFXCommandRecord::kGetMatchingPreset, 0, record) || !std::isfinite(record.answer)) return -1;
  return static_cast<int>(record.answer);
}

// A negative index is refused here, before the engine is called.
bool CMasterSound::ApplyPreset(int index) { return index >= 0 && m_engine.SetMasterEffectOption(kEqualiserCode, index); }

void CMasterSound::SetMonitorVolume(float volume) { m_engine.SetUnitVolume(0, volume); }

float CMasterSound::GetMonitorVolume() { return m_engine.GetUnitVolume(0); }
