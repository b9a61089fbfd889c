#pragma once
// A byte buffer that carries a category icon into and out of the database.
// Callers may pass their own kind; the library reads only GetData and GetSize.

#include <atomic>
#include <cstdint>

#include "rvdba/frame/IRVDBA.h"

namespace rvdba {

class IRVDBBuffer : public IRVDBA {
 public:
  int32_t AddRef() override;
  int32_t Release() override;
  virtual ~IRVDBBuffer() = default;
  virtual const uint8_t* GetData() const = 0;
  virtual int32_t GetSize() const = 0;

 private:
  std::atomic<int32_t> count_{0};
};

}  // namespace rvdba
