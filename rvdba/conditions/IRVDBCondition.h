#pragma once
// A condition over the media-file rows of T_Files. Outside the library a
// condition is only handed to reads, views and writes and asked for its text.

#include <cstdint>

#include "rvdba/frame/IRVDBA.h"

class CString;

namespace rvdba {

class IRVDBCondition : public IRVDBA {
 public:
  // The stand-alone (nested) form of the predicate.
  virtual uint32_t GetConditionText(CString& text) = 0;

 protected:
  ~IRVDBCondition() = default;
};

}  // namespace rvdba
