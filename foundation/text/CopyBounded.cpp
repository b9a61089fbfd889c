#include "foundation/text/CopyBounded.h"

#include <cstring>

LPSTR CopyBounded(LPSTR destination, LPCSTR source, int size) {
  if (!destination || !source || size <= 0) return destination;
  const size_t length = std::strlen(source);
  if (length < static_cast<size_t>(size)) {
    std::memcpy(destination, source, length + 1);
  } else {
    std::memcpy(destination, source, size - 1);
    destination[size - 1] = '\0';
  }
  return destination;
}
