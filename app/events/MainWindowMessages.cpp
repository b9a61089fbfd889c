/*
 * Copies texts for messages and frees them. A null text or failed allocation gives null, which
 * DeleteMessageText accepts.
 */
#include "app/events/MainWindowMessages.h"

#include <cstring>
#include <new>

namespace mainmsg {

char* NewMessageText(const char* text) {
  if (!text) return nullptr;
  const size_t length = std::strlen(text);
  char* copy = new (std::nothrow) char[length + 1];
  if (copy) std::memcpy(copy, text, length + 1);
  return copy;
}

void DeleteMessageText(LPARAM text) { delete[] reinterpret_cast<char*>(text); }

}  // namespace mainmsg
