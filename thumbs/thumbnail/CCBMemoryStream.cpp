/*
 * Keeps saved data in one growing byte vector with a separate read position. Writes append at the
 * end and leave that position alone, so bytes can be read after they are written without
 * rewinding.
 */
#include "thumbs/thumbnail/CCBMemoryStream.h"

#include <algorithm>
#include <cstring>
#include <new>

int CCBMemoryStream::Read(void* buffer, DWORD length) {
  if (m_position >= m_data.size()) return 0;
  // A short read still answers 1: with 10 bytes left, a request for 16 copies 10.
  const size_t count = std::min<size_t>(length, m_data.size() - m_position);
  if (count) std::memcpy(buffer, m_data.data() + m_position, count);
  m_position += count;
  return 1;
}

int CCBMemoryStream::Write(const void* data, DWORD length) {
  try {
    const auto* bytes = static_cast<const BYTE*>(data);
    m_data.insert(m_data.end(), bytes, bytes + length);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

EGXRReturn CCBMemoryStream::Read(unsigned char* buffer, int& length) {
  // A negative length would turn into a huge DWORD in the cast below.
  if (length < 0) return GXR_Error;
  return Read(static_cast<void*>(buffer), static_cast<DWORD>(length)) ? GXR_Ok : GXR_Error;
}

EGXRReturn CCBMemoryStream::Write(const unsigned char* data, int length) {
  if (length < 0) return GXR_Error;
  return Write(static_cast<const void*>(data), static_cast<DWORD>(length)) ? GXR_Ok : GXR_Error;
}
