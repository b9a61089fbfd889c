#pragma once
// A reference-counted memory function; Release deletes at 0.

#include "platform/base/WinTypes.h"
#include "thumbs/thumbnail/IAllocatorAbstraction.h"

class IRCAllocatorAbstraction : public IAllocatorAbstraction {
 public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
};
