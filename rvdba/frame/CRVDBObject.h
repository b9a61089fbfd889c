#pragma once
// Reference counting shared by the library's implementation classes:
// `CRVDBObject<IRVDBWrite>` implements AddRef and Release of that interface.

#include <atomic>
#include <cstdint>
#include <new>
#include <utility>

#include "rvdba/frame/RVDBResult.h"

namespace rvdba {

template <typename Interface>
class CRVDBObject : public Interface {
 public:
  int32_t AddRef() override { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }
  int32_t Release() override {
    const int32_t left = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
  }
  virtual ~CRVDBObject() = default;

 private:
  std::atomic<int32_t> count_{0};
};

// The flat factories' common step: create, take the caller's reference, store
// it in `out` (always written) and return 0, or RVDB_E_OUTOFMEMORY with null.
template <typename Impl, typename Interface, typename... Args>
uint32_t RVDBCreateObject(Interface** out, Args&&... args) {
  Impl* object = nullptr;
  try {
    object = new (std::nothrow) Impl(std::forward<Args>(args)...);
  } catch (const std::bad_alloc&) {
    object = nullptr;
  }
  *out = object;
  if (!object) return RVDB_E_OUTOFMEMORY;
  object->AddRef();
  return RVDB_OK;
}

}  // namespace rvdba
