#include <atomic>

#include "app/pump/IAudioPumpTick.h"

namespace {

std::atomic<IAudioPumpTick*> g_tick{nullptr};

}  // namespace

IAudioPumpTick* GetAudioPumpTick() { return g_tick.load(); }

void SetAudioPumpTick(IAudioPumpTick* tick) { g_tick.store(tick); }
