#pragma once
// A memory render context: a control painted off-screen. The pictures use
// its device context and tell it whether what they draw is premultiplied.

#include "platform/base/WinTypes.h"

class IRVMemoryRC {
 public:
  virtual ~IRVMemoryRC() = default;
  // The context's device context, made on first use; null without a bitmap.
  virtual HDC GetMemoryDC() = 0;
  // Marks the content as premultiplied (true) or plain; nothing without a
  // bitmap.
  virtual void SetHasAlpha(bool premultiplied) = 0;
};
