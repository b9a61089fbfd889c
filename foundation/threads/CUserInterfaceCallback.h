#pragma once
// Progress and cancel callback of long operations: the position goes from
// 0 to 100; Continue pumps the caller's messages and answers 0 once the
// user cancelled.

#include "platform/base/WinTypes.h"

class CUserInterfaceCallback {
 public:
  virtual ~CUserInterfaceCallback() = default;
  virtual void SetPosition(int position) = 0;
  virtual BOOL Continue() = 0;
};
