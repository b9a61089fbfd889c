// Render state of a file in the audio effect chain.

#include "files/media/CFileRenderInfo.h"

namespace {

// Samples of latency of the play engine's current effect chain; 0 while the
// program has no play engine.
LONG EffectChainLatency() { return 0; }

}  // namespace

void CFileRenderInfo::Reset() {
  m_started = FALSE;
  m_engineValue = 0;
  m_tailLength = 4 * EffectChainLatency();
  m_remainingTail = m_tailLength;
}
