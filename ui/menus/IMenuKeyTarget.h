#pragma once
// Takes the keys that no shortcut binds: a menu bar opens the button of an
// Alt+letter.
#include "platform/base/WinTypes.h"

class IMenuKeyTarget {
 public:
  virtual ~IMenuKeyTarget() = default;
  // `keyFlags` is the high word of the key message's lParam; true when the
  // key opened something.
  virtual bool HandleMenuKey(UINT virtualKey, UINT repeatCount, UINT keyFlags) = 0;
};
