/*
 * Serves a field's name or value to the list through the caller's buffer.
 */
#include "fileinfo/info/CYVExifItem.h"

#include <algorithm>
#include <cstring>

CYVExifItem::CYVExifItem(const std::string& name, const std::string& value) : m_value(value) { text = name; }

bool CYVExifItem::GetColumnText(int column, char* buffer, int size) {
  if (!buffer || size <= 0) return false;
  buffer[0] = '\0';
  const std::string* shown = column == 1 ? &text : column == 2 ? &m_value : nullptr;
  if (!shown) return false;
  // One byte is held back for the terminator: size 4 turns "Flash" into "Fla".
  const size_t length = std::min(shown->size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, shown->data(), length);
  buffer[length] = '\0';
  return true;
}
