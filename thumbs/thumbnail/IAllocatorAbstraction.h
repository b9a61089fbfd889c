#pragma once
// A memory function: where the blocks of a bitmap come from.

class IAllocatorAbstraction {
 public:
  virtual void* Alloc(unsigned size) = 0;
  virtual void Free(void* block, unsigned size) = 0;
  virtual ~IAllocatorAbstraction() = default;
};
