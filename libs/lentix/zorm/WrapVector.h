#pragma once
// A vector over memory owned elsewhere; never frees it.

#include "libs/lentix/zorm/BaseVector.h"

template <typename T>
class WrapVector : public BaseVector<T> {
 public:
  WrapVector(T* data, uint32_t size) : BaseVector<T>(data, size) {}
};
