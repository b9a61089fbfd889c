/*
 * Wraps memcpy and memset behind checks for null pointers and counts below 1; the ranges of a copy
 * must not overlap.
 */
#include "imaging/dib/FastMemory.h"

#include <cstring>

void FastCopyMemory(void* destination, const void* source, int byteCount) {
  if (byteCount <= 0 || !destination || !source) return;
  std::memcpy(destination, source, static_cast<size_t>(byteCount));
}

void FastZeroMemory(void* destination, int byteCount) {
  if (byteCount <= 0 || !destination) return;
  std::memset(destination, 0, static_cast<size_t>(byteCount));
}
