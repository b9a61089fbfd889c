#pragma once
// Base of every public interface of the database access library. Objects are
// handed out by flat factory functions with one reference held for the caller.

#include <cstdint>

namespace rvdba {

class IRVDBA {
 public:
  // Both return the new count; Release destroys the object when it reaches 0.
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;

 protected:
  // Objects go only through Release.
  ~IRVDBA() = default;
};

}  // namespace rvdba
