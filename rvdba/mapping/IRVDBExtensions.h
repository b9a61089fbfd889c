#pragma once
// Reads every row of T_Extension.

#include <cstdint>

#include "rvdba/frame/IRVDBA.h"

namespace rvdba {

class IRVDBExtension;

class IRVDBExtensions : public IRVDBA {
 public:
  virtual uint32_t Execute() = 0;
  // 0 and the next row with one reference; RVDB_E_FAIL at the end, before
  // Execute, or for a row that cannot be read.
  virtual uint32_t Fetch(IRVDBExtension** out) = 0;

 protected:
  ~IRVDBExtensions() = default;
};

uint32_t RVDBCreateExtensions(IRVDBExtensions** out);

}  // namespace rvdba
