#include "rvdba/client/FbLibrary.h"

#include "platform/base/WinError.h"
#include "platform/kernel/Modules.h"

namespace rvdba::fb {

FbLibrary::FbLibrary(const std::string& name) {
  module_ = LoadLibrary(name.c_str());
  if (!module_) error_ = "cannot load " + name + " (error " + std::to_string(GetLastError()) + ")";
}

FbLibrary::~FbLibrary() {
  // The client library keeps threads and exit handlers of its own; unloading
  // it while they may still run is unsafe, so it stays until the process ends.
}

void* FbLibrary::Symbol(const char* name) const {
  return module_ ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module_), name)) : nullptr;
}

}  // namespace rvdba::fb
