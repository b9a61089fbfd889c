#pragma once
// A byte stream pictures are read from: Read answers how many bytes arrived.

#include <cstddef>

class IRVInputStream {
 public:
  virtual ~IRVInputStream() = default;
  virtual size_t Read(void* buffer, size_t size) = 0;
};
