#pragma once
// File times as the 64-bit tick counts the database stores, and their
// ordering, used by the backup commands.

#include <cstdint>

#include "platform/base/WinTypes.h"

namespace rvdba {

inline int64_t FileTimeTicks(const FILETIME& time) {
  return static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

inline FILETIME FileTimeFromTicks(int64_t ticks) {
  FILETIME time{};
  time.dwLowDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) & 0xFFFFFFFFu);
  time.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32);
  return time;
}

}  // namespace rvdba

// True exactly when the left time is earlier than the right one.
inline bool operator<(const FILETIME& left, const FILETIME& right) {
  return static_cast<uint64_t>(rvdba::FileTimeTicks(left)) < static_cast<uint64_t>(rvdba::FileTimeTicks(right));
}
