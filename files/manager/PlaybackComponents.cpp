#include "files/manager/PlaybackComponents.h"

#include <atomic>

namespace {

std::atomic<IPlaybackComponents*> g_components{nullptr};

}  // namespace

void SetPlaybackComponents(IPlaybackComponents* components) { g_components = components; }

IPlaybackComponents* GetPlaybackComponents() { return g_components.load(); }
