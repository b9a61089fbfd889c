/*
 * Gives a frame a new name and data block; a null source leaves zeros to be filled through the
 * returned pointer.
 */
#include "libs/lentix/SMetaFrame.h"

#include <cstring>

unsigned char* SMetaFrame::set(uint32_t nameLength, uint32_t dataLength, const void* name, const void* data) {
  if (name != nullptr) {
    m_name.assign(static_cast<const char*>(name), nameLength);
  } else {
    m_name.assign(nameLength, '\0');
  }
  // Never empty, so dataLength() can subtract 1.
  m_data.assign(std::size_t{dataLength} + 1, 0);
  if (data != nullptr && dataLength > 0) {
    std::memcpy(m_data.data(), data, dataLength);
  }
  return m_data.data();
}
