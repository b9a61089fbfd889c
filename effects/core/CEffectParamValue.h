#pragma once
// One parameter value of an effect: the effects it is for, the parameter's
// number and its typed value. Also the unit of a stored parameter set.

#include <cstdint>

#include "effects/core/CEffectMask.h"

enum EEffectParamType : int32_t {
  kParamInt = 1,
  kParamFloat = 2,
  kParamDouble = 3,
  kParamBool = 4,
  kParamInt64 = 5,
};

struct CEffectParamValue {
  CEffectMask mask{0};
  int32_t id = 0;
  int32_t type = kParamInt;
  // Types 1, 2 and 4 use word 0; types 3 and 5 both words, low word first.
  uint32_t value[2] = {10, 0};

  bool IsWide() const { return type == kParamDouble || type == kParamInt64; }
  bool HasKnownType() const { return type >= kParamInt && type <= kParamInt64; }
};
