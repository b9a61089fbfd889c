#pragma once
// How many discs a burn takes and the room left on the last one.

#include "platform/base/WinTypes.h"

constexpr ULONGLONG kBurnCdCapacity = 681574400ULL;   // 650 MiB
constexpr ULONGLONG kBurnDvdCapacity = 4939212390ULL;  // 4.6 GiB

// Rounded up: a selection that fills a disc exactly takes that one disc,
// and nothing takes no disc.
constexpr ULONGLONG BurnDiscCount(ULONGLONG totalBytes, ULONGLONG capacity) {
  return capacity == 0 ? 0 : (totalBytes + capacity - 1) / capacity;
}

constexpr ULONGLONG BurnDiscSpaceLeft(ULONGLONG totalBytes, ULONGLONG capacity) {
  return BurnDiscCount(totalBytes, capacity) * capacity - totalBytes;
}
