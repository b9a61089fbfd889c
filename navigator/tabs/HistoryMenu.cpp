/*
 * Walks outward from the current history entry, nearest first, until the menu is full.
 */
#include "navigator/tabs/HistoryMenu.h"

namespace historymenu {

std::vector<int> MenuIndexes(int count, int current, bool back) {
  std::vector<int> indexes;
  // For 5 entries at index 2, back gives 1, 0 and forward 3, 4.
  if (count <= 0 || current < 0 || current >= count) return indexes;
  if (back)
    for (int i = current - 1; i >= 0 && static_cast<int>(indexes.size()) < kMaxItems; --i) indexes.push_back(i);
  else
    for (int i = current + 1; i < count && static_cast<int>(indexes.size()) < kMaxItems; ++i) indexes.push_back(i);
  return indexes;
}

}  // namespace historymenu
