/*
 * Holds one value as raw bytes together with its type and a dirty mark. The typed writers end in
 * Store and the typed readers in Load, so type, size and mark are checked in one place for each
 * direction. There is no lock in here: callers have to keep reads and writes apart.
 */
#include "engine/cells/CVideoEngineParameter.h"

#include <cstring>

int CVideoEngineParameter::Store(Type type, const void* bytes, size_t length, bool markDirty) {
  if (m_type == kUnset) {
    m_type = type;
    m_value.assign(length, 0);
  }
  // After a first block of 16 bytes, one of 12 is accepted and one of 20 is refused, which leaves
  // bytes and mark as they were.
  if (m_type != type || length > m_value.size()) return 0;
  // A shorter block keeps the cell's size and its tail.
  if (length) std::memcpy(m_value.data(), bytes, length);
  if (markDirty) m_dirty = 1;
  return 1;
}

int CVideoEngineParameter::Load(Type type, void* bytes, size_t capacity, bool take) {
  // On any of these refusals the caller's buffer stays untouched.
  if (m_type != type || !m_dirty || capacity < m_value.size()) return 0;
  if (!m_value.empty()) std::memcpy(bytes, m_value.data(), m_value.size());
  if (take) m_dirty = 0;
  return 1;
}

int CVideoEngineParameter::WriteInt(int32_t value) { return Store(kInt, &value, sizeof value, true); }

int CVideoEngineParameter::WritePair(int32_t first, int32_t second) {
  const int32_t pair[2] = {first, second};
  return Store(kPair, pair, sizeof pair, true);
}

int CVideoEngineParameter::WriteBlock(const void* bytes, size_t length) {
  if (!bytes && length) return 0;
  return Store(kBlock, bytes, length, true);
}

int CVideoEngineParameter::RewriteBlock(const void* bytes, size_t length) {
  if (!bytes && length) return 0;
  return Store(kBlock, bytes, length, false);
}

int CVideoEngineParameter::ReadInt(int32_t& value, bool take) { return Load(kInt, &value, sizeof value, take); }

int CVideoEngineParameter::ReadPair(int32_t& first, int32_t& second, bool take) {
  int32_t pair[2] = {first, second};
  if (!Load(kPair, pair, sizeof pair, take)) return 0;
  first = pair[0];
  second = pair[1];
  return 1;
}

int CVideoEngineParameter::ReadBlock(void* bytes, size_t capacity, bool take) {
  if (!bytes) return 0;
  return Load(kBlock, bytes, capacity, take);
}
