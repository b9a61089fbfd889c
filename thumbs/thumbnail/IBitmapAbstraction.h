#pragma once
// A 24-bit bitmap in memory, exchanged between cache readers, loaders and
// drawers without their knowing its concrete class. Reference-counted with
// interlocked operations; Release deletes at 0.

#include "platform/base/WinTypes.h"

class IBitmapAbstraction {
 public:
  virtual ~IBitmapAbstraction() = default;
  virtual BYTE* GetBits() = 0;
  virtual const BYTE* GetBits() const = 0;
  // Width and height into `out`; returns `out`.
  virtual SIZE* GetSize(SIZE* out) const = 0;
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
};
