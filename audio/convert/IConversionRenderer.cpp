/*
 * Shares one atomic pointer between a setter and a getter, so neither needs a lock.
 */
#include "audio/convert/IConversionRenderer.h"

#include <atomic>

namespace {

std::atomic<IConversionRenderer*> g_renderer{nullptr};

}  // namespace

void RegisterConversionRenderer(IConversionRenderer* renderer) { g_renderer = renderer; }
IConversionRenderer* GetConversionRenderer() { return g_renderer; }
