#include "foundation/threads/CMsgQueue.h"

#include <algorithm>
#include <cstring>

CMsgQueue::CMsgQueue(UINT capacity, UINT recordSize)
    : m_buffer(static_cast<size_t>(std::max(capacity, 1u)) * recordSize),
      m_nCapacity(std::max(capacity, 1u)),
      m_nRecordSize(recordSize) {}

CMsgQueue::~CMsgQueue() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_bClosing = true;
  m_changed.notify_all();
  m_changed.wait(lock, [this] { return m_nUsers == 0; });
}

BOOL CMsgQueue::Put(const void* record) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_bClosing || !record) return FALSE;
  if (m_nRead == m_nWrite && !m_bEmpty) GrowLocked();
  std::memcpy(&m_buffer[static_cast<size_t>(m_nWrite) * m_nRecordSize], record, m_nRecordSize);
  m_nWrite = (m_nWrite + 1) % m_nCapacity;
  m_bEmpty = false;
  ++m_nWaiting;
  m_changed.notify_all();
  return TRUE;
}

BOOL CMsgQueue::Get(void* record) {
  if (!record) return FALSE;
  std::unique_lock<std::mutex> lock(m_mutex);
  ++m_nUsers;
  m_changed.wait(lock, [this] { return m_nWaiting > 0 || m_bClosing; });
  --m_nUsers;
  if (m_bClosing) {
    m_changed.notify_all();
    return FALSE;
  }
  std::memcpy(record, &m_buffer[static_cast<size_t>(m_nRead) * m_nRecordSize], m_nRecordSize);
  m_nRead = (m_nRead + 1) % m_nCapacity;
  --m_nWaiting;
  if (m_nRead == m_nWrite) m_bEmpty = true;
  return TRUE;
}

UINT CMsgQueue::GetCapacity() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_nCapacity;
}

int CMsgQueue::GetWaitingReaders() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_nUsers;
}

// The records in front of the read index (written after the ring wrapped)
// stay where they are; the older ones from the read index to the end move
// up by the old capacity, so the order of all waiting records is kept.
void CMsgQueue::GrowLocked() {
  const size_t oldBytes = m_buffer.size();
  std::vector<BYTE> grown(oldBytes * 2, 0);
  std::memcpy(grown.data(), m_buffer.data(), oldBytes);
  const size_t readOffset = static_cast<size_t>(m_nRead) * m_nRecordSize;
  std::memcpy(grown.data() + readOffset + oldBytes, m_buffer.data() + readOffset, oldBytes - readOffset);
  m_nRead += m_nCapacity;
  m_buffer.swap(grown);
  m_nCapacity *= 2;
}
