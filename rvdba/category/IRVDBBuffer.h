#pragma once
// A byte buffer that carries a category icon into and out of the database.
// Callers may pass their own kind (counted by CRVDBObject<IRVDBBuffer>); the
// library reads only GetData and GetSize.

#include <cstdint>

#include "rvdba/frame/IRVDBA.h"

namespace rvdba {

class IRVDBBuffer : public IRVDBA {
 public:
  virtual ~IRVDBBuffer() = default;
  virtual const uint8_t* GetData() const = 0;
  virtual int32_t GetSize() const = 0;
};

}  // namespace rvdba
