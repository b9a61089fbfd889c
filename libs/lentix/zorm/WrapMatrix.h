#pragma once
// A matrix over memory owned elsewhere; never frees it.

#include "libs/lentix/zorm/BaseMatrix.h"

template <typename T>
class WrapMatrix : public BaseMatrix<T> {
 public:
  WrapMatrix(T* data, uint32_t rows, uint32_t cols) : BaseMatrix<T>(data, rows, cols) {}
};
