#pragma once
// Told how much background work the application wants: 0 stop, 1 low,
// 2 normal.

#include "platform/base/WinTypes.h"

class IBkgActivityControlListener {
 public:
  // True once the listener has complied; it may wait up to `waitMs`.
  virtual bool OnActivityLevel(int level, DWORD waitMs) = 0;
  virtual ~IBkgActivityControlListener() = default;
};
