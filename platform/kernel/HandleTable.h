#pragma once
// The process's one table of kernel handles. Any area registers its objects
// here; a handle keeps one reference on its object until CloseHandle.
// Handles are small multiples of 4 and are never reused while the process
// runs, so a stale handle fails cleanly instead of reaching a new object.

#include <memory>

#include "platform/base/WinTypes.h"
#include "platform/kernel/KernelObject.h"

namespace platform {

class HandleTable {
 public:
  // A new handle for `object`; null only for a null object.
  static HANDLE Insert(std::shared_ptr<KernelObject> object);
  // The object behind a handle, or null for a closed, unknown or pseudo handle.
  static std::shared_ptr<KernelObject> Lookup(HANDLE handle);
  template <class T>
  static std::shared_ptr<T> LookupAs(HANDLE handle) {
    return std::dynamic_pointer_cast<T>(Lookup(handle));
  }
  // Removes the handle; false when it was not in the table.
  static bool Remove(HANDLE handle);
};

}  // namespace platform
