#include "audio/capture/IRecordingPlayEngine.h"

#include <atomic>

namespace {
std::atomic<IRecordingPlayEngine*> g_engine{nullptr};
}

IRecordingPlayEngine::~IRecordingPlayEngine() = default;

IRecordingPlayEngine* GetRecordingPlayEngine() { return g_engine; }

void SetRecordingPlayEngine(IRecordingPlayEngine* engine) { g_engine = engine; }
