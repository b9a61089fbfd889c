#pragma once
// A byte stream pictures are written to: Write answers how many bytes went.

#include <cstddef>

class IRVOutputStream {
 public:
  virtual ~IRVOutputStream() = default;
  virtual size_t Write(const void* buffer, size_t size) = 0;
};
