#pragma once
// The identity of a group of a grouped list: the folder group, or an order
// key with the header text. Copied whole into the group's header row.

#include "platform/base/WinTypes.h"

struct CGroupKey {
  static constexpr int kMaxLabel = 128;

  DWORD folder = 0;  // 1 for the folder group
  LONG key = 0;      // order of the group; 0 orders groups by their labels
  char label[kMaxLabel] = {};

  void SetLabel(const char* text);

  // -1 when `a` comes first in ascending order, 0 or 1. The folder group
  // comes first in both directions, so `descending` flips only its answers;
  // the list's sort applies the direction to the rest.
  static int Compare(const CGroupKey& a, const CGroupKey& b, BOOL descending);
};
