#pragma once
// Ordering of file times, used by the backup commands.

#include "platform/base/WinTypes.h"

// True exactly when the left time is earlier than the right one.
inline bool operator<(const FILETIME& left, const FILETIME& right) {
  const uint64_t l = (static_cast<uint64_t>(left.dwHighDateTime) << 32) | left.dwLowDateTime;
  const uint64_t r = (static_cast<uint64_t>(right.dwHighDateTime) << 32) | right.dwLowDateTime;
  return l < r;
}
