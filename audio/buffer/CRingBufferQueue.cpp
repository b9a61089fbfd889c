#include "audio/buffer/CRingBufferQueue.h"

#include <algorithm>
#include <cstring>
#include <new>

CRingBufferQueue::CRingBufferQueue() = default;

CRingBufferQueue::~CRingBufferQueue() {
  std::lock_guard hold(m_lock);
  m_storage.reset();
  m_capacity = m_read = m_write = 0;
  m_fill = 0;
}

BOOL CRingBufferQueue::Init(DWORD bytes) {
  if (bytes == 0) return FALSE;
  std::lock_guard hold(m_lock);
  if (m_storage) {
    Reset();
    return m_capacity < bytes ? Grow(bytes) : TRUE;
  }
  m_storage.reset(new (std::nothrow) BYTE[bytes]);
  if (!m_storage) return FALSE;
  m_capacity = bytes;
  Reset();
  return TRUE;
}

void CRingBufferQueue::Reset() {
  std::lock_guard hold(m_lock);
  m_fill = 0;
  m_read = m_write = 0;
}

BOOL CRingBufferQueue::Write(const void* source, DWORD bytes) {
  if (!source || bytes == 0) return FALSE;
  std::lock_guard hold(m_lock);
  if (m_capacity == 0) return FALSE;
  if (m_capacity - m_fill < bytes) {
    const uint64_t needed = uint64_t{m_fill.load()} + bytes;
    uint64_t capacity = uint64_t{m_capacity} * 2;
    while (capacity < needed) capacity *= 2;
    // Beyond 32 bits the doubling cannot be stored; refuse like a failed
    // allocation.
    if (capacity > 0xFFFFFFFFull || !Grow(static_cast<DWORD>(capacity))) return FALSE;
  }
  const auto* bytesIn = static_cast<const BYTE*>(source);
  const DWORD first = std::min(bytes, m_capacity - m_write);
  std::memcpy(m_storage.get() + m_write, bytesIn, first);
  std::memcpy(m_storage.get(), bytesIn + first, bytes - first);
  m_write = first == bytes ? m_write + bytes : bytes - first;
  if (m_write == m_capacity) m_write = 0;
  m_fill += bytes;
  return TRUE;
}

BOOL CRingBufferQueue::Read(void* destination, DWORD bytes) {
  if (!destination || bytes == 0) return FALSE;
  std::lock_guard hold(m_lock);
  const DWORD count = std::min(m_fill.load(), bytes);
  if (count == 0) return TRUE;
  auto* bytesOut = static_cast<BYTE*>(destination);
  const DWORD first = std::min(count, m_capacity - m_read);
  std::memcpy(bytesOut, m_storage.get() + m_read, first);
  std::memcpy(bytesOut + first, m_storage.get(), count - first);
  m_read = first == count ? m_read + count : count - first;
  if (m_read == m_capacity) m_read = 0;
  m_fill -= count;
  return TRUE;
}

BOOL CRingBufferQueue::Grow(DWORD newCapacity) {
  if (newCapacity == 0) return FALSE;
  std::lock_guard hold(m_lock);
  // Only growth keeps every queued byte; a smaller capacity is refused.
  if (newCapacity < m_capacity) return FALSE;
  std::unique_ptr<BYTE[]> storage(new (std::nothrow) BYTE[newCapacity]);
  if (!storage) return FALSE;
  const DWORD oldCapacity = m_capacity;
  if (m_storage) std::memcpy(storage.get(), m_storage.get(), oldCapacity);
  m_storage = std::move(storage);
  m_capacity = newCapacity;
  if (uint64_t{m_read} + m_fill.load() <= oldCapacity) {
    // Data that ends exactly at the old end had its write position set back
    // to the start, where the next write would land on unread bytes.
    m_write = m_read + m_fill;
    if (m_write == newCapacity) m_write = 0;
  } else {
    // The wrapped bytes at the start follow the old end now, as far as the
    // new room reaches; the rest moves down to the start.
    const DWORD wrapped = m_read + m_fill - oldCapacity;
    const DWORD moved = std::min(newCapacity - oldCapacity, wrapped);
    BYTE* base = m_storage.get();
    std::memcpy(base + oldCapacity, base, moved);
    if (moved < wrapped) {
      std::memmove(base, base + moved, wrapped - moved);
      m_write = wrapped - moved;
    } else {
      m_write = oldCapacity + wrapped;
      if (m_write == newCapacity) m_write = 0;
    }
  }
  return TRUE;
}
