/*
 * Reading copies at most what is left and advances m_position, so a short count, then 0, marks the
 * end; writing leaves m_position alone, and the next Read can reach the new bytes.
 */
#include "gfx/imagefile/CRVMemoryStream.h"

#include <algorithm>
#include <cstring>

size_t CRVMemoryStream::Read(void* buffer, size_t size) {
  const size_t count = std::min(size, m_data.size() - m_position);
  if (count > 0) std::memcpy(buffer, m_data.data() + m_position, count);
  m_position += count;
  return count;
}

size_t CRVMemoryStream::Write(const void* buffer, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  m_data.insert(m_data.end(), bytes, bytes + size);
  return size;
}
