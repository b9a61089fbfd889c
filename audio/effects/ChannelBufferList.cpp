/*
 * Keeps one channel that points either at the caller's memory or at a zeroed block of the list's
 * own; only the latter is freed here, so borrowed data must outlive its use.
 */
#include "audio/effects/ChannelBufferList.h"

#include <algorithm>
#include <cstring>

#include "audio/effects/EffectMemory.h"

ChannelBufferList::~ChannelBufferList() { Free(); }

bool ChannelBufferList::SetChannel(int index, void* data, int bytes) {
  if (index != 0 || m_channels != 0 || bytes <= 0) return false;
  if (!data) {
    if (m_ownSize < bytes) {
      // The new block is taken before the old one goes, so a failed allocation leaves the list
      // unchanged.
      void* grown = AllocEffectMemory(bytes);
      if (!grown) return false;
      FreeEffectMemory(m_own, m_ownSize);
      m_own = grown;
      m_ownSize = bytes;
    }
    std::memset(m_own, 0, static_cast<size_t>(m_ownSize));
    data = m_own;
  }
  m_data = data;
  m_length = bytes;
  m_channels = 1;
  return true;
}

void* ChannelBufferList::GetChannel(int index, int minBytes) const {
  if (index != 0 || m_channels == 0) return nullptr;
  const int size = m_data == m_own ? m_ownSize : m_length;
  return size >= minBytes ? m_data : nullptr;
}

void ChannelBufferList::Clear(int n) {
  if (m_own && n > 0) std::memset(m_own, 0, static_cast<size_t>(std::min(n, m_ownSize)));
}

void ChannelBufferList::Free() {
  FreeEffectMemory(m_own, m_ownSize);
  // A channel in the own block goes with it; a borrowed one stays set.
  if (m_data == m_own) {
    m_data = nullptr;
    m_channels = 0;
    m_length = 0;
  }
  m_own = nullptr;
  m_ownSize = 0;
}
