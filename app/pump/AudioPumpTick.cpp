#include <atomic>

#include "app/pump/IAudioPumpTick.h"
#include "platform/kernel/Synch.h"

namespace {

std::atomic<IAudioPumpTick*> g_tick{nullptr};

}  // namespace

IAudioPumpTick* GetAudioPumpTick() { return g_tick.load(); }

void SetAudioPumpTick(IAudioPumpTick* tick) { g_tick.store(tick); }

HANDLE AudioPumpWakeEvent() {
  // Lives as long as the process, like the pump's users.
  static const HANDLE wake = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  return wake;
}

void WakeAudioPump() {
  if (HANDLE wake = AudioPumpWakeEvent()) SetEvent(wake);
}
