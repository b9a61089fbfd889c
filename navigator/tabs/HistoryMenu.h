#pragma once
// Which browse-history entries the back and forward menus list. Each item
// carries a command of its own in a range of 30; a long history lists the
// 30 entries nearest the current one, so that every item listed can be
// chosen.

#include <vector>

#include "platform/base/WinTypes.h"

namespace historymenu {

inline constexpr UINT kFirstCommand = 3140, kLastCommand = 3169;
inline constexpr int kMaxItems = static_cast<int>(kLastCommand - kFirstCommand + 1);

// The entries' indexes in menu order: back from the one before `current`
// towards the first, forward from the one after it towards the last. The
// item at position n of the menu sends kFirstCommand + n.
std::vector<int> MenuIndexes(int count, int current, bool back);

}  // namespace historymenu
