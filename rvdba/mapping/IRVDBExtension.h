#pragma once
// One row of T_Extension: an extension without its dot and its two bit sets.

#include <cstdint>

#include "rvdba/frame/IRVDBA.h"

class CString;

namespace rvdba {

class IRVDBExtension : public IRVDBA {
 public:
  virtual uint32_t GetExtension(CString* extension) = 0;
  // RVDB_E_FAIL while the row's id is not known.
  virtual uint32_t GetExtensionID(int* id) = 0;
  // 0 while no flags are known.
  virtual uint32_t GetExtensionFlags(int* flags) = 0;
  virtual uint32_t SetExtensionFlags(int flags) = 0;
  virtual uint32_t GetMediatypeFlags(int* flags) = 0;
  virtual uint32_t SetMediatypeFlags(int flags) = 0;
  // Inserts the row when it has no id yet, then writes the flags.
  virtual uint32_t Commit() = 0;

 protected:
  ~IRVDBExtension() = default;
};

// A new object for `extension`, not tied to a row yet: RVDB_E_INVALIDARG for
// a null text or one of more than 255 bytes.
uint32_t RVDBCreateExtension(IRVDBExtension** out, const char* extension);

}  // namespace rvdba
