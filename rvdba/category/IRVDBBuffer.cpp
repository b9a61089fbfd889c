#include "rvdba/category/IRVDBBuffer.h"

namespace rvdba {

int32_t IRVDBBuffer::AddRef() { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }

int32_t IRVDBBuffer::Release() {
  const int32_t left = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (left == 0) delete this;
  return left;
}

}  // namespace rvdba
