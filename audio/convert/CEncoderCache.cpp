/*
 * Maps encoder type n to slot n - 1, filled on demand; Clear destroys the encoders, ending
 * pointers Get returned.
 */
#include "audio/convert/CEncoderCache.h"

#include "audio/encoders/AudioEncoderFactory.h"

CAudioEncoder* CEncoderCache::Get(DWORD type) {
  if (type < 1 || type > kEncoderTypeCount) return nullptr;
  std::unique_ptr<CAudioEncoder>& slot = m_slots[type - 1];
  if (!slot) slot = MakeAudioEncoder(type);
  return slot.get();
}

void CEncoderCache::Clear() {
  for (auto& slot : m_slots) slot.reset();
}
