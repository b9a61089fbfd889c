/*
 * Keeps the registered measure in one atomic pointer, so threads can read it without a lock.
 */
#include "files/manager/IAudioFileMeasure.h"

#include <atomic>

namespace {

std::atomic<IAudioFileMeasure*> g_measure{nullptr};

}  // namespace

void SetAudioFileMeasure(IAudioFileMeasure* measure) { g_measure.store(measure); }

IAudioFileMeasure* GetAudioFileMeasure() { return g_measure.load(); }
